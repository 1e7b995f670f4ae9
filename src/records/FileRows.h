// FileRows.h — the rows each file of a category folder may hold: one table from a category file
// (CategoryFile, as category_file_of names it) to its row rule (base::RowRule) and the most rows its
// readers take. The insertion's test of the files it appends to, the deletion's purge and the
// start's tables take their rules from here; a new kind of category file is added here alone.
#pragma once

#include <cstddef>

#include "base/LineIo.h"
#include "records/CategoryFileNames.h"

namespace records {

// The longest line a ranking the program wrote can hold: a row followed by the list's own columns
// (ten blanks, "(" and its position), which a sort of the original stopped half way left in the
// file. A longer line is none of a ranking's, nor is the header line longer than the header.
inline constexpr std::size_t kLongestRankingRow = 122 + 10 + 1 + 6;
// The rows of a ranking the program wrote: its own fields, none longer than kLongestRankingRow.
inline constexpr base::RowRule kRankingRows{kLongestRankingRow, base::RowRule::NoControlByte};

struct FileRows {
    base::RowRule rule;     // the rows the program writes there (base::read_rows, base::check_rows)
    std::size_t most_rows;  // the most rows a reader takes (base::read_rows)
};

// The merged QSO files hold whole received records (base::kQsoRecordRows); the libraries and the
// error reports fields of them (base::kQsoFieldRows); the Contest Team list the operators as the
// entrant wrote them (base::kFreeTextRows); the ranking its own rows (kRankingRows); the others
// the program's own fields (base::kProgramRows). The entrants file holds at most
// base::kMostEntrants rows, the others base::kMostTableRows.
FileRows rows_of(CategoryFile file);

}  // namespace records
