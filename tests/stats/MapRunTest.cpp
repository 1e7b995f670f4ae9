// MapRunTest.cpp — the map run: its phases and counts, the squares lists over the months, the
// field lines; "squares old"; one entrant's QSO map and its call label.
#include <map>

#include "base/DurableWrite.h"
#include "base/Text.h"
#include "maps/EntrantMap.h"
#include "maps/Projections.h"
#include "stats/MapFrame.h"

#include "FaultTable.h"
#include "MapHost.h"

namespace {

using maps::Map;

const ui::Color kYellow = ui::colors::kYellow, kRed = ui::colors::kRed, kBlue = ui::colors::kBlue,
                kGreen = ui::colors::kGreen, kBlack = ui::colors::kBlack;

class MapRunTest : public map_testing::MapTest {
protected:
    std::string data(const std::string& name) { return read("Trofeo_Zenta/" + name); }
    void squares(const std::string& lines) { write("Trofeo_Zenta/144sqr_144.txt", lines); }
    // The centre of a square on a map, as the runs place it.
    std::pair<int, int> centre(Map map, const std::string& sq) {
        maps::PlotState s;
        s.PlotIndex = 1;
        s.PlotLocators[1] = sq;
        if (map == Map::Map5) maps::SquareCentreMap5(s);
        else if (map == Map::Map7) maps::SquareCentreMap7(s);
        else maps::SquareCentreMap13(s);
        return {int(std::lround(s.PlotX)), int(std::lround(s.PlotY))};
    }
    std::pair<int, int> locator(Map map, const std::string& loc) {
        maps::PlotState s;
        s.PlotIndex = 1;
        s.PlotLocators[1] = loc;
        maps::LocatorToMap(map, s);
        return {int(std::lround(s.PlotX)), int(std::lround(s.PlotY))};
    }
    ui::Color at(std::pair<int, int> p, int dx = 0, int dy = 0) { return surface().pixel(p.first + dx, p.second + dy); }
    std::string count(int row) { return host->Grid_field.cell_text(row, 1); }

    const std::string year = "XA  144  Squares_anno.ann";
    const std::string kMissingYear =
        " la lista degli squares dei mesi precedenti non esiste. verr" + a("à") +
        " creata una lista a partire dal mese in corso \r oppure trasporta la lista annuale del mese scorso nella "
        "directory di questo mese.   XA-B-C....   Squares_anno.ann)";
};

TEST_F(MapRunTest, SquaresListsOverTheMonths) {
    choose(Map::Map7);
    squares("JN61\r\nJN45\r\nKN04\r\n");
    // First run: the yearly list is made from this month's squares; no snapshot is made.
    dialogs.expect_message(kMissingYear);
    m().esegui.click();
    EXPECT_EQ(data(year), "JN45\r\nJN61\r\nKN04\r\n");
    EXPECT_EQ(data("XA  144  Squares_gennaio 2026.sqr"), "JN45\r\nJN61\r\nKN04\r\n");
    EXPECT_FALSE(exists("Trofeo_Zenta/XA  144  Squares_anno_prima_di_gennaio 2026.ann"));
    EXPECT_EQ(m().squares_old.text(), "3");
    EXPECT_EQ(at(centre(Map::Map7, "JN45")), kYellow);
    EXPECT_EQ(at(centre(Map::Map7, "JN45"), 5, 0), kRed);  // a circle of radius 5
    EXPECT_EQ(count(7), "2");   // JN
    EXPECT_EQ(count(8), "1");   // KN
    EXPECT_EQ(count(12), "3");
    EXPECT_EQ(m().squares_collegati.text(), "Squares collegati = 3");
    EXPECT_EQ(m().titolo.text(), "Square in");

    // The manager brings last month's yearly list, as the message asks: the next run takes it as
    // the month's snapshot.
    write("Trofeo_Zenta/" + year, "IN69\r\nJN45\r\n");
    m().esegui.click();
    EXPECT_EQ(data("XA  144  Squares_anno_prima_di_gennaio 2026.ann"), "IN69\r\nJN45\r\n");
    EXPECT_EQ(data(year), "IN69\r\nJN45\r\nJN61\r\nKN04\r\n");
    // A third run of the month: nothing asked, nothing changes.
    m().esegui.click();
    EXPECT_EQ(data(year), "IN69\r\nJN45\r\nJN61\r\nKN04\r\n");
    EXPECT_EQ(data("XA  144  Squares_anno_prima_di_gennaio 2026.ann"), "IN69\r\nJN45\r\n");

    // A new month: the snapshot is the yearly list before the month; the year grows by the union.
    app().shared.CategoryMonth = "FEBBRAIO 2026";
    squares("JN33\r\nJN45\r\n");
    m().esegui.click();
    EXPECT_EQ(data("XA  144  Squares_anno_prima_di_febbraio 2026.ann"), "IN69\r\nJN45\r\nJN61\r\nKN04\r\n");
    EXPECT_EQ(data(year), "IN69\r\nJN33\r\nJN45\r\nJN61\r\nKN04\r\n");
    EXPECT_EQ(data("XA  144  Squares_febbraio 2026.sqr"), "JN33\r\nJN45\r\n");
    EXPECT_EQ(m().squares_old.text(), "5");
    EXPECT_TRUE(dialogs.all_answered());

    // "squares old" on Map 7: this month's squares as ellipses, the earlier ones inside.
    m().Picture1.draw([](ui::Image& im) { im.clear(); });
    m().squares_old.click();
    EXPECT_EQ(at(centre(Map::Map7, "JN33")), kYellow);  // this month only
    EXPECT_EQ(at(centre(Map::Map7, "JN45")), ui::colors::kActiveTitleBar);  // both
    EXPECT_EQ(at(centre(Map::Map7, "JN61")), ui::colors::kActiveTitleBar);  // earlier only
    EXPECT_EQ(at(centre(Map::Map7, "JN33"), 9, 0), kYellow);  // 20 wide, 10 high
    EXPECT_NE(at(centre(Map::Map7, "JN33"), 0, 7), kYellow);
    EXPECT_EQ(m().squares_collegati.text(), "squares collegati nei mesi precedenti  = 4");
    EXPECT_EQ(count(6), "1");   // IN
    EXPECT_EQ(count(7), "2");
    EXPECT_TRUE(m().illustra.is_enabled());
    EXPECT_EQ(m().squares_old.back_color(), kGreen);
}

// The first month, before any run on Map 7 made the yearly list: every other map runs to its end
// (Map 1 showed " Nessun log su questa frequenza " and drew no field lines), and the yearly list
// is left for Map 7 to make, with its message.
TEST_F(MapRunTest, WithoutAYearlyListEveryMapRunsToItsFieldLines) {
    squares("JN45\r\nJN61\r\n");
    struct Case {
        Map map;
        int x, y;  // a point of the map's field lines (none: -1)
        ui::Color colour;
        std::string total;  // Maps 4 and 6 count no squares
    };
    for (const Case& c : {Case{Map::Map1, 194, 100, kRed, "2"}, Case{Map::Map2, 300, 400, kRed, "2"},
                          Case{Map::Map3, 585, 50, kRed, "2"}, Case{Map::Map4, -1, -1, kRed, "0"},
                          Case{Map::Map5, 211, 50, kBlue, "2"}, Case{Map::Map6, -1, -1, kRed, "0"}}) {
        m().Picture1.draw([](ui::Image& im) { im.clear(); });
        choose(c.map);
        m().esegui.click();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{}) << int(c.map);
        if (c.x >= 0) {
            EXPECT_EQ(surface().pixel(c.x, c.y), c.colour) << int(c.map);
        }
        EXPECT_EQ(count(12), c.total) << int(c.map);
        EXPECT_EQ(m().squares_collegati.text(), "Squares collegati = " + c.total) << int(c.map);
        EXPECT_FALSE(exists("Trofeo_Zenta/" + year)) << int(c.map);
        EXPECT_EQ(m().squares_old.text(), "") << int(c.map);  // the count of an empty list
    }
    // Map 7 then makes the list, saying so.
    choose(Map::Map7);
    dialogs.expect_message(kMissingYear);
    m().esegui.click();
    EXPECT_EQ(data(year), "JN45\r\nJN61\r\n");
    EXPECT_TRUE(dialogs.all_answered());
}

// Maps 4 and 6 take no squares: the count table, the title and the count label keep the last
// phase's counts, under the label's one caption "Squares collegati" whatever was counted.
TEST_F(MapRunTest, MapsFourAndSixKeepTheLastPhasesCountsUnderTheOneCaption) {
    write("Trofeo_Zenta/144loc_nodoppi.txt", "JN45KM\r\nJN61AA\r\nJM49CC\r\nJN33BB\r\n");
    write("Trofeo_Zenta/2IT/2IT partecipanti.par",
          "QQ1ZZZ      JN45KM 2IT 144M\r\nQQ5AAA      JN45AA 2IT 144M\r\nQQ0BBB      JM49CC 2IT 144M\r\n");
    squares("JN45\r\nJM49\r\n");
    m().Check_tutti.set_value(1);
    m().Check_part.set_value(1);
    for (Map map : {Map::Map4, Map::Map6}) {
        choose(map);
        m().esegui.click();
        EXPECT_EQ(m().titolo.text(), "Partecip. in") << int(map);
        EXPECT_EQ(m().squares_collegati.text(), "Squares collegati = 3") << int(map);
        EXPECT_EQ(count(7), "2") << int(map);  // JN
        EXPECT_EQ(count(12), "3") << int(map);
    }
    m().Check_part.set_value(0);
    m().esegui.click();
    EXPECT_EQ(m().titolo.text(), "Locator on air");
    EXPECT_EQ(m().squares_collegati.text(), "Squares collegati = 4");
    EXPECT_TRUE(dialogs.all_answered());
}

// The first month: the month's second run on Map 7 finds the yearly list that the first made and
// takes it as the snapshot, the month's own squares in it; "squares old" then shows each of them
// with both marks and counts them among the earlier months'.
TEST_F(MapRunTest, TheFirstMonthsSnapshotHoldsItsOwnSquares) {
    const std::string snapshot = "XA  144  Squares_anno_prima_di_gennaio 2026.ann";
    choose(Map::Map7);
    squares("JN45\r\nJN61\r\n");
    dialogs.expect_message(kMissingYear);
    m().esegui.click();
    EXPECT_FALSE(exists("Trofeo_Zenta/" + snapshot));
    m().esegui.click();
    EXPECT_EQ(data(snapshot), "JN45\r\nJN61\r\n");
    EXPECT_EQ(data(year), "JN45\r\nJN61\r\n");
    EXPECT_TRUE(dialogs.all_answered());

    m().Picture1.draw([](ui::Image& im) { im.clear(); });
    m().squares_old.click();
    EXPECT_EQ(m().squares_collegati.text(), "squares collegati nei mesi precedenti  = 2");
    EXPECT_EQ(count(7), "2");
    EXPECT_EQ(at(centre(Map::Map7, "JN45"), 6, 0), kYellow) << "this month's ellipse";
    EXPECT_NE(at(centre(Map::Map7, "JN45")), kYellow) << "the earlier months' mark inside it";
    EXPECT_EQ(m().squares_old.back_color(), kGreen);
}

// A list of the maps that is none the program wrote (its line ends made LF by a Unix editor or a
// copy from another machine, a row of 5000 characters, an ESC in its first row): the run tells it
// naming the file, writes nothing (the yearly list is neither merged nor copied as the month's
// snapshot), and "squares old" counts nothing from it. The squares and locator lists hold the
// QSOs' locators as logged, so an ESC there is an entrant's; the entrants file, the yearly list
// and its snapshots are the program's own. Each map that reads the list. The yearly list with LF line ends was merged as one "square"
// holding the whole old file, the count going from 10 to 11, and an entrants file with LF showed
// one entrant of ten.
TEST_F(MapRunTest, AListThatIsNoneTheProgramWroteIsToldAndNothingIsMadeFromIt) {
    enum class Damage { LfLineEnds, Row5000, ControlByte };
    struct Case {
        const char* file;  // in the contest data folder
        std::vector<Damage> damages;
        std::vector<Map> maps;
        bool snapshot = false;     // last month's snapshot there already
        bool squares_old = false;  // the run is "squares old" (else "esegui")
    };
    const std::string snapshot = "XA  144  Squares_anno_prima_di_gennaio 2026.ann";
    const std::vector<Damage> all{Damage::LfLineEnds, Damage::Row5000, Damage::ControlByte};
    const std::vector<Damage> located{Damage::LfLineEnds, Damage::Row5000};
    const std::vector<Map> every_map{Map::Map1, Map::Map2, Map::Map3, Map::Map4, Map::Map5, Map::Map6, Map::Map7};
    const std::vector<Map> squares_maps{Map::Map1, Map::Map2, Map::Map3, Map::Map5, Map::Map7};  // 4 and 6 take none
    const std::vector<Case> cases{
        // The yearly list and its snapshots are Map 7's own: a control byte in a square is none the
        // program wrote ("JM^A78" was merged as a square).
        {"XA  144  Squares_anno.ann", all, {Map::Map7}},   // copied as the month's snapshot
        {"XA  144  Squares_anno.ann", all, every_map, true},  // merged (with the month's squares on Map 7)
        {"144sqr_144.txt", located, squares_maps},
        {"144loc_nodoppi.txt", located, every_map},
        {"2IT/2IT partecipanti.par", all, every_map},
        {"XA  144  Squares_anno_prima_di_gennaio 2026.ann", all, squares_maps, true, true},
    };
    auto every_file = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) files[e.path().string()] = testing_support::read_bytes(e.path());
        return files;
    };
    m().Check_tutti.set_value(1);
    m().Check_part.set_value(1);
    for (const Case& c : cases)
        for (Map map : c.maps)
        for (Damage damage : c.damages) {
            SCOPED_TRACE(std::string(c.file) + " map " + std::to_string(int(map)) + " damage " + std::to_string(int(damage)));
            choose(map);
            squares("JN61\r\nJN45\r\nKN04\r\n");
            write("Trofeo_Zenta/" + year, "IN69\r\nJN45\r\n");
            write("Trofeo_Zenta/144loc_nodoppi.txt", "JN45KM\r\nJN61AA\r\n");
            write("Trofeo_Zenta/2IT/2IT partecipanti.par", "QQ1ZZZ      JN45KM 2IT 144M\r\nQQ5AAA      JN61AA 2IT 144M\r\n");
            std::filesystem::remove(dir / "Trofeo_Zenta" / snapshot);
            if (c.snapshot) write("Trofeo_Zenta/" + snapshot, "IN69\r\nJN45\r\n");
            std::string bytes = data(c.file);
            if (damage == Damage::LfLineEnds) bytes = base::replace_all(bytes, "\r\n", "\n");
            else if (damage == Damage::Row5000) bytes += std::string(5000, 'x') + "\r\n";
            else bytes.insert(bytes.find("\r\n"), "\x1b");
            write("Trofeo_Zenta/" + std::string(c.file), bytes);
            m().squares_old.set_text("10");
            const auto before = every_file();
            dialogs.answer_message();
            const std::size_t told = dialogs.messages().size();
            if (c.squares_old) m().squares_old.click();
            else m().esegui.click();
            EXPECT_EQ(every_file(), before) << "a file was written";
            EXPECT_EQ(m().squares_old.text(), "10");
            const std::vector<std::string> messages = dialogs.messages();
            EXPECT_EQ(messages.size(), told + 1);
            if (messages.size() > told) {
                EXPECT_NE(messages.back().find((dir / "Trofeo_Zenta" / c.file).string()), std::string::npos) << messages.back();
            }
        }
}

// The yearly list carries a year's work and no year of its own: the dated lists that Map 7 writes
// beside it (the month's list, the snapshot) tell the contest month it was last fed by. A list of
// another year is another contest's file: the run tells it, naming it and the contest it holds,
// and copies nothing from it, merges nothing into it and writes nothing beside it (the month's
// squares are still drawn). A list of this year, or one with no dated list beside it (brought in
// by the manager, as the message of a missing list invites), goes on as before. The list of
// GENNAIO 2025 was snapshotted as the snapshot of GENNAIO 2026 and the new year's squares merged
// into it, with no word.
TEST_F(MapRunTest, AYearlyListOfAnotherYearIsToldAndNeverMergedInto) {
    struct Case {
        const char* what;
        std::vector<std::string> dated;  // dated lists of the contest data folder
        Map map;
        const char* held;                // the contest told, or nullptr: the list is this year's
    };
    const std::string list = "IN69\r\nJN45\r\n";
    const Case cases[] = {
        {"last fed in January 2025, Map 7", {"XA  144  Squares_gennaio 2025.sqr", "XA  144  Squares_anno_prima_di_gennaio 2025.ann"},
         Map::Map7, "GENNAIO 2025"},
        {"last fed in January 2025, Map 1", {"XA  144  Squares_gennaio 2025.sqr"}, Map::Map1, "GENNAIO 2025"},
        {"last fed in a later year, Map 7", {"xa  144  squares_GENNAIO 2027.sqr"}, Map::Map7, "GENNAIO 2027"},
        {"fed this year already", {"XA  144  Squares_gennaio 2025.sqr", "XA  144  Squares_anno_prima_di_gennaio 2026.ann"},
         Map::Map7, nullptr},
        {"brought in, no dated list", {}, Map::Map7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : std::filesystem::directory_iterator(dir / "Trofeo_Zenta"))
            if (base::upper(e.path().filename().string()).find("SQUARES_") != std::string::npos) std::filesystem::remove(e.path());
        write("Trofeo_Zenta/" + year, list);
        for (const std::string& name : c.dated) write("Trofeo_Zenta/" + name, "IN69\r\n");
        squares("JN61\r\nJN45\r\n");
        choose(c.map);
        m().squares_old.set_text("10");
        if (c.held) dialogs.answer_message();
        const std::size_t told = dialogs.messages().size();
        m().esegui.click();
        const std::vector<std::string> messages = dialogs.messages();
        EXPECT_TRUE(dialogs.all_answered());
        EXPECT_EQ(m().squares_collegati.text(), "Squares collegati = 2") << "the month's squares drawn";
        if (c.held) {
            ASSERT_EQ(messages.size(), told + 1);
            EXPECT_EQ(messages.back(), " Attenzione: la lista annuale degli squares\r " + (dir / "Trofeo_Zenta" / year).string() +
                                           a("\r è del contest ") + c.held + a(", non del contest GENNAIO 2026:\r non viene copiata "
                                           "né aggiornata, e la mappa mostra solo gli squares di questo mese.\r Spostala in un'altra "
                                           "cartella: la prossima Map 7 crea la lista del 2026."));
            EXPECT_EQ(data(year), list) << "byte for byte";
            EXPECT_FALSE(exists("Trofeo_Zenta/XA  144  Squares_anno_prima_di_gennaio 2026.ann"));
            EXPECT_FALSE(exists("Trofeo_Zenta/XA  144  Squares_gennaio 2026.sqr"));
            EXPECT_EQ(m().squares_old.text(), "");
        } else {
            EXPECT_EQ(messages.size(), told);
            EXPECT_EQ(data(year), "IN69\r\nJN45\r\nJN61\r\n");
            EXPECT_EQ(m().squares_old.text(), "3");
        }
    }
}

TEST_F(MapRunTest, MapsWithoutSquaresStillMergeTheYearAndMissingFilesStopTheRun) {
    squares("JN45\r\n");
    choose(Map::Map4);
    write("Trofeo_Zenta/" + year, "JN45\r\nJN45\r\njn45\r\nIN80\r\n");
    m().esegui.click();
    EXPECT_EQ(data(year), "IN80\r\nJN45\r\njn45\r\n");
    EXPECT_EQ(m().squares_old.text(), "3");

    // Maps 1-3 without the band's squares file: the message, and no field lines.
    std::filesystem::remove(dir / "Trofeo_Zenta/144sqr_144.txt");
    choose(Map::Map1);
    dialogs.expect_message(" Nessun log su questa frequenza ");
    m().esegui.click();
    EXPECT_FALSE(surface().has_drawing_at(194, 100));
    EXPECT_TRUE(dialogs.all_answered());
}

// A map run of its own for each run of the fault table.
class MapProgram : public MapRunTest {
public:
    void TestBody() override {}
    using MapRunTest::SetUp;
    using MapRunTest::choose;
    using MapRunTest::dialogs;
    using MapRunTest::dir;
    using MapRunTest::m;
    using MapRunTest::squares;
    using MapRunTest::write;
};

// The squares lists of Map 7 under a failing disk: each list is its old self or its new one, and
// the manager is told which file was not written.
TEST(MapRunFaults, TheSquaresListsStayWholeAndNameTheirFile) {
    for (const std::string target : {"XA  144  Squares_anno.ann", "XA  144  Squares_gennaio 2026.sqr"}) {
        testing_support::expect_old_or_new_file("map run", target, [](const base::RewriteFaultHook& hook) {
            MapProgram p;
            p.SetUp();
            p.choose(Map::Map7);
            p.squares("JN61\r\nJN45\r\n");
            p.write("Trofeo_Zenta/XA  144  Squares_anno.ann", "IN80\r\nJN45\r\n");
            p.write("Trofeo_Zenta/XA  144  Squares_anno_prima_di_gennaio 2026.ann", "IN80\r\n");
            p.write("Trofeo_Zenta/XA  144  Squares_gennaio 2026.sqr", "JN45\r\n");
            testing_support::WriterRun run;
            run.before = testing_support::snapshot(p.dir.path());
            for (int i = 0; i < 4; ++i) p.dialogs.answer_message();
            {
                base::RewriteFaultScope fault(hook);
                p.m().esegui.click();
            }
            run.files = testing_support::snapshot(p.dir.path());
            run.messages = p.dialogs.messages();
            return run;
        });
    }
}

TEST_F(MapRunTest, LocatorsEntrantsAndFieldLines) {
    write("Trofeo_Zenta/144loc_nodoppi.txt", "JN45KM\r\nJN61AA\r\nHN00AA\r\n");
    write("Trofeo_Zenta/2IT/2IT partecipanti.par",
          "QQ1ZZZ      JN45KM 2IT 144M\r\nQQ5AAA      JN61AA 2IT 432M\r\nQQ0BBB      IN80XX 3IT 144M\r\n");
    choose(Map::Map1);
    m().check_squares.set_value(0);
    m().Check_tutti.set_value(1);
    m().Check_part.set_value(1);
    m().Nome_FLD.set_value(1);
    m().esegui.click();
    EXPECT_TRUE(dialogs.all_answered());
    // The entrants' list: the category's lines, whatever their band label.
    EXPECT_EQ(m().Lista_partecipanti.items(), (std::vector<std::string>{"QQ1ZZZ      2IT", "QQ5AAA      2IT"}));
    // Entrant dots (red, blue outline) where the band label matches, over the locator dots.
    EXPECT_EQ(at(locator(Map::Map1, "JN45KM")), kRed);
    EXPECT_EQ(at(locator(Map::Map1, "JN45KM"), 0, -2), kBlue);
    EXPECT_EQ(at(locator(Map::Map1, "JN61AA")), kYellow);  // a locator dot only
    EXPECT_EQ(at(locator(Map::Map1, "JN61AA"), 2, 0), kRed);
    EXPECT_EQ(m().titolo.text(), "Partecip. in");
    // The entrants' count: the lines with the band label, whatever their category.
    EXPECT_EQ(count(6), "1");
    EXPECT_EQ(count(7), "1");
    EXPECT_EQ(count(12), "2");
    // Field lines in red and the field names.
    EXPECT_EQ(surface().pixel(194, 100), kRed);
    EXPECT_EQ(surface().pixel(300, 400), kRed);
    EXPECT_TRUE(m().Label_JN.is_visible());

    // Map 5: green square columns under blue field borders.
    m().Picture1.draw([](ui::Image& im) { im.clear(); });
    m().Check_tutti.set_value(0);
    m().Check_part.set_value(0);
    m().check_squares.set_value(1);
    squares("JN45\r\n");
    write("Trofeo_Zenta/" + year, "JN45\r\n");
    choose(Map::Map5);
    m().esegui.click();
    EXPECT_EQ(surface().pixel(21, 50), kGreen);
    EXPECT_EQ(surface().pixel(211, 50), kBlue);
    EXPECT_EQ(surface().pixel(100, 316), kBlue);
    EXPECT_EQ(at(centre(Map::Map5, "JN45")), kYellow);
}

TEST_F(MapRunTest, NoLabelTogglesTheCallLabel) {
    EXPECT_EQ(m().ShowCallLabel, 1);
    m().no_label.click();
    EXPECT_TRUE(m().nome_call.is_visible());
    EXPECT_EQ(m().no_label.text(), "NO label");
    m().no_label.click();
    EXPECT_FALSE(m().nome_call.is_visible());
    EXPECT_EQ(m().no_label.text(), "SI label");
    EXPECT_EQ(m().ShowCallLabel, 0);
}

class EntrantMapTest : public MapRunTest {
protected:
    void SetUp() override {
        MapRunTest::SetUp();
        write("Trofeo_Zenta/2IT/2IT partecipanti.par",
              "QQ1ZZZ      JN45KM 2IT 144M\r\nQQ5AAA      JN61AA 2IT 144M\r\n");
        write("Trofeo_Zenta/2IT/2ITlibreria_totale.tot",
              "QQ1ZZZ      QQ5AAA      JN61AA 2IT 250\r\nQQ5AAA      QQ1ZZZ      JN45KM 2IT 250\r\n"
              "QQ1ZZZ      QQ7CCC      JN80XX 2IT 500\r\n");
        m().Lista_partecipanti.add_item("QQ1ZZZ      2IT");
        m().Lista_partecipanti.add_item("QQ5AAA      2IT");
    }
    void click_entrant(int i) { m().Lista_partecipanti.user_select(i); }
    // A pixel on the segment between two points, away from both ends.
    ui::Color between(std::pair<int, int> a, std::pair<int, int> b) {
        return surface().pixel((a.first * 2 + b.first) / 3, (a.second * 2 + b.second) / 3);
    }
};

TEST_F(EntrantMapTest, DotsLinesAndTheLeaderLinePerMap) {
    choose(Map::Map1);
    click_entrant(0);
    auto own = locator(Map::Map1, "JN45KM"), worked = locator(Map::Map1, "JN61AA");
    EXPECT_EQ(at(own, 0, -2), kGreen);  // the last dot lies over the first (the leader starts at its centre)
    EXPECT_EQ(at(own, 0, -3), kRed);
    EXPECT_EQ(at(worked), kBlack);
    EXPECT_EQ(between(own, worked), kBlack);
    EXPECT_TRUE(m().nome_call.is_visible());
    EXPECT_EQ(m().nome_call.text(), " QQ1ZZZ ");
    // The leader line runs from the station to the corner the label's rule picks.
    const auto& label = m().nome_call;
    const int tw = ui::kTwipsPerPixel;
    maps::Pixel corner = maps::label_corner(own.first, own.second, label.left() / tw, label.top() / tw,
                                            label.width() / tw, label.height() / tw);
    EXPECT_EQ(surface().pixel(int(own.first + corner.x) / 2, int(own.second + corner.y) / 2), kBlack);

    // Map 6, "Solo Punti": dots only.
    choose(Map::Map6);
    m().Check_line.set_value(1);
    click_entrant(1);
    auto own6 = locator(Map::Map6, "JN61AA"), worked6 = locator(Map::Map6, "JN45KM");
    EXPECT_EQ(at(own6, 3, 0), kYellow);
    EXPECT_EQ(at(own6, 5, 0), kRed);
    EXPECT_EQ(at(worked6), kBlue);
    EXPECT_EQ(at(worked6, 4, 0), kGreen);
    EXPECT_NE(between(own6, worked6), kBlue);
    // "NO reset map": the next entrant is drawn over the earlier one.
    m().Check1.set_value(1);
    click_entrant(0);
    EXPECT_EQ(at(own6), kBlue);      // its worked station lies on the earlier entrant
    EXPECT_EQ(at(own6, 5, 0), kRed);  // whose larger dot stays around it
    m().Check1.set_value(0);
    click_entrant(0);
    EXPECT_NE(at(own6, 5, 0), kRed);
}

TEST_F(EntrantMapTest, AFixedLabelKeepsItsTextAndGetsNoLeader) {
    choose(Map::Map7);
    dialogs.answer_input(" *");
    m().scrivi_label.click();
    EXPECT_EQ(m().nome_call.text(), " *");
    EXPECT_EQ(app().shared.CallLabelFixed, 1);
    dialogs.answer_input("*");
    m().scrivi_label.click();
    EXPECT_EQ(m().nome_call.text(), " *");
    m().Check_line.set_value(1);
    click_entrant(0);
    EXPECT_EQ(m().nome_call.text(), " *");
    auto own = locator(Map::Map7, "JN45KM");
    // No line leaves the station towards the label.
    EXPECT_FALSE(surface().has_drawing_at(own.first - 4, own.second + 4));
    m().res_pos_label.click();
    EXPECT_EQ(app().shared.CallLabelFixed, 0);
    click_entrant(0);
    EXPECT_EQ(m().nome_call.text(), " QQ1ZZZ ");
}

TEST_F(EntrantMapTest, TheLabelMovesBetweenItsTwoPlaces) {
    auto top = [&] { return m().nome_call.top() / ui::kTwipsPerPixel; };
    m().nome_call.set_visible(true);
    m().res_pos_label.click();
    EXPECT_EQ(top(), 448);
    m().nome_call.click();
    EXPECT_EQ(top(), 30);
    EXPECT_EQ(m().VScroll1.value(), 30);
    m().nome_call.click();
    EXPECT_EQ(top(), 448);
    m().VScroll1.set_value(300);
    EXPECT_EQ(top(), 300);
    m().nome_call.click();
    EXPECT_EQ(top(), 300);
    m().HScroll2.set_value(10);
    EXPECT_EQ(m().nome_call.left() / ui::kTwipsPerPixel, 10);
}

}  // namespace
