// FileRows.cpp — the rows of each category file.
#include "records/FileRows.h"

namespace records {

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
        case CategoryFile::OperatingTimes: break;
    }
    return {base::kProgramRows, base::kMostTableRows};
}

}  // namespace records
