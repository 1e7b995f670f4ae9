// RunError.cpp — run-time error with the original error number, and the unexpected-error text.
#include "base/RunError.h"

#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/Text.h"

namespace base {

// Leaves m_written_path empty, and that emptiness is what is_write_failure() tests: an error
// raised with number and text alone is no write failure, even when its number is 75.
RunError::RunError(int number, std::string what)
    : std::runtime_error(std::move(what)), m_number(number) {}

// The path must not be empty: with an empty one the error reads as no write failure, and
// file_note() adds nothing for it.
RunError::RunError(int number, std::string what, std::string written_path)
    : std::runtime_error(std::move(what)), m_number(number), m_written_path(std::move(written_path)) {}

RunError RunError::too_large(std::string path) {
    // The message takes its copy of path before the next line moves path into the field; the other
    // way round the text could lose the name.
    RunError err(kPathFileAccess, "file too large: " + path);
    err.m_too_large_path = std::move(path);
    return err;
}

RunError RunError::too_many_lines(std::string path, std::size_t limit) {
    RunError err(kSubscriptOutOfRange, "more than " + std::to_string(limit) + " lines: " + path);
    err.m_too_many_lines_path = std::move(path);
    err.m_line_limit = limit;
    return err;
}

// Both path and why go into the message first and are moved out afterwards, so the two moves have
// to stay below the constructor call.
RunError RunError::foreign_rows(std::string path, std::string why) {
    RunError err(kSubscriptOutOfRange, "row not written by the program (" + why + "): " + path);
    err.m_foreign_path = std::move(path);
    err.m_foreign_why = std::move(why);
    return err;
}

RunError RunError::foreign_journal(std::string path) {
    // path is given twice, as message text and as written_path, so is_write_failure() is true here
    // as well; code that must tell the two apart has to ask is_foreign_journal() first.
    RunError err(kPathFileAccess, "not a journal of the program: " + path, path);
    err.m_foreign_journal = true;
    return err;
}

// Each of the three refusals fills its own path only, so the order of the tests does not change
// the result. The reference points into the error and lasts no longer than it does.
const std::string& RunError::refused_path() const {
    if (!m_too_large_path.empty()) return m_too_large_path;
    if (!m_too_many_lines_path.empty()) return m_too_many_lines_path;
    return m_foreign_path;
}

std::string disk_failure_text(const RunError& error) {
    const std::string cr(1, CR);
    // Tested before the disk text is built, because a foreign journal also carries number 75 and a
    // written path and would otherwise be reported as a full or protected disk.
    if (error.is_foreign_journal()) return refused_journal_message(error);
    return " Errore del disco numero: " + digits(error.number()) + cr + " impossibile scrivere : " + name_text(error.written_path()) +
           cr + ansi(" La cartella è protetta da scrittura oppure il disco è pieno.");
}

std::string write_failure_message(const RunError& error) {
    if (error.is_foreign_journal()) return disk_failure_text(error);
    return disk_failure_text(error) + std::string(1, CR) +
           ansi(" Il log non è stato modificato e resta dove si trova: correggi e ripeti la procedura.");
}

// The size refusal is the fall-through: an error with none of the three paths would get that text
// with an empty path, so refused_path() should be non-empty before this is called.
std::string too_large_message(const RunError& error) {
    const std::string cr(1, CR);
    if (!error.foreign_path().empty())
        return ansi(" Il file ") + name_text(error.foreign_path()) + cr + ansi(" non è un file scritto dal programma (") +
               error.foreign_why() + "): non " + ansi("è") + " stato letto." + cr +
               ansi(" Controlla il file: nessun altro file è stato modificato.");
    if (!error.too_many_lines_path().empty())
        return ansi(" Il file ") + name_text(error.too_many_lines_path()) + cr + ansi(" ha più di ") +
               digits(static_cast<double>(error.line_limit())) + ansi(" righe, più di quante il programma ne scriva: non è stato letto.") +
               cr + ansi(" Controlla il file: nessun altro file è stato modificato.");
    return ansi(" Il file ") + name_text(error.too_large_path()) + cr +
           ansi(" è troppo grande per essere un file del programma (il limite è ") +
           digits(static_cast<double>(kLargestReadFile / (1024 * 1024))) + " MB): non " + ansi("è") + " stato letto." + cr +
           ansi(" Controlla il file: nessun altro file è stato modificato.");
}

// digits() puts no blank before a number, so the blanks come from the texts around it: number 9 at
// place 12 gives "9 nella linea : 12", and place_text follows at once, bringing its own leading
// blank.
std::string unexpected_error_message(int number, int place, std::string_view place_text,
                                     std::string_view version_display, std::string_view opener) {
    std::string m(opener);
    m += digits(number);
    m += " nella linea : ";
    m += digits(place);
    m += place_text;
    m += version_display;
    return m;
}

std::string unexpected_error_message(const RunError& err, int place, std::string_view place_text,
                                     std::string_view version_display, std::string_view opener) {
    return unexpected_error_message(err.number(), place, place_text, version_display, opener) + file_note(err);
}

// Every note begins with its own CR, so the result can be appended to a finished message as it is,
// and an error without a file adds no empty line.
std::string file_note(const RunError& err) {
    std::string m = written_path_note(err.written_path());
    if (!err.too_large_path().empty()) m += "\r file troppo grande, non letto: " + name_text(err.too_large_path());
    if (!err.too_many_lines_path().empty())
        m += ansi("\r file con più di ") + digits(static_cast<double>(err.line_limit())) + " righe, non letto: " +
             name_text(err.too_many_lines_path());
    if (!err.foreign_path().empty())
        m += "\r file non scritto dal programma (" + err.foreign_why() + "), non letto: " + name_text(err.foreign_path());
    return m;
}

std::string written_path_note(std::string_view file) {
    if (file.empty()) return {};
    return "\r file non scritto: " + name_text(file);
}

}  // namespace base
