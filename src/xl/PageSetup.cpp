// PageSetup.cpp — orientation and print area of a sheet.
#include "xl/PageSetup.h"

#include "base/Text.h"
#include "xl/Errors.h"
#include "xl/Worksheet.h"

namespace xl {

void PageSetup::set_orientation(int orientation) {
    if (orientation != xlPortrait && orientation != xlLandscape) raise(kRefused, "Orientation");
    m_orientation = orientation;
}

std::string PageSetup::print_area() const {
    std::string out;
    for (const Area& a : m_print_area) {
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
    if (!parsed->sheet.empty() && !base::equals_ignore_case(parsed->sheet, m_sheet->name()))
        raise(kRefused, "PrintArea: another sheet");
    m_print_area = parsed->areas;
}

}  // namespace xl
