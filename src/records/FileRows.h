// FileRows.h — the rows each file of the program may hold: one table from a file of the program (a
// category file, as category_file_of names it, or a work file) to its row rule (base::RowRule) and
// the most rows its readers take. The readers and writers of those files take their rules from
// here; a new kind of file is added here alone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "base/LineIo.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"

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

// The program's files outside the category folder's own, by what their rows hold.
enum class ProgramFile {
    CheckCopy,       // a check's copies of the library and its splits, the same-locator list: fields of QSO records
    MergedCopy,      // the time check's copy of the merged QSO file: whole records
    StatisticsList,  // the statistics file, the lists of locators and squares: fields of QSO records
    YearSquares,     // Map 7's yearly squares list and its snapshots: the program's own squares
    ForeignQso,      // the foreign QSO file, supplied from outside: no rule, its reader takes what it finds
    MonthFile,       // the month files and the contest-date file: the program's own text
    SheetText,       // a text the workbook lays out as it stands (a ranking, the statistics file): fields of QSO records
};
FileRows rows_of(ProgramFile file);

// The rows of the file at path (base::read_rows) by the rule and the limit of its kind; the first
// kept_head lines kept as they stand (a report's header).
std::vector<std::string> read_rows(const std::filesystem::path& path, CategoryFile file, std::size_t kept_head = 0);
std::vector<std::string> read_rows(const std::filesystem::path& path, ProgramFile file);
// The rows of a category file whose reader tests them itself (the ranking's load lists what of it
// a ranking holds, ranking::is_corrupt_ranking): the limit of its kind, no rule (base::kAnyRows).
FileRows listed_rows_of(CategoryFile file);
std::vector<std::string> read_listed_rows(const std::filesystem::path& path, CategoryFile file);

}  // namespace records
