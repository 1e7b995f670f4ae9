// ProgramIcon.cpp — the program's icon.
#include "shell/ProgramIcon.h"

namespace shell {

ui::Raster program_icon() {
    constexpr int kSize = 32;
    const ui::Color field = ui::Color::rgb(24, 56, 128);
    const ui::Color metal = ui::Color::rgb(235, 235, 235);
    const ui::Color element = ui::Color::rgb(255, 208, 64);
    ui::Image im(kSize, kSize, field);
    // Mast and boom.
    im.fill_rect(15, 10, 16, 29, metal);
    im.fill_rect(3, 9, 28, 10, metal);
    // The elements: reflector, driven element and directors, shorter towards the front.
    const int half_heights[] = {7, 6, 5, 4, 3};
    for (int i = 0; i < 5; ++i) {
        int x = 5 + 5 * i;
        im.fill_rect(x, 9 - half_heights[i], x + 1, 10 + half_heights[i], element);
    }
    // The ground the mast stands on.
    im.fill_rect(9, 29, 22, 30, metal);
    return im.composite();
}

}  // namespace shell
