// AbsentContestTest.cpp — end to end, headless: a synthetic contest with stations on the air that
// send no log, taken through steps 1 to 3; the absent-stations window must list every one of them
// with the number of QSOs the entrants logged with it, and rebuild its log from the merged file.
#include <gtest/gtest.h>

#include <map>

#include "absent/AbsentWindow.h"
#include "base/Files.h"
#include "base/Number.h"
#include "base/Text.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"

TEST(AbsentContest, EveryAbsentStationOfTheManifestIsListedWithItsCount) {
    contestgen::ContestOptions options;
    options.Seed = 32;
    options.Stations = 30;
    options.QsosPerStation = 15;
    options.AbsentStations = 12;
    const auto road = intake_road::inserted_contest(options);
    const contestgen::Contest& contest = road->contest();
    ASSERT_EQ(contest.Absent.size(), 12u);

    auto& app = road->app();
    app.main_window().assenti->click();
    auto& w = app.absent_window();
    w.Verifica_assenti.click();

    // The generator's Italian entrants have calls that the Italian-call rule does not take ("QQ"),
    // so the calls on air are exactly the absent stations.
    std::map<std::string, long long> listed;
    for (const std::string& line : w.Lista.items())
        listed[absent::AbsentListLine::call(line)] = base::leading_integer(line);
    std::map<std::string, long long> expected;
    for (const contestgen::AbsentStation& a : contest.Absent) expected[a.Call] = a.Qsos;
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(w.call_T.text(), "12");
    EXPECT_EQ(w.no_log.text(), "12");
    EXPECT_EQ(w.call_effettivi.text(), std::to_string(contest.Logs.size()));
    EXPECT_TRUE(base::list_files(app.data_folder(), "*.txt").empty()) << "the temporary files are gone";

    // The most-worked absent station's rebuilt log: one line per entrant that worked it.
    w.Lista.user_select(0);
    const std::string call = absent::AbsentListLine::call(w.Lista.item(0));
    EXPECT_EQ(w.Log_assente.count(), expected[call]) << call;
    EXPECT_EQ(w.n_qsoita.caption(), std::to_string(expected[call]));
    for (const std::string& line : w.Log_assente.items()) EXPECT_EQ(base::rtrim(line.substr(26, 12)), call) << line;
}
