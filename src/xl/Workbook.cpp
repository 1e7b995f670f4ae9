// Workbook.cpp — sheets of a workbook, standard font metrics, saving.
#include "xl/Workbook.h"

#include "base/Text.h"
#include "xl/Application.h"
#include "xl/Errors.h"
#include "xl/writer/Packager.h"

#include <algorithm>
#include <cmath>

namespace xl {
namespace {

CellFormat base_format(const std::string& font, double size) {
    CellFormat f;
    f.font.name = font;
    f.font.size = size;
    return f;
}

// Advance of a digit in ems, for the fonts the workbooks use as standard fonts.
double digit_em(const std::string& font) {
    std::string f = base::lower(font);
    if (f == "calibri") return 0.507;
    if (f == "times new roman") return 0.5;
    return 0.556;  // Arial and fonts of its build
}

// Default row height in points of a standard font, as the application sizes it at 96 dpi.
double row_height_for(const std::string& font, double size) {
    std::string f = base::lower(font);
    if (f == "arial" && size == 8) return 11.25;
    if (f == "arial" && size == 10) return 12.75;
    if (f == "calibri" && size == 11) return 15;
    // Other fonts are estimated in whole pixels and turned back into points: Arial 12 is 16 px,
    // 19.2 after the factor 1.2, 21.2 with 2 added, rounded up to 22, so 16.5 points.
    double px = std::ceil(size * 4.0 / 3.0 * 1.2 + 2);
    return px * 0.75;
}

}  // namespace

// ---- sheets collection ------------------------------------------------------------------

int Sheets::count() const { return static_cast<int>(m_book->sheet_list().size()); }

Worksheet& Sheets::item(int index) {
    if (index < 1 || index > count()) raise(kSubscriptOutOfRange, "Sheets: no sheet " + std::to_string(index));
    return *m_book->sheet_list()[static_cast<std::size_t>(index - 1)];
}

Worksheet& Sheets::item(std::string_view name) {
    for (const auto& s : m_book->sheet_list())
        if (base::equals_ignore_case(s->name(), name)) return *s;
    raise(kSubscriptOutOfRange, "Sheets: no sheet named " + std::string(name));
}

Worksheet& Sheets::add_after(Worksheet& after) {
    int i = m_book->index_of(after);
    if (!i) raise(kRefused, "Sheets.Add: the sheet is not in this workbook");
    // index_of counts from 1 and insert_sheet from 0, so i unchanged is the place just after the
    // sheet, and i - 1 in add_before is the sheet's own place.
    return m_book->insert_sheet(i);
}

Worksheet& Sheets::add_before(Worksheet& before) {
    int i = m_book->index_of(before);
    if (!i) raise(kRefused, "Sheets.Add: the sheet is not in this workbook");
    return m_book->insert_sheet(i - 1);
}

Worksheet& Sheets::add() { return m_book->insert_sheet(m_book->index_of(m_book->active_sheet()) - 1); }

// ---- workbook ---------------------------------------------------------------------------

Workbook::Workbook(Application& app, const std::string& font, double size, int sheets, std::string sheet_stem)
    : m_app(&app), m_formats(base_format(font, size)), m_stem(std::move(sheet_stem)) {
    double px = size * 96.0 / 72.0;
    // Calibri 11 gives 14.67 px times 0.507, or 7.44, rounded to 7. The lower bound of 1 keeps
    // column_width_points from dividing by zero.
    m_digit_px = std::max(1, static_cast<int>(std::lround(px * digit_em(font))));
    m_default_row_height = row_height_for(font, size);
    for (int i = 0; i < std::max(1, sheets); ++i) insert_sheet(i);
    // insert_sheet makes each new sheet active, so the first one is made active again here.
    m_active = m_sheets.front().get();
}

Worksheet& Workbook::active_sheet() {
    if (!m_active) raise(kObjectNotSet, "no active sheet");
    return *m_active;
}

double Workbook::default_column_width_points() const {
    int px = 8 * m_digit_px + 5;
    // Rounds up to a multiple of 8 pixels: a digit of 7 px gives 61, then 64, which is 48 points.
    px = (px + 7) / 8 * 8;
    return px * 0.75;
}

int Workbook::index_of(const Worksheet& sheet) const {
    for (std::size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].get() == &sheet) return static_cast<int>(i) + 1;
    return 0;
}

void Workbook::set_active_sheet(Worksheet& sheet) {
    m_active = &sheet;
    m_app->clear_shape_selection();
}

Worksheet& Workbook::insert_sheet(int position) {
    if (!m_open) raise(kRefused, "the workbook is closed");
    std::string name;
    do {
        // The counter only goes up, so it does not hand out a deleted sheet's number again; a
        // number whose name is already taken is skipped.
        name = m_stem + std::to_string(++m_sheet_counter);
    } while (std::any_of(m_sheets.begin(), m_sheets.end(),
                         [&](const auto& s) { return base::equals_ignore_case(s->name(), name); }));
    auto sheet = std::make_unique<Worksheet>(*this, name, ++m_last_sheet_id);
    // The reference is taken before the pointer moves into the list; the sheet itself stays where
    // it is in memory.
    Worksheet& added = *sheet;
    position = std::clamp(position, 0, static_cast<int>(m_sheets.size()));
    m_sheets.insert(m_sheets.begin() + position, std::move(sheet));
    m_active = &added;
    m_app->clear_shape_selection();
    return added;
}

void Workbook::delete_sheet(Worksheet& sheet) {
    int i = index_of(sheet);
    if (!i) raise(kRefused, "Delete: the sheet is not in this workbook");
    if (m_sheets.size() == 1) raise(kRefused, "Delete: a workbook keeps at least one sheet");
    m_app->forget_sheet(sheet);
    auto it = m_sheets.begin() + (i - 1);
    // Ownership moves to m_deleted first, which leaves a null pointer in the list for erase to
    // remove. The sheet object lives on, so it can still be used below.
    m_deleted.push_back(std::move(*it));
    m_sheets.erase(it);
    sheet.mark_deleted();
    if (m_active == &sheet) {
        // After the erase, i - 1 is the place of the sheet that followed. Deleting the third of
        // three gives min(2, 1) = 1, the new last sheet.
        std::size_t next = std::min<std::size_t>(static_cast<std::size_t>(i - 1), m_sheets.size() - 1);
        m_active = m_sheets[next].get();
    }
}

void Workbook::save_as(const std::filesystem::path& file, int access_mode) {
    if (!m_open) raise(kRefused, "SaveAs: the workbook is closed");
    if (access_mode != xlNoChange && access_mode != xlShared && access_mode != xlExclusive)
        raise(kRefused, "SaveAs: no such access mode");
    std::filesystem::path target = file;
    // The extension is added, not swapped: "a.xls" becomes "a.xls.xlsx".
    if (base::lower(target.extension().string()) != ".xlsx") target += ".xlsx";
    writer::save_workbook(*this, target);
    // Set only after the write, so a save that throws leaves the former path in place.
    m_path = target;
}

std::string Workbook::name() const {
    if (m_path.empty()) return "Book";
    return m_path.filename().string();
}

void Workbook::close() {
    if (!m_open) return;
    // Cleared before the application is told, so a further call to close returns at once.
    m_open = false;
    m_app->forget_workbook(*this);
}

}  // namespace xl
