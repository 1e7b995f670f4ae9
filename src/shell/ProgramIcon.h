// ProgramIcon.h — the program's icon: a Yagi antenna on a dark blue square, drawn in code, shown by
// the information window and by every window's title bar.
#pragma once

#include "ui/Image.h"

namespace shell {

// The icon, 32 x 32 pixels.
ui::Raster program_icon();

}  // namespace shell
