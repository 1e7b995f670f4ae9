// export.cpp — the export of the ranking workbook (menu step 7) on files that come from the
// input: the category ranking, the band statistics file and the rankings by call area (parts
// split at lines "====="; the third part is every area's ranking), with the statistics sheet and
// the area sheets chosen. The workbook is written into the program folder as at every export.
#include "FuzzApp.h"

#include "base/Files.h"

#include "excel/ExcelWindow.h"
#include "geo/CallArea.h"
#include "ranking/CallAreaSplit.h"
#include "records/CategoryFileNames.h"
#include "shell/App.h"
#include "shell/BandProfile.h"
#include "sys/FakePlatform.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzzing::parts_of(data, size, 3);
    const fs::path category = fuzzing::installed_folder();
    const std::string code = "2IT", month = "GENNAIO 2024";
    fuzzing::put(category / records::ranking_file_name(code, "Classifica Mensile 144 gennaio 2024"), parts[0]);
    fuzzing::put(category / "XA  144 statistica.txt", parts[1]);
    for (geo::CallArea area : geo::all_call_areas())
        fuzzing::put(category / ranking::call_area_ranking_file_name(code, area, month), parts[2]);
    for (const std::string& name : base::list_files(fuzzing::program_folder(), "*.xlsx"))
        base::remove_if_present(fuzzing::program_folder() / name);

    sys::FakePlatform platform;
    platform.fake_program_folder.folder = fuzzing::program_folder();
    platform.fake_clock.time = {2026, 1, 15, 14, 5, 33};
    platform.fake_printers.name = "Ufficio";
    platform.fake_printers.names = {"Ufficio"};
    fuzzing::AnsweringDialogs dialogs;
    shell::App app(shell::profile_144(), platform, dialogs);
    shell::Shared& s = app.shared;
    s.ContestDataFolder = app.data_folder().string();
    s.CategoryMonth = month;
    s.ContestYear = "2024";
    s.ContestNameText = " Zenta  ";
    s.ExcelMajorVersion = 16;
    s.MsoDllPresent = 1;
    try {
        excel::ExcelWindow& w = app.excel_window();
        w.show();
        w.SI_stat.click();
        w.SI_callarea.click();
        w.Conferma_stat.click();
        w.crea_cla_band_xls_01.click();
    } catch (const shell::ProgramEnded&) {
    } catch (const ui::NotReachable&) {
    }
    return 0;
}
