// ReaderRulesTest.cpp — the pure rules of the reader: file names, contest-day proposal, own
// call, power, heights, declared score fields, longest QSO, remarks, category and band.
#include <gtest/gtest.h>

#include "intake/ReaderRules.h"
#include "shell/BandProfile.h"

using namespace intake;

// The proposal joins the file name's band code, a blank, the year's last two digits, the month and
// the day, so "2IT_QQ1ABC.edi" with "GENNAIO 2021" gives "2IT 210117". For 2029 and 2032 two dots
// stand where the day would be. The years 2020 and 2033, on either side of the accepted rows, give
// no proposal at all.
TEST(ReaderRules, ContestDayProposal) {
    struct Case {
        const shell::BandProfile* profile;
        const char* name;
        const char* month;
        const char* proposal;  // nullptr: none
    };
    // The profile decides which code a name must carry: 144 takes "2IT" and 432 takes "3IT", so
    // the last row, a "2IT" name under the 432 profile, gets none.
    const auto& p144 = shell::profile_144();
    const auto& p432 = shell::profile_432();
    for (const Case& c : std::vector<Case>{
             {&p144, "2IT_QQ1ABC.edi", "GENNAIO 2021", "2IT 210117"},
             {&p144, "2IT_QQ1ABC.edi", "GENNAIO 2024", "2IT 240121"},
             {&p144, "2IT_QQ1ABC.edi", "GENNAIO 2026", "2IT 260118"},
             {&p144, "2IT_QQ1ABC.edi", "GENNAIO 2029", "2IT 2901.."},
             {&p144, "2IT_QQ1ABC.edi", "GENNAIO 2032", "2IT 3201.."},
             {&p432, "3IT_QQ1ABC.edi", "GENNAIO 2024", "3IT 240121"},
             {&p144, "2IT_QQ1ABC.edi", "GENNAIO 2020", nullptr},
             {&p144, "2IT_QQ1ABC.edi", "GENNAIO 2033", nullptr},
             {&p144, "2IT_QQ1ABC.edi", "FEBBRAIO 2024", nullptr},
             {&p144, "2it_QQ1ABC.edi", "GENNAIO 2024", nullptr},  // compared exactly
             {&p432, "2IT_QQ1ABC.edi", "GENNAIO 2024", nullptr},
         }) {
        SCOPED_TRACE(std::string(c.name) + " " + c.month);
        auto got = contest_day_proposal(*c.profile, c.name, c.month);
        if (c.proposal) {
            // ASSERT rather than EXPECT, because the next line dereferences the optional, which is
            // undefined when it is empty. A failure here ends the whole test, so later rows do not
            // run.
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.proposal);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

// The contest's day where the program knows it: the proposal's day, none where the proposal leaves
// the day to the manager or has none.
TEST(ReaderRules, KnownContestDay) {
    // Same day as in the proposal, but without the band code: neither a profile nor a file name is
    // needed.
    EXPECT_EQ(known_contest_day("GENNAIO 2021"), "210117");
    EXPECT_EQ(known_contest_day("GENNAIO 2025"), "250119");
    EXPECT_EQ(known_contest_day("GENNAIO 2026"), "260118");
    for (const char* month : {"GENNAIO 2027", "GENNAIO 2032", "GENNAIO 2020", "FEBBRAIO 2025", ""})
        EXPECT_EQ(known_contest_day(month), std::nullopt) << month;
}

TEST(ReaderRules, FileNameRules) {
    // Backslashes count as folder separators, and the blanks on both sides of the name are dropped
    // after the folder is cut off.
    EXPECT_EQ(log_file_name("C:\\x\\03 Log da inserire\\ 2IT_QQ1ABC.edi "), "2IT_QQ1ABC.edi");
    EXPECT_EQ(log_file_name("/a/b/2IT_QQ1ABC_AND_A_VERY_LONG_NAME_BEYOND_35.edi"),
              "2IT_QQ1ABC_AND_A_VERY_LONG_NAME_BEYOND_35.edi");
    // Here the code is compared without regard to case, unlike in contest_day_proposal, and must
    // be followed by "_", "-" or a blank. A dot is no separator, and a text shorter than the code
    // fails.
    for (const char* ok : {"2IT_X1", "2IT-X1", "2it X1"}) EXPECT_TRUE(has_band_prefix(ok, "2IT")) << ok;
    for (const char* bad : {"3IT_X1", "2ITX1", "2IT.X1", "2I"}) EXPECT_FALSE(has_band_prefix(bad, "2IT")) << bad;
    for (const char* ok : {"2IT_QQ1ABC.edi", "2IT_QQ1ABC_P.edi", "2IT QQ1.edi"}) EXPECT_TRUE(file_name_has_digit(ok)) << ok;
    // The digit of the band code does not count, nor does one behind a later "-" or ".":
    // "2IT_XXXXX-0.edi" fails on its 0. "2IT1" has no separator after the code, so its 1 is not
    // found either.
    for (const char* bad : {"2IT_XXXXX-0.edi", "2IT_XXXXX.edi", "2IT_XX.1.edi", "2IT1"})
        EXPECT_FALSE(file_name_has_digit(bad)) << bad;
    EXPECT_EQ(work_copy_path("/in/2IT_X1.edi", ".ED3"), "/in/2IT_X1.ED3");
    EXPECT_TRUE(is_refused_copy_name("2IT_X1.edi -_- bad_data_qso.edi"));
}

TEST(ReaderRules, OwnCallIsAPaddedCallWithADigitBeforeItsFirstSeparator) {
    struct Case {
        const char* value;
        const char* call;  // nullptr: refused
    };
    // An accepted call is always 12 characters wide: upper-cased, "-" and "_" turned into "/",
    // then padded or cut. A leading blank is kept and takes one of the 12 places.
    for (const Case& c : std::vector<Case>{
             {"QQ1ABC", "QQ1ABC      "},
             {"qq1abc-p", "QQ1ABC/P    "},
             {"qq1abc_p", "QQ1ABC/P    "},
             {" QQ1ABC", " QQ1ABC     "},
             {"QQ1ABCDEFGHIJKL", "QQ1ABCDEFGHI"},
             {"QQ/1ABC", nullptr},
             {"QQABC-1", nullptr},
             {"QQABC", nullptr},
             {"", nullptr},
         }) {
        SCOPED_TRACE(c.value);
        auto got = own_call_of(c.value);
        if (c.call) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.call);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

TEST(ReaderRules, PowerHeightsAndDates) {
    struct PowerCase {
        const char* value;
        const char* summary;
    };
    // The summary is five characters wide and starts with a blank. Values above 500 are held at
    // 500, a decimal comma becomes a point, the zero before it is dropped (0,5 gives .5), and text
    // without a leading number counts as 0.
    for (const PowerCase& c : std::vector<PowerCase>{
             {"100", " 100 "}, {"1500", " 500 "}, {"750", " 500 "}, {"1,5", " 1.5 "}, {"0,5", " .5  "}, {"", " 0   "},
             {"100 W", " 100 "}, {"abc", " 0   "}}) {
        EXPECT_EQ(power_of(c.value).summary, c.summary) << c.value;
    }
    struct HeightCase {
        const char* value;
        const char* ground;
        const char* shown;
        bool red;
        const char* summary;
    };
    // Height above sea level is the part after ";". When it is missing or not a pure number, the
    // shown text is "0  -  " followed by what was found, a single blank if there was no ";". Zero
    // is also red, but "00" keeps its own spelling in both texts. Only the summary is cut to five
    // characters.
    for (const HeightCase& c : std::vector<HeightCase>{
             {"10;250", "10", "250", false, "250  "},
             {"10;", "10", "0  -  ", true, "0    "},
             {"10", " ", "0  -   ", true, "0    "},
             {"10;250m", "10", "0  -  250m", true, "0    "},
             {"10;0", "10", "0", true, "0    "},
             {"10;00", "10", "00", true, "00   "},
             {"10;1234567", "10", "1234567", false, "12345"},
         }) {
        SCOPED_TRACE(c.value);
        HeightRule h = heights_of(c.value);
        EXPECT_EQ(h.above_ground, c.ground);
        EXPECT_EQ(h.asl_shown, c.shown);
        EXPECT_EQ(h.asl_red, c.red);
        EXPECT_EQ(h.summary, c.summary);
    }
    EXPECT_EQ(split_contest_dates("20240121;20240122         ").start, "20240121");
    EXPECT_EQ(split_contest_dates("20240121;20240122").end, "20240122");
    // The split goes by position, not by ";": the first eight characters are the start, the ninth
    // is skipped whatever it is, and the rest is the end. Here "x" is lost and "yz" remains.
    EXPECT_EQ(split_contest_dates("20240121xyz").start, "20240121");
    EXPECT_EQ(split_contest_dates("20240121xyz").end, "yz");
}

TEST(ReaderRules, DeclaredScoreFields) {
    struct Case {
        const char* value;
        const char* count;
        const char* multiplier;
        const char* summary;
        bool zero;
    };
    // Without ";" the multiplier defaults to 1, while "45;" leaves it empty. The count keeps its
    // blanks and trailing letters; the summary drops the leading blank and is fitted to five
    // characters. An empty count is zero just like "0".
    for (const Case& c : std::vector<Case>{
             {"45", "45", "1", "45   ", false},
             {"45;", "45", "", "45   ", false},
             {";1", "", "1", "     ", true},
             {" 45;1", " 45", "1", "45   ", false},
             {"45abc;2", "45abc", "2", "45abc", false},
             {"0;1", "0", "1", "0    ", true},
             {"1234567", "1234567", "1", "12345", false},
         }) {
        SCOPED_TRACE(c.value);
        ValidQsoRule r = valid_qsos_of(c.value);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.multiplier, c.multiplier);
        EXPECT_EQ(r.summary, c.summary);
        EXPECT_EQ(r.zero, c.zero);
    }
    EXPECT_EQ(claimed_points_verdict("43220"), ClaimedPointsVerdict::Ok);
    // Only digits pass, so even a sign, a leading blank or a decimal mark is refused. An empty
    // value has its own verdict.
    for (const char* bad : {"1 2", "+12", "1.5", "1,5", "12a", " 12"})
        EXPECT_EQ(claimed_points_verdict(bad), ClaimedPointsVerdict::NotDigits) << bad;
    EXPECT_EQ(claimed_points_verdict(""), ClaimedPointsVerdict::Empty);
    EXPECT_EQ(claimed_points_summary("123456789"), "12345678");
    EXPECT_EQ(claimed_points_summary("43220"), "43220   ");

    using V = std::vector<std::string>;
    // Empty parts take the defaults 0, 0 and 1, and a wholly empty value is treated like ";;".
    EXPECT_EQ(three_sub_fields(";;"), (V{"0", "0", "1"}));
    EXPECT_EQ(three_sub_fields(""), (V{"0", "0", "1"}));
    EXPECT_EQ(three_sub_fields("45;2;3"), (V{"45", "2", "3"}));
    // Splitting stops at the second ";", so the third part keeps any further ones. A non-empty
    // value with fewer than two is refused.
    EXPECT_EQ(three_sub_fields("1;2;3;4"), (V{"1", "2", "3;4"}));
    EXPECT_FALSE(three_sub_fields("1;2").has_value());
    EXPECT_FALSE(three_sub_fields("12").has_value());

    // The third argument stands in only for an empty value under the key spelled exactly "CToSc=".
    // Another spelling, or blanks after the key, leaves the value as it was read.
    EXPECT_EQ(total_score_shown("CToSc=", "", "43220"), "43220");
    EXPECT_EQ(total_score_shown("CTOSC=", "", "43220"), "");
    EXPECT_EQ(total_score_shown("CToSc=  ", "  ", "43220"), "  ");
}

TEST(ReaderRules, LongestQsoRemarksBandAndCategory) {
    auto odx = odx_of("QQ1ABC;JN45AB;512");
    ASSERT_TRUE(odx.has_value());
    EXPECT_EQ(odx->call10, "QQ1ABC    ");
    EXPECT_EQ(odx->locator6, "JN45AB");
    EXPECT_EQ(odx->km5, "512  ");
    // Each part is trimmed before it is fitted to its width: " 1234 " becomes "1234" and then gets
    // one blank to reach five.
    EXPECT_EQ(odx_of("QQ1ABCDEFGHIJ; JN45AB ; 1234 ")->km5, "1234 ");
    EXPECT_EQ(odx_of("QQ1ABCDEFGHIJ;JN45AB;1")->call10, "QQ1ABCDEFG");
    EXPECT_EQ(odx_of("")->call10, "          ");
    EXPECT_TRUE(odx_of(";;").has_value());
    // Exactly two ";" are required, so a trailing third one is refused too. The empty value is the
    // exception and gives blank fields.
    EXPECT_FALSE(odx_of("QQ1ABC;JN45AB").has_value());
    EXPECT_FALSE(odx_of("QQ1ABC;JN45AB;512;").has_value());

    // Lines are lower-cased and joined with nothing between them, up to the "[QSORecords" line;
    // "x" behind it is left out.
    EXPECT_EQ(remarks_of({"[Remarks]", "Grazie", "[QSORecords;5]", "x"}), "[remarks]:grazie");
    EXPECT_EQ(remarks_of({"[Remarks]Ciao", "A", "B", "C"}), "[remarks]ciaoabc");
    EXPECT_EQ(remarks_of({"[Remarks]", "[QSORecords;5]", "A", "B"}), "[remarks]:");

    // The number is read from the front, past leading blanks, and ends at the first character that
    // is not a digit. The comma therefore cuts 144,390 to 144, and a text that starts with letters
    // gives 0.
    for (auto [text, n] : std::vector<std::pair<const char*, long>>{
             {"144 MHz", 144}, {"144,000", 144}, {"144,390 MHz", 144}, {"145,5", 145}, {"  432", 432}, {"MHz 144", 0}, {"", 0},
             {"144M", 144}})
        EXPECT_EQ(band_number_of(text), n) << text;

    const auto& p = shell::profile_144();
    EXPECT_EQ(category_verdict(p, "2IT", 144), CategoryVerdict::Accepted);
    EXPECT_EQ(category_verdict(p, "2IT", 145), CategoryVerdict::Accepted);
    // The band is checked along with the code: 146 lies outside what the 144 profile takes, so
    // even the right code leads to the dialog. The same holds for "UNI" below.
    EXPECT_EQ(category_verdict(p, "2IT", 146), CategoryVerdict::Dialog);
    EXPECT_EQ(category_verdict(p, "2it", 144), CategoryVerdict::Dialog);
    EXPECT_EQ(category_verdict(p, " 2IT", 144), CategoryVerdict::Dialog);
    EXPECT_EQ(category_verdict(p, "UNICA", 145), CategoryVerdict::AcceptedUnica);
    // "UNI" is kept apart from "UNICA": with an accepted band it waits instead of being taken.
    EXPECT_EQ(category_verdict(p, "UNI", 145), CategoryVerdict::WaitingUni);
    EXPECT_EQ(category_verdict(p, "UNI", 146), CategoryVerdict::Dialog);
    EXPECT_EQ(category_verdict(p, "4IT", 144), CategoryVerdict::Dialog);
    EXPECT_EQ(category_verdict(shell::profile_432(), "3IT", 435), CategoryVerdict::Accepted);
    EXPECT_EQ(category_verdict(shell::profile_432(), "3IT", 144), CategoryVerdict::Dialog);

    EXPECT_EQ(review_copy_head("4IT", "2IT_QQ1ABC.edi"), "4IT 2IT_QQ1ABC.edi");
    EXPECT_EQ(review_copy_head("", "2IT_QQ1ABC.edi"), " 2IT_QQ1ABC.edi");
    // The slash becomes "_" because the head is part of a file name, where it would otherwise
    // start another folder. An empty category still leaves its blank in front.
    EXPECT_EQ(review_copy_head("../x", "2IT_QQ1ABC.edi"), ".._x 2IT_QQ1ABC.edi");
}
