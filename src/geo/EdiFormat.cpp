// EdiFormat.cpp — helpers over the lines of an EDI log.
#include "geo/EdiFormat.h"

#include <algorithm>

#include "base/Text.h"

namespace geo::edi {

// Builds and takes apart the single lines of a log, mostly as stateless helpers that rest on the
// literals and positions in the header. EdiLogFile::Lines puts a whole log together from them,
// while the other functions read or test one line or record at a time.
std::string_view HeaderKeyOf(int line) {
    if (line < kFirstHeaderLine || line > kLastHeaderLine) return {};
    return kHeaderKeys[static_cast<std::size_t>(line - kFirstHeaderLine)].Key;
}

std::string HeaderLineText(std::string_view key, std::string_view value) {
    std::string out(key);
    out += '=';
    out += value;
    return out;
}

std::string HeaderValue(std::string_view line) { return base::mid(line, kHeaderValueStart); }

bool HeaderKeyMatches(std::string_view line, std::string_view key) {
    return line.size() >= key.size() && base::equals_ignore_case(line.substr(0, key.size()), key);
}

const CopiedHeaderLine* FirstControlByteLine(const std::function<std::string(int)>& line) {
    for (const CopiedHeaderLine& copied : kCopiedHeaderLines) {
        if (copied.Line == kLinePCall) continue;
        // The text needs a name of its own because the view cut from it below must not outlive it.
        const std::string text = line(copied.Line);
        // The cut comes first because a TAB is itself a control byte and would otherwise count.
        // The pointer returned leads into the constant table, so the caller does not own it.
        if (base::has_control_byte(HeaderValue(std::string_view(text).substr(0, text.find('\t'))))) return &copied;
    }
    return nullptr;
}

std::string QsoSectionLine(std::size_t record_count) {
    return "[QSORecords;" + std::to_string(record_count) + "]";
}

std::string QsoSectionCountText(std::string_view line) {
    // The 13 characters are "[QSORecords;" and "]"; the test also keeps size() - 13 from wrapping.
    // "[QSORecords;25]" has 15 characters and gives the two from offset 12, "25".
    if (line.size() < 13) return {};
    return std::string(line.substr(12, line.size() - 13));
}

std::size_t CountSeparators(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), kFieldSeparator));
}

std::string JoinQsoRecord(const std::array<std::string, 11>& fields, std::string_view rest) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // No separator follows the eleventh value, because rest brings its own.
        if (i) out += kFieldSeparator;
        out += fields[i];
    }
    out += rest;
    return out;
}

bool HasErrorMark(std::string_view record) { return base::contains(record, kErrorMark); }
bool HasDeletedMark(std::string_view record) { return base::contains(record, kDeletedMark); }
bool HasDuplicateMark(std::string_view record) { return record.ends_with(kDuplicateEnding); }

std::string RecalculatedEndLine(std::optional<std::string_view> received_end_line) {
    std::string out(kRecalculationMark);
    if (received_end_line) out += *received_end_line;
    return out;
}

bool HasRecalculationMark(std::string_view last_line) {
    // "[END; " takes six characters, which puts the text at character 7.
    return base::instr(last_line, kRecalculationText) == kRecalculationTextPosition;
}

std::vector<std::string> EdiLogFile::Lines() const {
    std::vector<std::string> lines;
    // The 40 are the first line, 36 header lines, two section headings and the end line.
    lines.reserve(40 + Remarks.size() + Records.size());
    lines.emplace_back(kFirstLine);
    for (const HeaderKey& k : kHeaderKeys) lines.push_back(HeaderLineText(k.Key, Values[k.Line]));
    lines.emplace_back(kRemarksHeading);
    lines.insert(lines.end(), Remarks.begin(), Remarks.end());
    // The count is taken from Records itself, so the two cannot disagree.
    lines.push_back(QsoSectionLine(Records.size()));
    lines.insert(lines.end(), Records.begin(), Records.end());
    lines.push_back(EndLine);
    return lines;
}

}  // namespace geo::edi
