// Xml.h — a small XML writer for the package parts, and the text escapes of SpreadsheetML.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace xl::writer {

using Attr = std::pair<std::string_view, std::string>;
using Attrs = std::initializer_list<Attr>;

// Text for element content or attribute values: & < > " escaped. The text is UTF-8 already.
std::string escape(std::string_view utf8);
// Windows-1252 text of a cell or a name as SpreadsheetML holds it: UTF-8, XML-escaped, and
// control characters that XML cannot carry written as _xHHHH_ (a literal "_x" that would read
// as such an escape has its "_" written as _x005F_).
std::string sheet_text(std::string_view cp1252);

// A number in attributes and values: the shortest text that reads back the same.
std::string num(double value);

class XmlWriter {
public:
    void declaration();
    void start(std::string_view name, Attrs attrs = {});
    void empty(std::string_view name, Attrs attrs = {});
    void end(std::string_view name);
    // <name attrs>text</name>, the text escaped already.
    void element(std::string_view name, std::string_view escaped_text, Attrs attrs = {});
    void raw(std::string_view xml) { m_out += xml; }

    const std::string& str() const { return m_out; }
    std::string take() { return std::move(m_out); }
    std::string& buffer() { return m_out; }

private:
    void open(std::string_view name, Attrs attrs);
    std::string m_out;
};

}  // namespace xl::writer
