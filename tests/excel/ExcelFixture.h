// ExcelFixture.h — an installed program with its month set, a category ranking of synthetic
// stations, the contest-date file, and the Excel window ready for an export.
#pragma once

#include <string>
#include <vector>

#include "WorkbookCheck.h"
#include "base/LineIo.h"
#include "excel/ExcelWindow.h"
#include "ranking/CallAreaSplit.h"
#include "records/Columns.h"
#include "records/RankingRecords.h"
#include "shell/ShellFixture.h"

namespace excel_testing {


using testing_support::read_back;
using testing_support::tsv;

// The ranking row of station k (1-based): a call of call area `area` ("IQ<area>S<k>"), scores
// that fall with k, an error on its ODX QSO for every seventh, Young for every fifth.
inline std::string station_row(int k, int area) {
    records::NewRankingRow r;
    r.call = "IQ" + std::to_string(area) + "S" + std::to_string(k);
    r.locator = "JN45AB";
    r.asl = "100";
    r.antenna = "YAGI";
    r.power = records::power_field(100 + k);
    r.qso_count = std::to_string(200 - k % 150);
    r.declared = std::to_string(30000 - k * 11);
    r.odx_call = "I" + std::to_string(area) + "ODX";
    r.odx_km = std::to_string(400 + k);
    r.recalculated_score = records::signed_field(30000 - k * 10, 10);
    const char mark = k % 5 == 0 ? 'Y' : ' ';
    r.mark = mark;
    std::string row = records::RankingLine::first_row(r);
    row = records::RankingLine::rebuild(row, k % 3, k % 3 * 250.0, 30000 - k * 10 - k % 3 * 250, 200 - k % 150, mark);
    return records::RankingLine::with_odx_error_mark(row, k % 7 == 0);
}

inline std::string ranking_text(int stations, int area = -1) {
    std::string text = std::string(records::RankingHeader) + "\r\n";
    for (int k = 1; k <= stations; ++k) text += station_row(k, area < 0 ? k % 10 : area) + "\r\n";
    return text;
}

class ExcelTest : public shell_testing::ShellTest {
protected:
    explicit ExcelTest(const shell::BandProfile& profile = shell::profile_144()) : ShellTest(profile), m_code(profile.BandCode) {
        make_installed_tree("GENNAIO 2024");
        platform.fake_printers.name = "Ufficio";
        platform.fake_printers.names = {"Ufficio", "PDF"};
        platform.fake_clock.time = {2026, 1, 15, 14, 5, 33};
        auto& s = app().shared;
        s.ContestDataFolder = app().data_folder().string();
        s.CategoryMonth = "GENNAIO 2024";
        s.ContestYear = "2024";
        s.ContestNameText = " Zenta  ";
        s.VersionCaption = profile.VersionCaption;
        s.VersionDisplay = profile.VersionDisplay();
        s.ExcelMajorVersion = 16;
        s.MsoDllPresent = 1;
        write(folder() + m_code + " data contest.dat", m_code + " 240101\r\n" + m_code + " 240121\r\n");
    }

    std::string folder() const { return "Trofeo_Zenta/" + m_code + "/"; }
    std::string ranking_name() const {
        return m_code + " Classifica Mensile " + app_profile().BandMhz + " gennaio 2024.cla";
    }
    const shell::BandProfile& app_profile() const { return const_cast<ExcelTest*>(this)->app().profile; }
    void write_ranking(int stations) { write(folder() + ranking_name(), ranking_text(stations)); }
    // A statistics file without values: the statistics sheet is built without a message.
    void write_empty_statistics() { write(folder() + app_profile().BandFilePrefix + "statistica.txt", ""); }
    void write_area(const std::string& area, int stations, int area_digit = 1) {
        write(folder() + m_code + " - " + area + " Classifica x call area gennaio 2024.cla",
              ranking_text(stations, area_digit));
    }
    // A ranking whose rows are stations of the areas given, in order: `stations` rows of each area
    // digit (rows "IQ<digit>S1" ...).
    void write_ranking_of_areas(const std::vector<std::pair<int, int>>& area_and_stations) {
        std::string text = std::string(records::RankingHeader) + "\r\n";
        for (const auto& [area, stations] : area_and_stations)
            for (int k = 1; k <= stations; ++k) text += station_row(k, area) + "\r\n";
        write(folder() + ranking_name(), text);
    }

    // The fourteen area rankings as step 6 writes them from the ranking on disk (a missing ranking
    // holds no row): step 7 publishes the call-area sheets only when they hold what the ranking
    // gives each area.
    void split_ranking() {
        const std::filesystem::path ranking = dir / (folder() + ranking_name());
        const std::vector<std::string> lines = std::filesystem::exists(ranking)
                                                   ? base::read_rows(ranking, base::kMostTableRows, 0, base::kAnyRows)
                                                   : std::vector<std::string>{};
        for (const auto& area : ranking::split_by_call_area(lines).areas)
            write(folder() + ranking::call_area_ranking_file_name(m_code, area.area, "GENNAIO 2024"), base::join_lines(area.lines));
    }
    // The call-area sheets in the workbook's order, each after a "|".
    std::string area_sheets() const {
        std::string out;
        for (const char* s : {" i0", " i1", " i2", " i3", " iv3", " in3", " i4", " i5", " i6", " i7", " i8", " it9", " is0", " ix1"})
            out += "|" + m_code + s;
        return out;
    }

    // The Excel window as menu step 7 leaves it, then "Continua" with the choices given.
    excel::ExcelWindow& open_window(bool statistics = false, bool call_areas = false) {
        auto& w = app().excel_window();
        w.show();
        if (statistics) w.SI_stat.click();
        if (call_areas) w.SI_callarea.click();
        w.Conferma_stat.click();
        return w;
    }

    // One click of the export button; the final message is expected.
    void export_workbook(excel::ExcelWindow& w, const std::string& saved_name) {
        dialogs.expect_message(" Procedura terminata correttamente.\r File salvato in     : " + dir.path().string() +
                               "\r Nome File excel : " + saved_name);
        w.crea_cla_band_xls_01.click();
        ASSERT_TRUE(dialogs.all_answered()) << testing::PrintToString(dialogs.failures());
    }

    std::string workbook_name() const { return "Zenta " + app_profile().BandMhz + "_Classifica Mese di gennaio 2024.xlsx"; }

private:
    std::string m_code;
};

}  // namespace excel_testing
