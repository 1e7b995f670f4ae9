// Application.h — the spreadsheet application that the workbook export drives: its settings,
// its workbooks, and the global members that act on the active workbook, sheet, window and
// selection.
//
// It stands in for the automation server: it reports version 16, keeps everything in memory
// and writes real .xlsx files. Errors carry the numbers the export's handlers test (9 for a
// missing sheet, 1004 for a refused operation, 91 for a missing active object).
#pragma once

#include "base/Text.h"
#include "xl/Range.h"
#include "xl/Workbook.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xl {

class Application;

// The application's settings as a new application starts with them. The defaults are those
// of an application that the export has already set up once (it leaves standard font Arial 8
// and three sheets per new workbook in the application's settings).
struct ApplicationSettings {
    std::string standard_font = "Arial";
    double standard_font_size = 8;
    int sheets_in_new_workbook = 3;
    std::string sheet_name_stem = "Sheet";  // "Foglio" for an Italian user interface
};

class Workbooks {
public:
    explicit Workbooks(Application& app) : m_app(&app) {}
    // Add without a template: a new workbook, made active.
    Workbook& add();
    int count() const;
    Workbook& item(int index);  // 1-based among the open workbooks; 9 when out of range

private:
    Application* m_app;
};

// The active window: settings of the active sheet's view and its selected sheet.
class Window {
public:
    explicit Window(Application& app) : m_app(&app) {}
    bool display_gridlines() const;
    void set_display_gridlines(bool on);
    // SelectedSheets.HPageBreaks of the (one) selected sheet.
    HPageBreaks& h_page_breaks();

private:
    Application* m_app;
};

class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::string version() const { return "16.0"; }

    const std::string& standard_font() const { return m_settings.standard_font; }
    void set_standard_font(std::string_view name);
    double standard_font_size() const { return m_settings.standard_font_size; }
    void set_standard_font_size(double points);        // 1 to 409; 1004 otherwise
    int sheets_in_new_workbook() const { return m_settings.sheets_in_new_workbook; }
    void set_sheets_in_new_workbook(int count);        // 1 to 255; 1004 otherwise
    bool display_alerts() const { return m_alerts; }
    void set_display_alerts(bool on) { m_alerts = on; }

    Workbooks& workbooks() { return m_workbooks_collection; }
    Workbook& active_workbook();   // 91 when no workbook is open
    Worksheet& active_sheet();     // of the active workbook
    Window& active_window();       // 91 when no workbook is open
    Sheets& sheets() { return active_workbook().sheets(); }

    // Global members on the active sheet. An address may name a sheet of the active
    // workbook ("'2IT-STAT'!$B$5:$O$8").
    Range range(std::string_view address);
    Range range(const Range& first, const Range& last);
    Range cells(int row, int col);
    Range rows(int row);
    Range rows(std::string_view address);
    Range columns(int col);
    Range columns(std::string_view address);
    Range selection();
    Range active_cell();

    // The chart that AddChart made last (ActiveChart); 91 when there is none.
    Chart& active_chart();
    void set_active_chart(Chart* chart) { m_active_chart = chart; }
    // The shape selected by Shape.Select (Selection.ShapeRange); 438 when a range is
    // selected instead.
    Shape& selected_shape();
    void set_selected_shape(Shape* shape) { m_selected_shape = shape; }
    // Selecting cells or another sheet ends the selection of a shape and the active chart.
    void clear_shape_selection();

    // The range that Copy marked; CutCopyMode = False forgets it.
    bool cut_copy_mode() const { return m_clipboard.has_value(); }
    void set_cut_copy_mode(bool on);
    void set_clipboard(const Range& range);
    std::optional<Range> clipboard() const { return m_clipboard; }

    // Quit: every workbook is closed without saving.
    void quit();

    // ---- model --------------------------------------------------------------------------
    const std::vector<std::unique_ptr<Workbook>>& workbook_list() const { return m_books; }
    Workbook& create_workbook();
    void forget_workbook(Workbook& book);
    // Drops references into a sheet that is being deleted.
    void forget_sheet(const Worksheet& sheet);

private:
    ApplicationSettings m_settings;
    bool m_alerts = true;
    Workbooks m_workbooks_collection{*this};
    Window m_window{*this};
    std::vector<std::unique_ptr<Workbook>> m_books;
    std::vector<std::unique_ptr<Workbook>> m_closed;
    Workbook* m_active = nullptr;
    Chart* m_active_chart = nullptr;
    Shape* m_selected_shape = nullptr;
    std::optional<Range> m_clipboard;
};

}  // namespace xl
