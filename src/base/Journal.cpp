// Journal.cpp — the journals of the program's changes of several files.
#include "base/Journal.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"

namespace base {
namespace {

// The readers take a file for a journal only when its first line holds exactly two fields, this
// word and the kind. Changing either constant makes journals already on disk unreadable.
constexpr std::string_view kFirstWord = "ORVIK-JOURNAL";
constexpr std::string_view kLastLine = "END";

// A field never holds the separator or a line end: those bytes (and the escape itself) are
// written as "%" and two hexadecimal digits.
std::string escaped(std::string_view field) {
    // The escape byte is escaped too, so the text can be read back in one way only: a field of
    // "a", tab, "b" becomes "a%09b", while a literal "a%09b" becomes "a%2509b".
    std::string out;
    for (const char c : field) {
        if (c == '%' || c == '\t' || c == '\r' || c == '\n') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A "%" without two hexadecimal digits after it is kept as it stands, so a damaged field
        // still yields text rather than an error. In "a%09b" the digits give 0 * 16 + 9, a tab,
        // and i skips both of them.
        if (field[i] == '%' && i + 2 < field.size() && hex_digit(field[i + 1]) >= 0 && hex_digit(field[i + 2]) >= 0) {
            out += static_cast<char>(hex_digit(field[i + 1]) * 16 + hex_digit(field[i + 2]));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The line is split at raw tabs before each part is unescaped; the other way round, a tab inside a
// field would split it. There is at least one field: an empty line gives one empty field, and a
// tab at the end gives an empty last one.
std::vector<std::string> fields_of(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(unescaped(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start)));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// The inverse of fields_of for any entry of one field or more. An entry without fields gives an
// empty line, which is read back as one empty field.
std::string line_of(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += '\t';
        line += escaped(fields[i]);
    }
    return line;
}

}  // namespace

void write_journal(const fs::path& path, const Journal& journal) { write_journal(path, journal, Durability::Synced); }

void write_journal(const fs::path& path, const Journal& journal, Durability durability) {
    std::vector<std::string> lines;
    lines.reserve(journal.entries.size() + 2);
    lines.push_back(line_of({std::string(kFirstWord), journal.kind}));
    for (const JournalEntry& e : journal.entries) lines.push_back(line_of(e));
    // The last line marks the journal as complete: read_journal refuses a file that does not end
    // with it.
    lines.emplace_back(kLastLine);
    rewrite_lines(path, lines, durability);
}

std::optional<Journal> read_journal(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    const std::vector<std::string> lines = read_lines(path);
    // Two lines are the least a complete journal has, the head and the last line; such a journal
    // is valid and has no entries.
    if (lines.size() < 2 || lines.back() != kLastLine) return std::nullopt;
    const std::vector<std::string> head = fields_of(lines.front());
    if (head.size() != 2 || head[0] != kFirstWord) return std::nullopt;
    Journal journal{head[1], {}};
    // The bounds leave out the head and the last line: of 5 lines, those at 1, 2 and 3 are
    // entries.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) journal.entries.push_back(fields_of(lines[i]));
    return journal;
}

namespace {

constexpr std::string_view kCheckWord = "check";

// The lines of a record: its entries, then its check (the digest of the entries' lines), then the
// last line.
std::vector<std::string> record_lines(const std::vector<JournalEntry>& record) {
    std::vector<std::string> lines;
    lines.reserve(record.size() + 2);
    for (const JournalEntry& e : record) lines.push_back(line_of(e));
    // The digest covers the entry lines alone, because it is computed before the check line is
    // added. read_journal_records must therefore take the check off before it computes the digest
    // again.
    lines.push_back(line_of({std::string(kCheckWord), content_digest(join_lines(lines))}));
    lines.emplace_back(kLastLine);
    return lines;
}

// Whether the journal at path begins as a journal of kind. Its first block alone is read: a batch's
// journal is appended to once for each of its changes, and reading it whole each time made a batch
// read its journal's bytes once for every record (a cost that grew with the square of the batch).
bool journal_of_kind(const fs::path& path, std::string_view kind) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::string first;
    for_each_block(path, [&](std::string_view block) {
        // The first line ends at its "\r". When a block holds none, the whole block is added and
        // the reading goes on with the next one, up to the limit below.
        const std::size_t end = block.find('\r');
        first.append(block.substr(0, end));
        // A first line far longer than any the program writes is none of its journals.
        return end == std::string_view::npos && first.size() <= 4096;
    });
    const std::vector<std::string> head = fields_of(first);
    return head.size() == 2 && head[0] == kFirstWord && head[1] == kind;
}

}  // namespace

void append_journal_record(const fs::path& path, std::string_view kind, const std::vector<JournalEntry>& record) {
    const std::vector<std::string> lines = record_lines(record);
    // A missing file, or one that begins as anything but a journal of this kind, is replaced by a
    // new journal holding only this record. An existing journal of the kind keeps its earlier
    // records and grows at its end.
    if (!journal_of_kind(path, kind)) {
        std::vector<std::string> whole{line_of({std::string(kFirstWord), std::string(kind)})};
        whole.insert(whole.end(), lines.begin(), lines.end());
        rewrite_lines(path, whole, Durability::Synced);
        return;
    }
    append_lines(path, lines);
    // The record is flushed before the return, so a caller may start the change it describes once
    // this call is back.
    flush_files({path});
}

// Appends a record without looking at the head and without a flush. The journal must already have
// been begun by append_journal_record, or the readers find no head, and a note may be lost where a
// flushed record would stay.
void append_journal_note(const fs::path& path, const std::vector<JournalEntry>& record) {
    append_lines(path, record_lines(record));
}

std::optional<JournalRecords> read_journal_records(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    const std::vector<std::string> lines = read_lines(path);
    if (lines.empty()) return std::nullopt;
    const std::vector<std::string> head = fields_of(lines.front());
    if (head.size() != 2 || head[0] != kFirstWord) return std::nullopt;
    JournalRecords read{head[1], {}};
    std::vector<std::string> pending;  // the lines of the record being read
    // Lines gather in pending until a last line closes the record. Lines left in pending when the
    // file ends belong to a record cut while it was written, and are dropped.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] != kLastLine) {
            pending.push_back(lines[i]);
            continue;
        }
        // A record is whole when its last entry checks the ones before it.
        if (pending.empty()) break;
        const std::vector<std::string> check = fields_of(pending.back());
        pending.pop_back();
        // The first record that fails its check ends the reading: the whole records before it are
        // returned, and nothing after it is looked at.
        if (check.size() != 2 || check[0] != kCheckWord || check[1] != content_digest(join_lines(pending))) break;
        std::vector<JournalEntry>& record = read.records.emplace_back();
        for (const std::string& l : pending) record.push_back(fields_of(l));
        pending.clear();
    }
    // A head with no whole record gives the same answer as a missing file; journal_cut_short tells
    // the two apart.
    if (read.records.empty()) return std::nullopt;
    return read;
}

// This is also true of a journal whose records are whole, so it says "cut short" only after
// read_journal_records has returned nothing. A symbolic link is never taken for one.
bool journal_cut_short(const fs::path& path, std::string_view kind) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
    // An empty file counts, whatever the kind asked, since it has no head to compare.
    if (fs::file_size(path, ec) == 0 && !ec) return true;
    return journal_of_kind(path, kind);
}

void remove_journal(const fs::path& path) { remove_present(path); }

// Paths are kept relative to the journal's folder, by their text alone: for a journal in "/d/j",
// the file "/d/k/b.edi" is written "../k/b.edi". When no relative form exists the path is written
// as it is, and journal_file refuses it if it is absolute.
std::string journal_path_field(const fs::path& journal_path, const fs::path& path) {
    const fs::path relative = path.lexically_relative(journal_path.parent_path());
    return relative.empty() ? path.string() : relative.string();
}

fs::path path_of_journal_field(const fs::path& journal_path, std::string_view field) {
    const fs::path p{std::string(field)};
    return p.is_absolute() ? p : (journal_path.parent_path() / p).lexically_normal();
}

// Never returns: the callers rely on the throw and go on as if their check had passed.
void refuse_journal(const fs::path& journal_path) {
    throw RunError::foreign_journal(journal_path.string());
}

// way_on continues the last sentence after "; poi " and the full stop is added here, so it must be
// a clause without its own. with_it adds a line for each other file and chooses between the
// singular and the plural ending.
std::string refused_journal_message(const RunError& error, std::string_view way_on, const std::vector<std::string>& with_it) {
    const std::string cr(1, CR);
    std::string m = ansi(" Il file ") + name_text(error.written_path()) + cr +
                    ansi(" non è un file di ripristino scritto dal programma: non è stato eseguito e resta dove si trova.");
    for (const std::string& other : with_it) m += cr + " Resta con lui il file " + name_text(other) + ", della stessa operazione.";
    m += cr + ansi(" Nessun file che nomina è stato toccato. Controllalo e, se non è del programma, spostalo in un'altra cartella");
    if (!with_it.empty()) m += with_it.size() == 1 ? " con l'altro file" : " con gli altri file";
    if (!way_on.empty()) m += "; poi " + std::string(way_on);
    return m + ".";
}

fs::path journal_file(const fs::path& journal_path, std::string_view field) {
    if (field.empty() || field.find('\0') != std::string_view::npos || fs::path(std::string(field)).is_absolute())
        refuse_journal(journal_path);
    const fs::path file = path_of_journal_field(journal_path, field);
    const std::string name = file.filename().string();
    // Tested on the normalised path: a field such as "a/.." names a folder and not a file, and is
    // refused here. A ".." that leads to another folder passes; journal_file_in limits the
    // folders.
    if (name.empty() || name == "." || name == "..") refuse_journal(journal_path);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    // A missing file is accepted, since the change may have removed it or not made it yet. The
    // status is that of the entry itself, so a symbolic link is refused even when it leads to a
    // regular file.
    if (fs::exists(st) && !fs::is_regular_file(st)) refuse_journal(journal_path);
    return file;
}

namespace {

// A path without a last empty part ("a/b/" is "a/b").
fs::path without_end_separator(fs::path p) {
    // The root "/" also has an empty file name, but no relative part, and is left as it is.
    if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
    return p;
}

// The real place of a path: every link on it resolved (a missing end kept as its name gives it).
std::optional<fs::path> real_place(const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return std::nullopt;
    return without_end_separator(real.lexically_normal());
}

}  // namespace

fs::path journal_file_in(const fs::path& journal_path, std::string_view field, const std::vector<fs::path>& folders) {
    const fs::path file = journal_file(journal_path, field);
    const fs::path folder = file.parent_path();
    bool inside = false;
    // The folder must equal one of folders; a file in a subfolder of one is refused. The
    // comparison is by path parts, so folders must come without an end separator and in the same
    // form, relative or absolute, as journal_path.
    for (const fs::path& f : folders) inside = inside || f.lexically_normal() == folder;
    if (!inside) refuse_journal(journal_path);
    // Its links resolved, the folder is where its name puts it from the journal's own folder.
    const fs::path home = journal_path.parent_path().lexically_normal();
    const std::optional<fs::path> real_home = real_place(home);
    const std::optional<fs::path> real_folder = real_place(folder);
    const fs::path way = folder.lexically_relative(home);
    // With home "/d/j" and folder "/d/k", way is "../k". If "/d" is a link to "/m", both move
    // together and "/m/k" is expected and found; if only "k" is a link to "/x", the places differ
    // and the field is refused. For the journal's own folder way is ".", which normalises to a
    // path with an end separator, hence the trimming.
    if (!real_home || !real_folder || way.empty() ||
        without_end_separator((*real_home / way).lexically_normal()) != *real_folder)
        refuse_journal(journal_path);
    return file;
}

bool really_inside(const fs::path& path, const fs::path& folder) {
    const std::optional<fs::path> real_folder = real_place(folder);
    const std::optional<fs::path> real = real_place(path);
    if (!real_folder || !real) return false;
    const fs::path way = real->lexically_relative(*real_folder);
    // Compared by parts, not by leading text: "/a/bc" seen from "/a/b" is "../bc", so outside. The
    // folder itself gives "." and counts as inside.
    return !way.empty() && *way.begin() != "..";
}

// Equal texts are the same file even when it does not exist; otherwise the disk decides, and a
// failed look-up means different files.
bool same_journal_file(const fs::path& a, const fs::path& b) {
    if (a.lexically_normal() == b.lexically_normal()) return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Tests the form alone: 1 to 20 decimal digits, a colon, then 16 lower-case hexadecimal digits, as
// content_digest writes them. Upper-case digits are refused.
bool is_content_digest(std::string_view field) {
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 20 || field.size() - colon - 1 != 16) return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        const bool ok = i < colon ? (c >= '0' && c <= '9') : i == colon || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!ok) return false;
    }
    return true;
}

std::string content_digest(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast keeps bytes from 128 up from being sign-extended, which would change the upper
        // bits of the hash. The product wraps at 64 bits by design of unsigned arithmetic.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[48];
    // The length stands before the hash, so contents of different lengths never share a digest.
    // Records on disk carry this text in their check, so a change to it makes them fail.
    std::snprintf(text, sizeof text, "%zu:%016llx", bytes.size(), static_cast<unsigned long long>(hash));
    return text;
}

// A file that read_file refuses with a RunError gives no digest, which a caller must keep apart
// from a digest that differs.
std::optional<std::string> file_digest(const fs::path& path) {
    try {
        return content_digest(read_file(path));
    } catch (const RunError&) {
        return std::nullopt;
    }
}

}  // namespace base
