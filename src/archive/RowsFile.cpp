// RowsFile.cpp — reading the rows file and writing the generated source of the row block.
#include "archive/RowsFile.h"

#include "archive/RowBlock.h"

namespace archive {

namespace {

std::string line_error(std::size_t line, std::string_view what) {
    return "rows file line " + std::to_string(line) + ": " + std::string(what);
}

}  // namespace

RowsFileResult parse_rows_file(std::string_view file_bytes) {
    RowsFileResult result;
    result.rows.reserve(kRowBlockSize);
    std::size_t line = 0;
    std::size_t pos = 0;
    while (pos < file_bytes.size()) {
        ++line;
        std::size_t end = file_bytes.find('\n', pos);
        const bool terminated = end != std::string_view::npos;
        if (!terminated) end = file_bytes.size();
        const std::string_view text = file_bytes.substr(pos, end - pos);
        pos = terminated ? end + 1 : end;

        if (line > kLastSlot) {
            result.error = line_error(line, "more than " + std::to_string(kLastSlot) + " rows");
            return result;
        }
        if (text.empty()) {
            result.rows.append(kRecordLength, ' ');
        } else if (text.size() == kRecordLength) {
            result.rows.append(text);
        } else {
            std::string what = std::to_string(text.size()) +
                               (text.size() == 1 ? " character" : " characters") + ", expected " +
                               std::to_string(kRecordLength) + " (or an empty line for a blank row)";
            if (text.back() == '\r') what += "; the line ends in CR: use LF line ends";
            result.error = line_error(line, what);
            return result;
        }
    }
    if (line < kLastSlot) {
        result.error = line_error(line + 1, "the file ends after " + std::to_string(line) +
                                                " rows, expected " + std::to_string(kLastSlot));
    }
    return result;
}

std::string rows_source(std::string_view rows, std::string_view ns, std::string_view function,
                        std::string_view origin) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(rows.size() * 5 + 1024);
    out += "// Generated at build time from the rows file ";
    // The origin is a path: keep only printable ASCII in the comment.
    for (char c : origin) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    out += "; do not edit.\n";
    out += "#include \"archive/RowBlock.h\"\n\n";
    out += "namespace {\n\n";
    out += "// One line per record, in slot order.\n";
    out += "const unsigned char kRowBytes[" + std::to_string(rows.size()) + "] = {\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto b = static_cast<unsigned char>(rows[i]);
        out += "0x";
        out += kHex[b >> 4];
        out += kHex[b & 0x0f];
        out += ',';
        if ((i + 1) % kRecordLength == 0) out += '\n';
    }
    out += "};\n\n}  // namespace\n\n";
    out += "namespace " + std::string(ns) + " {\n\n";
    out += "archive::RowBlock " + std::string(function) + "();\n";
    out += "archive::RowBlock " + std::string(function) + "() {\n";
    out += "    return archive::RowBlock(std::string_view(reinterpret_cast<const char*>(kRowBytes),\n";
    out += "                                              sizeof kRowBytes));\n";
    out += "}\n\n}  // namespace " + std::string(ns) + "\n";
    return out;
}

}  // namespace archive
