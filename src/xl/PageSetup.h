// PageSetup.h — a sheet's print settings: margins, centring, orientation, header and footer,
// print area.
#pragma once

#include "xl/Address.h"
#include "xl/Constants.h"

#include <string>
#include <string_view>
#include <vector>

namespace xl {

class Worksheet;

class PageSetup {
public:
    explicit PageSetup(Worksheet& sheet) : m_sheet(&sheet) {}

    // Header and footer sections hold the application's codes as given ("pag. &P di &N").
    // The three sections of the header (or of the footer) hold at most 255 characters
    // together, with their section codes; a setting past that is refused (1004).
    const std::string& left_header() const { return m_left_header; }
    const std::string& center_header() const { return m_center_header; }
    const std::string& right_header() const { return m_right_header; }
    const std::string& left_footer() const { return m_left_footer; }
    const std::string& center_footer() const { return m_center_footer; }
    const std::string& right_footer() const { return m_right_footer; }
    void set_left_header(std::string_view s);
    void set_center_header(std::string_view s);
    void set_right_header(std::string_view s);
    void set_left_footer(std::string_view s);
    void set_center_footer(std::string_view s);
    void set_right_footer(std::string_view s);

    // Margins are kept in points; the builders pass inches through inches_to_points().
    double left_margin() const { return m_left; }
    double right_margin() const { return m_right; }
    double top_margin() const { return m_top; }
    double bottom_margin() const { return m_bottom; }
    double header_margin() const { return m_header; }
    double footer_margin() const { return m_footer; }
    void set_left_margin(double points) { m_left = points; }
    void set_right_margin(double points) { m_right = points; }
    void set_top_margin(double points) { m_top = points; }
    void set_bottom_margin(double points) { m_bottom = points; }
    void set_header_margin(double points) { m_header = points; }
    void set_footer_margin(double points) { m_footer = points; }

    bool center_horizontally() const { return m_center_h; }
    bool center_vertically() const { return m_center_v; }
    void set_center_horizontally(bool on) { m_center_h = on; }
    void set_center_vertically(bool on) { m_center_v = on; }

    int orientation() const { return m_orientation; }
    void set_orientation(int orientation);  // xlPortrait or xlLandscape; 1004 otherwise
    // The paper, as the application's paper numbers; a new sheet starts on A4, the paper of the
    // Italian installation the export stands in for.
    int paper_size() const { return m_paper; }
    void set_paper_size(int paper);  // xlPaperLetter or xlPaperA4; 1004 otherwise
    // The print scale in percent (10 to 400; 1004 otherwise), 100 for a new sheet.
    int zoom() const { return m_zoom; }
    void set_zoom(int percent);
    bool draft() const { return m_draft; }
    void set_draft(bool on) { m_draft = on; }
    // xlAutomatic (-4105) or a page number.
    long first_page_number() const { return m_first_page; }
    void set_first_page_number(long n) { m_first_page = n; }

    // The print area as an address text of this sheet, areas separated by ","
    // ("$A$1:$M$120,$N$121:$AC$172"); the empty text clears it. Refused (1004) when the
    // text is not an address or names another sheet.
    std::string print_area() const;
    void set_print_area(std::string_view address);
    const std::vector<Area>& print_areas() const { return m_print_area; }
    std::vector<Area>& print_areas_for_update() { return m_print_area; }

private:
    Worksheet* m_sheet;
    std::string m_left_header, m_center_header, m_right_header;
    std::string m_left_footer, m_center_footer, m_right_footer;
    // The application's defaults for a new sheet: 0.7 in left and right, 0.75 in top and
    // bottom, 0.3 in header and footer.
    double m_left = 50.4, m_right = 50.4, m_top = 54, m_bottom = 54, m_header = 21.6, m_footer = 21.6;
    bool m_center_h = false, m_center_v = false;
    int m_orientation = xlPortrait;
    int m_paper = xlPaperA4;
    int m_zoom = 100;
    bool m_draft = false;
    long m_first_page = xlAutomatic;
    std::vector<Area> m_print_area;
};

// The application's InchesToPoints.
constexpr double inches_to_points(double inches) { return inches * 72.0; }

}  // namespace xl
