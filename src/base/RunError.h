// RunError.h — the run-time error that carries the original program's error numbers.
//
// Handlers of the windows decide by the pair (error number, place number), so every
// failure that a handler has to tell apart is raised as a RunError with its number.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

// The error numbers that the handlers test.
enum ErrorNumber : int {
    kInvalidCall = 5,       // invalid procedure call or argument
    kOverflow = 6,
    kSubscriptOutOfRange = 9,
    kDivisionByZero = 11,
    kTypeMismatch = 13,
    kPermissionDenied = 70,
    kPathFileAccess = 75,
    kPathNotFound = 76,
    kFileNotFound = 53,
    kFileAlreadyOpen = 55,
    kFileAlreadyExists = 58,
    kInvalidListIndex = 381,
    kApplicationDefined = 1004,   // what the workbook operations raise on a bad range
};

class RunError : public std::runtime_error {
public:
    RunError(int number, std::string what);
    // A failure of the disk while the program wrote, created or deleted a file or a folder: the
    // one concerned, which the manager must be told of (the log being handled is not at fault).
    RunError(int number, std::string what, std::string written_path);
    int number() const { return m_number; }
    const std::string& written_path() const { return m_written_path; }
    bool is_write_failure() const { return !m_written_path.empty(); }

    // A file larger than any file of its kind (75): refused before a byte of it is read.
    static RunError too_large(std::string path);
    const std::string& too_large_path() const { return m_too_large_path; }

    // A file of more lines than the table it is read into holds (9, the subscript error of the
    // original's tables): refused before its lines are made.
    static RunError too_many_lines(std::string path, std::size_t limit);
    const std::string& too_many_lines_path() const { return m_too_many_lines_path; }
    std::size_t line_limit() const { return m_line_limit; }

    // A file holding a row that the program cannot have written (a lone LF: the line ends of
    // another system; a row far longer than its rows; a control byte among its own fields) (9, as
    // a file of more rows than its table): refused before its rows are made. why says which row
    // and how, as the manager reads it.
    static RunError foreign_rows(std::string path, std::string why);
    const std::string& foreign_path() const { return m_foreign_path; }
    const std::string& foreign_why() const { return m_foreign_why; }

    // A journal found on the disk that the program cannot have written (75, naming it as its
    // written_path, so that every handler of a write failure keeps and names it): nothing it names
    // was touched. The manager is told that, not a failure of the disk.
    static RunError foreign_journal(std::string path);
    bool is_foreign_journal() const { return m_foreign_journal; }

    // The file refused as none the program wrote (too large, too many rows, a foreign row); the
    // empty text for another error.
    const std::string& refused_path() const;

private:
    int m_number;
    std::string m_written_path;
    std::string m_too_large_path;
    std::string m_too_many_lines_path;
    std::size_t m_line_limit = 0;
    std::string m_foreign_path;
    std::string m_foreign_why;
    bool m_foreign_journal = false;
};

// The first lines of a write failure's message: the number, the file or folder, the likely causes
// (for a journal the program cannot have written: the journal, that it was not run and nothing it
// names was touched).
std::string disk_failure_text(const RunError& error);
// The message of a write failure of steps 1-3: disk_failure_text, and that the log being handled
// stays as it was.
std::string write_failure_message(const RunError& error);

// The message of a file refused for its size (RunError::too_large), for its rows (more than its
// table holds, RunError::too_many_lines) or for a row that the program cannot have written
// (RunError::foreign_rows): the file, why, and that it was not read.
std::string too_large_message(const RunError& error);

// The message every window shows for an error it did not expect:
//   opener + number + " nella linea : " + place + place_text + version_display
// where opener is " errore imprevisto numero: " unless the window uses another, and
// place_text is the window's own tag, e.g. " Marca file  03 Contatta l' autore del software_".
std::string unexpected_error_message(int number, int place, std::string_view place_text,
                                     std::string_view version_display,
                                     std::string_view opener = " errore imprevisto numero: ");
// The same for the error itself: when it is a write failure, the message ends with
// written_path_note of its file, so that the manager knows which file stayed as it was; a file
// refused for its size is named with " file troppo grande, non letto: ", one of too many lines
// with " file con più di N righe, non letto: ", one of a foreign row with
// " file non scritto dal programma (" why "), non letto: ".
std::string unexpected_error_message(const RunError& err, int place, std::string_view place_text,
                                     std::string_view version_display,
                                     std::string_view opener = " errore imprevisto numero: ");
// CR + " file non scritto: " + the file (the empty text for none).
std::string written_path_note(std::string_view file);
// The file an error concerns, as unexpected_error_message(err, ...) ends: the file a write left as
// it was (written_path_note), or the file refused unread for its size or its rows; the empty
// text for an error that names no file. For the messages that are no unexpected-error
// message, which keep their text and add the file.
std::string file_note(const RunError& err);

}  // namespace base
