// PaddedPaths.cpp — the manager's paths over a file padded from outside (see PaddedPaths.h).
#include "road/PaddedPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "excel/CallAreaSheets.h"
#include "excel/ExcelWindow.h"
#include "intake/ReaderRules.h"
#include "prep/RenameWindow.h"
#include "ranking/BandRanking.h"
#include "ranking/CallAreaSplit.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "road/InsertedContest.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "stats/StatisticsWindow.h"
#include "ui/Control.h"

namespace intake_road {

namespace fs = std::filesystem;

namespace {

// The text with the road's folder left out, so that two roads compare.
std::string in_folder(ContestRoad& road, std::string text) {
    // A road's program folder is a temporary directory of its own, so the same message or row
    // carries a different path on two roads. Each occurrence of that path is replaced, and a file
    // under it reads "<folder>/name" whichever road wrote the text.
    return base::replace_all(text, road.folder().string(), "<folder>");
}

// Each line gets its own "\n", so an empty list gives an empty text while a list of one empty line
// gives "\n", and the two still compare as different.
std::string joined(ContestRoad& road, const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += in_folder(road, l) + "\n";
    return out;
}

// The transcript goes back to the last time it was cleared. A preparation that makes the program
// speak clears it at its end when only the path's own messages should show here.
std::string messages(ContestRoad& road) { return "messages:\n" + joined(road, road.dialogs().messages); }

// What the window shows is taken from its controls, not from the file. ranking_rows is the
// counterpart that reads the file, and a path that prints both also shows a difference between
// screen and disk.
std::string ranking_list(ContestRoad& road) {
    checks::ChecksWindow& w = road.app().checks_window();
    return "list:\n" + joined(road, w.listacall_banda.items()) + "count: " + w.n_cla.caption() + "\n";
}

std::string ranking_rows(ContestRoad& road) { return "ranking:\n" + joined(road, rows_of(road.ranking_file())); }

fs::path category_file(ContestRoad& road, const std::string& name) { return road.app().category_folder() / name; }

// The row of the list of the first station still to check.
int first_unchecked(ContestRoad& road) {
    // Row 0 is not a station, so the search starts at 1 and the index returned can go straight to
    // set_list_index. With no row left it throws, because a path started without a station would
    // test nothing.
    checks::ChecksWindow& w = road.app().checks_window();
    for (int i = 1; i < w.listacall_banda.count(); ++i)
        if (records::RankingLine::is_unchecked(w.listacall_banda.item(i))) return i;
    throw std::runtime_error("no station left to check");
}

// The first station still to check, started by a double-click: a clean contest's check runs from
// there to its stored and sorted row by itself.
void check_first_unchecked(ContestRoad& road) {
    checks::ChecksWindow& w = road.app().checks_window();
    // dbl_click takes no row, so the selection has to be set first. The index is looked up afresh
    // at each call: once a station is checked, the next call finds another one.
    w.listacall_banda.set_list_index(first_unchecked(road));
    w.listacall_banda.dbl_click();
}

// The error report of the first station still to check (written at its insertion).
fs::path first_unchecked_report(ContestRoad& road) {
    // The name is built from the call in the list row, so the checks window must already be
    // loaded. Ask for this path before the check runs; afterwards the first unchecked row is a
    // different station and the name would be that of another report.
    const std::string row = road.app().checks_window().listacall_banda.item(first_unchecked(road));
    return category_file(road, records::error_report_file_name(road.app().profile.BandCode, records::RankingLine::call(row),
                                                               road.app().shared.CategoryMonth));
}

// The rows of every error report of the category, by name.
std::string reports(ContestRoad& road) {
    // The file name is written before its rows, so an empty report still appears in the text and a
    // report added or removed changes it.
    std::string out;
    for (const std::string& name : base::list_files(road.app().category_folder(), "*.err"))
        out += name + ":\n" + joined(road, rows_of(category_file(road, name)));
    return out;
}

fs::path entrants_file(ContestRoad& road) {
    return category_file(road, records::entrants_file_name(road.app().profile.BandCode));
}

// The names and bytes of the files of a folder that match a pattern.
std::string files_in(const fs::path& folder, std::string_view pattern) {
    std::string out;
    // A folder that does not exist gives the same empty text as a folder without matches, so a
    // path that has not made its folder yet can be compared before and after.
    if (!fs::is_directory(folder)) return out;
    for (const std::string& name : base::list_files(folder, pattern)) out += name + " " + file_print(folder / name) + "\n";
    return out;
}

// The log that step 1 left in "02 Log ricalcolati" for step 2.
fs::path recalculated_log(ContestRoad& road) {
    const std::vector<std::string> logs = base::list_files(road.app().recalculated_folder(), "*.edi");
    // Exactly one log is accepted: with two, front() would pick one of them and the padding could
    // land on a log the test does not look at.
    if (logs.size() != 1) throw std::runtime_error("no log waits in 02 Log ricalcolati");
    return road.app().recalculated_folder() / logs.front();
}

// The row of the list of the first station already checked.
int first_checked(ContestRoad& road) {
    checks::ChecksWindow& w = road.app().checks_window();
    for (int i = 1; i < w.listacall_banda.count(); ++i)
        if (!records::RankingLine::is_unchecked(w.listacall_banda.item(i))) return i;
    throw std::runtime_error("no station checked");
}

// A log of a station the category does not hold yet, put into the input folder past steps 1 and
// 2: the first log of the contest under another call.
void new_log_waiting(ContestRoad& road) {
    // The lines come from the road's notes of step 2, not from the input folder, which step 3 has
    // emptied by now. That also means the road must have its notes, as a road from
    // inserted_contest does.
    const contestgen::GeneratedLog& source = road.contest().Logs.front();
    std::vector<std::string> lines = base::split_lines(road.renamed_bytes(road.input_name(source.Owner)));
    // Only the station's call line changes; the rest of the log stays as the source station sent
    // it. The file name below carries the same new call, in the form step 2 gives to names,
    // because this log never passes through step 2.
    for (std::string& line : lines)
        if (base::starts_with(line, "PCall=")) line = "PCall=QQ8NEW";
    base::rewrite_lines(road.app().input_folder() / "2IT_QQ8NEW.edi", lines);
}

// Menu step 4, and the category's option when the checks window opened (a file that the menu
// refuses leaves it closed).
void menu_step_4(ContestRoad& road) {
    // This differs from open_checks, which expects the window to open. Here a refusal by the menu
    // is one of the outcomes to observe, so the option is clicked only on a visible window.
    road.app().main_window().controlla_locatori_Click();
    checks::ChecksWindow& w = road.app().checks_window();
    if (w.is_visible()) w.Option3.click();
}

// The empty transcript is tested first because back() on an empty vector is undefined. Only the
// last message counts: a success message followed by another one does not pass.
bool last_message_starts(ContestRoad& road, std::string_view text) {
    return !road.dialogs().messages.empty() && base::starts_with(road.dialogs().messages.back(), text);
}

std::vector<PaddedPath> make_paths() {
    auto ranking = [](ContestRoad& road) { return road.ranking_file(); };
    auto nothing = [](ContestRoad&) {};
    auto checks_open = [](ContestRoad& road) { road.open_checks(); };
    auto every_row_closed = [](ContestRoad& road) { road.close_every_row_and_sort(); };
    // Row 0 alone does not count as a loaded ranking; at least one station row must follow it.
    auto loaded = [](ContestRoad& road) { return road.app().checks_window().listacall_banda.count() > 1; };
    auto stored = [](ContestRoad& road) {
        const shell::Shared& s = road.app().shared;
        const std::vector<std::string> rows = rows_of(road.ranking_file());
        // Both flags must be back at 0: a row already written while the check or the sort is still
        // pending does not count as the end of the path.
        return s.CheckInProgress == 0 && s.RankingSortPending == 0 &&
               std::any_of(rows.begin() + 1, rows.end(), [](const std::string& r) {
                   // A row longer than the program's longest ranking row is passed over, so an
                   // overlong row that came from the damage cannot stand in for a stored station.
                   return r.size() <= ranking::kLongestRankingRow && !records::RankingLine::is_unchecked(r);
               });
    };
    auto received_again = [](ContestRoad& road) {
        const contestgen::GeneratedLog& log = road.contest().Logs.front();
        // The log must be in the folder before the program starts again and recalculates. The
        // restart is needed because the step windows hold one run each, and the intake has already
        // used them.
        base::rewrite_lines(road.folder() / "01 Log da RICALCOLARE" / log.FileName, log.Lines);
        road.restart();
        road.recalculate();
        // Start and recalculation may leave messages of their own; they are dropped so that the
        // transcript holds what the path under test says.
        road.dialogs().messages.clear();
    };
    auto area_rankings = [](ContestRoad& road) {
        std::string out;
        for (const excel::CallAreaSheet& area : excel::kCallAreas) {
            const fs::path file = category_file(road, ranking::call_area_ranking_file_name(road.app().profile.BandCode, area.area,
                                                                                          road.app().shared.CategoryMonth));
            // An area without a file is left out, so the text is empty before step 6 has ever run,
            // and a file that appears later shows up as a difference.
            if (fs::exists(file)) out += file.filename().string() + " " + file_print(file) + "\n";
        }
        return out;
    };
    auto workbooks = [](ContestRoad& road) {
        // Workbooks are looked for in both the program folder and the category folder, so one
        // written in either place changes the text.
        return files_in(road.app().program_folder(), "*.xlsx") + files_in(road.app().category_folder(), "*.xlsx");
    };
    auto ranking_messages = [](ContestRoad& road) {
        std::string out;
        for (const std::string& m : road.dialogs().messages)
            if (base::contains(m, road.ranking_file().string())) out += m + "\n";
        return out;
    };
    // Each entry gives, in order, its name, the file to damage, the preparation, the path's run,
    // the outcome as text and the test that the path reached its end; some add what the path
    // writes and a flag. The file is asked for after the preparation and before the run. Lambdas
    // that use a helper above capture it by copy, because the entries outlive this function's
    // locals.
    return {
        {"StartUp", ranking, nothing, [](ContestRoad& road) { road.restart(); },
         [](ContestRoad& road) {
             shell::MainWindow& m = road.app().main_window();
             return messages(road) + "steps 4 and 7: " + (m.controlla_locatori->is_enabled() ? "on " : "off ") +
                    (m.CLA_mese_excel->is_enabled() ? "on" : "off");
         },
         [=](ContestRoad& road) {
             // Enabled menu steps are not enough: a start that left them on but named the ranking
             // in a message does not count as having gone through.
             shell::MainWindow& m = road.app().main_window();
             return m.controlla_locatori->is_enabled() && m.CLA_mese_excel->is_enabled() && ranking_messages(road).empty();
         }},
        {"Step4Load", ranking, nothing, menu_step_4,
         [](ContestRoad& road) { return ranking_list(road) + messages(road); }, loaded},
        {"Step4Entrants", entrants_file, nothing, menu_step_4,
         [](ContestRoad& road) { return ranking_list(road) + messages(road) + "entrants:\n" + joined(road, road.app().shared.EntrantList.items()); },
         loaded},
        {"Store", ranking, checks_open, check_first_unchecked,
         [](ContestRoad& road) { return ranking_rows(road) + ranking_list(road) + messages(road); }, stored},
        {"StoreReport", first_unchecked_report, checks_open, check_first_unchecked,
         [](ContestRoad& road) { return ranking_rows(road) + messages(road) + reports(road); }, stored},
        {"Marks", ranking, checks_open, [](ContestRoad& road) { road.app().checks_window().Reset_cla->click(); },
         [](ContestRoad& road) { return ranking_rows(road) + ranking_list(road) + messages(road); },
         [](ContestRoad& road) {
             const std::vector<std::string> rows = rows_of(road.ranking_file());
             for (std::size_t i = 1; i < rows.size(); ++i)
                 if (records::RankingLine::is_unchecked(rows[i])) return false;
             // Without this test a missing file, or one with its first line alone, would pass,
             // since the loop above would find no unchecked row in it.
             return rows.size() > 1;
         }},
        {"Step6", ranking, every_row_closed, [](ContestRoad& road) { road.app().main_window().cla_x_callarea->click(); },
         [](ContestRoad& road) {
             // rows_of gives no rows for a missing file, so an area that has no ranking adds
             // nothing here and raises no error.
             std::string out = messages(road);
             for (const excel::CallAreaSheet& area : excel::kCallAreas)
                 out += joined(road, rows_of(category_file(
                                         road, ranking::call_area_ranking_file_name(road.app().profile.BandCode, area.area,
                                                                                    road.app().shared.CategoryMonth))));
             return out;
         },
         [](ContestRoad& road) { return last_message_starts(road, " classifiche Zenta per call area eseguita"); }, area_rankings},
        {"Step7", ranking, every_row_closed, [](ContestRoad& road) { road.app().main_window().CLA_mese_excel_Click(); },
         [](ContestRoad& road) {
             return messages(road) + "excel window: " + (road.app().excel_window().is_visible() ? "shown" : "not shown");
         },
         [](ContestRoad& road) { return road.app().excel_window().is_visible(); }, workbooks},
        {"Statistics", [](ContestRoad& road) { return category_file(road, records::library_file_name(road.app().profile.BandCode)); },
         [](ContestRoad& road) { road.app().main_window().statistiche_Click(); },
         [](ContestRoad& road) { road.app().statistics_window().calcola_qso.click(); },
         [](ContestRoad& road) {
             stats::StatisticsWindow& w = road.app().statistics_window();
             return messages(road) + "qso " + w.qso_144_tot.caption() + " dx " + w.dx_144_tot.caption() + " qrb " +
                    w.qrb_144_tot.caption() + " on air " + w.onair_144_tot.caption() + " calls " +
                    std::to_string(road.app().shared.LastLineCount);
         },
         [](ContestRoad& road) {
             const stats::StatisticsResult& r = road.app().statistics_window().last_run();
             // A run that did not fail but found no distance does not count either: LongestKm
             // above 0 shows that contacts were really read.
             return r.end != stats::StatisticsEnd::Failed && r.LongestKm > 0;
         }},
        {"Export",
         [](ContestRoad& road) { return category_file(road, intake::contest_date_file_name(road.app().profile.BandCode)); },
         [](ContestRoad& road) {
             // The order matters: the exports expect a ranking whose rows are closed and sorted,
             // so that comes before the menu opens the export window. The file is damaged after
             // this, with the window already open.
             road.close_every_row_and_sort();
             road.app().main_window().CLA_mese_excel_Click();
             road.dialogs().messages.clear();
         },
         [](ContestRoad& road) { road.app().excel_window().crea_cla_band_xls_01.click(); },
         [](ContestRoad& road) { return messages(road) + "date " + road.app().excel_window().ContestDateText; },
         [](ContestRoad& road) { return last_message_starts(road, " Procedura terminata correttamente."); }},
        // The export with its statistics sheet chosen, which reads the statistics file.
        {"ExportStatistics", ranking,
         [](ContestRoad& road) {
             road.close_every_row_and_sort();
             road.app().main_window().CLA_mese_excel_Click();
             excel::ExcelWindow& w = road.app().excel_window();
             w.SI_stat.set_value(true);
             // The confirmation is clicked only if choosing the sheet has made its button visible.
             // It belongs to the preparation, so that the path's run is the export button alone.
             if (w.Conferma_stat.is_visible()) w.Conferma_stat.click();
             road.dialogs().messages.clear();
         },
         [](ContestRoad& road) { road.app().excel_window().crea_cla_band_xls_01.click(); }, messages,
         [](ContestRoad& road) { return last_message_starts(road, " Procedura terminata correttamente."); }, every_file, false},
        // Step 2 over a log that step 1 left in "02 Log ricalcolati": a log received again after
        // the intake, recalculated, then padded.
        {"Step2", recalculated_log, received_again,
         [](ContestRoad& road) { road.run_rename_window(); },
         [](ContestRoad& road) {
             // Both folders are listed with "*", whatever the extension, so a log shows up in the
             // text whether the step passed it on or set it aside.
             return messages(road) + "copies:\n" + files_in(road.app().input_folder(), "*") + "review:\n" +
                    files_in(road.app().review_folder(), "*");
         },
         [](ContestRoad& road) { return base::list_files(road.app().input_folder(), "*.edi").size() == 1; },
         [](ContestRoad& road) { return files_in(road.app().input_folder(), "*") + files_in(road.app().review_folder(), "*"); }},
        // The rename window's list of the copy that step 2 made into "03 Log da inserire" (a click
        // on the copy shows its lines), the copy padded while the window is still open after its run.
        {"RenameList",
         [](ContestRoad& road) {
             const std::vector<std::string> copies = base::list_files(road.app().input_folder(), "*.edi");
             // With exactly one copy in the folder there is no doubt which file is damaged, and
             // the run below can select row 0 of the window's list.
             if (copies.size() != 1) throw std::runtime_error("no copy of step 2 in 03 Log da inserire");
             return road.app().input_folder() / copies.front();
         },
         [=](ContestRoad& road) {
             received_again(road);
             // The window is opened and run by its own buttons instead of run_rename_window, which
             // also leaves it: the path needs the list of copies still on screen.
             road.app().main_window().Rinomina_ita->click();
             road.app().rename_window().rinomina.click();
             road.dialogs().messages.clear();
         },
         [](ContestRoad& road) { road.app().rename_window().List2.user_select(0); },
         [](ContestRoad& road) { return messages(road) + "list:\n" + joined(road, road.app().rename_window().List1.items()); },
         [](ContestRoad& road) { return road.app().rename_window().List1.count() > 0; }},
        // The start over a month file: the month window's OK, which writes both month files, and
        // the options (a month file refused keeps the month window open: the start ends there).
        {"StartUpMonth", ranking, nothing,
         [](ContestRoad& road) {
             // The exception is swallowed so that a start stopped at the month window ends the
             // path normally; whether it got through is then decided by that window's visibility.
             // Other exceptions still reach the test.
             try {
                 road.restart();
             } catch (const ui::NotReachable&) {
             }
         },
         messages, [](ContestRoad& road) { return !road.app().month_window().is_visible(); }, every_file, false},
        // Step 3's insertion of a new station's log, which appends to every category file.
        {"Step3", ranking, new_log_waiting, [](ContestRoad& road) { road.read_all(); }, messages,
         [](ContestRoad& road) { return base::list_files(road.app().input_folder(), "*.edi").empty(); }, every_file, false},
        // A station checked and stored, then begun again ("azzerare e ricalcolare": Sì).
        {"Recheck",
         [](ContestRoad& road) {
             // This needs a station already checked, which the preparation provides, and must be
             // asked for before the run, because the run begins that same station again.
             const std::string row = road.app().checks_window().listacall_banda.item(first_checked(road));
             return category_file(road, records::error_report_file_name(road.app().profile.BandCode, records::RankingLine::call(row),
                                                                        road.app().shared.CategoryMonth));
         },
         [](ContestRoad& road) {
             road.open_checks();
             check_first_unchecked(road);
         },
         [](ContestRoad& road) {
             checks::ChecksWindow& w = road.app().checks_window();
             w.listacall_banda.set_list_index(first_checked(road));
             // The answer is queued before the double-click, since the message box takes it from
             // the queue while the click is being handled. Without it a plain Yes/No question
             // would get the dialogs' usual No.
             road.dialogs().next_answers = {ui::MsgResult::Yes};
             w.listacall_banda.dbl_click();
         },
         messages,
         [](ContestRoad& road) {
             const std::vector<std::string>& m = road.dialogs().messages;
             // The whole transcript is searched, not just its last message, so other messages may
             // come before or after this one.
             return std::any_of(m.begin(), m.end(), [](const std::string& t) {
                 return base::starts_with(t, " A T T E N Z I O N E  il report degli errori");
             });
         },
         every_file, false},
        // "Solo Classifica": the ranking-only view.
        {"RankingView", ranking, checks_open, [](ContestRoad& road) { road.app().checks_window().Visualizza_solo_classifica->click(); },
         [](ContestRoad& road) { return messages(road) + "view:\n" + joined(road, road.app().checks_window().visualizza_classifica.items()); },
         [](ContestRoad& road) { return road.app().checks_window().visualizza_classifica.count() > 1; }, every_file, false},
        // The deletion of the first station's log from the ranking-only view, one station checked
        // and stored before.
        {"Deletion", ranking,
         [](ContestRoad& road) {
             road.open_checks();
             // One station is stored first, so the deletion meets a ranking with both a checked
             // row and unchecked ones. The ranking-only view and its deletion button come after
             // that, and the run has only to pick a row.
             check_first_unchecked(road);
             checks::ChecksWindow& w = road.app().checks_window();
             w.Visualizza_solo_classifica->click();
             w.Cancella_log->click();
         },
         [](ContestRoad& road) {
             // One Yes is ready for each of up to three boxes; an answer that no box takes stays
             // in the queue. Row 1 is the first station, below the first line of the view.
             road.dialogs().next_answers = {ui::MsgResult::Yes, ui::MsgResult::Yes, ui::MsgResult::Yes};
             road.app().checks_window().visualizza_classifica.user_select(1);
         },
         messages, [](ContestRoad& road) { return road.app().shared.DeletionDoneFlag == 1; }, every_file, false},
        {"Options", [](ContestRoad& road) { return road.app().options_file(); }, nothing,
         [](ContestRoad& road) { road.restart(); },
         [](ContestRoad& road) {
             // The options are read from the program's memory after the start, not from the file,
             // so the text shows what the program made of the file.
             std::string out = messages(road) + "options:";
             for (int n = 1; n <= 8; ++n) out += " " + road.app().shared.OptionText(n);
             return out;
         },
         [](ContestRoad& road) { return !road.app().shared.OptionText(1).empty(); }},
    };
}

}  // namespace

const std::vector<PaddedPath>& padded_paths() {
    // The table is built at the first call and kept for the whole process, so references to its
    // entries stay valid. It can be shared by all roads because its functions get the road as an
    // argument and keep no state.
    static const std::vector<PaddedPath> paths = make_paths();
    return paths;
}

const PaddedPath& padded_path(const std::string& name) {
    for (const PaddedPath& p : padded_paths())
        if (name == p.name) return p;
    // An unknown name throws, so a mistyped path name fails its test instead of quietly testing
    // nothing.
    throw std::runtime_error("no path " + name);
}

std::unique_ptr<ContestRoad> padded_paths_contest() {
    // The values are the same at each call, so the cache takes this contest through the intake
    // once per process, and each caller still gets a road on its own copy. Faults keep their
    // defaults; check_first_unchecked counts on a clean contest. Changing the band would also
    // touch new_log_waiting, whose file name has the 144 program's "2IT" prefix written in.
    contestgen::ContestOptions o;
    o.Seed = 54;
    o.Stations = 10;
    o.QsosPerStation = 9;
    o.Band = 144;
    o.Year = 2024;
    return inserted_contest(o);
}

void pad_with_line_ends(const fs::path& file, Padding padding) {
    // This is 63 blocks of 1 MiB, 66,060,288 bytes. They are appended, so the file's own content
    // stays in front of them.
    const std::size_t bytes = 63u << 20;
    std::string block(1u << 20, '\r');
    // Odd positions become '\n', which makes "\r\n" pairs. The block's length is even, so no pair
    // is cut between two blocks: 524,288 line ends in each, 33,030,144 in all.
    if (padding == Padding::CRLF)
        for (std::size_t i = 1; i < block.size(); i += 2) block[i] = '\n';
    std::ofstream out(file, std::ios::binary | std::ios::app);
    for (std::size_t done = 0; done < bytes; done += block.size()) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    if (!out) throw std::runtime_error("padding not written: " + file.string());
}

const char* damage_name(Damage damage) {
    switch (damage) {
        case Damage::LfLineEnds: return "LfLineEnds";
        case Damage::FirstLineAndMore: return "FirstLineAndMore";
        case Damage::LongRow: return "LongRow";
        case Damage::LfAfter: return "LfAfter";
        case Damage::Row5000: return "Row5000";
        case Damage::ControlByte: return "ControlByte";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point at
    // a new Damage; the line here serves values outside the enumeration.
    return "?";
}

void damage_file(const fs::path& file, Damage damage) {
    // These two kinds append 63 MiB without reading the file; the others edit the text in memory
    // and write it back.
    if (damage == Damage::LongRow || damage == Damage::LfAfter) {
        const std::string block(1u << 20, damage == Damage::LongRow ? 'x' : '\n');
        std::ofstream out(file, std::ios::binary | std::ios::app);
        for (int mb = 0; mb < 63; ++mb) out.write(block.data(), static_cast<std::streamsize>(block.size()));
        // The blocks of 'x' hold no line end, so after a file that ends its last line they form
        // one single row of 66,060,288 characters, closed here. The '\n' blocks need no closing.
        if (damage == Damage::LongRow) out << "\r\n";
        if (!out) throw std::runtime_error("damage not written: " + file.string());
        return;
    }
    std::string bytes = base::read_file(file);
    const std::size_t first_end = bytes.find("\r\n");
    // A file without a "\r\n" is refused for all the kinds below, since for some of them nothing
    // would change and the test would run on an undamaged file.
    if (first_end == std::string::npos) throw std::runtime_error("no line to damage: " + file.string());
    // Taking "AB\r\nCD\r\n": LfLineEnds gives "AB\nCD\n", ControlByte puts the byte 0x1b after
    // "AB", and FirstLineAndMore, the last branch, gives "ABCD\r\n". Row5000 adds a row of 5000
    // characters, the very length from which expect_damaged_file_told recognises a damaged row, so
    // the two numbers go together.
    if (damage == Damage::LfLineEnds) bytes = base::replace_all(bytes, "\r\n", "\n");
    else if (damage == Damage::Row5000) bytes += std::string(5000, 'x') + "\r\n";
    else if (damage == Damage::ControlByte) bytes.insert(first_end, "\x1b");
    else bytes.erase(first_end, 2);
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns. Binary mode keeps the line ends exactly as edited.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string every_file(ContestRoad& road) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(road.folder()))
        if (entry.is_regular_file() && entry.path().extension() != ".ED3")  // the reader's work copy of a log
            files.push_back(base::replace_all(entry.path().string(), road.folder().string(), "<folder>") + " " + file_print(entry.path()));
    // A directory iterator promises no order, so without sorting the same folder could give two
    // different texts.
    std::sort(files.begin(), files.end());
    std::string out;
    for (const std::string& f : files) out += f + "\n";
    return out;
}

std::string file_print(const fs::path& file) {
    // The hash is carried from byte to byte, so the block boundaries do not affect it, and reading
    // by blocks keeps a file of over 63 MiB out of the process's measured peak memory. An empty
    // file prints 0 bytes and this starting value. Only content counts: a file written again with
    // the same bytes looks untouched.
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, a block at a time
    std::uintmax_t size = 0;
    base::for_each_block(file, [&](std::string_view block) {
        size += block.size();
        // The bytes are taken as unsigned char, because a negative char would be sign-extended and
        // change the upper bits too. The multiplication wraps at 64 bits, as FNV-1a requires.
        for (unsigned char c : block) hash = (hash ^ c) * 1099511628211ull;
        return true;
    });
    return std::to_string(size) + " bytes, hash " + std::to_string(hash);
}

std::vector<std::string> rows_of(const fs::path& file) {
    std::vector<std::string> rows;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened gives no rows, the same as an empty file; callers that need a
    // ranking test the number of rows.
    if (fd < 0) return rows;
    std::string line;
    char block[65536];
    auto end_line = [&] {
        // Empty lines are dropped, so "\r\n" ends one row, not two, and "A\r\n\r\nB" gives the
        // rows A and B. The millions of line ends from pad_with_line_ends therefore add no rows
        // and take no memory.
        if (!line.empty()) rows.push_back(line);
        line.clear();
    };
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
        for (ssize_t i = 0; i < n; ++i) {
            if (block[i] == '\r' || block[i] == '\n') end_line();
            else line += block[i];
        }
    // A last row without a line end is still pending here; if the file ended with one, the line is
    // empty and nothing is added.
    end_line();
    ::close(fd);
    return rows;
}

}  // namespace intake_road
