// InfoWindow.cpp — the information window.
#include "shell/InfoWindow.h"

#include "base/Text.h"
#include "shell/ProgramIcon.h"

namespace shell {
using ui::px;

// Adjacent literals join with nothing between them, so a piece that stops in mid-sentence must end
// with its own space ("tipo. ", "per "). Each "\r\n\r\n" pair leaves one empty line between
// paragraphs.
const char* const kTermsOfUse =
    "Questo programma serve al manager del Trofeo Zenta per controllare i log del contest.\r\n"
    "\r\n"
    "Il programma viene fornito così com'è, senza garanzie di alcun tipo. "
    "Chi lo usa verifica i risultati prima di pubblicarli.\r\n"
    "\r\n"
    "I log ricevuti restano di chi li ha inviati: il programma non li modifica se non per "
    "ricalcolarli e rinominarli, e un log rifiutato resta integro nella cartella dei log da ricontrollare.";

// Members are initialised in the order the header declares them: Picture1 must stay declared
// before Label2, and Frame_terms before Text4, because each second control is added inside the
// first. Their positions count from that container: Text4 starts at 8 and is 394 wide, leaving 8
// of the frame's 410 on the right.
InfoWindow::InfoWindow(App& app)
    : ui::Window(app.profile.window_name("17_info")),
      picIcon(add<ui::PictureBox>("picIcon", {px(10), px(10), px(32), px(32)})),
      lblTitle(add<ui::Label>("lblTitle", "", {px(55), px(10), px(380), px(20)})),
      lblVersion(add<ui::Label>("lblVersion", "", {px(55), px(32), px(380), px(18)})),
      lblDescription(add<ui::Label>("lblDescription", "Only for manager jqv", {px(55), px(52), px(380), px(18)})),
      Label_info(add<ui::Label>("Label_info", "", {px(20), px(75), px(410), px(22)})),
      Line1(add<ui::Shape>("Line1", {px(20), px(101), px(410), px(1)})),
      cmdOK(add<ui::Button>("cmdOK", "OK", {px(350), px(290), px(80), px(26)})),
      Picture1(add<ui::PictureBox>("Picture1", {px(20), px(290), px(40), px(26)})),
      Label2(Picture1.add<ui::Label>("Label2", "", {0, 0, px(40), px(26)})),
      Frame_terms(add<ui::Frame>("Frame_terms", "", {px(20), px(108), px(410), px(175)})),
      Text4(Frame_terms.add<ui::TextBox>("Text4", base::ansi(kTermsOfUse), {px(8), px(8), px(394), px(160)})),
      m_app(app) {
    // Holds only until Load, which sets the caption again with the band in it.
    set_caption("Informazioni su MiaApplicazione");
    set_geometry({0, 0, px(450), px(360)});
    set_centred(true);
    lblTitle.set_alignment(ui::Alignment::Center);
    lblVersion.set_alignment(ui::Alignment::Center);
    Label_info.set_alignment(ui::Alignment::Center);
    Label_info.set_border(true);
    Line1.set_border_color(ui::Color::rgb(128, 128, 128));
    Picture1.set_tool_tip("Clikka per chiudere");
    Label2.set_alignment(ui::Alignment::Center);
    Frame_terms.set_back_color(0x00808000u);
    // The terms contain line breaks, so the box must accept several lines; locked, it lets them be
    // read but not edited.
    Text4.set_multi_line(true);
    Text4.set_locked(true);
    Text4.set_alignment(ui::Alignment::Center);
    Text4.set_scroll_bars(ui::TextBox::ScrollBars::Vertical);
    cmdOK.set_default(true);
    cmdOK.set_cancel(true);
    cmdOK.on_click = [this] { cmdOK_Click(); };
    // The close box closes it as OK, Enter and ESC do; the main window that opened it is shown.
    on_close_request = [this] { cmdOK_Click(); };
}

void InfoWindow::Load() {
    // The band follows the name with no space: a BandMhz of "144" gives "orvik144", used for both
    // the caption and lblTitle.
    const std::string title = "orvik" + m_app.profile.BandMhz;
    set_caption("Informazioni su " + title);
    Label_info.set_text(m_app.shared.ProgramTitle);
    lblTitle.set_text(title);
    picIcon.draw([](ui::Image& im) { im.set_background(program_icon()); });
}

// The app does the unloading, so keep this call last: the window's members may not outlive it.
void InfoWindow::cmdOK_Click() { m_app.unload_info_window(); }

}  // namespace shell
