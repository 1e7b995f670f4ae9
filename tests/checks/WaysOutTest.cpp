// WaysOutTest.cpp — no step of a station's check leaves the manager stuck. "SALTA", wherever the
// window shows it, ends the check with the station as never checked; a store or a sort that the
// ranking file refuses says how to go on, and each way it names works: the same button again once
// the file is mended, or the check abandoned from "Exit - torna menu ". Whatever the path, the
// ranking row and the error report agree afterwards, and no message names a cause that is not so.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "CheckWaysOut.h"
#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "shell/MainWindow.h"
#include "shell/NoticesWindow.h"

namespace {

using namespace checks_testing;

struct Road {
    Road() : road(intake_road::inserted_contest(ways_out_category())), window(road->open_checks()),
             manager(*road, window, ManifestFaultsOf(road->contest())), inserted(*road) {}
    // The station's row as the intake wrote it.
    std::string inserted_row(const std::string& call) const { return inserted.row(call); }
    std::vector<std::string> messages_since(std::size_t first) const {
        const auto& m = road->dialogs().messages;
        return {m.begin() + static_cast<long>(std::min(first, m.size())), m.end()};
    }
    std::unique_ptr<intake_road::ContestRoad> road;
    checks::ChecksWindow& window;
    ScriptedManager manager;
    InsertedRows inserted;
};

// The messages never claim a deleted log or a ranking that is not gone.
void expect_no_false_cause(const std::vector<std::string>& messages) {
    for (const std::string& m : messages) EXPECT_FALSE(base::contains(m, "cancellato")) << m;
}

TEST(WaysOut, SaltaWhereverItIsShownEndsTheCheckWithTheStationAsNeverChecked) {
    struct Case {
        const char* step;      // where the check is when "SALTA" is pressed
        bool recheck;          // the station was checked before, and its check begun again
        const char* told;
    };
    const Case cases[] = {
        {"unique call", false, " Hai saltato il controllo dei call unici/errati"},
        {"NOT IN LOG suggestion", false, " Hai saltato il controllo dei not in log"},
        {"unique call", true, " Hai saltato il controllo dei call unici/errati"},
        {"NOT IN LOG suggestion", true, " Hai saltato il controllo dei not in log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.recheck ? ", a station checked before" : ""));
        Road r;
        checks::ChecksWindow& w = r.window;
        shell::Shared& s = r.road->app().shared;
        std::string call = open_check_at(*r.road, r.manager, c.step);
        ASSERT_FALSE(call.empty()) << "no station of the category reaches this step";
        if (c.recheck) {
            // The station stored as checked, then its check begun again (Yes to the question).
            StationCheck first_check{call};
            r.manager.resume(first_check);
            ASSERT_FALSE(records::RankingLine::is_unchecked(ranking_row(*r.road, call)));
            r.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);
            r.manager.stop_before = [&](const std::string& step) { return step.rfind(c.step, 0) == 0; };
            const StationCheck again = r.manager.check(call);
            r.manager.stop_before = nullptr;
            ASSERT_FALSE(again.stopped_at.empty()) << "the check again reaches the step";
        }
        const std::size_t first = r.road->dialogs().messages.size();
        if (std::string(c.step) == "NOT IN LOG suggestion")
            EXPECT_FALSE(w.aggiorna_punt_class.is_reachable()) << "the store waits for the suggestions listed: not offered";
        ASSERT_TRUE(w.nasondi.is_reachable());
        w.nasondi.click();
        ASSERT_EQ(r.road->dialogs().messages.back(), std::string(c.told) + "\r per proseguire clicca sul pulsante VERDE");
        ASSERT_TRUE(w.aggiorna_punt_class.is_reachable()) << "the green button is the way on";
        EXPECT_EQ(w.aggiorna_punt_class.back_color(), ui::colors::kGreen);
        EXPECT_TRUE(w.aggiorna_punt_class.has_focus());
        // The errors confirmed before are discarded: the row and the boxes show what the store
        // writes, the station to check at its recalculated score.
        EXPECT_TRUE(records::RankingLine::is_unchecked(w.evidenzia.text())) << w.evidenzia.text();
        EXPECT_EQ(base::leading_number(w.QRB_ufficiale_finale.text()), records::RankingLine::recalculated_score(r.inserted_row(call)));
        EXPECT_EQ(w.indice_loc.text(), "0");
        w.aggiorna_punt_class.click();
        EXPECT_EQ(s.CheckInProgress, 0);
        EXPECT_EQ(s.RankingSortPending, 0);
        EXPECT_TRUE(base::contains(r.road->dialogs().messages.back(), "IL punteggio")) << r.road->dialogs().messages.back();
        // As inserted: the row to check again, its report back to its header, no summary.
        EXPECT_EQ(ranking_row(*r.road, call), r.inserted_row(call));
        EXPECT_EQ(report_of(*r.road, call).size(), records::ErrorReportHeader::kLineCount);
        expect_row_and_report_agree(*r.road, call);
        expect_window_shows_no_station(w);
        expect_list_shows_filed_row(*r.road, w, call);
        expect_no_false_cause(r.messages_since(first));
        // And its check can be taken to its end afterwards.
        const StationCheck later = r.manager.check(call);
        EXPECT_TRUE(later.blocked.empty()) << later.blocked.front();
        EXPECT_TRUE(later.stored);
        expect_row_and_report_agree(*r.road, call);
    }
}

// A store or a sort that cannot write into the ranking: the message names the button that tries
// again and the exit that abandons the check; both ways work.
TEST(WaysOut, ARefusedStoreOrSortSaysTheWayOnAndEachWayWorks) {
    using Fault = std::optional<base::RewriteFaultScope>;
    struct Case {
        const char* what;
        const char* button;  // named by the message, offered for trying again
        bool rows_kept;      // the file still holds the rows of the load (a write refused)
        std::function<void(Road&, Fault&)> break_it;
        std::function<void(Road&, Fault&)> mend;
        // A write protection: what the message says of it, with the file or folder it names
        // (empty: the refusal is no protection, and the message claims none).
        std::function<std::string(Road&)> protection = nullptr;
    };
    namespace fs = std::filesystem;
    const auto backup = [](Road& r) {
        fs::path b = r.road->ranking_file();
        b += "_scorta";
        return b;
    };
    const auto protect = [](const fs::path& p, bool on) {
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        on ? fs::perm_options::remove : fs::perm_options::add);
    };
    const auto protected_file = [](const fs::path& p) {
        return base::ansi(" Accesso negato: il file è protetto da scrittura.") + base::CR +
               " Togli la protezione da scrittura del file : " + p.string();
    };
    const auto ranking_aside = [](Road& r) {
        std::filesystem::path aside = r.road->ranking_file();
        aside += ".aside";
        return aside;
    };
    const Case cases[] = {
        {"the ranking gone", "Aggiorna classifica", false,
         [&](Road& r, Fault&) { std::filesystem::rename(r.road->ranking_file(), ranking_aside(r)); },
         [&](Road& r, Fault&) { std::filesystem::rename(ranking_aside(r), r.road->ranking_file()); }},
        {"a row of the ranking holding a control byte", "Aggiorna classifica", false,
         [&](Road& r, Fault&) {
             std::filesystem::copy_file(r.road->ranking_file(), ranking_aside(r));
             Lines lines = base::read_lines(r.road->ranking_file());
             lines.back()[30] = '\x1b';
             base::rewrite_lines(r.road->ranking_file(), lines);
         },
         [&](Road& r, Fault&) {
             std::filesystem::remove(r.road->ranking_file());
             std::filesystem::rename(ranking_aside(r), r.road->ranking_file());
         }},
        {"the summary not written", "Aggiorna classifica", true,
         [](Road& r, Fault& f) {
             // The report takes the decisions' records; the write that fails is the summary's,
             // the one made once nothing is listed to decide.
             const std::filesystem::path report = report_path(*r.road, r.road->app().shared.CallUnderCheck);
             checks::ChecksWindow* w = &r.window;
             f.emplace([report, w](base::RewriteStep step, const std::filesystem::path& p) {
                 return step == base::RewriteStep::Write && p == report && w->Call_unici.empty() && w->Lista_simili.empty() &&
                        w->Lista_dubbi.empty();
             });
         },
         [](Road&, Fault& f) { f.reset(); }},
        {"the sorted ranking not written", "ordina/save", true,
         [](Road& r, Fault& f) {
             const std::filesystem::path ranking = r.road->ranking_file();
             f.emplace([ranking](base::RewriteStep step, const std::filesystem::path& p) {
                 return step == base::RewriteStep::Rename && p == ranking;
             });
         },
         [](Road&, Fault& f) { f.reset(); }},
        // Tests run as root, whom a protection does not stop: the file or folder loses its write
        // permission, and where that stops nothing the seam refuses the write as it would.
        {"the backup beside the ranking write-protected", "Aggiorna classifica", true,
         [&](Road& r, Fault&) {
             if (!fs::exists(backup(r))) fs::copy_file(r.road->ranking_file(), backup(r));
             protect(backup(r), true);
         },
         [&](Road& r, Fault&) { protect(backup(r), false); }, [&](Road& r) { return protected_file(backup(r)); }},
        {"the ranking write-protected", "ordina/save", true, [&](Road& r, Fault&) { protect(r.road->ranking_file(), true); },
         [&](Road& r, Fault&) { protect(r.road->ranking_file(), false); },
         [&](Road& r) { return protected_file(r.road->ranking_file()); }},
        {"the category folder write-protected", "Aggiorna classifica", true,
         [&](Road& r, Fault& f) {
             const fs::path folder = r.road->ranking_file().parent_path();
             protect(folder, true);
             // No file can be put in the folder: every replacement is refused (an append to a
             // file already there goes on, as a protected folder lets it).
             f.emplace([folder](base::RewriteStep step, const fs::path& p) {
                 return p.parent_path() == folder && step == base::RewriteStep::Rename;
             });
         },
         [&](Road& r, Fault& f) {
             f.reset();
             protect(r.road->ranking_file().parent_path(), false);
         },
         [&](Road& r) {
             return base::ansi(" Accesso negato: la cartella è protetta da scrittura.") + base::CR +
                    " Togli la protezione da scrittura della cartella : " + r.road->ranking_file().parent_path().string();
         }},
    };
    for (const Case& c : cases) {
        for (const bool abandon : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (abandon ? ", the check abandoned" : ", tried again once mended"));
            Road r;
            checks::ChecksWindow& w = r.window;
            shell::Shared& s = r.road->app().shared;
            const std::string call = open_check_at(*r.road, r.manager, "unique call");
            ASSERT_FALSE(call.empty());
            const std::size_t first = r.road->dialogs().messages.size();
            Fault fault;
            c.break_it(r, fault);
            StationCheck out{call};
            r.manager.resume(out);  // to the last decision, whose store is refused
            ASSERT_EQ(s.CheckInProgress, 1) << "the check stays open";
            const std::string told = r.road->dialogs().messages.back();
            EXPECT_TRUE(base::contains(told, "Premi di nuovo '" + std::string(c.button) + "'")) << told;
            EXPECT_TRUE(base::contains(told, "Exit - torna menu")) << told;
            if (c.rows_kept) expect_list_shows_filed_row(*r.road, w, call);  // not the row that was not saved
            // A protection is said and what to unprotect named; nothing else is called one.
            if (c.protection) {
                EXPECT_TRUE(base::contains(told, c.protection(r))) << told;
                EXPECT_FALSE(base::contains(told, "imprevisto")) << told;
            } else {
                EXPECT_FALSE(base::contains(told, "protett")) << told;
            }
            // A reload would lose the check: it is not offered while the check is open.
            EXPECT_FALSE(w.elenco.is_reachable());
            EXPECT_FALSE(w.load_cla_banda->is_reachable_item() && w.load_cla_banda->is_enabled());
            if (!abandon) {
                c.mend(r, fault);
                ui::Button& again = std::string(c.button) == "ordina/save" ? w.ordina : w.aggiorna_punt_class;
                ASSERT_TRUE(again.is_reachable()) << c.button << " is offered again";
                again.click();
                EXPECT_EQ(s.CheckInProgress, 0);
                EXPECT_EQ(s.RankingSortPending, 0);
                EXPECT_FALSE(records::RankingLine::is_unchecked(ranking_row(*r.road, call))) << "stored";
                expect_window_shows_no_station(w);
                expect_list_shows_filed_row(*r.road, w, call);
            } else {
                // A look-up of the check has left the notices window open beside it.
                r.road->app().notices_window().show(ui::ShowMode::Modeless, &w);
                r.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);  // abandon the check
                ASSERT_TRUE(w.torna_menu.is_reachable());
                w.torna_menu.click();
                if (s.CheckInProgress == 1) {
                    // Only a report that cannot be written keeps the check from being abandoned:
                    // told with the report's name, and the exit works once the disk is mended.
                    EXPECT_TRUE(base::contains(r.road->dialogs().messages.back(), report_path(*r.road, call).string()))
                        << r.road->dialogs().messages.back();
                    c.mend(r, fault);
                    r.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);
                    w.torna_menu.click();
                }
                // The station stored as never checked where the ranking takes it, else the check
                // closed without writing the ranking; and the window left, as the exit was asked.
                // Told what is so: the station stored to check (nothing was zeroed), or the check
                // closed without the ranking and the way on from the main menu, where the window
                // went (not "Carica classifica", a button of the window left).
                const std::string closed = r.road->dialogs().messages.back();
                const bool stored = base::contains(closed, base::ansi(" è stato abbandonato:"));
                EXPECT_TRUE(stored || base::contains(closed, "chiuso senza scrivere la classifica")) << closed;
                if (!stored) EXPECT_TRUE(base::contains(closed, "punto 4) del menu")) << closed;
                for (const std::string& m : r.messages_since(first))
                    for (const char* untrue : {"stato azzerato", "Carica classifica", "Prima di eseguire altre attivit"})
                        EXPECT_FALSE(base::contains(m, untrue)) << m;
                // No station shown, the check closed whether or not the file took its row.
                expect_window_shows_no_station(w);
                EXPECT_FALSE(w.is_visible());
                EXPECT_FALSE(r.road->app().notices_window().is_visible()) << "the check's look-ups go with it";
                EXPECT_EQ(s.CheckInProgress, 0);
                EXPECT_EQ(s.RankingSortPending, 0);
                c.mend(r, fault);
                r.road->open_checks();  // menu step 4 again, the ranking read from the file
                EXPECT_TRUE(records::RankingLine::is_unchecked(ranking_row(*r.road, call))) << "to check again";
                EXPECT_EQ(report_of(*r.road, call).size(), records::ErrorReportHeader::kLineCount);
                // Checked again from the start, to its end.
                const StationCheck later = r.manager.check(call);
                EXPECT_TRUE(later.stored) << (later.blocked.empty() ? "" : later.blocked.front());
            }
            expect_row_and_report_agree(*r.road, call);
            expect_no_false_cause(r.messages_since(first));
        }
    }
}

// The first station (in ranking order) whose check writes a record into its report: its check
// left open at the step after it.
std::string open_check_with_records(Road& r) {
    const shell::Shared& s = r.road->app().shared;
    r.manager.stop_before = [&](const std::string&) {
        return report_of(*r.road, s.CallUnderCheck).size() > records::ErrorReportHeader::kLineCount;
    };
    std::string open;
    for (const std::string& call : ranking_calls(*r.road))
        if (!r.manager.check(call).stopped_at.empty()) {
            open = call;
            break;
        }
    r.manager.stop_before = nullptr;
    return open;
}

// A check left open with "uscita ( senza salvare dati)" ends with the program, by either exit: the
// station is left as never checked, its row and its report agreeing at the next start, a re-check's
// too. What the manager is told names the station and says only what is so: the program is ending,
// the station is to be checked again at the next start (nothing is to be done "before other
// activities", nothing can be reloaded). When the ranking or the report cannot take the abandonment,
// that is said, with the same close.
TEST(WaysOut, ACheckLeftOpenIsAbandonedWhenTheProgramEnds) {
    using Fault = std::optional<base::RewriteFaultScope>;
    struct Case {
        const char* what;
        bool recheck;  // a station checked before, its check begun again
        bool by_esci;  // "esci" (asks first) or the menu "Exit"
        bool records;  // left where the report holds records of the check (one to cut back)
        // What keeps the abandonment from being written (nothing: empty); undone after the end.
        std::function<void(Road&, Fault&)> break_it;
        std::function<void(Road&, Fault&)> mend;
        std::string told;  // how the message begins, before the station's call
    };
    const auto ranking_aside = [](Road& r) {
        std::filesystem::path aside = r.road->ranking_file();
        aside += ".aside";
        return aside;
    };
    const Case cases[] = {
        {"a station never checked", false, true, false, nullptr, nullptr, " Il controllo di "},
        {"a station checked before", true, true, false, nullptr, nullptr, " Il controllo di "},
        {"a station never checked, the menu Exit", false, false, false, nullptr, nullptr, " Il controllo di "},
        {"records to cut back", false, true, true, nullptr, nullptr, " Il controllo di "},
        {"the ranking gone", false, true, false,
         [&](Road& r, Fault&) { std::filesystem::rename(r.road->ranking_file(), ranking_aside(r)); },
         [&](Road& r, Fault&) { std::filesystem::rename(ranking_aside(r), r.road->ranking_file()); }, " Il controllo di "},
        {"the report not written", false, true, true,
         [](Road& r, Fault& f) {
             const std::filesystem::path report = report_path(*r.road, r.road->app().shared.CallUnderCheck);
             f.emplace([report](base::RewriteStep, const std::filesystem::path& p) { return p == report; });
         },
         [](Road&, Fault& f) { f.reset(); }, base::ansi(" Il report degli errori non è stato scritto: il controllo di ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Road r;
        checks::ChecksWindow& w = r.window;
        const std::string call = c.records ? open_check_with_records(r) : open_check_at(*r.road, r.manager, "unique call");
        ASSERT_FALSE(call.empty());
        if (c.recheck) {
            StationCheck first_check;
            first_check.call = call;
            r.manager.resume(first_check);
            r.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);
            r.manager.stop_before = [](const std::string& step) { return step.rfind("unique call", 0) == 0; };
            ASSERT_FALSE(r.manager.check(call).stopped_at.empty());
            r.manager.stop_before = nullptr;
        }
        ASSERT_EQ(r.road->app().shared.CheckInProgress, 1);
        w.exit_menu->click();
        Fault fault;
        if (c.break_it) c.break_it(r, fault);
        const std::size_t first = r.road->dialogs().messages.size();
        if (c.by_esci) {
            r.road->dialogs().next_answers.push_back(ui::MsgResult::Yes);  // " VUOI USCIRE DAL PROGRAMMA ? "
            EXPECT_THROW(r.road->app().main_window().esci_Click(), shell::ProgramEnded);
        } else {
            EXPECT_THROW(r.road->app().main_window().Exit_Click(), shell::ProgramEnded);
        }
        if (c.mend) c.mend(r, fault);
        const std::vector<std::string> told = r.messages_since(first);
        ASSERT_FALSE(told.empty());
        const std::string& m = told.back();
        EXPECT_TRUE(m.starts_with(c.told + call)) << m;
        EXPECT_TRUE(base::contains(m, "il programma viene chiuso")) << m;
        EXPECT_TRUE(m.ends_with(base::ansi(" Al prossimo avvio sarà necessario ripetere il controllo di ") + call)) << m;
        for (const std::string& t : told)
            for (const char* untrue : {"Prima di eseguire altre attivit", "ricarica la classifica", "resta aperto", "Premi di nuovo", "stato azzerato"})
                EXPECT_FALSE(base::contains(t, untrue)) << t;
        if (!c.break_it) {
            EXPECT_TRUE(records::RankingLine::is_unchecked(ranking_row(*r.road, call)));
            expect_row_and_report_agree(*r.road, call);
        }
    }
}

}  // namespace
