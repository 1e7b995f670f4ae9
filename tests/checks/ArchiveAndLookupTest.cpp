// ArchiveAndLookupTest.cpp — the call archive's load and window, the look-ups of a doubt in the
// archives and on the web, and the operating time of a station.
#include <algorithm>

#include "FaultTable.h"
#include "base/DurableWrite.h"
#include "archive/ConfirmedCallDatabase.h"
#include "checks/ArchiveWindow.h"
#include "checks/ChecksFixture.h"
#include "checks/Lookups.h"
#include "records/CallArchiveFile.h"
#include "shell/NoticesWindow.h"
#include "sys/Fakes.h"

namespace {

using namespace checks_testing;

const std::vector<std::string> kArchive = {"QQ2XYK      JN55AA240121 P  2IT   ", "QQ2XYK/P    JN55AB240121 L  2IT   ",
                                           "QQ3ABC      JN65CC240121 L  2IT   "};

class ArchiveAndLookup : public ChecksTest {
protected:
    // The program as started without the archive file (the start-up's test found none).
    void start_without_archive() {
        std::filesystem::remove(dir / "Orvik_book.bin");
        app().shared.CallArchiveMissing = 1;
    }
};

TEST_F(ArchiveAndLookup, ArchiveOfThreeRecordsLoadedOnceAndListed) {
    write("Orvik_book.bin", records::encode_call_archive(kArchive));
    auto& w = window();
    auto& s = app().shared;
    s.HideDatabaseUniquesEnabled = 0;
    w.LoadCallArchive();
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(s.CallArchiveCount(), 3u);
    EXPECT_EQ(s.CallArchiveLoaded, 1);
    EXPECT_TRUE(w.Check5->is_checked());
    EXPECT_EQ(s.HideDatabaseUniquesEnabled, 1);
    auto& archive = app().archive_window();
    EXPECT_EQ(archive.tot_in_archivio.text(), "3");
    EXPECT_EQ(archive.lista_archivio.items(), kArchive);

    // The window opens and closes without reading the file again.
    std::filesystem::remove(dir / "Orvik_book.bin");
    w.espandi_archivio->click();
    EXPECT_TRUE(archive.is_visible());
    EXPECT_EQ(w.espandi_archivio->caption(), "Chiudi Archivio");
    archive.Command1.click();
    EXPECT_FALSE(archive.is_visible());
    w.espandi_archivio->click();
    EXPECT_TRUE(archive.is_visible());
    EXPECT_EQ(archive.lista_archivio.count(), 3);

    // Its search: a part of a call or of a locator, or " Call no found".
    dialogs.answer_input("xyk");
    archive.cerca.click();
    EXPECT_EQ(archive.Lista_trovati.items(), (std::vector<std::string>{kArchive[0], kArchive[1]}));
    dialogs.answer_input("KK9");
    archive.cerca.click();
    EXPECT_EQ(archive.Lista_trovati.items(), (std::vector<std::string>{" Call no found"}));
}

// The archive opened from its menu before any check: the checks do not load it again, and its
// two searches of the unique-call frame are offered all the same.
TEST_F(ArchiveAndLookup, TheArchiveOpenedFromItsMenuOffersItsSearchesToTheChecks) {
    write("Orvik_book.bin", records::encode_call_archive(kArchive));
    auto& w = window();
    ASSERT_FALSE(w.CercaDtbIaru.own_enabled());
    w.Vis_archivio->click();
    EXPECT_EQ(app().shared.CallArchiveLoaded, 1);
    EXPECT_TRUE(w.CercaDtbIaru.own_enabled());
    EXPECT_TRUE(w.ric_in_quel_locatore.own_enabled());
    EXPECT_FALSE(w.CercaDtbIaru.is_enabled()) << "held off while no check is open";
}

// With no archive file, "Visualizza &Archivio" says so (" ARCHIVIO ASSENTE ") and shows no empty
// window; the archive stays unloaded, so the file put in the folder afterwards is read and shown.
TEST_F(ArchiveAndLookup, WithNoArchiveFileTheMenuSaysSoAndShowsNoEmptyWindow) {
    start_without_archive();
    auto& s = app().shared;
    auto& w = window();
    auto& archive = app().archive_window();
    const std::string caption = w.espandi_archivio->caption();
    dialogs.expect_message(" ARCHIVIO ASSENTE ");
    w.espandi_archivio->click();
    EXPECT_TRUE(dialogs.all_answered());
    EXPECT_FALSE(archive.is_visible()) << "an empty archive window after ARCHIVIO ASSENTE";
    EXPECT_EQ(w.espandi_archivio->caption(), caption);
    EXPECT_FALSE(w.chiudi_archivio->is_visible());
    EXPECT_EQ(s.CallArchiveLoaded, 0);
    write("Orvik_book.bin", records::encode_call_archive(kArchive));
    w.espandi_archivio->click();
    EXPECT_TRUE(archive.is_visible());
    EXPECT_EQ(archive.lista_archivio.items(), kArchive);
    EXPECT_EQ(w.espandi_archivio->caption(), "Chiudi Archivio");
    EXPECT_TRUE(dialogs.all_answered());
}

// The program started without the archive file; the file is put in its folder while it runs and
// opened with "Visualizza Archivio Call": from then on every look-up of a doubt uses the archive,
// and no message says that it is absent.
TEST_F(ArchiveAndLookup, AnArchiveAddedWhileTheProgramRunsIsUsedByEveryLookUpOnceLoaded) {
    start_without_archive();
    auto& w = window();
    auto& archive = app().archive_window();

    // The file put in the program folder, then "Visualizza Archivio Call".
    const std::string record = "QQ2DDD      JN45AA240121 P  2IT   ";
    std::vector<std::string> records = kArchive;
    records.push_back(record);
    write("Orvik_book.bin", records::encode_call_archive(records));
    w.Vis_archivio->click();
    EXPECT_TRUE(archive.is_visible());
    EXPECT_EQ(archive.lista_archivio.items(), records);
    archive.Command1.click();

    // A check whose doubt is on QQ2DDD (two other logs put it in JN55AA).
    write_entrants({entrant("QQ1AAA", "JN45AA")});
    write_library({lib("QQ1AAA", "QQ2DDD", "JN45AA", "77"), lib("QQ5X1", "QQ2DDD", "JN55AA"), lib("QQ5X2", "QQ2DDD", "JN55AA")});
    load_ranking({ranking_row("QQ1AAA")});
    start_check(1);
    ASSERT_TRUE(dialogs.failures().empty()) << dialogs.failures().front();
    ASSERT_EQ(w.Lista_dubbi.count(), 1);
    auto& notices = app().notices_window();
    const auto listed = [&](const std::string& row) {
        const auto rows = notices.List_avvisi.items();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    w.Tutti_call.click();
    EXPECT_TRUE(listed(record)) << "ric Call";
    w.Tutti_loc.click();
    EXPECT_TRUE(listed(record)) << "ric Loc";
    w.database.click();
    EXPECT_TRUE(listed(" Libreria con dati verificati ")) << "Cerca nel DB";
    EXPECT_TRUE(listed(record)) << "Cerca nel DB";
    EXPECT_TRUE(notices.is_visible());
    EXPECT_TRUE(dialogs.failures().empty()) << dialogs.failures().front();
    EXPECT_TRUE(dialogs.all_answered());
}

// The program started without the archive file; the file is copied into its folder while it runs
// and the archive window never opened: the first look-up reads it (each found nothing without a
// word), whichever comes first.
TEST_F(ArchiveAndLookup, AnArchiveCopiedInWhileTheProgramRunsIsReadByTheFirstLookUp) {
    const std::string record = "QQ2DDD      JN45AA240121 P  2IT   ";
    struct LookUp {
        const char* name;
        std::function<void(checks::ChecksWindow&)> press;
        bool start_reads;  // the check's start reads the archive before the look-up is pressed
    };
    const LookUp look_ups[] = {{"ric Call", [](checks::ChecksWindow& w) { w.Tutti_call.click(); }, false},
                               {"ric Loc", [](checks::ChecksWindow& w) { w.Tutti_loc.click(); }, false},
                               {"Cerca nel DB", [](checks::ChecksWindow& w) { w.database.click(); }, false},
                               {"the start of a check", [](checks::ChecksWindow& w) { w.Tutti_call.click(); }, true}};
    for (const LookUp& l : look_ups) {
        SCOPED_TRACE(l.name);
        reset_app();
        m_cross = nullptr;
        start_without_archive();
        auto& w = window();
        write_entrants({entrant("QQ1AAA", "JN45AA")});
        write_library({lib("QQ1AAA", "QQ2DDD", "JN45AA", "77"), lib("QQ5X1", "QQ2DDD", "JN55AA"), lib("QQ5X2", "QQ2DDD", "JN55AA")});
        load_ranking({ranking_row("QQ1AAA")});
        if (l.start_reads) write("Orvik_book.bin", records::encode_call_archive({record}));
        start_check(1);
        ASSERT_EQ(w.Lista_dubbi.count(), 1);
        w.Lista_dubbi.set_list_index(0);
        if (!l.start_reads) write("Orvik_book.bin", records::encode_call_archive({record}));
        l.press(w);
        const auto rows = app().notices_window().List_avvisi.items();
        EXPECT_NE(std::find(rows.begin(), rows.end(), record), rows.end()) << testing::PrintToString(rows);
        EXPECT_EQ(app().shared.CallArchiveLoaded, 1);
        EXPECT_EQ(app().shared.CallArchiveMissing, 0);
        EXPECT_TRUE(dialogs.failures().empty()) << dialogs.failures().front();
    }
}

TEST_F(ArchiveAndLookup, TruncatedRecordStopsTheLoad) {
    std::string bytes = records::encode_call_archive(kArchive);
    bytes.resize(36 + 20);  // the second record's length runs past the end of the file
    write("Orvik_book.bin", bytes);
    auto& w = window();
    dialogs.expect_message(base::ansi(" Il file letto dal programma NON è l' archivio call di Orvik.") + "\r" +
                           " Il file ha lo stesso nome ma non contiene le informazioni necessarie\r" +
                           base::ansi(" i controlli risulteranno più lunghi e non avranno l'aiuto in caso di dubbi."));
    w.LoadCallArchive();
    EXPECT_TRUE(dialogs.failures().empty());
    EXPECT_EQ(app().archive_window().lista_archivio.items(), (std::vector<std::string>{kArchive[0]}));
    EXPECT_EQ(app().shared.CallArchiveLoaded, 0);
    EXPECT_EQ(app().shared.CallArchiveMissing, 1);
    EXPECT_EQ(app().shared.CallArchiveCount(), 0u);
    w.LoadCallArchive();  // the checks then go on without the archive, silently
    EXPECT_TRUE(dialogs.failures().empty());
}

// An archive of more than 30000 records is not loaded; each loader says so in its own words.
TEST_F(ArchiveAndLookup, ArchiveOfMoreThanThirtyThousandRecordsIsToldByEachLoader) {
    write("Orvik_book.bin", records::encode_call_archive(std::vector<std::string>(30001, kArchive[0])));
    auto& w = window();
    dialogs.expect_message(" errore imprevisto numero: 9 nella linea : 0  Arc 36   _0.0.8");
    w.LoadCallArchive();
    dialogs.expect_message(" errore numero: 9 in linea : 0   vis 39  _0.0.8");
    w.Vis_archivio->click();
    EXPECT_TRUE(dialogs.all_answered()) << (dialogs.failures().empty() ? "" : dialogs.failures()[0]);
    EXPECT_EQ(app().shared.CallArchiveLoaded, 0);
    EXPECT_FALSE(app().archive_window().is_visible());
}

TEST_F(ArchiveAndLookup, ArchiveSearchesByCallAndByLocator) {
    EXPECT_EQ(checks::call_search_rows(kArchive, "QQ2XYK"),
              (std::vector<std::string>{" Ricerca di call che contengono 'XYK'", " --------------------------------------",
                                        kArchive[1], kArchive[0]}));
    EXPECT_EQ(checks::locator_search_rows(kArchive, "JN55AA"),
              (std::vector<std::string>{"       Ricerca in  archivio di JN55A*", kArchive[0], kArchive[1],
                                        "-----------------------------------------", " Ricerca in book e log esteri di JN55A*",
                                        " ", "           Ricerca terminata"}));
}

TEST_F(ArchiveAndLookup, DatabaseLookupRows) {
    archive::ConfirmedCallTable table;
    table.store(5, "QQ2XYK      JN55AA");
    table.store(9, "QQ2XYK/P    JN55AB");
    table.store(12, "QQ3ABC      JN65CC");
    const std::string heading = "      Dati non ufficiali da DB Iaru  ";
    auto found = checks::database_lookup(table, kArchive, false, "QQ2XYK");
    EXPECT_EQ(found.rows, (std::vector<std::string>{heading, std::string(32, ' '), "QQ2XYK      JN55AA  <-- QSO Unico ",
                                                    "QQ2XYK/P    JN55AB  <-- QSO Unico ", std::string(30, ' '),
                                                    std::string(30, ' '), "===================================",
                                                    " Libreria con dati verificati ", " ", kArchive[0]}));
    EXPECT_TRUE(found.shown);
    EXPECT_TRUE(found.archive_found);
    auto nowhere = checks::database_lookup(table, kArchive, false, "QQ9NONE");
    EXPECT_EQ(nowhere.rows, (std::vector<std::string>{"===================================", " Libreria con dati verificati ", " "}));
    auto missing = checks::database_lookup(table, kArchive, true, "QQ3ABC");
    EXPECT_EQ(missing.rows, (std::vector<std::string>{heading, std::string(32, ' '), "QQ3ABC      JN65CC  <-- QSO Unico ",
                                                      std::string(30, ' '), std::string(30, ' ')}));
    EXPECT_FALSE(checks::database_lookup(table, kArchive, true, "QQ9NONE").shown);
}

TEST_F(ArchiveAndLookup, WebLookUpsEncodeTheirAddresses) {
    auto& w = window();
    auto& s = app().shared;
    auto& browser = platform.fake_browser;
    auto& network = platform.fake_network;
    platform.settings.callsign_lookup = "https://calls.example";
    platform.settings.locator_map = "https://map.example";
    s.SelectedCall = "QQ1&A/P; X";
    w.call_lookup->set_enabled(true);
    w.call_lookup->show();
    w.Frame_Controllo_locatori.show();
    w.call_lookup->click();
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], "https://calls.example/db/QQ1%26A%2FP%3B%20X");
    EXPECT_FALSE(w.call_lookup->is_enabled());  // orvik144: once per doubt

    s.MapLocator = "JN45AA";
    w.vedi_locator.click();
    EXPECT_EQ(browser.opened.back(), "https://map.example/grid/?qth=JN45AA&t=n");
    network.is_connected = false;
    dialogs.expect_message(base::ansi(" Spiacente ma non c'è un collegamento a internet attivo."));
    w.vedi_locator.click();
    EXPECT_EQ(browser.opened.size(), 2u);
    EXPECT_TRUE(dialogs.failures().empty());
}

TEST_F(ArchiveAndLookup, OperatingTimeOfTheStationUnderCheck) {
    auto merged = [](std::string_view owner, std::string_view time) {
        return "240121;" + std::string(time) + ";QQ9ZZZ;1;59;001;59;001;;JN45AA;230;;;;2ITJN45AA" + base::pad_or_cut(owner, 12);
    };
    write_lines(category("2ITsomma_qso.qso"), {merged("QQ1AAA", "2350"), merged("QQ2BBB", "1000"), merged("QQ1AAA", "0020")});
    auto& w = window();
    auto& s = app().shared;
    s.CallUnderCheck = "QQ1AAA";
    s.TimeCheckCall = "QQ1AAA";
    s.ShowMessagesEnabled = 1;
    dialogs.answer_message();
    w.RecordOperatingTime();
    EXPECT_TRUE(base::contains(dialogs.messages().at(0), "     0 ore  e  30  minuti"));
    EXPECT_EQ(read_lines(category("2ITtempi.txt")), (std::vector<std::string>{"2IT  QQ1AAA       2    Qso   0  ore   30 minuti"}));
    // A second call in the same run writes nothing.
    w.RecordOperatingTime();
    EXPECT_EQ(read_lines(category("2ITtempi.txt")).size(), 1u);
    // With time errors still listed it refuses.
    s.TimeCheckMessageShown = 0;
    w.Lista_err_orario.add_item("x");
    dialogs.expect_message(" Esegui il controllo del qso in finestra prima del check");
    w.RecordOperatingTime();
    EXPECT_EQ(read_lines(category("2ITtempi.txt")).size(), 1u);
    EXPECT_TRUE(dialogs.failures().empty());
}

// A program of the fixture for each run of the fault table.
class OperatingTimeProgram : public ChecksTest {
public:
    void TestBody() override {}
    testing_support::WriterRun run(const base::RewriteFaultHook& hook) {
        write_lines(category("2ITsomma_qso.qso"),
                    {"240121;2350;QQ9ZZZ;1;59;001;59;001;;JN45AA;230;;;;2ITJN45AAQQ1AAA      "});
        write_lines(category("2ITtempi.txt"), {"2IT  QQ2BBB       1    Qso   0  ore    0 minuti"});
        auto& w = window();
        app().shared.CallUnderCheck = app().shared.TimeCheckCall = "QQ1AAA";
        testing_support::WriterRun r;
        r.before = testing_support::snapshot(dir.path());
        for (int i = 0; i < 4; ++i) dialogs.answer_message();
        {
            base::RewriteFaultScope fault(hook);
            w.RecordOperatingTime();
        }
        r.files = testing_support::snapshot(dir.path());
        r.messages = dialogs.messages();
        return r;
    }
};

// The operating-time list of a check under a failing disk: the list stays as it was and the
// manager is told which file.
TEST(OperatingTimeFaults, TheListStaysWholeAndNamesItsFile) {
    testing_support::expect_old_or_new_file(
        "operating time", "2ITtempi.txt", [](const base::RewriteFaultHook& hook) { return OperatingTimeProgram().run(hook); },
        {std::begin(testing_support::kAppendFaultSteps), std::end(testing_support::kAppendFaultSteps)});
}

}  // namespace
