// QsoControlBytesTest.cpp — control bytes in the fields of the QSO lines (as opposed to the
// header's, which steps 1 and 3 refuse) reach the category's library as written, and harm no
// reader of it: every station of the category is checked to its stored row.
#include <gtest/gtest.h>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/ScriptedManager.h"
#include "contestgen/ContestGenerator.h"
#include "geo/EdiFormat.h"
#include "geo/QsoRecord.h"
#include "ranking/BandRanking.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"

namespace {

// The log's first QSO record with its field (1 to 11) replaced.
std::vector<std::string> with_first_record_field(std::vector<std::string> lines, int field, const std::string& value) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!base::starts_with(lines[i], geo::edi::kQsoSectionPrefix)) continue;
        const geo::ParsedQso p = geo::SplitQsoRecord(lines[i + 1], geo::SplitForm::Trimmed);
        std::array<std::string, 11> fields;
        for (int f = 1; f <= 11; ++f) fields[static_cast<std::size_t>(f) - 1] = p.Fields[static_cast<std::size_t>(f)];
        fields.at(static_cast<std::size_t>(field) - 1) = value;
        lines[i + 1] = geo::edi::JoinQsoRecord(fields, p.Rest());
        return lines;
    }
    throw std::runtime_error("no QSO record");
}

const std::string kWorkedCall = "QQ9\x01" "C\x1bTL";  // worked call: untested by steps 1 and 3
const std::string kLocator = "JN55\x1b" "A";           // worked locator: step 1 refuses it, step 3 takes it

const contestgen::Contest& contest() {
    static const contestgen::Contest c = [] {
        contestgen::ContestOptions options;
        options.Seed = 21;
        options.Stations = 8;
        options.QsosPerStation = 5;
        options.Year = 2024;
        contestgen::Contest generated = contestgen::GenerateContest(options);
        generated.Logs.at(2).Lines = with_first_record_field(generated.Logs.at(2).Lines, geo::edi::kFieldCall, kWorkedCall);
        return generated;
    }();
    return c;
}

TEST(QsoControlBytes, ReachTheLibraryAsWrittenAndEveryStationIsCheckedToItsStoredRow) {
    const auto inserted = intake_road::inserted_contest(contest());
    intake_road::ContestRoad& road = *inserted;
    shell::App& app = road.app();
    // A log put straight into the input folder, past the screening: a worked locator with a
    // control byte; the reader tells of the locator and inserts the log.
    const contestgen::GeneratedLog& source = contest().Logs.at(3);
    std::vector<std::string> lines =
        base::split_lines(road.renamed_bytes(road.input_name(source.Owner)));
    lines = with_first_record_field(lines, geo::edi::kFieldLocator, kLocator);
    for (std::string& line : lines)
        if (base::starts_with(line, "PCall=")) line = "PCall=QQ8NEW";
    base::rewrite_lines(app.input_folder() / "2IT_QQ8NEW.edi", lines);
    road.read_all();
    ASSERT_TRUE(base::list_files(app.input_folder()).empty());

    const std::string library = base::read_file(app.category_folder() / records::library_file_name("2IT"));
    EXPECT_NE(library.find(base::pad_or_cut(kWorkedCall, 12)), std::string::npos);
    EXPECT_NE(library.find(kLocator), std::string::npos);
    const std::vector<std::string> rows = base::read_lines(road.ranking_file());
    ASSERT_EQ(rows.size(), contest().Logs.size() + 2);  // the header, every log, the one put straight
    EXPECT_FALSE(ranking::is_corrupt_ranking(rows));

    checks::ChecksWindow& w = road.open_checks();
    EXPECT_TRUE(road.dialogs().messages.empty() || road.dialogs().messages.back().find("corrotto") == std::string::npos);
    checks_testing::ScriptedManager manager(road, w, {});
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const checks_testing::StationCheck c = manager.check(records::RankingLine::call(rows[i]));
        SCOPED_TRACE(c.call);
        EXPECT_TRUE(c.blocked.empty()) << c.blocked.front();
        ASSERT_TRUE(c.stored);
    }
    EXPECT_FALSE(ranking::is_corrupt_ranking(base::read_lines(road.ranking_file())));
}

}  // namespace
