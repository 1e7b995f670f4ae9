// ToggleNotice432.cpp — compiled into orvik432 only, so that orvik144 carries neither the
// procedure nor its text.
#include "app/ToggleNotice432.h"

namespace shell {

void ShowToggleElsewhereNotice(ui::Dialogs& dialogs) {
    (void)dialogs.message(" Non si attiva o disattiva qui. Vai sui controlli.", ui::MsgButtons::Ok, ui::MsgIcon::None);
}

}  // namespace shell
