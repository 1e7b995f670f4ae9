// Application.cpp — the application's settings, workbooks and global members.
#include "xl/Application.h"

#include "xl/Errors.h"

#include <algorithm>

namespace xl {

// ---- workbooks --------------------------------------------------------------------------

Workbook& Workbooks::add() { return m_app->create_workbook(); }

int Workbooks::count() const { return static_cast<int>(m_app->workbook_list().size()); }

// Positions follow the order of creation and move down when an earlier workbook is closed. The
// range check comes first, so index - 1 cannot wrap around in the cast.
Workbook& Workbooks::item(int index) {
    if (index < 1 || index > count()) raise(kSubscriptOutOfRange, "Workbooks: no such workbook");
    return *m_app->workbook_list()[static_cast<std::size_t>(index - 1)];
}

// ---- window -----------------------------------------------------------------------------

bool Window::display_gridlines() const { return m_app->active_sheet().display_gridlines(); }
// The setting lives in the active sheet and not in the Window, so a Window reference kept by a
// caller acts on whichever sheet is active at the time of the call.
void Window::set_display_gridlines(bool on) { m_app->active_sheet().set_display_gridlines(on); }
HPageBreaks& Window::h_page_breaks() { return m_app->active_sheet().h_page_breaks(); }

// ---- application ------------------------------------------------------------------------

Application::Application(ApplicationSettings settings) : m_settings(std::move(settings)) {}

void Application::set_standard_font(std::string_view name) {
    // The check stands before the assignment, so a refused value leaves the old setting in place;
    // the two setters below work the same way.
    if (name.empty()) raise(kRefused, "StandardFont: empty");
    m_settings.standard_font = std::string(name);
}

void Application::set_standard_font_size(double points) {
    if (points < 1 || points > 409) raise(kRefused, "StandardFontSize out of range");
    m_settings.standard_font_size = points;
}

void Application::set_sheets_in_new_workbook(int count) {
    if (count < 1 || count > 255) raise(kRefused, "SheetsInNewWorkbook out of range");
    m_settings.sheets_in_new_workbook = count;
}

// The new workbook takes the settings as they stand now. The list holds pointers, so its growth
// does not move the workbooks, and references to earlier ones stay valid.
Workbook& Application::create_workbook() {
    m_books.push_back(std::make_unique<Workbook>(*this, m_settings.standard_font, m_settings.standard_font_size,
                                                 m_settings.sheets_in_new_workbook, m_settings.sheet_name_stem));
    m_active = m_books.back().get();
    // A selected shape or active chart would belong to a sheet that is no longer the active one.
    clear_shape_selection();
    return *m_active;
}

// Takes a workbook out of the open list but keeps the object in m_closed until the application is
// destroyed, so references to it held elsewhere do not dangle.
void Application::forget_workbook(Workbook& book) {
    for (const auto& s : book.sheet_list()) forget_sheet(*s);
    auto it = std::find_if(m_books.begin(), m_books.end(), [&](const auto& b) { return b.get() == &book; });
    // A workbook that is no longer in the open list ends here, so a second call does no harm.
    if (it == m_books.end()) return;
    m_closed.push_back(std::move(*it));
    m_books.erase(it);
    // The last workbook in the list takes over, which is the newest one still open and not
    // necessarily the one active before. With A, B and C open and C active, closing C activates B,
    // while closing A leaves C active.
    if (m_active == &book) m_active = m_books.empty() ? nullptr : m_books.back().get();
}

// Must run while the sheet and its shapes still exist, since it reads them. The selected shape and
// the active chart are plain pointers that would dangle if they outlived the sheet.
void Application::forget_sheet(const Worksheet& sheet) {
    if (m_clipboard && &m_clipboard->worksheet() == &sheet) m_clipboard.reset();
    if (m_selected_shape && &m_selected_shape->worksheet() == &sheet) m_selected_shape = nullptr;
    if (m_active_chart) {
        // The chart is found through the shapes of the sheet, by comparing addresses.
        for (const auto& s : sheet.shapes().items())
            if (s->chart_if() == m_active_chart) m_active_chart = nullptr;
    }
}

Workbook& Application::active_workbook() {
    if (!m_active) raise(kObjectNotSet, "no workbook is open");
    return *m_active;
}

Worksheet& Application::active_sheet() { return active_workbook().active_sheet(); }

Window& Application::active_window() {
    // Called only for its error when no workbook is open; m_window itself exists as long as the
    // application.
    active_workbook();
    return m_window;
}

// An address without a sheet name refers to the active sheet. A named sheet is looked up in the
// active workbook only, ignoring case. Several areas, as in "A1:B2,D4", go into one Range.
Range Application::range(std::string_view address) {
    auto parsed = parse_address(address);
    if (!parsed) raise(kRefused, "Range: not an address: " + std::string(address));
    if (parsed->sheet.empty()) return Range(active_sheet(), parsed->areas);
    for (const auto& s : active_workbook().sheet_list())
        if (base::equals_ignore_case(s->name(), parsed->sheet)) return Range(*s, parsed->areas);
    raise(kRefused, "Range: no sheet named " + parsed->sheet);
}

Range Application::range(const Range& first, const Range& last) {
    // The sheet comes from the first range, so the active sheet plays no part here.
    return first.worksheet().range(first, last);
}

Range Application::cells(int row, int col) { return active_sheet().cells(row, col); }
Range Application::rows(int row) { return active_sheet().rows(row); }
Range Application::rows(std::string_view address) { return active_sheet().rows(address); }
Range Application::columns(int col) { return active_sheet().columns(col); }
Range Application::columns(std::string_view address) { return active_sheet().columns(address); }

Range Application::selection() {
    // Fetched first, so that with no workbook open the error is the missing object and not the
    // selected shape.
    Worksheet& sheet = active_sheet();
    if (m_selected_shape) raise(kObjectUnsupported, "Selection: a shape is selected");
    return sheet.selection();
}

Range Application::active_cell() { return active_sheet().active_cell(); }

Chart& Application::active_chart() {
    if (!m_active_chart) raise(kObjectNotSet, "no active chart");
    return *m_active_chart;
}

Shape& Application::selected_shape() {
    if (!m_selected_shape) raise(kObjectUnsupported, "Selection: no shape is selected");
    return *m_selected_shape;
}

void Application::clear_shape_selection() {
    m_selected_shape = nullptr;
    m_active_chart = nullptr;
}

void Application::set_cut_copy_mode(bool on) {
    // The mode is on exactly while m_clipboard holds a range, so only set_clipboard can turn it
    // on; passing true changes nothing.
    if (!on) m_clipboard.reset();
}

void Application::set_clipboard(const Range& range) { m_clipboard = range; }

// Takes the last workbook afresh on each pass because the list shrinks meanwhile. The loop ends
// only if each close() leads to forget_workbook, which erases the entry.
void Application::quit() {
    while (!m_books.empty()) m_books.back()->close();
}

}  // namespace xl
