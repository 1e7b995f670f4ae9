// Xml.cpp — XML escaping and writing.
#include "xl/writer/Xml.h"

#include "base/Text.h"
#include "xl/Value.h"

#include <cstdio>

namespace xl::writer {

// Works byte by byte on UTF-8: every byte of a multi-byte character is 0x80 or above, so none can
// be mistaken for one of the four ASCII characters. An apostrophe stays as it is, because open()
// puts attribute values in double quotes.
std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

namespace {
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
}  // namespace

std::string sheet_text(std::string_view cp1252) {
    std::string marked;
    marked.reserve(cp1252.size());
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp1252[i]);
        // An escape is seven characters long, so "_x0041_" at i = 0 passes with 6 < 7. Only its
        // first "_" is replaced, giving "_x005F_x0041_"; the closing "_" is tested again, as it
        // may begin another escape.
        if (c == '_' && i + 6 < cp1252.size() + 0 && cp1252[i + 1] == 'x' && is_hex(cp1252[i + 2]) &&
            is_hex(cp1252[i + 3]) && is_hex(cp1252[i + 4]) && is_hex(cp1252[i + 5]) && cp1252[i + 6] == '_') {
            marked += "_x005F_";
            continue;
        }
        // Carriage return is escaped too, as _x000D_: an XML parser would turn a bare one into a
        // line feed.
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "_x%04X_", c);
            marked += buf;
            continue;
        }
        marked += static_cast<char>(c);
    }
    // The markers are ASCII without markup characters, so both steps leave them unchanged.
    return escape(base::to_utf8(marked));
}

std::string num(double value) { return number_to_text(value); }

void XmlWriter::declaration() { m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"; }

// Attribute values must arrive unescaped, or "&amp;" would become "&amp;amp;".
void XmlWriter::open(std::string_view name, Attrs attrs) {
    m_out += '<';
    m_out += name;
    for (const auto& [key, value] : attrs) {
        m_out += ' ';
        m_out += key;
        m_out += "=\"";
        m_out += escape(value);
        m_out += '"';
    }
}

void XmlWriter::start(std::string_view name, Attrs attrs) {
    open(name, attrs);
    m_out += '>';
}

void XmlWriter::empty(std::string_view name, Attrs attrs) {
    open(name, attrs);
    m_out += "/>";
}

void XmlWriter::end(std::string_view name) {
    m_out += "</";
    m_out += name;
    m_out += '>';
}

void XmlWriter::element(std::string_view name, std::string_view escaped_text, Attrs attrs) {
    start(name, attrs);
    m_out += escaped_text;
    end(name);
}

}  // namespace xl::writer
