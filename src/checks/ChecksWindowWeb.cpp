// ChecksWindowWeb.cpp — the web look-ups of a doubt: the callsign page of the selected call and
// the map page of the selected locator, opened in the default browser.
#include "base/Text.h"
#include "checks/ChecksWindow.h"

namespace checks {

bool ChecksWindow::IsOnline() const { return m_app.platform.network->connected(); }

void ChecksWindow::open_locator_map() {
    if (!IsOnline()) {
        m_app.message(base::ansi(" Spiacente ma non c'è un collegamento a internet attivo."));
        return;
    }
    const std::string address = m_app.platform.settings.locator_address(m_shared.MapLocator);
    if (!m_app.platform.browser->open(address)) m_app.message(" Impossibile aprire il browser: " + address);
}

void ChecksWindow::call_lookup_Click() {
    const std::string address = m_app.platform.settings.callsign_address(m_shared.SelectedCall);
    if (!m_app.platform.browser->open(address)) m_app.message(" Impossibile aprire il browser: " + address);
    if (!m_app.profile.CallLookupStaysEnabled) call_lookup->set_enabled(false);
}

}  // namespace checks
