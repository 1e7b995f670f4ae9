// LogReader.h — the log intake of the main window: the reader (the Click of caricaedi), the
// per-QSO check and scoring of the read log, its insertion into the category files (the Click
// of Marcafile) and the category correction (the Click of Aggiorna).
//
// A LogReader is made for one handler call over the program and its main window; what lasts
// from one call to the next lives in the shared state and in the main window's ReaderState.
//
// One run of the reader checks one log in a fixed order and ends in one of three ways: the log
// is left ready for insertion (and inserted at once with "Inserimento log auto"), it is refused
// into the review folder "Log da ricontrollare" (copied unchanged under its name and a reason,
// numbered when taken, then deleted from the input folder), or the run stops with a message and
// leaves the log where it is. With "Turbo" a run that reached its end starts the next one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "intake/ReaderState.h"

namespace shell {
class App;
class MainWindow;
struct Shared;
}  // namespace shell

namespace intake {

struct FileAppend;

// Whether a folder holds any file as the work folders count them: an ordinary file, with or
// without an extension, whose name does not begin with "." (stops at the first).
bool input_folder_holds_files(const std::filesystem::path& folder);
// Deletes the work copies ("*.ED2", "*.ED3", any case) of a folder and tells whether any other
// file is left (counted as input_folder_holds_files does), in one pass.
bool clear_work_copies_and_test(const std::filesystem::path& folder);

class LogReader {
public:
    LogReader(shell::App& app, shell::MainWindow& window);

    // The Click of caricaedi (also "A", F5 and the menu item apri): one run, and the next ones
    // while "Turbo" stays ticked.
    void read();
    // The Click of Marcafile: the insertion of the read log. True when the log left the input
    // folder (inserted, or moved to "Log doppi").
    bool insert();
    // The end of a batch of insertions: the category files they appended are flushed to the disk
    // together (base::sync_written_files); a failed flush is reported.
    void end_of_insertions();
    // The Click of Aggiorna: the category and band correction of the read log.
    void update_category();

private:
    enum class RunEnd { Stopped, Completed };
    RunEnd run_once();
    bool insert_log();

    // The steps of a run, in order; each returns false when the run ends there.
    bool start_run();
    bool choose_file();
    bool check_file_name();
    bool read_contest_date();
    // The contest-date file of the log's category (its name's first three characters).
    std::filesystem::path contest_date_path();
    bool read_log_lines();
    // The current log's lines: those read_log_lines read, or read now when it read another file.
    const std::vector<std::string>& received_lines();
    bool check_header();
    bool check_own_locator();
    bool read_header_values();
    bool read_score_fields();
    bool check_category();
    bool category_dialog(bool uni);
    void category_waiting();
    void accept_category(const std::string& shown_code);
    bool check_acceptance();
    bool already_inserted_move();

    // While a read log waits for its insertion the manager finishes it first: the control menu
    // (step 4 and the month), the Utility menu and its statistics are off; the per-QSO check that
    // offers the insertion turns off "Apri file log EDI" and Info. Every other end of a reading or
    // of an insertion gives them all back: step 4 as it was before the hold, the rest on.
    void hold_menus();
    void release_menus();

    // LogCheckAndScore: the per-QSO check of the read log (LogCheckAndScore.cpp).
    void LogCheckAndScore();

    // The refusal mechanism: the log copied unchanged into the review folder under name and
    // suffix (numbered when a file there holds that name: no copy replaces another), then deleted
    // from its folder; File1 refreshed when visible.
    // Each returns the name the log got in the review folder.
    std::string refuse(std::string_view name, std::string_view suffix);
    std::string refuse_a(std::string_view suffix);
    std::string refuse_b(std::string_view suffix);
    // The reader's general failure: message, boxes emptied, Marcafile hidden, caricaedi shown.
    void general_failure(bool blame_log = true);
    void show_count();      // num_file2 shows the count of File1 (refreshed first)
    void refresh_list();    // File1 refreshed when visible

    // A line of the log as read (empty past the end), and a header line's value: the text
    // from its 7th character (RunError 5 for a line shorter than 6 characters).
    std::string line(long n) const;
    std::string value(int n) const;

    // The category folder named by a category text (one safe path component).
    std::filesystem::path category_folder(std::string_view category) const;
    std::filesystem::path library_path() const;
    // The library's owners and line count, read again only when the file changed.
    const LibraryIndex& library_index(const std::filesystem::path& path);
    void note_library_append(const std::filesystem::path& path, std::uintmax_t size_before,
                             const std::vector<std::string>& lines);
    // The stations of a category's Contest Team list, read again only when the file changed; the
    // reading's own appends to the list it indexes are carried over (note_team_append, after them).
    const LibraryIndex& team_index(const std::filesystem::path& path);
    void note_team_append(const std::vector<FileAppend>& appends, const std::filesystem::path& folder);
    // Whether every file that the insertion appends to (names in folder) is one the program wrote:
    // a ranking that is not is told naming it (false); another file raises
    // RunError::foreign_rows naming it. A file found so is not read again while it stays as
    // noted (note_sound_files, after the program's own appends).
    bool category_files_sound(const std::filesystem::path& folder, const std::vector<std::string>& names);
    void note_sound_files(const std::filesystem::path& folder, const std::vector<std::string>& names);

    void message(const std::string& text);

    // The side lines of the reading: kept for the insertion, or written at once.
    void add_side_lines(SideLines::Kind kind, const std::string& band_code, const std::string& file_name,
                        std::vector<std::string> lines);
    void write_side_lines();
    // Whether the category of the side lines holds the station's log already (its library names
    // the station).
    bool station_inserted(const SideLines& s);
    // What an earlier reading of the station left in the side file: its report, its team lines.
    void clear_earlier_side_lines(const SideLines& s);

    shell::App& m_app;
    shell::MainWindow& m_w;
    shell::Shared& m_s;
    ReaderState& m_r;
};

}  // namespace intake
