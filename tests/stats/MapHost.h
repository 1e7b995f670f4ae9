// MapHost.h — the fixture of the map tests: a started program folder and the host window.
#pragma once

#include <memory>

#include "ShellFixture.h"
#include "MapHostWindow.h"

namespace map_testing {

// Prepares a contest folder for GENNAIO 2026 and a shown host window, through which the helpers
// pick a map and read its drawn pixels.
class MapTest : public shell_testing::ShellTest {
protected:
    void SetUp() override {
        make_installed_tree("GENNAIO 2026");
        app().shared.ContestDataFolder = (dir / "Trofeo_Zenta").string();
        app().shared.CategoryMonth = "GENNAIO 2026";
        host = std::make_unique<Host>(app());
        // Row indexes run 0 to 12; the run tests read the total from row 12.
        host->Grid_field.set_rows(13);
        host->Grid_field.set_cols(2);
        host->List1.set_sorted(true);
        host->List2.set_sorted(true);
        host->maps.Load();
        host->show();
    }
    stats::MapFrame& m() { return host->maps; }
    const ui::Image& surface() { return m().Picture1.image(); }
    // Option counts from zero: map value 7 sets Option[6].
    void choose(maps::Map map) { m().Option[static_cast<std::size_t>(int(map) - 1)]->set_value(true); }
    // Null until SetUp runs, so an overriding SetUp calls this one before using the helpers.
    std::unique_ptr<Host> host;
};

}  // namespace map_testing
