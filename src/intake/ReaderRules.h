// ReaderRules.h — the pure rules of the log reader: the file name, the contest-day proposal,
// the values of the fixed REG1TEST header lines, the declared score fields, the longest QSO,
// the remarks and the category/band pair.
//
// Each rule takes texts and gives texts or a verdict; the reader (LogReader) moves the results
// into the main window and the shared state and shows the messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell { struct BandProfile; }

namespace intake {

// ---- File name ---------------------------------------------------------------------------

// The file name of a log path: the text after its last "\" or "/", blanks trimmed on both
// sides. The name is kept whole: a cut to 35 characters (the width of the window's box) would
// let two refused copies whose names share their first 35 characters overwrite each other.
std::string log_file_name(std::string_view path);
// The name as the window's box shows it: at most 35 characters.
inline constexpr std::size_t kShownFileNameWidth = 35;

// A refused copy put back without renaming carries "-_-" and is not read.
bool is_refused_copy_name(std::string_view file_name);

// The first four characters, upper-cased, are the band code followed by "_", "-" or a blank.
bool has_band_prefix(std::string_view file_name, std::string_view band_code);

// The digit rule of the file name: among the characters from the 5th on, up to (not including)
// the first ".", "-" or "_", there is a digit.
bool file_name_has_digit(std::string_view file_name);

// The work copies beside the log: the path with its last four characters replaced by ".ED2"
// or ".ED3".
std::string work_copy_path(std::string_view log_path, std::string_view extension);

// ---- Contest date ------------------------------------------------------------------------

// The proposal of the contest-date box (ContestDayTable): for a log whose file name begins
// with the band code and a contest month from GENNAIO 2021 to GENNAIO 2032, the code, a blank
// and the day YYMMDD (the year and "01.." from 2027 on); otherwise no proposal.
std::optional<std::string> contest_day_proposal(const shell::BandProfile& profile, std::string_view log_file_name,
                                                std::string_view category_month);

// The contest's day YYMMDD of a contest month whose day the program knows (GENNAIO 2021 to
// GENNAIO 2026, as the proposal gives it); nothing for another month, and from 2027 on, where the
// proposal leaves the day to the manager.
std::optional<std::string> known_contest_day(std::string_view category_month);

// The contest-date file: the category code and " data contest.dat".
std::string contest_date_file_name(std::string_view category_code);

// What is wrong with a contest date YYMMDD (the year 20YY), said as the manager reads it
// ("il giorno (..) non è un numero", "il mese 13 non esiste", "febbraio 2027 ha 28 giorni"), or
// nothing when it is a day of the calendar.
std::optional<std::string> contest_date_fault(std::string_view yymmdd);

// What is wrong with a contest date YYMMDD of the calendar for the contest month ("GENNAIO 2027",
// the month window's): its year and month must be the contest's ("la data non è di gennaio 2027,
// il mese del contest"). Nothing when they are, or when the contest month is not known.
std::optional<std::string> contest_month_fault(std::string_view yymmdd, std::string_view contest_month);

// What is wrong with an answer of the contest-date box (upper-cased, blanks around it taken
// away), or nothing when it is the band's own code, one blank and a date of the contest month:
// the only line written into the contest-date file, whose date every QSO of the category is
// tested against.
std::optional<std::string> contest_date_answer_fault(const shell::BandProfile& profile, std::string_view answer,
                                                     std::string_view contest_month);

// ---- Header lines ------------------------------------------------------------------------

// The header key test of the fixed lines.
struct HeaderKeyRule {
    int line;
    std::string_view key;      // compared in upper case on both sides (line 1: exact case)
    std::string_view message;  // followed by " invece ho trovato : " and the line
    bool stop;                 // a failure ends the test
};
const std::vector<HeaderKeyRule>& header_key_rules();
bool header_key_matches(const HeaderKeyRule& rule, std::string_view line);

// The own call (PCall value): the PaddedCall, or no value when the call has no digit before
// its first "/", "-" or "_" (within its first 12 characters, upper-cased).
std::optional<std::string> own_call_of(std::string_view pcall_value);

// The contest dates of line 3 (its value after the line was filled to 17 characters).
struct ContestDates {
    std::string start, end;
};
ContestDates split_contest_dates(std::string_view tdate_value);

// The power of line 24: "," read as ".", the leading number, above 500 taken as 500; the
// summary text is its number text cut to 5 (100 -> " 100 ").
struct PowerRule {
    double watts = 0;
    std::string summary;  // SummaryPower, 5
};
PowerRule power_of(std::string_view spowe_value);

// The heights of line 27: above ground ";" above sea level.
struct HeightRule {
    std::string above_ground;
    std::string asl;        // the ASL used: "0" when it was empty or not digits only
    std::string asl_shown;  // what the box shows
    bool asl_red = false;   // the ASL is 0 or was replaced
    std::string summary;    // SummaryAsl, 5
};
HeightRule heights_of(std::string_view santh_value);

// ---- Declared score fields ---------------------------------------------------------------

// Line 28: valid QSOs ";" band multiplier.
struct ValidQsoRule {
    std::string value;      // the value with ";1" appended when it had no ";"
    std::string count;      // the text before the first ";"
    std::string multiplier; // the text after it
    std::string summary;    // SummaryQsoCount: count without leading blanks, 5
    bool zero = false;      // the count's number is 0: the log is refused
};
ValidQsoRule valid_qsos_of(std::string_view cqsos_value);

// Line 29: claimed points, digits only.
enum class ClaimedPointsVerdict { Ok, NotDigits, Empty };
ClaimedPointsVerdict claimed_points_verdict(std::string_view cqsop_value);
std::string claimed_points_summary(std::string_view cqsop_value);  // SummaryClaimedPoints, 8

// Lines 30, 32, 34: three sub-fields; an empty value or ";;" reads "0;0;1"; fewer than two
// ";" give no sub-fields (the boxes stay empty).
std::optional<std::vector<std::string>> three_sub_fields(std::string_view value);

// Line 36: the total shown in QRB: the claimed points when the line is exactly "CToSc=",
// else the line's value.
std::string total_score_shown(std::string_view line36, std::string_view line36_value,
                              std::string_view claimed_points);

// ---- Longest QSO, remarks, category ------------------------------------------------------

// Line 37 value (key dropped): call ";" locator ";" distance. No value when the text does not
// hold exactly two ";" (an empty value counts as ";;").
struct OdxRule {
    std::string call10;    // calldx and SummaryDxCall: the call cut or padded to 10
    std::string locator6;  // locdx: the locator cut or padded to 6
    std::string km5;       // qrbdx and SummaryDxKm: the distance, blanks trimmed, 5
};
std::optional<OdxRule> odx_of(std::string_view codxc_value);

// The remarks from lines 38 to 41 (the buffer's lines 38.. as given), lower-cased.
std::string remarks_of(const std::vector<std::string>& lines_38_to_41);

// The band number of the band box: leading blanks skipped, then the digits up to the first
// other character (144,390 MHz -> 144); 0 when the text does not begin with a digit.
long band_number_of(std::string_view band_text);

// The category step's verdict on the pair (PSect value, band number).
enum class CategoryVerdict {
    Accepted,        // the band's code on an accepted band
    AcceptedUnica,   // "UNICA" on an accepted band: newcate shows the band's code; the reader refuses it
    WaitingUni,      // "UNI" on an accepted band: waiting state without the question
    Dialog,          // anything else: the category dialog with its question
};
CategoryVerdict category_verdict(const shell::BandProfile& profile, std::string_view category, long band);

// The category texts the manager may choose for a log: the band's code, "UNICA", "UNI" (and
// the empty text, which leaves the section empty).
bool is_known_category(const shell::BandProfile& profile, std::string_view category);

// A category text as part of a review copy's name: every character that cannot stand in a
// file name is written as "_".
std::string category_in_file_name(std::string_view category);

// ---- Refusal suffixes --------------------------------------------------------------------

namespace suffix {
inline constexpr std::string_view kBadName = " -_- bad name file .edi";
inline constexpr std::string_view kBadTitle = " -_- bad_Title_.edi";
inline constexpr std::string_view kZeroQso = " -_- qso a zero.edi";
inline constexpr std::string_view kBadQsoDate = " -_- bad_data_qso.edi";
inline constexpr std::string_view kNameWithoutDigit = " -_- call senza numero.edi";
inline constexpr std::string_view kCallWithoutDigit = " -_- call no numero.edi";
inline constexpr std::string_view kLocatorNotItalian = " -_- locator no ita.edi";
inline constexpr std::string_view kNoQsoCount = " -_- manca numero qso.edi";
inline constexpr std::string_view kNoClaimedPoints = " -_- manca punteggio.edi";
inline constexpr std::string_view kNoTotal = " -_- no totale punti.edi";
inline constexpr std::string_view kBadOdx = " -_- noDX no PuntiV.edi";
inline constexpr std::string_view kBadCategory = " -_- err_categ.edi";
inline constexpr std::string_view kValidAboveTotal = " -_- qso validi magg dei tot.edi";
inline constexpr std::string_view kNotRecalculated = " -_- no ricalcolo.edi";
inline constexpr std::string_view kLogFault = " -_- log_errato.edi";
inline constexpr std::string_view kCountsDiffer = " -_- correggi qso.edi";
inline constexpr std::string_view kNameAndCategory = "-_-nome e cat diverse.edi";
inline constexpr std::string_view kTooLarge = " -_- log troppo grande.edi";
inline constexpr std::string_view kControlInCall = " -_- call con caratteri non validi.edi";
// A control byte in another header line that goes into the category's files: the line's key named.
std::string control_in_header(std::string_view key);
// Refusals of the per-QSO check.
inline constexpr std::string_view kBeforeWindow = " -_- fuori orario prima.edi";
inline constexpr std::string_view kAfterWindow = " -_- fuori orario dopo.edi";
inline constexpr std::string_view kBadTime = " -_- ora non valido.edi";
inline constexpr std::string_view kRecordCount = " -_- n qso errati.edi";
inline constexpr std::string_view kZeroScore = " -_- punteggio zero.edi";
}  // namespace suffix

// The name of a review copy: form A is the file name and the suffix; form B puts the category
// code (written as category_in_file_name) and a blank before it.
// A count the log declares (records, valid QSOs): the leading number cut toward zero, held
// within ±kLargestCount, so that a count no log can reach (1e30) stays a wrong count and never
// overflows the conversion to an integer.
inline constexpr long kLargestCount = 1'000'000'000'000'000L;
long count_value(std::string_view text);

// The name of a review copy of form B before its suffix: the category and a blank before the log's
// name (form A is the log's name alone). The copy is then named as base::numbered_name says: the
// name cut, when needed, so that the reason fits, and numbered when taken.
std::string review_copy_head(std::string_view category, std::string_view log_file_name);

}  // namespace intake
