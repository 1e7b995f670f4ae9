// Workbook.h — a workbook: its sheets in order, its interned formats, and saving as .xlsx.
#pragma once

#include "xl/Format.h"
#include "xl/Worksheet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xl {

class Application;
class Workbook;

// The workbook's Sheets (and Worksheets) collection.
class Sheets {
public:
    explicit Sheets(Workbook& book) : m_book(&book) {}
    int count() const;
    Worksheet& item(int index);              // 1-based; 9 when out of range
    Worksheet& item(std::string_view name);  // case aside; 9 when there is none
    Worksheet& operator()(int index) { return item(index); }
    Worksheet& operator()(std::string_view name) { return item(name); }
    // Add After:=sheet / Before:=sheet: a new sheet with the next default name, made active.
    Worksheet& add_after(Worksheet& after);
    Worksheet& add_before(Worksheet& before);
    // Add without a position: before the active sheet.
    Worksheet& add();

private:
    Workbook* m_book;
};

class Workbook {
public:
    // A new workbook of `sheets` sheets whose standard font is font/size.
    Workbook(Application& app, const std::string& font, double size, int sheets,
             std::string sheet_stem);
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Application& application() const { return *m_app; }
    Sheets& sheets() { return m_sheets_collection; }
    Sheets& worksheets() { return m_sheets_collection; }
    Worksheet& active_sheet();
    const Worksheet* active_sheet_ptr() const { return m_active; }

    // SaveAs: writes the workbook as an .xlsx file. A name without the ".xlsx" extension gets
    // it, as the application adds its default format's extension. An existing file is
    // replaced whole. Any failure to write is refused with 1004 and leaves an older file as
    // it was.
    void save_as(const std::filesystem::path& file, int access_mode = xlNoChange);
    const std::filesystem::path& full_name() const { return m_path; }
    std::string name() const;
    void close();
    bool is_open() const { return m_open; }

    // ---- model --------------------------------------------------------------------------
    FormatTable& formats() { return m_formats; }
    const FormatTable& formats() const { return m_formats; }
    const Font& standard_font() const { return m_formats.get(0).font; }
    // Width of a digit of the standard font in pixels, and the default row height in
    // points, as the application derives them from the standard font at 96 dots per inch.
    int max_digit_width() const { return m_digit_px; }
    double default_row_height() const { return m_default_row_height; }
    double default_column_width_points() const;

    const std::vector<std::unique_ptr<Worksheet>>& sheet_list() const { return m_sheets; }
    int index_of(const Worksheet& sheet) const;   // 1-based, 0 when not in the workbook
    void set_active_sheet(Worksheet& sheet);
    Worksheet& insert_sheet(int position);        // 0-based place of the new sheet
    void delete_sheet(Worksheet& sheet);

private:
    Application* m_app;
    FormatTable m_formats;
    Sheets m_sheets_collection{*this};
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    std::vector<std::unique_ptr<Worksheet>> m_deleted;  // kept so that old references stay valid
    Worksheet* m_active = nullptr;
    int m_sheet_counter = 0;
    int m_last_sheet_id = 0;
    std::string m_stem;
    int m_digit_px = 7;
    double m_default_row_height = 15;
    std::filesystem::path m_path;
    bool m_open = true;
};

}  // namespace xl
