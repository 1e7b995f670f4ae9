// EdiFormat.h — the EDI log file (REG1TEST format of IARU Region 1) as this program reads,
// checks and rewrites it: the fixed lines, the header keys at their line numbers, the QSO
// record of 15 fields, the marks that carry a meaning, and the end line.
//
// Every reader and writer of a log takes its literals from here, so that one key or mark
// is spelled once. The tests that each step applies stay with that step; these are only
// the shared vocabulary and a few small helpers over single lines.
//
// Layout of a log:
//   line 1       "[REG1TEST;1]"
//   lines 2-37   header, one "Key=value" per line, keys in the order of kHeaderKeys
//   line 38      "[Remarks]", then any number of free remark lines
//   next         "[QSORecords;N]", then the N QSO records
//   last         "[END;" free text "]"
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace geo::edi {

// ---- File --------------------------------------------------------------------------------
inline constexpr std::string_view kFileExtension = ".edi";
inline constexpr std::string_view kFilePattern = "*.edi";  // matched ignoring case

// ---- Line 1 ------------------------------------------------------------------------------
inline constexpr std::string_view kFirstLine = "[REG1TEST;1]";
inline constexpr std::string_view kFirstLineKey = "[REG1T";    // the reader's key test, exact case
inline constexpr std::string_view kFormatTag = "[REG1TEST";    // the renaming's first-line test

// ---- Header (lines 2 to 37) --------------------------------------------------------------
// Each header line is its 5-letter key, "=" and the value; the value starts at character 7.
inline constexpr int kFirstHeaderLine = 2;
inline constexpr int kLastHeaderLine = 37;
inline constexpr std::size_t kHeaderValueStart = 7;

enum HeaderLine : int {
    kLineTName = 2, kLineTDate, kLinePCall, kLinePWWLo, kLinePExch, kLinePAdr1, kLinePAdr2,
    kLinePSect, kLinePBand, kLinePClub, kLineRName, kLineRCall, kLineRAdr1, kLineRAdr2,
    kLineRPoCo, kLineRCity, kLineRCoun, kLineRPhon, kLineRHBBS, kLineMOpe1, kLineMOpe2,
    kLineSTXEq, kLineSPowe, kLineSRXEq, kLineSAnte, kLineSAntH, kLineCQSOs, kLineCQSOP,
    kLineCWWLs, kLineCWWLB, kLineCExcs, kLineCExcB, kLineCDXCs, kLineCDXCB, kLineCToSc,
    kLineCODXC,
};

struct HeaderKey {
    int Line;              // the line number the key must stand at
    std::string_view Key;  // the 5-letter key
    bool Tested;           // the log reader requires this key at this line
};

// The 36 header keys in their order (REG1TEST), with the lines the log reader tests.
inline constexpr std::array<HeaderKey, 36> kHeaderKeys = {{
    {kLineTName, "TName", true},  {kLineTDate, "TDate", true},  {kLinePCall, "PCall", true},
    {kLinePWWLo, "PWWLo", true},  {kLinePExch, "PExch", true},  {kLinePAdr1, "PAdr1", false},
    {kLinePAdr2, "PAdr2", false}, {kLinePSect, "PSect", true},  {kLinePBand, "PBand", true},
    {kLinePClub, "PClub", true},  {kLineRName, "RName", false}, {kLineRCall, "RCall", true},
    {kLineRAdr1, "RAdr1", false}, {kLineRAdr2, "RAdr2", false}, {kLineRPoCo, "RPoCo", false},
    {kLineRCity, "RCity", false}, {kLineRCoun, "RCoun", false}, {kLineRPhon, "RPhon", false},
    {kLineRHBBS, "RHBBS", false}, {kLineMOpe1, "MOpe1", false}, {kLineMOpe2, "MOpe2", false},
    {kLineSTXEq, "STXEq", true},  {kLineSPowe, "SPowe", true},  {kLineSRXEq, "SRXEq", false},
    {kLineSAnte, "SAnte", false}, {kLineSAntH, "SAntH", false}, {kLineCQSOs, "CQSOs", true},
    {kLineCQSOP, "CQSOP", true},  {kLineCWWLs, "CWWLs", true},  {kLineCWWLB, "CWWLB", true},
    {kLineCExcs, "CExcs", true},  {kLineCExcB, "CExcB", true},  {kLineCDXCs, "CDXCs", true},
    {kLineCDXCB, "CDXCB", true},  {kLineCToSc, "CToSc", true},  {kLineCODXC, "CODXC", true},
}};

// The key of header line n (2..37); empty for any other line.
std::string_view HeaderKeyOf(int line);

// The five keys (with "=") that a received log must hold somewhere, with exact case, in the
// order in which a missing one is reported.
inline constexpr std::array<std::string_view, 5> kRequiredKeys = {"PCall=", "PWWLo=", "PExch=",
                                                                  "PSect=", "PBand="};
inline constexpr std::string_view kSectionKeyText = "PSect=";  // rewritten with the category
inline constexpr std::string_view kBandKeyText = "PBand=";     // rewritten with the band label
inline constexpr std::string_view kClubKeyText = "PClub=";     // the one key tested with its "="

// "Key=value".
std::string HeaderLineText(std::string_view key, std::string_view value);
// The value of a header line: its text from character 7 on (empty for a shorter line).
std::string HeaderValue(std::string_view line);
// True when line begins with key, compared without regard to case (the reader's key test).
bool HeaderKeyMatches(std::string_view line, std::string_view key);

// The header lines whose values the program copies into the files of the category (ranking row,
// entrants, libraries, error report, DX summary, Contest Team list): a control byte there (below
// 0x20, or 0x7F) would make such a file unreadable, so the screening (step 1) and the reader
// (step 3) refuse the log, naming the line. Line N is the reader's: the log's N-th line, each cut at
// its first TAB (the renaming leaves no empty line before it). The call line has its own refusal
// in both steps, before the others. Each line with what the messages call it.
struct CopiedHeaderLine {
    int Line;
    std::string_view Key;
    std::string_view What;
};
inline constexpr std::array<CopiedHeaderLine, 7> kCopiedHeaderLines = {{
    {kLinePCall, "PCall", "nominativo"},
    {kLinePWWLo, "PWWLo", "locatore"},
    {kLineMOpe1, "MOpe1", "altri operatori"},
    {kLineMOpe2, "MOpe2", "altri operatori"},
    {kLineSAnte, "SAnte", "antenna"},
    {kLineCQSOs, "CQSOs", "numero dei qso"},
    {kLineCODXC, "CODXC", "call e locatore DX"},
}};
// The first of kCopiedHeaderLines after the call line whose value holds a control byte, line(n)
// giving the log's header line n (cut here at its first TAB, as the reader cuts it); null when none
// does.
const CopiedHeaderLine* FirstControlByteLine(const std::function<std::string(int)>& line);

// ---- Remarks ------------------------------------------------------------------------------
inline constexpr int kRemarksLine = 38;
inline constexpr std::string_view kRemarksHeading = "[Remarks]";

// ---- QSO section -------------------------------------------------------------------------
inline constexpr std::string_view kQsoSectionKeyword = "QSORecords";  // exact case
inline constexpr std::string_view kQsoSectionPrefix = "[QSORecords";  // the first 11 characters
// "[QSORecords;" + count + "]".
std::string QsoSectionLine(std::size_t record_count);
// The count text of a section line: its characters from the 13th up to the one before the
// last (the text between "[QSORecords;" and the closing "]"); empty for a shorter line.
std::string QsoSectionCountText(std::string_view line);

// ---- QSO record (EdiQsoRecord) -----------------------------------------------------------
inline constexpr int kQsoFieldCount = 15;
inline constexpr int kQsoSeparatorCount = 14;
inline constexpr char kFieldSeparator = ';';

enum QsoField : int {
    kFieldDate = 1,         // YYMMDD
    kFieldTime,             // HHMM, UTC
    kFieldCall,             // worked call
    kFieldMode,             // mode code
    kFieldSentRst,
    kFieldSentNr,
    kFieldRcvdRst,
    kFieldRcvdNr,
    kFieldExchange,         // exchange received
    kFieldLocator,          // locator received
    kFieldPoints,           // QSO points, km
    kFieldNewExchange,
    kFieldNewLocator,
    kFieldNewDxcc,
    kFieldDuplicate,        // "D" for a duplicate
};

// Mode codes of the standard that the program counts.
inline constexpr std::string_view kModeSsb = "1";
inline constexpr std::string_view kModeCw = "2";
inline constexpr std::string_view kModeCwAlternative = "4";  // counted as CW

// Number of ";" in a line.
std::size_t CountSeparators(std::string_view line);

// A record from its first 11 field values and the rest (which starts with its ";"):
// the values joined by ";" and the rest appended unchanged.
std::string JoinQsoRecord(const std::array<std::string, 11>& fields, std::string_view rest);

// ---- Marks inside records ----------------------------------------------------------------
inline constexpr std::string_view kErrorMark = "ERROR";      // anywhere: a QSO the entrant erased
inline constexpr std::string_view kDeletedMark = "DELETED";  // anywhere: passed over by the checks
inline constexpr std::string_view kDuplicateEnding = ";D";   // at the very end: a duplicate

bool HasErrorMark(std::string_view record);
bool HasDeletedMark(std::string_view record);
// The line ends with ";D" (";D" followed by a blank does not count).
bool HasDuplicateMark(std::string_view record);

// ---- End line ----------------------------------------------------------------------------
inline constexpr std::string_view kEndLinePrefix = "[END;";  // what the recalculation looks for
inline constexpr std::string_view kEndTag = "[END";          // what the reader and pre-check look for
// RecalculationMark: the head of a recalculated log's end line.
inline constexpr std::string_view kRecalculationMark = "[END; recalculated for KVX]";
inline constexpr std::string_view kRecalculationText = "recalculated for KVX";
inline constexpr std::size_t kRecalculationTextPosition = 7;

// The end line the recalculation writes: the mark followed directly by the received end
// line, or the mark alone when the log had none.
std::string RecalculatedEndLine(std::optional<std::string_view> received_end_line);
// The reader's mark test on a log's last line: the first "recalculated for KVX" starts at
// character 7.
bool HasRecalculationMark(std::string_view last_line);

// ---- A whole log -------------------------------------------------------------------------
// The parts of a log in the standard layout, for the writers that build a log whole.
struct EdiLogFile {
    // Header values by line number (2..37); the keys come from kHeaderKeys.
    std::array<std::string, kLastHeaderLine + 1> Values{};
    std::vector<std::string> Remarks;   // the lines after "[Remarks]"
    std::vector<std::string> Records;   // the QSO records
    std::string EndLine = "[END;]";     // "[END;" free text "]"

    std::string& value(HeaderLine line) { return Values[line]; }
    const std::string& value(HeaderLine line) const { return Values[line]; }
    // The log's lines in order (without line ends).
    std::vector<std::string> Lines() const;
};

}  // namespace geo::edi
