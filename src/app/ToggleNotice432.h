// ToggleNotice432.h — the one procedure that only the 432 MHz main window carries: a notice that
// an option is not switched here but in the checks. No control or menu of the program calls it.
#pragma once

#include "ui/Dialogs.h"

namespace shell {

// Shows " Non si attiva o disattiva qui. Vai sui controlli." with OK alone, no icon and the
// program's title, and waits for it to be closed.
void ShowToggleElsewhereNotice(ui::Dialogs& dialogs);

}  // namespace shell
