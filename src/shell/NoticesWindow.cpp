// NoticesWindow.cpp — the notices window (filled and shown by the checks window).
#include "shell/NoticesWindow.h"

#include "base/Text.h"

namespace shell {
using ui::px;

NoticesWindow::NoticesWindow(App&)
    : ui::Window("Orvik_23_avv"),
      List_avvisi(add<ui::ListBox>("List_avvisi", {px(10), px(10), px(580), px(220)})),
      Label1(add<ui::Label>("Label1", base::ansi("P = significa che il locatore è dichiarato nel log inviato"),
                            {px(10), px(238), px(580), px(17)})),
      Label2(add<ui::Label>("Label2", base::ansi("L = significa che il locatore è stato desunto da almeno 10 log"),
                            {px(10), px(258), px(580), px(17)})) {
    set_caption(" INFO");
    set_geometry({0, 0, px(600), px(285)});
    set_back_color(0x00404040u);
    set_shown_without_focus(true);  // the checks window that fills it keeps the keyboard
    List_avvisi.set_font({"Courier New", 9.75, false});
    for (ui::Label* l : {&Label1, &Label2}) {
        l->set_fore_color(0x0000FFFFu);
        l->set_transparent(true);
    }
}

}  // namespace shell
