// MapHostWindow.h — a window holding what the map controls need of the statistics window: the
// graphic frame with its drawing surface, the count table with its title, and the two sorted work
// lists (used by the map tests and the map benchmark).
#pragma once

#include "stats/MapFrame.h"

namespace map_testing {

class Host final : public ui::Window {
public:
    explicit Host(shell::App& app) : ui::Window("host"), maps(app, Frame_grafica, Picture1) {}
    ui::Frame& Frame_grafica = add<ui::Frame>("Frame_grafica", {0, 0, ui::px(1020), ui::px(560)});
    ui::PictureBox& Picture1 = Frame_grafica.add<ui::PictureBox>("Picture1", {0, ui::px(8), ui::px(825), ui::px(529)});
    ui::Grid& Grid_field = Frame_grafica.add<ui::Grid>("Grid_field", {0, 0, ui::px(100), ui::px(200)});
    ui::Label& titolo = Frame_grafica.add<ui::Label>("titolo", {0, 0, ui::px(100), ui::px(17)});
    ui::ListBox& List1 = add<ui::ListBox>("List1", {0, 0, 100, 100});
    ui::ListBox& List2 = add<ui::ListBox>("List2", {0, 0, 100, 100});
    stats::MapFrame maps;
};

}  // namespace map_testing
