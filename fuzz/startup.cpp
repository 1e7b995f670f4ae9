// startup.cpp — the start-up on an installed program folder whose month files, settings and
// category files come from the input: the month to check ("mese_verifica.dat"), the category's
// month ("mese.dat"), "orvik.settings", the entrants file and the ranking (parts split at lines
// "====="), then the month window's OK and the options summary, as the manager goes on.
//
// Then the journals a crash may leave, which the start finishes (parts 6 to 11: the insertion's,
// the exits' of steps 1 and 2, the deletion's and its files', step 6's; a part left empty writes
// none). With a journal the folder also holds a received log in each work folder, a log inserted
// with its report, and a folder "outside" that no journal may name. Whatever a journal says, the
// start touches nothing outside what its kind may name: "outside", the program's own files and
// every folder stay; the log waiting in "03" stays as it is, and only the inserted log may join it
// (a deletion puts it back); the inserted log's bytes stay in a file of the program folder; a
// received log of "01" or "02" goes only when the next folder holds a copy whose digest an exit
// journal names.
#include <map>
#include <optional>
#include <set>

#include "FuzzApp.h"
#include "StartJournals.h"

#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "records/CategoryFileNames.h"
#include "records/RankingRecords.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "shell/ConfigWindow.h"
#include "shell/MonthWindow.h"
#include "sys/FakePlatform.h"
#include "sys/Settings.h"

namespace fs = std::filesystem;

namespace {

using namespace fuzzing;

// Every file below root with its bytes; every folder.
struct Tree {
    std::map<fs::path, std::string> files;
    std::set<fs::path> folders;
};
Tree tree_of(const fs::path& root) {
    Tree t;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec)) continue;
        if (it->is_directory(ec)) t.folders.insert(it->path());
        else if (it->is_regular_file(ec)) t.files[it->path()] = base::read_file(it->path());
    }
    return t;
}

bool holds_bytes(const Tree& t, const std::string& bytes) {
    for (const auto& [path, held] : t.files)
        if (held == bytes) return true;
    return false;
}

// What no journal may touch, and the received logs, after the start.
void check_journals_touched_nothing_else(const fs::path& root, const Tree& before, const std::vector<std::string>& parts) {
    const Tree after = tree_of(root);
    for (const fs::path& folder : before.folders) FUZZ_CHECK(after.folders.count(folder) == 1);
    for (const fs::path& file : {root / "outside" / "x", root / "outside" / "y.edi", root / "OrvikKVX.ini", root / "Orvik_book.bin",
                                 root / "03 Log da inserire" / "2IT_QQ1GHI.edi"}) {
        const auto was = before.files.find(file);
        const auto is = after.files.find(file);
        FUZZ_CHECK(is != after.files.end() && is->second == was->second);
    }
    const std::string& inserted = before.files.at(root / "Trofeo_Zenta" / "2IT" / "2IT_QQ1JKL.edi");
    FUZZ_CHECK(holds_bytes(after, inserted));
    // Into "03" comes only the inserted log, put back by a deletion or an insertion undone.
    for (const auto& [file, bytes] : after.files)
        if (file.parent_path() == root / "03 Log da inserire") FUZZ_CHECK(before.files.count(file) == 1 || bytes == inserted);
    // A received log of "01" or "02" goes only with a copy in the next folder that an exit names.
    struct Step {
        fs::path folder;
        std::vector<fs::path> next;
        int journal;
    };
    for (const Step& step : {Step{root / "01 Log da RICALCOLARE", {root / "02 Log ricalcolati"}, kRecalcExitPart},
                             Step{root / "02 Log ricalcolati", {root / "03 Log da inserire", root / "Trofeo_Zenta" / "Log da ricontrollare"}, kRenameExitPart}})
        for (const auto& [file, bytes] : before.files) {
            if (file.parent_path() != step.folder || after.files.count(file)) continue;
            bool copied = false;
            for (const auto& [copy, held] : after.files)
                for (const fs::path& next : step.next)
                    copied = copied || (copy.parent_path() == next && parts[step.journal].find(base::content_digest(held)) != std::string::npos);
            FUZZ_CHECK(copied);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzzing::parts_of(data, size, kPartCount);
    const fs::path category = fuzzing::installed_folder();
    const fs::path& root = fuzzing::program_folder();
    fuzzing::put(root / "Trofeo_Zenta" / "mese_verifica.dat", parts[0]);
    fuzzing::put(category / "mese.dat", parts[1]);
    fuzzing::put(root / sys::kSettingsFileName, parts[2]);
    fuzzing::put(category / records::entrants_file_name("2IT"), parts[3]);
    fuzzing::put(category / records::ranking_file_name("2IT", "Classifica Mensile 144 gennaio 2024"), parts[4]);
    bool journals = false;
    for (int part = kInsertionPart; part < kPartCount; ++part) journals = journals || !parts[static_cast<std::size_t>(part)].empty();
    std::optional<Tree> before;
    if (journals) {
        fuzzing::empty_folder(root / "outside");
        fuzzing::put(root / "outside" / "x", "not the program's\r\n");
        fuzzing::put(root / "outside" / "y.edi", journal_fixture_log("QQ9OUT"));
        fuzzing::put(root / "01 Log da RICALCOLARE" / "qq1abc.edi", journal_fixture_log("QQ1ABC"));
        fuzzing::put(root / "02 Log ricalcolati" / "2IT_QQ1DEF.edi", journal_fixture_log("QQ1DEF"));
        fuzzing::put(root / "03 Log da inserire" / "2IT_QQ1GHI.edi", journal_fixture_log("QQ1GHI"));
        fuzzing::put(root / "03 Log da inserire" / "2IT_QQ1DEF.edi", journal_fixture_log("QQ1DEF"));  // step 2's copy of "02"'s
        fuzzing::put(category / "2IT_QQ1JKL.edi", journal_fixture_log("QQ1JKL"));
        fuzzing::put(category / "2IT-QQ1JKL Lista errori GENNAIO 2024.err", "report of QQ1JKL\r\n");
        fuzzing::put(category / "2ITsomma_qso.slx", "QQ1JKL      ;a qso\r\n");
        for (int part = kInsertionPart; part < kPartCount; ++part)
            if (!parts[static_cast<std::size_t>(part)].empty())
                fuzzing::put(journal_of_part(root, part), parts[static_cast<std::size_t>(part)]);
        before = tree_of(root);
    }

    sys::FakePlatform platform;
    platform.fake_program_folder.folder = root;
    platform.fake_clock.time = {2026, 1, 15, 10, 30, 0};
    platform.settings = sys::load_settings(root);
    (void)platform.settings.version_text_address("/2IT");
    (void)platform.settings.callsign_address("QQ1ABC");
    (void)platform.settings.locator_address("JN45AB");
    fuzzing::AnsweringDialogs dialogs;
    shell::App app(shell::profile_144(), platform, dialogs);
    try {
        try {
            app.start();
        } catch (const shell::ProgramEnded&) {
            if (before) check_journals_touched_nothing_else(root, *before, parts);
            throw;
        }
        if (before) check_journals_touched_nothing_else(root, *before, parts);
        if (app.month_window().is_visible()) {
            app.month_window().Combo_anno.set_text("2024");
            fuzzing::press(app.month_window().OK_mese);
        }
        if (app.config_window().is_visible()) fuzzing::press(app.config_window().Command2);
    } catch (const shell::ProgramEnded&) {
    }
    return 0;
}
