// SharedStrings.h — xl/sharedStrings.xml: every text of the workbook once, plain or as runs.
#pragma once

#include "xl/Format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xl::writer {

// <si> of a plain text, and of a text with one font id per character (runs of equal fonts).
std::string plain_item(std::string_view cp1252);
std::string rich_item(std::string_view cp1252, const std::vector<std::uint32_t>& char_fonts,
                      const FormatTable& formats);

class SharedStrings {
public:
    std::uint32_t add(std::string_view cp1252);
    std::uint32_t add_rich(std::string_view cp1252, const std::vector<std::uint32_t>& char_fonts,
                           const FormatTable& formats);
    std::size_t unique_count() const { return m_items.size(); }
    std::size_t count() const { return m_count; }
    std::string xml() const;

private:
    std::uint32_t add_item(std::string item);
    std::vector<std::string> m_items;   // the <si> elements
    std::unordered_map<std::string, std::uint32_t> m_ids;
    std::size_t m_count = 0;
};

}  // namespace xl::writer
