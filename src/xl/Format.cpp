// Format.cpp — hashing and interning of formats.
#include "xl/Format.h"

#include <functional>

namespace xl {
namespace {

// Gives equal fonts and cell formats one small id each, by hashing their fields and looking them
// up in a map. Each field is folded into a running seed whose result depends on the order of
// mixing. Ids are positions in the format and font vectors, which only grow, so an id stays valid
// for the life of the table.
void mix(std::size_t& seed, std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

std::size_t hash_color(const Color& c) {
    std::size_t h = static_cast<std::size_t>(c.kind);
    mix(h, c.rgb);
    mix(h, static_cast<std::size_t>(c.index));
    mix(h, static_cast<std::size_t>(c.theme));
    mix(h, std::hash<double>{}(c.tint));
    return h;
}

std::size_t hash_edge(const Edge& e) {
    // The offset lifts the negative style numbers above zero before the cast: -4142 becomes 858.
    // Weight and colour count even for an absent line, as they do in equality.
    std::size_t h = static_cast<std::size_t>(e.line_style + 5000);
    mix(h, static_cast<std::size_t>(e.weight + 5000));
    mix(h, hash_color(e.color));
    return h;
}

}  // namespace

std::size_t hash_value(const Font& f) {
    std::size_t h = std::hash<std::string>{}(f.name);
    mix(h, std::hash<double>{}(f.size));
    // Each flag has its own bit, so bold with strikethrough gives 1 | 4 = 5.
    mix(h, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.strikethrough ? 4u : 0u) |
               (f.superscript ? 8u : 0u) | (f.subscript ? 16u : 0u) | (f.outline ? 32u : 0u) |
               (f.shadow ? 64u : 0u));
    mix(h, static_cast<std::size_t>(f.underline + 5000));
    mix(h, hash_color(f.color));
    mix(h, static_cast<std::size_t>(f.theme_font));
    return h;
}

std::size_t hash_value(const CellFormat& f) {
    std::size_t h = hash_value(f.font);
    mix(h, static_cast<std::size_t>(f.fill.pattern + 5000));
    mix(h, hash_color(f.fill.color));
    mix(h, hash_color(f.fill.pattern_color));
    mix(h, std::hash<double>{}(f.fill.pattern_tint));
    const Alignment& a = f.alignment;
    mix(h, static_cast<std::size_t>(a.horizontal + 10000));
    mix(h, static_cast<std::size_t>(a.vertical + 10000));
    // Doubling leaves the low bit free for wrap: orientation 90 with wrap gives 1090 * 2 + 1 =
    // 2181. The indent below leaves two bits in the same way.
    mix(h, static_cast<std::size_t>(a.orientation + 1000) * 2 + (a.wrap ? 1 : 0));
    mix(h, static_cast<std::size_t>(a.indent) * 4 + (a.add_indent ? 1 : 0) + (a.shrink ? 2 : 0));
    mix(h, static_cast<std::size_t>(a.reading_order + 10000));
    mix(h, std::hash<std::string>{}(f.number_format));
    mix(h, hash_edge(f.diagonal_down));
    mix(h, hash_edge(f.diagonal_up));
    return h;
}

FormatTable::FormatTable(CellFormat base) {
    // The tables are still empty, so the base format and its font both get id 0.
    intern(base);
    intern_font(base.font);
}

// The size before the push is the new id. The format's font is not interned along with it. Adding
// a format may move the vector, so a reference from get() should not be held across this call.
std::uint32_t FormatTable::intern(const CellFormat& format) {
    auto it = m_format_ids.find(format);
    if (it != m_format_ids.end()) return it->second;
    auto id = static_cast<std::uint32_t>(m_formats.size());
    m_formats.push_back(format);
    m_format_ids.emplace(format, id);
    return id;
}

std::uint32_t FormatTable::intern_font(const Font& font) {
    auto it = m_font_ids.find(font);
    if (it != m_font_ids.end()) return it->second;
    auto id = static_cast<std::uint32_t>(m_fonts.size());
    m_fonts.push_back(font);
    m_font_ids.emplace(font, id);
    return id;
}

}  // namespace xl
