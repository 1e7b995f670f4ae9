// SharedStrings.cpp — the shared strings part.
#include "xl/writer/SharedStrings.h"

#include "xl/writer/StylesPart.h"
#include "xl/writer/Xml.h"

namespace xl::writer {

namespace {
// <t>, keeping blanks at either end.
void append_t(std::string& out, std::string_view cp1252) {
    // The emptiness test has to come first, because front() and back() are undefined on an empty
    // view. A line break or tab anywhere in the text also asks for preservation, not just a blank
    // at an end.
    bool keep = !cp1252.empty() && (cp1252.front() == ' ' || cp1252.back() == ' ' ||
                                    cp1252.find('\n') != std::string_view::npos ||
                                    cp1252.find('\t') != std::string_view::npos);
    out += keep ? "<t xml:space=\"preserve\">" : "<t>";
    out += sheet_text(cp1252);
    out += "</t>";
}
}  // namespace

std::string plain_item(std::string_view cp1252) {
    std::string out = "<si>";
    append_t(out, cp1252);
    out += "</si>";
    return out;
}

std::string rich_item(std::string_view text, const std::vector<std::uint32_t>& fonts, const FormatTable& formats) {
    // Fonts pair with bytes one to one, which works because cp1252 has one byte per character. If
    // the lengths differ, the fonts are dropped and the whole text is written plain.
    if (fonts.size() != text.size()) return plain_item(text);
    XmlWriter w;
    w.raw("<si>");
    std::size_t i = 0;
    while (i < text.size()) {
        // Extends j to the end of the run of equal font ids. Fonts 3,3,5 over "abc" give one run
        // "ab" and one run "c".
        std::size_t j = i;
        while (j < text.size() && fonts[j] == fonts[i]) ++j;
        w.raw("<r>");
        write_font(w, formats.font(fonts[i]), true);
        append_t(w.buffer(), text.substr(i, j - i));
        w.raw("</r>");
        i = j;
    }
    w.raw("</si>");
    return w.take();
}

// The id is the item's position in m_items, which is also its position in the part, so items must
// never be reordered or removed. Adding "a", "b", "a" returns 0, 1, 0 and leaves m_count at 3 with
// two items.
std::uint32_t SharedStrings::add_item(std::string item) {
    ++m_count;
    // The key is the whole <si> element, so the same letters with different fonts stay separate
    // items.
    auto it = m_ids.find(item);
    if (it != m_ids.end()) return it->second;
    auto id = static_cast<std::uint32_t>(m_items.size());
    m_ids.emplace(item, id);
    m_items.push_back(std::move(item));
    return id;
}

std::uint32_t SharedStrings::add(std::string_view cp1252) { return add_item(plain_item(cp1252)); }

std::uint32_t SharedStrings::add_rich(std::string_view cp1252, const std::vector<std::uint32_t>& fonts,
                                      const FormatTable& formats) {
    return add_item(rich_item(cp1252, fonts, formats));
}

// Joins the finished items in id order. Call it after the last sheet is written, since writing
// cells still adds items and raises the count.
std::string SharedStrings::xml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    out += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
           std::to_string(m_count) + "\" uniqueCount=\"" + std::to_string(m_items.size()) + "\">";
    for (const auto& item : m_items) out += item;
    out += "</sst>";
    return out;
}

}  // namespace xl::writer
