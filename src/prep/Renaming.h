// Renaming.h — the recalculated logs renamed into the category's scheme and copied into the
// input folder of the log reader.
//
// One run walks the logs of "02 Log ricalcolati" five times:
//   A  each log rewritten in place with CR LF line ends (every LF ends a line too) and without
//      empty lines;
//   B  a log whose first line is not a REG1TEST line set aside under a ".txt" name;
//   C  the new name from the station's call: BandCode + "_" + call + ".edi", with the call's
//      portable and call-area affixes removed; a log that fails its first-line or header test,
//      or that repeats a station already named in the run, gets a name beginning "00_" and a
//      copy in "Log da ricontrollare";
//   D  each well-named log copied under its new name into "03 Log da inserire", its "PSect="
//      line rewritten with the name's three-character prefix;
//   E  the counts.
// The logs themselves stay in "02 Log ricalcolati"; the rename window deletes those that got a
// copy when it is left after a completed run.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace shell {
class App;
struct BandProfile;
}  // namespace shell

namespace prep {

namespace fs = std::filesystem;

// ---- Pass A: line ends ---------------------------------------------------------------------
// The lines of a log's text as written back: a line without LF is kept when not empty; a line
// holding LFs gives each piece that an LF ends (an empty piece gives an empty line), then the
// text after the last LF when it is not empty.
std::vector<std::string> NormalisedLines(std::string_view text);
// True when text is already what the pass writes: lines that are not empty, each ended by CR LF,
// and no other CR or LF.
bool InNormalForm(std::string_view text);
// Rewrites the log at path with normalised lines, each ended by CR LF, when it holds anything
// but line ends (Written; a log already in that form keeps its file). The log is read a block at
// a time and replaced whole: never appended to, never left half written. A log whose normalised
// lines pass base::kLargestReceivedLog is left as it is (TooLarge): a log padded with line ends
// costs what its lines cost, whatever its size. NoText: nothing but line ends, left as it is.
enum class LineEndsDone { Written, NoText, TooLarge };
LineEndsDone NormaliseLineEnds(const fs::path& log);

// ---- Pass B: first line --------------------------------------------------------------------
inline constexpr std::string_view kSetAsideSuffix = " - prima riga non corretta o riga vuota.txt";
// Whether the log has a first line and that line does not begin "[REG1TEST".
bool LacksFormatLine(const fs::path& log);
// Renames the log to its name followed by kSetAsideSuffix (numbered when a file holds that name:
// a log set aside by an earlier run stays); returns the name given.
std::string SetAside(const fs::path& log);
// Sets the log aside when it lacks its format line; a log without any line stays. Returns whether
// it did.
bool SetAsideWithoutFormatLine(const fs::path& log);

// ---- Pass C: the new name ------------------------------------------------------------------
// The call as written on a fourth line holding "PCALL": special characters counted and turned
// into "_", then the call-area and portable affixes removed (Algorithms of the naming).
struct ScannedCall {
    std::string Call;
    std::optional<int> AffixRemovals;  // set when exactly one special character was found
};
ScannedCall ScanCall(std::string call);
// The category prefix removed, then the call cut at its "_" (one or two of them).
std::string TrimNameParts(std::string call, const shell::BandProfile& profile);
// Each "/", "-", "(", "|", "@", "\" turned into "_", trailing blanks removed, cut at a TAB.
std::string CleanCall(std::string call);

// What the naming of one log found.
struct LogNaming {
    bool Named = false;          // the reading ended with a name (C3, C6 or C7)
    std::string Call;            // OwnCall when the reading stopped
    std::string Prefix;          // "2IT" (BandCode) or "00_"
    std::string NewName;         // Prefix + "_" + Call + ".edi" when Named
    std::vector<std::string> Messages;  // header problems, one box each
    bool ListFileName = false;   // the file name goes to the problem list (missing PSect)
    std::optional<double> Band;  // the PBand number, normalised to the build's band
    bool FirstLineRefused = false;
    std::optional<int> AffixRemovals;
};
// Names one log from its lines (file_name is the entry's name, index its place in the list).
LogNaming NameLog(const std::vector<std::string>& lines, std::string_view file_name, int index,
                  const shell::BandProfile& profile);

// ---- Pass D: the copies --------------------------------------------------------------------
// The name a copy takes in the input folder: characters before "," become blanks and the name is
// cut to 50 characters, keeping its ".edi" when it had one.
std::string InputCopyName(std::string_view new_name);
// The lines of a copy with every line holding "PSect=" (any case) replaced by "PSect=" + code.
std::vector<std::string> WithSection(std::vector<std::string> lines, std::string_view code);
// The same over a log's file: its copy's bytes, each line ended by CR LF, made without a string
// for each line.
std::string CopyWithSection(const fs::path& log, std::string_view code);

// ---- The run -------------------------------------------------------------------------------
struct RenameRun {
    bool Completed = false;               // passes A to E ran to their end
    std::vector<std::string> Problems;    // entries for the problem list, in order
    std::vector<std::string> Copies;      // names of the copies made into the input folder
    std::vector<std::string> NewLogNames; // by index
    std::vector<std::string> OldLogNames; // by index
    std::map<std::string, fs::path> CopiedLogs;  // logs that got a copy (input or review folder): the copy
    int Walked = 0, Copied = 0, Listed = 0, Duplicates = 0, Unnamed = 0;
    std::optional<int> AffixRemovals;     // of the last log whose call was corrected
    int Invalid() const { return Unnamed + Listed - Duplicates; }
};

// Renames the logs `names` of folder (the rename window's list, in its order). Shows its
// messages through the App and sets the shared values the run leaves (PrepLogPath, OwnCall,
// BandLabel, ErrorReportBandText). select(i) highlights entry i of the window's list.
RenameRun RenameLogs(shell::App& app, const fs::path& folder, const std::vector<std::string>& names,
                     const std::function<void(int)>& select = {});

}  // namespace prep
