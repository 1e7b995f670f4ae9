// ContestRoadTest.cpp — end to end, headless: a synthetic contest of 60 stations taken through
// steps 1, 2 and 3 with "Inserimento log auto" and "Turbo". Every category file and the ranking
// must hold the accepted stations exactly, with the generator's scores; the logs with injected
// faults that the intake refuses must lie whole in the review folder with their reasons; a
// station sent twice must end in "Log doppi".
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"
#include "geo/Call.h"
#include "records/RankingRecords.h"
#include "road/ContestRoad.h"

using intake_road::ContestRoad;

namespace {

std::size_t lines_of(const std::filesystem::path& file) {
    return base::file_exists(file) ? base::read_lines(file).size() : 0;
}

std::string header_value(const contestgen::GeneratedLog& log, int line) { return log.Lines.at(line - 1).substr(6); }

}  // namespace

TEST(ContestRoad, SixtyStationsFromReceivedToRanked) {
    contestgen::ContestOptions options;
    options.Seed = 20240121;
    options.Stations = 60;
    options.QsosPerStation = 30;
    options.Year = 2024;
    options.Faults.BrokenHeader = 0.1;
    options.Faults.Duplicate = 0.004;
    options.Faults.BustedCall = 0.01;
    options.Faults.WrongLocator = 0.01;
    options.Faults.TimeOff = 0.01;
    options.Faults.MissingInPartnerLog = 0.01;
    options.Faults.UniqueCall = 0.01;
    const contestgen::Contest contest = contestgen::GenerateContest(options);

    // What the intake must refuse: a broken header key first, then an unmarked duplicate QSO
    // (its log claims every record as valid).
    std::map<std::string, std::string> refused;  // owner call -> suffix
    for (const auto& f : contest.Faults) {
        if (f.Kind == contestgen::FaultKind::BrokenHeader) refused[f.Owner] = " -_- bad_Title_.edi";
        else if (f.Kind == contestgen::FaultKind::Duplicate) refused.emplace(f.Owner, " -_- correggi qso.edi");
    }
    ASSERT_GE(refused.size(), 3u) << "the seed should inject a few faulty logs";
    ASSERT_LT(refused.size(), contest.Logs.size() / 2);

    ContestRoad road(contest);
    road.start();
    road.recalculate();
    EXPECT_TRUE(base::list_files(road.app().recalc_folder(), "*").empty());
    road.rename();
    road.read_all();

    const auto& app = road.app();
    EXPECT_TRUE(base::list_files(app.input_folder(), "*").empty());
    EXPECT_EQ(road.dialogs().inputs.size(), 1u);  // the contest-date box, once, with its proposal
    EXPECT_EQ(base::read_file(app.category_folder() / "2IT data contest.dat"), "2IT 240121\r\n");

    // Refused logs: whole in the review folder, each under its reason.
    std::set<std::string> expected_review;
    for (const auto& [call, suffix] : refused) {
        const std::string name = road.input_name(call);
        expected_review.insert(name + suffix);
        EXPECT_EQ(base::read_file(app.review_folder() / (name + suffix)), road.renamed_bytes(name)) << name;
    }
    const auto review = base::list_files(app.review_folder(), "*");
    EXPECT_EQ(std::set<std::string>(review.begin(), review.end()), expected_review);

    // The ranking: one row per accepted station, its recomputed score the generator's total.
    const auto ranking = base::read_lines(app.category_folder() / "2IT Classifica Mensile 144 gennaio 2024.cla");
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking[0], records::RankingHeader);
    std::map<std::string, double> scores;
    for (std::size_t i = 1; i < ranking.size(); ++i) {
        EXPECT_EQ(ranking[i].size(), records::RankingLine::kLength);
        EXPECT_TRUE(records::RankingLine::is_unchecked(ranking[i]));
        EXPECT_TRUE(scores.emplace(records::RankingLine::call(ranking[i]), records::RankingLine::recalculated_score(ranking[i])).second);
    }
    std::size_t accepted = 0, accepted_records = 0;
    for (const auto& log : contest.Logs) {
        const std::string call = base::rtrim(geo::PaddedCall(log.Owner));
        if (refused.count(log.Owner)) {
            EXPECT_EQ(scores.count(call), 0u) << call;
            continue;
        }
        ++accepted;
        accepted_records += log.RecordCount;
        ASSERT_EQ(scores.count(call), 1u) << call;
        EXPECT_EQ(scores[call], base::leading_number(header_value(log, 29))) << call;  // CQSOP: the generator's total
        EXPECT_TRUE(base::file_exists(app.category_folder(), road.input_name(log.Owner))) << call;
    }
    EXPECT_EQ(scores.size(), accepted);

    // Every category file holds the accepted stations' lines, and only theirs.
    const auto folder = app.category_folder();
    EXPECT_EQ(lines_of(folder / "2ITsomma_qso.slx"), accepted_records);
    EXPECT_EQ(lines_of(folder / "2ITsomma_qso.qso"), accepted_records);
    EXPECT_EQ(lines_of(folder / "2ITlibreria.qso"), accepted_records);
    EXPECT_EQ(lines_of(folder / "2ITlibreria_totale.tot"), accepted_records);
    EXPECT_EQ(lines_of(folder / "2IT partecipanti.par"), accepted);
    EXPECT_EQ(lines_of(folder / "2ITClassifica_modo.par"), accepted);
    EXPECT_EQ(lines_of(folder / "2IT Statistica DX.cdx"), accepted);
    std::set<std::string> library_owners;
    for (const auto& l : base::read_lines(folder / "2ITlibreria.qso")) library_owners.insert(base::rtrim(l.substr(0, 12)));
    EXPECT_EQ(library_owners.size(), accepted);

    // A station sends its log again: it goes to "Log doppi" and nothing is added.
    const contestgen::GeneratedLog* again = nullptr;
    for (const auto& log : contest.Logs)
        if (!refused.count(log.Owner)) again = &log;
    ASSERT_NE(again, nullptr);
    road.receive_again(*again);
    road.read_all();
    const std::string name = road.input_name(again->Owner);
    EXPECT_EQ(base::read_file(app.data_folder() / "Log doppi" / name), road.renamed_bytes(name));
    EXPECT_EQ(lines_of(folder / "2ITlibreria.qso"), accepted_records);
    EXPECT_EQ(base::read_lines(app.category_folder() / "2IT Classifica Mensile 144 gennaio 2024.cla").size(), accepted + 1);
    EXPECT_EQ(road.dialogs().messages.back(), base::ansi(" log già inserito in questa categoria"));
}
