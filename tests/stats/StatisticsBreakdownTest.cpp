// StatisticsBreakdownTest.cpp — the text frame's other handlers: the "QSO" breakdown with its two
// monthly files, four boxes and per-country column, the longest-QSO message and the fields on air.
#include "StatsFixture.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "shell/ShellFixture.h"
#include "stats/QsoBreakdown.h"
#include "stats/StatisticsWindow.h"

using shell_testing::ShellTest;
using namespace stats_testing;

namespace {

// Checks the QSO breakdown, the longest-QSO message and the list of fields on air, partly through
// plain functions fed with made-up lines and partly through clicks on a started program. The
// window tests share one path: category files are written to disk, the program is started and
// Calcola run, and a click is then judged by the boxes, grid cells, dialogs and files it leaves.
// An expected dialog has to be queued before the click that raises it. The breakdown's numbers
// follow from the nine total lines and four merged lines of the fixture, so changing one of them
// shifts several expectations.
std::string total(const char* owner, const char* worked, const char* band = "2IT") {
    return records::LibraryTotalLine{owner, worked, "JN45AA", band, "100"}.text();
}
// The tail supplies the fields after the points. A line ending in ";;D" counts as a duplicate,
// while ";;" and ";1;D" do not, which is how the four lines of the fixture give 2 in the dopi box.
std::string merged(const char* owner, const char* worked, const char* tail) {
    return records::FullMergedQsoLine{owner, std::string("240121;1000;") + worked + ";1;59;001;59;001;;JN45AA;100" + tail}.text();
}

class BreakdownTest : public ShellTest {
protected:
    stats::StatisticsWindow& calculated() {
        make_installed_tree("GENNAIO 2024");
        write_small_category(dir.path());
        // Eight of the nine lines are band 2IT. By worked call four are Italian (IW3AQQ, IK1QQQ
        // twice, IK2QQQ/P) and four foreign (EA8QQQQ, DL1QQQQ, HVQQQQ, QQ9QQQ). The ninth is band
        // 3IT and must stay out, otherwise the DL row would show 2 instead of 1.
        write("Trofeo_Zenta/2IT/2ITlibreria_totale.tot",
              crlf({total("IK1QQQ", "IW3AQQ"), total("IK1QQQ", "EA8QQQQ"), total("IK1QQQ", "DL1QQQQ"),
                    total("IS0QQQ", "IK1QQQ"), total("IS0QQQ", "IK2QQQ/P"), total("IW3AQQ", "HVQQQQ"),
                    total("I12QQQ", "QQ9QQQ"), total("EA8QQQQ", "IK1QQQ"), total("IK1QQQ", "DL2QQQQ", "3IT")}));
        // Of the two lines that count as duplicates one has an Italian and one a foreign worked
        // call. The boxes subtract them: 4 - 1 = 3 Italian, 4 - 1 = 3 foreign, 6 in total.
        write("Trofeo_Zenta/2IT/2ITsomma_qso.slx",
              crlf({merged("IK1QQQ", "IW3AQQ", ";;"), merged("IS0QQQ", "IK1QQQ", ";;D"),
                    merged("IK1QQQ", "EA8QQQQ", ";;D"), merged("IK1QQQ", "DL1QQQQ", ";1;D")}));
        EXPECT_FALSE(start());
        app().month_window().OK_mese.click();
        app().config_window().Command2.click();
        app().main_window().statistiche_Click();
        auto& w = app().statistics_window();
        // Calcola has to run before a test clicks trova, because that button and the band box stay
        // hidden until a run has completed.
        w.calcola_qso.click();
        return w;
    }
};

}  // namespace

TEST(QsoAreaRule, TheBreakdownsOwnRule) {
    struct Case { std::string line; std::string areas; };
    // Joins the areas with ";" so that one string comparison checks their number and their order
    // together.
    auto areas = [](const std::string& line) {
        std::string out;
        for (geo::CallArea a : stats::QsoAreaRule(line)) out += std::string(geo::call_area_text(a)) + ";";
        return out;
    };
    // The "/" is looked for in the whole line, not just in the owner's call. IK2QQ1 shows the
    // effect: the worked call brings the "/", the owner's last character is a digit, and the area
    // becomes I 1 although the prefix says 2.
    for (const Case& c : std::vector<Case>{
             {total("IK1QQQ", "QQ1QQQ"), "I 1;"},
             {total("IM0QQQ", "QQ1QQQ"), "I 0;"},             // no IM0 test: its digit
             {total("I12QQQ", "QQ1QQQ"), "I 1;I 2;"},         // two digits, two areas
             {total("IK1QQQ/3", "QQ1QQQ"), "I 3;"},           // "/" and a digit at the end
             {total("IK1QQQ/IS0", "QQ1QQQ"), "IS0;"},
             {total("IV3QQQ/P", "QQ1QQQ"), "IV3;"},           // a letter after "/": the beginning
             {total("IK2QQ1", "QQ1QQQ/P"), "I 1;"},           // a "/" in the worked call alone
             {total("QQ1QQQ", "IK1QQQ"), ""},                 // not an Italian station
             {total("IKQQQQ", "QQ1QQQ"), ""},
         })
        EXPECT_EQ(areas(c.line), c.areas) << c.line;
}

TEST_F(BreakdownTest, QsoButtonCountsAreasDuplicatesAndCountries) {
    auto& w = calculated();
    w.trova.click();
    EXPECT_EQ(w.qso_italia.text(), "3");
    EXPECT_EQ(w.qso_estero.text(), "3");
    EXPECT_EQ(w.totale_qso.text(), "6");
    EXPECT_EQ(w.dopi.text(), "2");

    const auto monthly = base::split_lines(read("Trofeo_Zenta/2IT Statistica_gennaio 2024.txt"));
    // Two heading lines, 14 area lines (indexes 2 to 15), a rule, the totals and a closing rule
    // make 19.
    ASSERT_EQ(monthly.size(), 19u);
    EXPECT_EQ(monthly[0], " -----------    Categoria  2IT   GENNAIO 2024 ------------");
    EXPECT_EQ(monthly[1], "     Qso italiani                           Qso esteri   ");
    EXPECT_EQ(monthly[2], "Qso ITA fatti  da  I 0  =  0 " + std::string(10, ' ') + "Qso EST fatti  da  I 0  =  0 ");
    // IK1QQQ has two foreign QSOs, EA8QQQQ and DL1QQQQ. The third is the one QSO of I12QQQ, whose
    // two digits place it in both I 1 and I 2, so the foreign column adds up to 5 although there
    // are 4 such QSOs.
    EXPECT_EQ(monthly[4], "Qso ITA fatti  da  I 1  =  1 " + std::string(10, ' ') + "Qso EST fatti  da  I 1  =  3 ");
    EXPECT_EQ(monthly[5], "Qso ITA fatti  da  I 2  =  0 " + std::string(10, ' ') + "Qso EST fatti  da  I 2  =  1 ");
    EXPECT_EQ(monthly[6], "Qso ITA fatti  da  I 3  =  0 " + std::string(10, ' ') + "Qso EST fatti  da  I 3  =  1 ");
    EXPECT_EQ(monthly[15], "Qso ITA fatti  da  IS0  =  2 " + std::string(10, ' ') + "Qso EST fatti  da  IS0  =  0 ");
    // The areas without a QSO: I 0 (above), IX1, IN3, IV3 and I 4 to I 9.
    for (std::size_t i : {3u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u}) {
        // The area name starts at column 19, right after "Qso ITA fatti  da  ". Taking it from the
        // line itself checks that both halves name the same area; the names at the two ends of the
        // range are checked after the loop.
        const std::string area = monthly[i].substr(19, 3);
        EXPECT_EQ(monthly[i], "Qso ITA fatti  da  " + area + "  =  0 " + std::string(10, ' ') + "Qso EST fatti  da  " +
                                  area + "  =  0 ") << i;
    }
    EXPECT_EQ(monthly[3].substr(19, 3), "IX1");
    EXPECT_EQ(monthly[14].substr(19, 3), "I 9");
    EXPECT_EQ(monthly[16], std::string(68, '-'));
    // These totals go by the worked call and still include the duplicates, hence 4 and 4 against 3
    // and 3 in the boxes. The QSO of EA8QQQQ with IK1QQQ is in the Italian 4, but its foreign
    // owner has no area, so the Italian column adds up to 3.
    EXPECT_EQ(monthly[17], "qsoitalia               =  4 " + std::string(10, ' ') + "qsoestero            =  4 ");
    EXPECT_EQ(monthly[18], std::string(68, '='));
    EXPECT_EQ(read("Trofeo_Zenta/2IT Partecipanti_gennaio 2024.ese"),
              crlf({"IK1QQQ      JN45AA 2IT 144M", "IK1QQS      JNAB11 2IT 144M", "IS0QQQ      JM49CC 2IT 144M",
                    "IW3AQQ      JN65BB 2IT 144M"}));
    EXPECT_EQ(app().shared.StatisticsBandPrefix, "2IT");

    // The country column and its colours (the band is the program's own category).
    const auto& g = w.Grid_estero;
    EXPECT_EQ(g.cell_text(0, 3), "QSO");
    EXPECT_EQ(g.cell_back_color(0, 3), ui::colors::kRed);
    EXPECT_EQ(g.cell_back_color(0, 1), ui::colors::kRed);
    EXPECT_EQ(g.cell_back_color(0, 2), ui::colors::kButtonFace);
    EXPECT_EQ(g.cell_back_color(30, 1), ui::colors::kYellow);
    EXPECT_EQ(g.cell_back_color(55, 1), ui::colors::kYellow);
    EXPECT_EQ(g.cell_back_color(30, 2), ui::colors::kWhite);
    EXPECT_EQ(g.cell_back_color(30, 3), ui::colors::kWhite);
    EXPECT_EQ(g.cell_text(9, 3), "1");   // DL
    EXPECT_EQ(g.cell_text(47, 3), "1");  // EA8 (the 3IT line does not count)
    EXPECT_EQ(g.cell_text(6, 3), "0");
    EXPECT_EQ(g.cell_alignment(6, 3), ui::Alignment::Center);
    // The row "altri" takes what is left of the four foreign QSOs after DL and EA8, namely HVQQQQ
    // and QQ9QQQ. Calcola's own column has 1 in this row, so the two columns do not place calls
    // alike.
    EXPECT_EQ(g.cell_text(55, 3), "2");
    EXPECT_EQ(g.cell_text(54, 3), "");
    EXPECT_EQ(g.cell_text(9, 1), "1") << "Calcola's column stays";

    // A second click gives the same counts.
    w.trova.click();
    EXPECT_EQ(w.totale_qso.text(), "6");
    EXPECT_EQ(g.cell_text(55, 3), "2");
    EXPECT_TRUE(dialogs.transcript().empty());
}

TEST_F(BreakdownTest, BandTextsWithoutACategory) {
    auto& w = calculated();
    // A value left in the box beforehand makes the clearing visible: a refused band must not leave
    // old numbers beside its message.
    w.qso_italia.set_text("9");
    struct Case { std::string band, message; };
    for (const Case& c : std::vector<Case>{{"47G", " Banda non Visualizzata"},
                                           {"tutti", " nessun log in questa frequenza"},
                                           {"../2IT", " nessun log in questa frequenza"}}) {
        w.banda_qso.set_text(c.band);
        dialogs.expect_message(c.message);
        w.trova.click();
        EXPECT_EQ(w.qso_italia.text(), "") << c.band;
    }
    // The band text becomes part of file names, so "../2IT" would put the monthly file one folder
    // above Trofeo_Zenta if it were accepted.
    EXPECT_FALSE(exists("Trofeo_Zenta/../2IT Statistica_gennaio 2024.txt"));

    // Without the total library the boxes are emptied, not shown negative.
    w.banda_qso.set_text("2IT");
    std::filesystem::remove(dir / "Trofeo_Zenta/2IT/2ITlibreria_totale.tot");
    w.trova.click();
    for (auto* b : {&w.qso_italia, &w.qso_estero, &w.totale_qso, &w.dopi}) EXPECT_EQ(b->text(), "");
    EXPECT_EQ(w.Grid_estero.cell_text(0, 3), "QSO") << "the grid is set up before the library is read";
}

// A monthly file that cannot be written: the manager is told which file, the file keeps what it
// held, and the boxes no longer show the numbers of the click before (it ended unsaid).
TEST_F(BreakdownTest, MonthlyFileNotWrittenIsTold) {
    auto& w = calculated();
    w.trova.click();
    ASSERT_EQ(w.totale_qso.text(), "6");
    for (const char* name : {"2IT Statistica_gennaio 2024.txt", "2IT Partecipanti_gennaio 2024.ese"}) {
        SCOPED_TRACE(name);
        write(std::string("Trofeo_Zenta/") + name, "earlier");
        const std::filesystem::path file = dir / "Trofeo_Zenta" / name;
        dialogs.expect_message(" Errore del disco numero: 75\r impossibile scrivere : " + file.string() + "\r" +
                               a(" La cartella è protetta da scrittura oppure il disco è pieno.\r Il conteggio dei QSO "
                                 "non è stato completato."));
        {
            // The write fails for the file under test alone, and just inside this block. The fault
            // has to be gone before the last click of the loop, which must succeed.
            base::RewriteFaultScope fault([&](base::RewriteStep step, const std::filesystem::path& p) {
                return step == base::RewriteStep::Write && p.filename() == name;
            });
            w.trova.click();
        }
        EXPECT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
        EXPECT_EQ(read(std::string("Trofeo_Zenta/") + name), "earlier");
        for (auto* b : {&w.qso_italia, &w.qso_estero, &w.totale_qso, &w.dopi}) EXPECT_EQ(b->text(), "") << b->name();
        // With the fault lifted the same click works again. It also refills the boxes, so the next
        // file's pass again has numbers to clear.
        w.trova.click();
        EXPECT_EQ(w.totale_qso.text(), "6");
    }
}

TEST_F(BreakdownTest, LongestQsoMessage) {
    auto& w = calculated();
    dialogs.expect_message(a(" Il proprietario del DX in 144 Mhz è  IK1QQQ  JN45AA  che ha collegato  EA8QQQQ nel locator IL18QQ  qrb =  2500"));
    w.dx_144_tot.click();
    EXPECT_EQ(w.dx_144_tot.back_color(), ui::colors::kWhite);

    // Calcola has already run, yet removing the library changes the message: the click reads the
    // file afresh and, finding none, shows blank names and 0 km.
    std::filesystem::remove(dir / "Trofeo_Zenta/2IT/2ITlibreria.qso");
    dialogs.expect_message(a(" Il proprietario del DX in 144 Mhz è      che ha collegato   nel locator   qrb =  0"));
    w.dx_144_tot.click();
}

TEST(LongestQsoMessage, OwnerMissingFromTheRankingAndEqualDistances) {
    // Every digit of the distance counts (11954 read as 1195 lost to 9999).
    const std::vector<std::string> lib{records::LibraryLine{"IK1QQQ", "IW3AQQ", "JN65BB", "9999"}.text(),
                                       records::LibraryLine{"IK1QQQ", "IW3AQQ", "JN65BB", "11954"}.text(),
                                       records::LibraryLine{"IS0QQQ", "IW3AQQ", "JN65BB", "11954"}.text()};
    // The second and third line tie at 11954 and the earlier one wins, so IK1QQQ is named and not
    // IS0QQQ. With the empty second argument the owner's locator stays blank.
    EXPECT_EQ(stats::LongestQsoMessage(lib, std::vector<std::string>{}, "432"),
              base::ansi(" Il proprietario del DX in 432 Mhz è  IK1QQQ    che ha collegato  IW3AQQ nel locator JN65BB  qrb =  11954"));
}

TEST_F(BreakdownTest, FieldsOnAir) {
    auto& w = calculated();
    w.Label1.click();  // before any listing: the list stays hidden, the cells turn white
    EXPECT_FALSE(w.Lista_sqr_fld_loc.is_visible());
    EXPECT_EQ(w.Label1.back_color(), ui::colors::kWhite);

    w.field_onair_144_tot.click();
    // The category's eight squares fall into four fields: JN00, JN45, JN54, JN61 and JN65 share
    // JN, beside IL, JM and JO. The file and the list box must agree.
    EXPECT_EQ(read("Trofeo_Zenta/144_fld.fld"), "IL\r\nJM\r\nJN\r\nJO\r\n");
    EXPECT_TRUE(w.Lista_sqr_fld_loc.is_visible());
    EXPECT_EQ(w.Lista_sqr_fld_loc.items(), (std::vector<std::string>{"IL", "JM", "JN", "JO"}));
    EXPECT_EQ(w.field_onair_144_tot.back_color(), ui::colors::kYellow);
    EXPECT_EQ(w.sqr_onair_144_tot.back_color(), ui::colors::kWhite);
    EXPECT_EQ(w.Label1.back_color(), ui::colors::kRed);
    EXPECT_EQ(w.field_onair_144_tot.text(), "4");

    w.Label1.click();
    EXPECT_FALSE(w.Lista_sqr_fld_loc.is_visible());
    for (auto* l : {&w.field_onair_144_tot, &w.sqr_onair_144_tot, &w.loc_onair_144_tot, &w.Label1})
        EXPECT_EQ(l->back_color(), ui::colors::kWhite);
}

TEST(FieldsOnAir, LetterCaseSplitsARun) {
    auto lib = [](std::initializer_list<const char*> locs) {
        std::vector<std::string> out;
        for (const char* l : locs) out.push_back(records::LibraryLine{"QQ1QQQ", "QQ2QQQ", l, "1"}.text());
        return out;
    };
    // Sorting ignores case, which gives IN00AA, JN45AA, jn46aa, JN47AA, but a new field starts
    // wherever the first two letters differ exactly. JN is therefore listed twice, around jn. A
    // sort that minded case would give IN, JN, jn.
    EXPECT_EQ(stats::FieldsOnAir(lib({"JN45AA", "jn46aa", "JN47AA", "IN00AA"})),
              (std::vector<std::string>{"IN", "JN", "jn", "JN"}));
    EXPECT_TRUE(stats::FieldsOnAir({}).empty());
}
