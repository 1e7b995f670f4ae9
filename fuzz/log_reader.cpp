// log_reader.cpp — the log reader (the fourth step) on one log: the file name, the contest date,
// the line tests, the header and its score fields, the category and acceptance checks and the
// per-QSO check, on an installed program whose month is set; every box answered at once. The
// per-QSO check of the section also runs on its own, with the log's own call and locator.
#include "FuzzApp.h"

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "intake/QsoCheck.h"
#include "records/CallArchiveFile.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "shell/ConfigWindow.h"
#include "shell/MainWindow.h"
#include "shell/MonthWindow.h"
#include "sys/FakePlatform.h"

namespace fs = std::filesystem;

namespace {

void put(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    base::rewrite_file(file, bytes);
}

// The per-QSO check alone: the section's lines upper-cased, empty lines left out.
void check_section(const std::vector<std::string>& lines) {
    std::vector<std::string> section;
    bool in_section = false;
    for (const std::string& l : lines) {
        if (base::starts_with(l, geo::edi::kEndTag)) break;
        if (in_section && !l.empty()) section.push_back(base::upper(l));
        if (base::starts_with(l, geo::edi::kQsoSectionPrefix)) in_section = true;
    }
    intake::QsoCheckParams params;
    params.own_call = base::left((lines.size() > 3 ? geo::edi::HeaderValue(lines[3]) : "QQ1ABC") + std::string(12, ' '), 12);
    params.own_locator = "JN45AB";
    params.declared_records = static_cast<long>(section.size());
    params.window_first = "1000";
    params.window_last = "1101";
    const intake::QsoCheckResult r = intake::check_qso_section(section, params);
    FUZZ_CHECK(r.slots.size() <= section.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = fuzzing::program_folder();
    const std::string code = "2IT";
    for (const char* f : {"Trofeo_Zenta", "03 Log da inserire", "01 Log da RICALCOLARE", "02 Log ricalcolati"})
        fuzzing::empty_folder(root / f);
    for (const char* f : {"2IT", "3IT", "Log errati", "Log doppi", "Log da ricontrollare"})
        fs::create_directories(root / "Trofeo_Zenta" / f);
    put(root / "OrvikKVX.ini", "NO\r\nSI\r\nNO\r\nNO\r\nSI\r\nSI\r\nNO\r\nSI\r\n");
    put(root / "Orvik_book.bin", records::encode_call_archive({"QQ0TST      JN45AA"}));
    put(root / "Trofeo_Zenta" / "mese_verifica.dat", "GENNAIO 2024\r\n");
    put(root / "Trofeo_Zenta" / code / "mese.dat", "GENNAIO 2024\r\n");
    put(root / "Trofeo_Zenta" / code / (code + " data contest.dat"), "2IT 240121\r\n");
    const fs::path log = root / "03 Log da inserire" / "2IT_QQ1ABC.edi";
    put(log, fuzzing::text_of(data, size));

    sys::FakePlatform platform;
    platform.fake_program_folder.folder = root;
    platform.fake_clock.time = {2026, 1, 15, 10, 30, 0};
    fuzzing::AnsweringDialogs dialogs;
    dialogs.open_path = log.string();
    shell::App app(shell::profile_144(), platform, dialogs);
    try {
        app.start();
        app.month_window().Combo_anno.set_text("2024");
        app.month_window().OK_mese.click();
        app.config_window().Command2.click();
        app.main_window().caricaedi_Click();
        // A log that passed every check is inserted, as the manager's next click does.
        if (app.main_window().Marcafile.is_visible()) app.main_window().Marcafile_Click();
    } catch (const shell::ProgramEnded&) {
    }
    check_section(fuzzing::received_lines(data, size));
    return 0;
}
