// ForeignFilesTest.cpp — every file of the program's that it reads back, damaged as another
// system's tools damage it (its line ends made LF, a row of 5000 characters appended, an ESC in
// its first row), on every path of the manager that reads it (road/PaddedPaths.h), as
// road/DamagedFileCheck.h asserts: the manager is told, the file named; the file stays byte for
// byte as it was and no file of the program folder is written; no table of the checks takes a row
// of it; no list holds a line that no ranking holds. A file whose rows carry the fields of the
// received QSO records (the libraries, the merged QSO files, the error reports) keeps the entrants'
// control bytes as logged (tests/checks/QsoControlBytesTest.cpp): there only the LF and the long
// row are none the program wrote; a file of whole QSO records (the merged QSO files) has rows as
// long as an entrant wrote them, and only the LF. The cases of one file run in one process (the
// inserted contest made once), the files each in their own.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "intake/ReaderRules.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "records/CategoryFileNames.h"
#include "records/OperatingTimeLine.h"
#include "road/DamagedFileCheck.h"
#include "road/PaddedPaths.h"
#include "shell/App.h"

namespace {

namespace fs = std::filesystem;
using intake_road::ContestRoad;
using intake_road::Damage;

struct PathOfFile {
    const char* path;
    bool stops = true;  // the path stops short of its end (false: it goes on without the file)
};

struct ForeignFileCase {
    const char* file;
    std::function<fs::path(ContestRoad&)> path_of;
    std::vector<Damage> damages;
    std::vector<PathOfFile> paths;
};

void PrintTo(const ForeignFileCase& c, std::ostream* os) { *os << c.file; }

fs::path in_category(ContestRoad& road, const std::string& name) { return road.app().category_folder() / name; }
std::string code(ContestRoad& road) { return road.app().profile.BandCode; }

const std::vector<Damage> kEveryDamage{Damage::LfLineEnds, Damage::Row5000, Damage::ControlByte};
const std::vector<Damage> kQsoFieldDamage{Damage::LfLineEnds, Damage::Row5000};
const std::vector<Damage> kQsoRecordDamage{Damage::LfLineEnds};

std::vector<ForeignFileCase> every_file() {
    return {
        {"Ranking", [](ContestRoad& road) { return road.ranking_file(); }, kEveryDamage,
         {{"StartUp"}, {"Step4Load", false}, {"Step3"}, {"Store"}, {"RankingView"}, {"Deletion"}, {"Statistics"}, {"Step6"},
          {"Step7"}}},
        {"Entrants", [](ContestRoad& road) { return in_category(road, records::entrants_file_name(code(road))); }, kEveryDamage,
         {{"StartUp", false}, {"Step4Load"}, {"Step3"}, {"Statistics"}, {"Deletion"}}},
        {"Library", [](ContestRoad& road) { return in_category(road, records::library_file_name(code(road))); }, kQsoFieldDamage,
         {{"Step3"}, {"Store"}, {"Statistics"}, {"Deletion"}}},
        {"TotalLibrary", [](ContestRoad& road) { return in_category(road, records::library_total_file_name(code(road))); },
         kQsoFieldDamage, {{"StartUp", false}, {"Step3"}, {"Deletion"}}},
        {"Merged", [](ContestRoad& road) { return in_category(road, records::merged_file_name(code(road))); }, kQsoRecordDamage,
         {{"Step3"}, {"Deletion"}}},
        {"FullMerged", [](ContestRoad& road) { return in_category(road, records::full_merged_file_name(code(road))); },
         kQsoRecordDamage, {{"Step3"}, {"Deletion"}}},
        {"ModeRanking", [](ContestRoad& road) { return in_category(road, records::mode_count_file_name(code(road))); },
         kEveryDamage, {{"Step3"}, {"Deletion"}}},
        {"DxSummary", [](ContestRoad& road) { return in_category(road, records::dx_summary_file_name(code(road))); }, kEveryDamage,
         {{"Step3"}}},
        {"ContestDate", [](ContestRoad& road) { return in_category(road, intake::contest_date_file_name(code(road))); },
         kEveryDamage, {{"Step3"}, {"Export"}}},
        // The statistics file that step 7 wrote, read by the export's statistics sheet.
        {"Statistics", [](ContestRoad& road) { return in_category(road, road.app().profile.BandFilePrefix + "statistica.txt"); },
         kQsoFieldDamage, {{"ExportStatistics"}}},
        {"MonthToCheck", [](ContestRoad& road) { return road.app().data_folder() / "mese_verifica.dat"; }, kEveryDamage,
         {{"StartUpMonth"}}},
        {"CategoryMonth", [](ContestRoad& road) { return in_category(road, "mese.dat"); }, kEveryDamage, {{"StartUpMonth"}}},
        {"Options", [](ContestRoad& road) { return road.app().options_file(); }, kEveryDamage, {{"StartUp", false}}},
        // Its rows end with the other operators as the entrant wrote them: as long as they are.
        {"TeamList", [](ContestRoad& road) { return in_category(road, code(road) + "-Contest Team.txt"); },
         {Damage::LfLineEnds, Damage::ControlByte}, {{"Step3"}}},
        // The operating-time list, given the line of the first station as a store with the time
        // check on appends it.
        {"OperatingTimes",
         [](ContestRoad& road) {
             const fs::path list = in_category(road, records::operating_time_file_name(code(road)));
             const std::string call = road.contest().Logs.front().Owner;
             base::append_line(list, records::OperatingTimeLine{code(road), call, 9, 1, 30}.text());
             return list;
         },
         kEveryDamage, {{"Deletion"}}},
        // The report of the station whose check the path begins (Recheck: a checked one).
        {"Report", nullptr, kQsoFieldDamage, {{"StoreReport"}, {"Recheck"}}},
    };
}

class ForeignFile : public ::testing::TestWithParam<ForeignFileCase> {};

TEST_P(ForeignFile, IsToldOnEveryPathThatReadsItAndNothingIsWrittenOrCountedFromIt) {
    const ForeignFileCase& c = GetParam();
    for (const PathOfFile& p : c.paths)
        for (Damage damage : c.damages) {
            SCOPED_TRACE(std::string(p.path) + " " + intake_road::damage_name(damage));
            intake_road::expect_damaged_file_told(p.path, damage, p.stops, {}, c.path_of, true);
        }
}

// The paths of the table end as on a sound contest (the row stored, the log inserted, the
// workbook saved...), so that a path stopped short of its end above is stopped by the file.
TEST(ForeignFilePaths, EachEndsOnTheSoundFiles) {
    std::set<std::string> names;
    for (const ForeignFileCase& c : every_file())
        for (const PathOfFile& p : c.paths) names.insert(p.path);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const intake_road::PaddedPath& path = intake_road::padded_path(name);
        auto road = intake_road::padded_paths_contest();
        path.prepare(*road);
        path.run(*road);
        EXPECT_TRUE(path.ended(*road)) << path.outcome(*road);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFile, ForeignFile, ::testing::ValuesIn(every_file()),
                         [](const ::testing::TestParamInfo<ForeignFileCase>& info) { return std::string(info.param.file); });

}  // namespace
