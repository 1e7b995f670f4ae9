// RankingRows.h — small ranking rows for the ranking tests: a call, the check columns and a
// final score at their columns, blanks elsewhere.
#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"
#include "records/Columns.h"
#include "records/RankingRecords.h"

namespace ranking_testing {

inline const std::string kHeader{records::RankingHeader};
inline constexpr std::string_view kUnchecked = "          ";
inline constexpr std::string_view kNoError = " 0    0   ";

// A 122-column row. check: the ten characters of columns 92-101; final: the final-score text
// at column 105 (a signed number, blank-padded to 10), or empty for blank columns.
inline std::string row(std::string_view call, std::string_view check = kUnchecked, std::string_view final_score = "") {
    std::string r = base::blanks(records::RankingLine::kLength);
    records::overwrite(r, 1, base::pad_or_cut(call, 12));
    records::overwrite(r, 82, " 1000     ");
    records::overwrite(r, 92, check);
    records::overwrite(r, 105, base::pad_or_cut(final_score, 10));
    return r;
}

}  // namespace ranking_testing
