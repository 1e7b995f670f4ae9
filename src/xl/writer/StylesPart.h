// StylesPart.h — xl/styles.xml: fonts, fills, borders, number formats and cell formats,
// each distinct one written once.
#pragma once

#include "xl/Format.h"
#include "xl/writer/Xml.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace xl::writer {

// The four sides of one cell and its diagonals, as the file stores a border.
struct BorderSet {
    Edge left, right, top, bottom;
    Edge diagonal_down, diagonal_up;
    bool operator==(const BorderSet&) const = default;
};

// Element writers, each for one element of the part.
void write_color(XmlWriter& w, std::string_view element, const Color& color);
void write_font(XmlWriter& w, const Font& font, bool run_properties);  // <font> or <rPr>
void write_fill(XmlWriter& w, const Fill& fill);
void write_border(XmlWriter& w, const BorderSet& border);
void write_alignment(XmlWriter& w, const Alignment& a);
// The file's name of a border line: "thin", "hair", "medium", "dashed", ...
std::string line_style_name(const Edge& edge);
// Built-in number format id of a format text, or -1.
int builtin_number_format(const std::string& format);

class StylesPart {
public:
    explicit StylesPart(const FormatTable& formats);

    // The cellXfs index of a cell format with its border.
    std::uint32_t xf(std::uint32_t format_id, const BorderSet& border);
    std::uint32_t xf(std::uint32_t format_id) { return xf(format_id, BorderSet{}); }

    std::string xml() const;

    std::size_t font_count() const { return m_fonts.size(); }
    std::size_t fill_count() const { return m_fills.size(); }
    std::size_t border_count() const { return m_borders.size(); }
    std::size_t xf_count() const { return m_xfs.size(); }

private:
    struct Xf {
        int num_fmt, font, fill, border;
        const CellFormat* format;
    };
    int font_id(const Font& f);
    int fill_id(const Fill& f);
    int border_id(const BorderSet& b);
    int num_fmt_id(const std::string& f);

    const FormatTable* m_formats;
    std::vector<Font> m_fonts;
    std::vector<Fill> m_fills;
    std::vector<BorderSet> m_borders;
    std::vector<std::pair<int, std::string>> m_num_fmts;
    std::map<std::string, int> m_num_fmt_ids;
    std::vector<Xf> m_xfs;
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> m_xf_ids;  // (format, border) -> xf
    std::unordered_map<std::uint32_t, int> m_font_of_format, m_fill_of_format;
};

}  // namespace xl::writer
