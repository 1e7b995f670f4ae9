// BandProfileTest.cpp — every value of both band profiles.
#include <gtest/gtest.h>

#include <map>

#include "shell/BandProfile.h"
#include "shell/Shared.h"

using shell::BandProfile;

// Compares the settings of the 144 and 432 profiles with literal values, then checks the year
// limits and the starting state of the shared variables. Values of different types are first
// turned into text, so one loop can compare them by name against a table holding the pair expected
// for the two bands. A change to a profile value therefore has to be repeated in that table, which
// is what makes an accidental change show up.
TEST(BandProfile, EveryValueOfBothPrograms) {
    const BandProfile& a = shell::profile_144();
    const BandProfile& b = shell::profile_432();
    // A row holds the value's name, which is its key in the expected table, and the texts read
    // from the two profiles.
    struct Row { std::string name, v144, v432; };
    // at() throws when an element is missing, so a list that is too short fails the test. Elements
    // after the second are not looked at.
    auto list = [](const std::vector<int>& v) { return std::to_string(v.at(0)) + "," + std::to_string(v.at(1)); };
    // Joins the three sheet names with a bar, giving 2IT-144|2IT-TUTTO|2IT-STAT for the first
    // profile.
    auto sheets = [](const BandProfile& p) {
        return p.StatisticsSheetNames.at(0) + "|" + p.StatisticsSheetNames.at(1) + "|" + p.StatisticsSheetNames.at(2);
    };
    // Some rows combine several members or call a method: the time window joins first and last
    // with a dash, and the main window's name is the prefix KVX2M_ followed by 01_input.
    for (const Row& r : std::vector<Row>{
             {"BandMhz", a.BandMhz, b.BandMhz},
             {"BandCode", a.BandCode, b.BandCode},
             {"ProfileBandLabel", a.ProfileBandLabel, b.ProfileBandLabel},
             {"PBandAccepted", list(a.PBandAccepted), list(b.PBandAccepted)},
             {"PBandRenamed", list(a.PBandRenamed), list(b.PBandRenamed)},
             {"QsoTimeWindow", a.QsoTimeFirst + "-" + a.QsoTimeLast, b.QsoTimeFirst + "-" + b.QsoTimeLast},
             {"TimeWindowMessage", a.TimeWindowMessage, b.TimeWindowMessage},
             {"BandFilePrefix", a.BandFilePrefix, b.BandFilePrefix},
             {"StatisticsSheetNames", sheets(a), sheets(b)},
             {"VersionCaption", a.VersionCaption, b.VersionCaption},
             {"VersionCode", a.VersionCode, b.VersionCode},
             {"VersionDisplay", a.VersionDisplay(), b.VersionDisplay()},
             {"ProgramTitle", a.ProgramTitle, b.ProgramTitle},
             {"CaptionTitle", a.CaptionTitle, b.CaptionTitle},
             {"AcceptedYears", std::to_string(a.AcceptedYearFirst) + "-" + std::to_string(a.AcceptedYearLast),
              std::to_string(b.AcceptedYearFirst) + "-" + std::to_string(b.AcceptedYearLast)},
             {"VersionTextPath", a.VersionTextPath, b.VersionTextPath},
             {"WindowPrefix", a.WindowPrefix, b.WindowPrefix},
             {"SharedModuleName", a.SharedModuleName, b.SharedModuleName},
             {"ArchiveWindowName", a.ArchiveWindowName, b.ArchiveWindowName},
             {"ErrorReportBandText", a.ErrorReportBandText, b.ErrorReportBandText},
             {"RankingStem", a.RankingStem(), b.RankingStem()},
             {"SelfQsoIsCallError", std::to_string(a.SelfQsoIsCallError), std::to_string(b.SelfQsoIsCallError)},
             {"CallLookupButton", a.CallLookupButton + (a.CallLookupStaysEnabled ? " stays" : " once"),
              b.CallLookupButton + (b.CallLookupStaysEnabled ? " stays" : " once")},
             {"MainWindow", a.window_name("01_input"), b.window_name("01_input")},
         }) {
        // In a pair the first text belongs to 144 and the second to 432. Booleans appear as 1 and
        // 0, because std::to_string prints them as integers. Being static, the table is built on
        // the first pass of the loop and reused.
        static const std::map<std::string, std::pair<std::string, std::string>> want = {
            {"BandMhz", {"144", "432"}},
            {"BandCode", {"2IT", "3IT"}},
            {"ProfileBandLabel", {"144M", "432M"}},
            {"PBandAccepted", {"144,145", "432,435"}},
            {"PBandRenamed", {"146,145", "435,430"}},
            {"QsoTimeWindow", {"1000-1101", "1100-1210"}},
            {"TimeWindowMessage", {" Non possono esscerci qso oltre le ore 11.00 GMT ",
                                   " Non possono esscerci qso oltre le ore 12.10 GMT (diff fra qso)"}},
            {"BandFilePrefix", {"XA  144 ", "XB  432 "}},
            {"StatisticsSheetNames", {"2IT-144|2IT-TUTTO|2IT-STAT", "3IT-432|3IT-TUTTO|3IT-STAT"}},
            {"VersionCaption", {" Ver. 2024-008 ", " Ver. 2024-004 "}},
            {"VersionCode", {"24-008", "24-004"}},
            {"VersionDisplay", {"0.0.8", "0.0.4"}},
            {"ProgramTitle", {"ORVIK Zenta VHF - 02 Gennaio 2024 - Ver. 24-008",
                              "ORVIK Zenta 432 - 02 Gennaio 2024 - Ver. 24-004"}},
            {"CaptionTitle", {"    O R V I K  Zenta VHF - by Qq0wqj ", "    O R V I K  Zenta 432 - by Qq0wqj "}},
            {"AcceptedYears", {"2020-2033", "2020-2026"}},
            {"VersionTextPath", {"/orvik/versione_orvik_zenta144.txt", "/orvik/versione_orvik_zenta432.txt"}},
            {"WindowPrefix", {"KVX2M_", "KVX70_"}},
            {"SharedModuleName", {"KVX2M_18_variabili_prg", "KVX70_19_variabili_prg"}},
            {"ArchiveWindowName", {"KVX2M_19_Archivio", "KVX70_18_Archivio"}},
            {"ErrorReportBandText", {" 144 Mhz", " 432 Mhz"}},
            {"RankingStem", {" Classifica Mensile 144 ", " Classifica Mensile 432 "}},
            {"SelfQsoIsCallError", {"1", "0"}},
            {"CallLookupButton", {"internet2 once", "QRZ stays"}},
            {"MainWindow", {"KVX2M_01_input", "KVX70_01_input"}},
        };
        // Stops with the name of the value when the table has no entry for it; at() below would
        // throw without saying which one. A new value needs both a row above and an entry here,
        // since an entry alone is never compared.
        ASSERT_TRUE(want.count(r.name)) << r.name;
        // The table is const, so it is read with at(); operator[] does not compile on a const map.
        EXPECT_EQ(r.v144, want.at(r.name).first) << r.name;
        EXPECT_EQ(r.v432, want.at(r.name).second) << r.name;
    }
}

TEST(BandProfile, YearsOfTheDateCheck) {
    // The last accepted year is itself valid: 2026 passes for 432 and 2027 does not, while 144
    // goes on to 2033. 2019 is one year below the lower limit of 2020.
    EXPECT_TRUE(shell::profile_144().accepts_year(2026));
    EXPECT_TRUE(shell::profile_432().accepts_year(2026));
    EXPECT_TRUE(shell::profile_144().accepts_year(2027));
    EXPECT_FALSE(shell::profile_432().accepts_year(2027));
    EXPECT_FALSE(shell::profile_144().accepts_year(2019));
}

TEST(Shared, NothingSetReadsEmptyAndZero) {
    // The object is made from a profile alone, with no month chosen and no entrants loaded, so
    // these are the values a reader finds before any step has run.
    shell::Shared s(shell::profile_144());
    EXPECT_EQ(s.CategoryMonth, "");
    EXPECT_EQ(s.MonthToCheck, "");
    EXPECT_EQ(s.MonthAssignedFlag, 0);
    EXPECT_EQ(s.EntrantCount(), 0u);
    // Comparing addresses shows that OptionText returns the member itself and not a copy, so
    // option 7 and the named member cannot drift apart.
    EXPECT_EQ(&s.OptionText(7), &s.HideOver2PresencesText);
    // A number with no option text raises an error instead of returning some other member.
    EXPECT_THROW(s.OptionText(9), base::RunError);
}
