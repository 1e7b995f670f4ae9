// InsertLog.cpp — the Click of Marcafile: the insertion of the read log into its category's
// files, the move of the log into the category folder, and the main window made ready for the
// next log (or, when the input folder is empty, the end of the batch).
#include <optional>
#include <system_error>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "intake/Insertion.h"
#include "intake/LogReader.h"
#include "intake/ReaderMessages.h"
#include "ranking/BandRanking.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "records/QsoRecords.h"
#include "shell/MainWindow.h"

namespace intake {

namespace fs = std::filesystem;
using base::RunError;

namespace {

// The stamp of a file now: none for a missing one.
std::optional<SoundFile> stamp_of(const fs::path& path) {
    std::error_code ec;
    SoundFile f;
    f.size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    f.time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return f;
}

// Place numbers of the insertion's unexpected-error message.
constexpr int kPlaceDuplicateTest = 30;
constexpr int kPlaceWorkCopy = 40;
constexpr int kPlaceAppends = 50;
constexpr int kPlaceMove = 140;
constexpr int kPlaceEndOfBatch = 180;

constexpr std::string_view kPlaceText = " Marca file  03 Contatta l' autore del software_";

}  // namespace

bool LogReader::category_files_sound(const fs::path& folder, const std::vector<std::string>& names) {
    const std::string code = m_s.CurrentBandCode;
    const std::string ranking_name = records::ranking_file_name(code, m_s.RankingFileStem);
    for (const std::string& name : names) {
        const fs::path path = base::resolve(folder, name);
        const std::optional<SoundFile> now = stamp_of(path);
        if (!now) continue;
        if (const auto known = m_r.SoundFiles.find(path); known != m_r.SoundFiles.end() && known->second == *now) continue;
        if (name == ranking_name) {
            const std::vector<std::string> lines = records::read_listed_rows(path, records::CategoryFile::Ranking);
            if (!lines.empty() && ranking::is_corrupt_ranking(lines)) {
                message(ranking::corrupt_ranking_message(path) + base::CR + msg::log_stays());
                return false;
            }
        } else {
            // Every file the insertion appends to is a category file (records/FileRows.h); a name of
            // none (none is appended) holds the program's own text, base's rule.
            const std::optional<records::CategoryFile> file = records::category_file_of(code, name);
            base::check_rows(path, file ? records::rows_of(*file).rule : base::kProgramRows);
        }
        m_r.SoundFiles[path] = *now;
    }
    return true;
}

void LogReader::note_sound_files(const fs::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const fs::path path = base::resolve(folder, name);
        if (const std::optional<SoundFile> now = stamp_of(path)) m_r.SoundFiles[path] = *now;
    }
}

bool LogReader::insert() {
    const bool left = insert_log();
    end_of_insertions();
    return left;
}

void LogReader::end_of_insertions() {
    // The File menu's "Inserisci file" offers what the button offers: a log waiting for its
    // insertion (a refusal after the per-QSO check hid the button and left the menu item on).
    const bool waiting = m_w.Marcafile.is_visible();
    m_w.Marcatura->set_enabled(waiting);
    // A log that waits for its insertion, or for its category's correction, keeps the menus held;
    // any other end (a refusal, a stop, an insertion) gives them back.
    if (!waiting && m_s.CategoryPending == 0) release_menus();
    try {
        // Every file of the batch on the disk, then its journal gone.
        end_insertion_batch(insertion_journal_path(m_app.data_folder()));
    } catch (const RunError& e) {
        // The logs are in the category: what is not so is their files' safety on the disk.
        message(e.is_write_failure() ? msg::batch_not_on_disk(e)
                                     : base::unexpected_error_message(e.number(), kPlaceEndOfBatch, kPlaceText, m_s.VersionDisplay));
    }
}

bool LogReader::insert_log() {
    shell::MainWindow& w = m_w;
    if (w.Label_sezione.is_visible()) {
        message(msg::section_not_chosen());
        return false;
    }
    if (m_s.CategoryPending == 1) {
        message(msg::update_category_first());
        return false;
    }
    w.Aggiorna.show();
    w.Label_sezione.hide();
    w.Rem1.set_back_color(ui::colors::kWindowBackground);

    const std::string code = m_s.CurrentBandCode;
    const fs::path folder = category_folder(code);
    int place = kPlaceDuplicateTest;
    fs::path left_in_category;  // the log moved under a name taken meanwhile, and not let back
    try {
        // Whether the category folder can be written at all.
        try {
            base::append_lines(base::resolve(folder, base::safe_component(code + "tempi.txt")), {});
        } catch (const RunError&) {
            message(msg::write_test_failed());
        }

        // A station already in the category's QSO library is not inserted again.
        const fs::path library = base::resolve(folder, records::library_file_name(code));
        if (base::file_exists(library)) {
            const LibraryIndex& ix = library_index(library);
            if (ix.owners.count(base::pad_or_cut(m_s.OwnCall, 12))) {
                already_inserted_move();
                write_side_lines();
                return true;
            }
            if (ix.lines > base::kMostTableRows) throw RunError::too_many_lines(library.string(), base::kMostTableRows);
        }

        // Every line of every file, formed before anything is written.
        place = kPlaceWorkCopy;
        InsertionInput in;
        in.own_call = base::pad_or_cut(m_s.OwnCall, 12);
        in.own_locator6 = m_s.OwnLocator6;
        in.band_code = code;
        in.band_label = m_s.BandLabel;
        in.contest_date = m_s.ContestDate;
        in.ranking_file_stem = m_s.RankingFileStem;
        in.log_lines = m_s.LogLineBuffer.items();
        in.first_record_line = m_r.FirstQsoRecordLine;
        in.last_record_line = m_r.LastQsoRecordLine;
        in.entries = m_r.Entries;
        in.ranking = {m_s.OwnCall,       m_s.SummaryLocator, m_s.SummaryAsl,           m_s.SummaryAntenna,
                      m_s.SummaryPower,  m_s.SummaryQsoCount, m_s.SummaryClaimedPoints, m_s.SummaryDxCall,
                      m_s.SummaryDxKm,   m_s.ComputedScoreText,
                      m_s.YoungRookieMark.empty() ? ' ' : m_s.YoungRookieMark[0]};
        in.ranking_file_exists = base::file_exists(base::resolve(folder, records::ranking_file_name(code, m_s.RankingFileStem)));
        in.ssb_count = m_r.SsbQsoCount;
        in.cw_count = m_r.CwQsoCount;
        in.dx_own_call = m_s.DxOwnCall;
        in.dx_locator = m_s.DxLocator;
        in.dx_call = m_s.DxCall;
        in.dx_km = m_s.SummaryDxKm;
        std::vector<FileAppend> appends = stage_insertion(in);
        // The reading's side lines join the commit: a failed insertion tried again adds them once.
        for (const SideLines& s : m_r.PendingSideLines)
            if (s.folder == folder) appends.push_back({s.file_name, s.lines});

        // A category file that is none the program wrote is never written into: the log stays
        // where it is, the manager told which file, and nothing else is changed.
        std::vector<std::string> appended;
        for (const FileAppend& a : appends) appended.push_back(a.file_name);
        if (!category_files_sound(folder, appended)) return false;
        // What an earlier reading of the station left (a refused log's report header, its team
        // line, or the line of a log deleted since) goes now, right before the commit that
        // writes the new lines in its place.
        for (const SideLines& s : m_r.PendingSideLines)
            if (s.folder == folder) clear_earlier_side_lines(s);

        // The ".ED2" work copy of the log (each line behind the owner's call) is not written: no
        // step reads it, and it was deleted with the insertion. A new file for every log cost the
        // disk's inode search more than any other write of the insertion. One left by an earlier
        // version goes when a reading starts.

        // All category files, or none: a failure is undone at once, a crash by the next start
        // or reading (the insertion's journal).
        place = kPlaceAppends;
        std::uintmax_t library_size = 0;
        {
            std::error_code ec;
            if (fs::exists(library, ec)) library_size = fs::file_size(library, ec);
        }
        // The log is copied into the category folder as the last step of the commit; a log
        // opened from that folder itself stays where it is.
        const fs::path source = m_s.CurrentFilePath;
        const fs::path existing = base::resolve(folder, m_r.LogFileName);
        std::error_code ec;
        const bool same_file = fs::exists(existing, ec) && fs::equivalent(existing, source, ec);
        // The log goes there whole under its name, never over a file: a log of another station
        // named alike (a portable call renamed without its affix) stays, and this one takes a
        // number, chosen now for the journal to name.
        std::optional<fs::path> destination;
        if (!same_file) destination = folder / base::first_free_numbered_name(folder, m_r.LogFileName);
        bool moved = false;
        commit_appends(folder, appends, insertion_journal_path(m_app.data_folder()), source, destination, [&] {
            // Moved in one rename, its bytes already on the disk survive a power cut with no
            // flush; across file systems it is copied (temp file and rename, flushed) and the
            // source deleted below. A name taken meanwhile by another file fails the commit.
            if (same_file) return;
            const std::string wanted = destination->filename().string();
            if (const std::optional<std::string> given = base::move_to_free_name(source, folder, m_r.LogFileName)) {
                moved = true;
                if (*given == wanted) return;
                // Back where it waited; the manager told where it is when the disk refuses.
                if (!base::move_file(folder / *given, source)) {
                    left_in_category = folder / *given;
                    throw RunError(base::kPathFileAccess, "cannot move back: " + left_in_category.string(), left_in_category.string());
                }
            } else {
                const std::string given_copy = base::write_to_free_name(folder, m_r.LogFileName, {}, base::read_file(source));
                if (given_copy == wanted) return;
                base::remove_present(folder / given_copy);  // a refusal names the copy
            }
            throw RunError(base::kPathFileAccess, "name taken: " + destination->string(), destination->string());
        });
        note_sound_files(folder, appended);
        note_team_append(appends, folder);
        std::erase_if(m_r.PendingSideLines, [&](const SideLines& s) { return s.folder == folder; });
        write_side_lines();  // any of another folder
        if (!in.ranking_file_exists) m_s.RankingHeaderWritten = 1;  // the new ranking has its header
        if (const FileAppend* lib = find_append(appends, records::library_file_name(code))) {
            note_library_append(library, library_size, lib->lines);
            // "Qso in cat." counts the category's QSOs with this log's (the reading showed the
            // count before it), from what the insertion knows: the file is not read again.
            const LibraryIndex& ix = m_r.library;
            if ((ix.valid && ix.path == library) || library_size == 0) {
                w.perc_mem.set_text(base::digits(static_cast<double>(library_size == 0 ? lib->lines.size() : ix.lines)));
                w.Lbl_cat.set_text(code);
            }
        }
        for (std::size_t i = 1; i <= m_s.PerQsoCall.count(); ++i)
            m_s.PerQsoCall[i] = base::pad_or_cut(m_s.PerQsoCall[i], 12);

        w.Marcafile.set_back_color(0xFFFF80u);
        w.Marcafile.hide();
        w.Marcatura->set_enabled(false);
        w.Aggiorna.set_back_color(0x0080FFu);
        w.Aggiorna.set_enabled(false);
        w.aggiorna_categoria->set_enabled(false);
        w.caricaedi.show();
        w.apri->set_enabled(true);

        place = kPlaceMove;
        if (same_file) {
            message(msg::destination_is_source());
        } else if (!moved) {
            base::delete_file(source);  // File1 is refreshed below
        }

        // The category has a ranking now: steps 4 and 7 open, whatever they were before the hold.
        m_r.MenusHeld = false;
        w.controlla_locatori->set_enabled(true);
        w.CLA_mese_excel->set_enabled(true);
        release_menus();

        if (!w.Ins_auto.is_checked()) {
            w.ClearHeaderBoxes();
            for (ui::TextBox* b : {&w.Rem1, &w.finale, &w.nome_sez, &w.cod_sez})
                b->set_back_color(ui::colors::kWindowBackground);
        }

        place = kPlaceEndOfBatch;
        w.File1.refresh_list();
        if (w.File1.count() == 0) w.File1.hide();
        m_s.InputLogCount = static_cast<std::size_t>(w.File1.count());
        w.num_file2.set_text(base::digits(w.File1.count()));
        w.Inserimento_OK.show();
        w.caricaedi.set_focus();
        m_s.LogInsertedFlag = 1;

        if (!input_folder_holds_files(m_app.input_folder())) {
            w.Ins_auto.set_value(0);
            w.Check_AUT_entry.set_value(0);
            w.turbo.set_value(0);
            for (ui::Control* c : std::initializer_list<ui::Control*>{&w.info_turbo, &w.Ins_auto, &w.Check_AUT_entry, &w.turbo,
                                                                      &w.File1, &w.Inserimento_OK, &w.caricaedi})
                c->hide();
            w.ClearHeaderBoxes();
            w.HideHeaderBoxes();
        }
        return true;
    } catch (const RunError& e) {
        if (!left_in_category.empty()) message(msg::log_left_in_category(e, left_in_category.string()));
        else if (!e.refused_path().empty()) message(base::too_large_message(e) + base::CR + msg::log_stays());
        else
            message(e.is_write_failure() ? base::write_failure_message(e)
                                         : base::unexpected_error_message(e, place, kPlaceText, m_s.VersionDisplay));
        return false;
    }
}

}  // namespace intake
