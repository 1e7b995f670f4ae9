// NoticesWindow.h — the notices window Orvik_23_avv: a list in which the station checks write the
// results of their look-ups in the call archives, with its two legend lines.
#pragma once

#include "shell/App.h"
#include "ui/Window.h"

namespace shell {

class NoticesWindow final : public ui::Window {
public:
    explicit NoticesWindow(App& app);

    ui::ListBox& List_avvisi;
    ui::Label& Label1;
    ui::Label& Label2;
};

}  // namespace shell
