// Recalculation.h — the rewrite of a received log at one point per kilometre.
//
// Every QSO record of the log gets as its points the QRB in whole kilometres from the station's
// own locator, 1 for a QSO inside the own locator, and 0 for a record the entrant erased
// ("ERROR"), for a call worked a second time, for a QSO with the own station and for a worked
// locator that is not a valid 6-character locator. The rewritten log keeps every non-empty line
// up to the end line, and its last line carries the recalculation mark that the log reader
// demands. The run over the whole input folder is the recalculation window's (RecalcWindow).
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace prep {

namespace fs = std::filesystem;

// The refusal list the pre-check writes in the contest data folder and the run reads back.
inline constexpr std::string_view kRefusalListName = "file_non_corretti.dat";

// The own station's locator has a character out of its range: the run ends the program.
class InvalidOwnLocator : public std::runtime_error {
public:
    InvalidOwnLocator(std::string call, std::string locator);
    const std::string& call() const { return m_call; }
    const std::string& locator() const { return m_locator; }

private:
    std::string m_call, m_locator;
};

// Receives each message the rewrite shows while it works (the section-line corrections).
using NoticeSink = std::function<void(const std::string&)>;

// The own call of a log: the text from character 7 of the first line whose first five
// characters, upper-cased, are "PCALL", unchanged (case and blanks kept); empty when no line is.
std::string OwnCallOf(const std::vector<std::string>& lines);

// The base form of a call: without a "/" the call itself; with its first "/" at position 2, 3 or
// 4 the text after it (a prefix such as HB9/ or I/ is dropped); at position 5 or later the text
// before it (a suffix such as /P is dropped); at position 1 the empty text.
std::string BaseCall(std::string_view call);

// Whether a worked call is the station's own: the trimmed worked call, or its base form, equals
// the trimmed own call or its base form (exactly, letter case included). An empty text never
// matches, so a log without a call line marks no record as its own.
bool IsOwnStationCall(std::string_view worked_call, std::string_view own_call);

// The rewritten lines of one log (file_name is quoted in the messages). Throws InvalidOwnLocator,
// or base::RunError 5 (invalid argument) for an own locator shorter than 6 characters or a QSO
// record without the separators of its first 11 fields.
std::vector<std::string> RecalculateLog(const std::vector<std::string>& lines, std::string_view file_name,
                                        const NoticeSink& notice);

// Reads the log at source, rewrites it, and writes it whole into folder (CR LF line ends) under
// file_name, or under a numbered name when a file there holds that one (base::write_to_free_name):
// it never replaces a file, and a failure never leaves half a log behind. Returns the name
// written. The file reaches the disk at the caller's base::sync_written_files(), which comes
// before the source is deleted.
std::string RecalculateLogFile(const fs::path& source, const fs::path& folder, std::string_view file_name,
                               const NoticeSink& notice);

}  // namespace prep
