// PageSetup.cpp — header and footer, orientation, paper, scale and print area of a sheet.
#include "xl/PageSetup.h"

#include "base/Text.h"
#include "xl/Errors.h"
#include "xl/Worksheet.h"

namespace xl {

namespace {
// The header or footer text as the file holds it: "&L" left "&C" centre "&R" right.
std::size_t sections_length(const std::string& l, const std::string& c, const std::string& r) {
    // A section that holds text counts its characters plus two for its code, and an empty one
    // counts nothing. Texts of 2, 0 and 1 characters give 4 + 0 + 3 = 7.
    return (l.empty() ? 0 : l.size() + 2) + (c.empty() ? 0 : c.size() + 2) + (r.empty() ? 0 : r.size() + 2);
}
void set_section(std::string& target, std::string_view value, const std::string& a, const std::string& b) {
    // The view is copied before the target is touched, so a caller may pass text taken from the
    // section being replaced.
    std::string v(value);
    // The new text is measured with the two other sections, not with the text it replaces. The
    // test comes before the assignment, so a refused text leaves the old one in place. A section
    // alone may hold 253 characters, since 253 + 2 = 255.
    if (sections_length(v, a, b) > 255) raise(kRefused, "header or footer longer than 255 characters");
    target = std::move(v);
}
}  // namespace

void PageSetup::set_left_header(std::string_view s) { set_section(m_left_header, s, m_center_header, m_right_header); }
void PageSetup::set_center_header(std::string_view s) { set_section(m_center_header, s, m_left_header, m_right_header); }
void PageSetup::set_right_header(std::string_view s) { set_section(m_right_header, s, m_left_header, m_center_header); }
void PageSetup::set_left_footer(std::string_view s) { set_section(m_left_footer, s, m_center_footer, m_right_footer); }
void PageSetup::set_center_footer(std::string_view s) { set_section(m_center_footer, s, m_left_footer, m_right_footer); }
void PageSetup::set_right_footer(std::string_view s) { set_section(m_right_footer, s, m_left_footer, m_center_footer); }

void PageSetup::set_orientation(int orientation) {
    if (orientation != xlPortrait && orientation != xlLandscape) raise(kRefused, "Orientation");
    m_orientation = orientation;
}

void PageSetup::set_paper_size(int paper) {
    if (paper != xlPaperLetter && paper != xlPaperA4) raise(kRefused, "PaperSize");
    m_paper = paper;
}

void PageSetup::set_zoom(int percent) {
    if (percent < 10 || percent > 400) raise(kRefused, "Zoom");
    m_zoom = percent;
}

std::string PageSetup::print_area() const {
    std::string out;
    for (const Area& a : m_print_area) {
        // No areas give the empty text, which set_print_area() takes as the order to clear.
        if (!out.empty()) out += ',';
        out += absolute_address(a);
    }
    return out;
}

void PageSetup::set_print_area(std::string_view address) {
    if (base::trim(address).empty()) {
        m_print_area.clear();
        return;
    }
    auto parsed = parse_address(address);
    if (!parsed) raise(kRefused, "PrintArea: not an address: " + std::string(address));
    // An address without a sheet name is taken as one of this sheet.
    if (!parsed->sheet.empty() && !base::equals_ignore_case(parsed->sheet, m_sheet->name()))
        raise(kRefused, "PrintArea: another sheet");
    // The new areas replace the old list, and a refusal above leaves that list as it was.
    m_print_area = parsed->areas;
}

}  // namespace xl
