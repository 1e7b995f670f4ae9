// FileRows.cpp — the rows of each category file.
#include "records/FileRows.h"

namespace records {

// Looks up, for a kind of file, the row rule and the largest number of rows, and reads the file by
// them. The two rows_of switches are the whole table. The reading functions fetch their entry
// there and pass it with the path to base::read_rows, so no limit is repeated in them. Nothing is
// kept between calls.
FileRows rows_of(CategoryFile file) {
    switch (file) {
        case CategoryFile::FullMerged:
        case CategoryFile::Merged: return {base::kQsoRecordRows, base::kMostTableRows};
        case CategoryFile::Library:
        case CategoryFile::LibraryTotal:
        case CategoryFile::ErrorReport: return {base::kQsoFieldRows, base::kMostTableRows};
        case CategoryFile::ContestTeam: return {base::kFreeTextRows, base::kMostTableRows};
        case CategoryFile::Ranking: return {kRankingRows, base::kMostTableRows};
        case CategoryFile::Entrants: return {base::kProgramRows, base::kMostEntrants};
        case CategoryFile::DxSummary:
        case CategoryFile::ModeCounts:
        // These kinds leave the switch for the shared return below, which also serves a value that
        // matches no enumerator. As there is no default label, a compiler that checks switches can
        // still report an enumerator added without a case.
        case CategoryFile::OperatingTimes: break;
    }
    return {base::kProgramRows, base::kMostTableRows};
}

FileRows rows_of(ProgramFile file) {
    switch (file) {
        case ProgramFile::MergedCopy: return {base::kQsoRecordRows, base::kMostTableRows};
        case ProgramFile::ForeignQso: return {base::kAnyRows, base::kMostTableRows};
        case ProgramFile::MonthFile: return {base::kProgramRows, base::kMostTableRows};
        case ProgramFile::YearSquares: return {base::kProgramRows, base::kMostTableRows};
        case ProgramFile::CheckCopy:
        case ProgramFile::StatisticsList:
        case ProgramFile::SheetText: break;
    }
    // The fallback rule here is kQsoFieldRows, not the kProgramRows of the category table, so a
    // new kind of program text needs its own case.
    return {base::kQsoFieldRows, base::kMostTableRows};
}

std::vector<std::string> read_rows(const std::filesystem::path& path, CategoryFile file, std::size_t kept_head) {
    const FileRows rows = rows_of(file);
    return base::read_rows(path, rows.most_rows, kept_head, rows.rule);
}

// Keeps the limit from rows_of and replaces the rule alone, so Entrants still stops at
// kMostEntrants here.
FileRows listed_rows_of(CategoryFile file) { return {base::kAnyRows, rows_of(file).most_rows}; }

std::vector<std::string> read_listed_rows(const std::filesystem::path& path, CategoryFile file) {
    const FileRows rows = listed_rows_of(file);
    return base::read_rows(path, rows.most_rows, 0, rows.rule);
}

std::vector<std::string> read_rows(const std::filesystem::path& path, ProgramFile file) {
    const FileRows rows = rows_of(file);
    return base::read_rows(path, rows.most_rows, 0, rows.rule);
}

}  // namespace records
