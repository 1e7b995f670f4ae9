// ChecksWindowUniqueSelection.cpp — the selection of a unique call in Call_unici (a click, or a
// step that selects the first remaining row): the row read into the shared state, so that a
// decision on it deducts that QSO's distance, and the captions of the look-up buttons.
#include "base/Number.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "checks/LocatorDoubts.h"

namespace checks {

void ChecksWindow::Call_unici_Click() {
    shell::Shared& s = m_shared;
    s.MapLocator.clear();
    lista_call_unici.clear();
    const int index = Call_unici.list_index();
    if (index < 0) return;
    const std::string row = Call_unici.item(index);
    s.SelectedCall = base::rtrim(DoubtRow::worked_call(row));
    s.SelectedLocator = base::rtrim(DoubtRow::locator(row));
    s.MapLocator = s.SelectedLocator;
    s.SelectedQsoKm = DoubtRow::km(row);
    SEARC_loc.set_caption("Mappa " + s.SelectedLocator);
    log_callda_cercare.set_caption("cerca  sul log di " + s.SelectedCall);
    ric_in_quel_locatore.set_caption("cerca in " + base::left(s.SelectedLocator, 4));
    OM_UN_ok.set_caption(base::trim(base::number_text(s.SelectedQsoKm)));
    Lista_simili.clear();
}

}  // namespace checks
