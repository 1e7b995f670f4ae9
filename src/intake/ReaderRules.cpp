// ReaderRules.cpp — the pure rules of the log reader.
#include "intake/ReaderRules.h"

#include <algorithm>
#include <chrono>

#include "base/Files.h"
#include "base/Count.h"
#include "base/Number.h"
#include "base/Text.h"
#include "geo/Call.h"
#include "shell/BandProfile.h"
#include "shell/MonthNames.h"

namespace intake {

using base::left;
using base::mid;

namespace {
// Compares with ASCII digits directly. std::isdigit would depend on the locale and is undefined
// for the negative char values that accented bytes can have.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// ---- File name ---------------------------------------------------------------------------

std::string log_file_name(std::string_view path) {
    // Both kinds of slash count, and the last one wins. Without any, the whole path is the name; a
    // path that ends in a slash gives an empty name.
    std::size_t cut = path.find_last_of("\\/");
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    return base::trim(name);
}

// The mark -_- is what the suffixes of refused copies carry, such as the one built by
// suffix::control_in_header. It is looked for anywhere in the name.
bool is_refused_copy_name(std::string_view file_name) { return base::contains(file_name, "-_-"); }

bool has_band_prefix(std::string_view file_name, std::string_view band_code) {
    // Four characters are compared: the code and one separator, so the code must have three. The
    // name is put in capitals but the code is not, so a code with letters must already be in
    // capitals.
    const std::string head = base::upper(left(file_name, 4));
    const std::string code(band_code);
    return head == code + "_" || head == code + "-" || head == code + " ";
}

bool file_name_has_digit(std::string_view file_name) {
    // Starts after the band prefix and stops at the first dot, dash or underscore, so digits of
    // the band or of a suffix do not count. 144_ABC1.edi passes, 144_ABC-2.edi does not. A name of
    // four characters or fewer gives false.
    for (std::size_t i = 4; i < file_name.size(); ++i) {
        char c = file_name[i];
        if (c == '.' || c == '-' || c == '_') break;
        if (is_digit(c)) return true;
    }
    return false;
}

std::string work_copy_path(std::string_view log_path, std::string_view extension) {
    // Drops the last four characters without looking for a dot, so the path must end in an
    // extension of three letters. A path shorter than four leaves the extension alone.
    std::string_view stem = log_path.size() >= 4 ? log_path.substr(0, log_path.size() - 4) : std::string_view{};
    return std::string(stem) + std::string(extension);
}

// ---- Contest date ------------------------------------------------------------------------

namespace {

// The contest's day of each contest month the program knows (the third Sunday of January), and
// the year and month alone ("2701..") from 2027 on.
struct ContestDayRow {
    // Compared letter by letter: name in capitals, one blank, four-digit year.
    const char* month;
    // YYMMDD when the day is known, otherwise YYMM and two dots. The dots keep the length at six,
    // but contest_date_fault refuses them.
    const char* day;
};
// The year and month of both columns must agree in each row. A row with dots still serves
// contest_day_proposal, while known_contest_day treats it as unknown.
constexpr ContestDayRow kContestDays[] = {
    {"GENNAIO 2021", "210117"}, {"GENNAIO 2022", "220116"}, {"GENNAIO 2023", "230115"},
    {"GENNAIO 2024", "240121"}, {"GENNAIO 2025", "250119"}, {"GENNAIO 2026", "260118"},
    {"GENNAIO 2027", "2701.."}, {"GENNAIO 2028", "2801.."}, {"GENNAIO 2029", "2901.."},
    {"GENNAIO 2030", "3001.."}, {"GENNAIO 2031", "3101.."}, {"GENNAIO 2032", "3201.."},
};

const ContestDayRow* contest_day_row(std::string_view month) {
    for (const ContestDayRow& r : kContestDays)
        if (month == r.month) return &r;
    return nullptr;
}

}  // namespace

std::optional<std::string> contest_day_proposal(const shell::BandProfile& profile, std::string_view name,
                                                std::string_view month) {
    // The proposal is made only for names that begin with the profile's ContestDayCode. For
    // GENNAIO 2027 it is the code followed by 2701.., leaving the day to be typed over the dots.
    if (left(name, 3) != profile.ContestDayCode) return std::nullopt;
    if (const ContestDayRow* r = contest_day_row(month)) return profile.ContestDayCode + " " + r->day;
    return std::nullopt;
}

std::optional<std::string> known_contest_day(std::string_view month) {
    const ContestDayRow* r = contest_day_row(month);
    // The null test must come first, since the row is read right after it. 260118 passes and is
    // returned; 2701.. fails as a day that is not a number, so the caller never takes a half date
    // for a real one.
    if (!r || contest_date_fault(r->day)) return std::nullopt;
    return std::string(r->day);
}

std::string contest_date_file_name(std::string_view code) { return std::string(code) + " data contest.dat"; }

std::optional<std::string> contest_date_fault(std::string_view date) {
    // Tested first because the substr calls below need six characters. An empty result from this
    // function means that the date is good; otherwise the text is a clause ready to be set in a
    // message.
    if (date.size() != 6) return base::ansi("la data non è di 6 cifre AAMMGG");
    struct Part {
        const char* name;
        std::string_view digits;
    };
    // The digits are checked before std::stoi, which would throw on letters and accept a sign or a
    // leading blank.
    for (const Part& p : {Part{"l'anno", date.substr(0, 2)}, Part{"il mese", date.substr(2, 2)}, Part{"il giorno", date.substr(4, 2)}})
        if (!std::all_of(p.digits.begin(), p.digits.end(), is_digit))
            return std::string(p.name) + " (" + std::string(p.digits) + base::ansi(") non è un numero");
    const int year = 2000 + std::stoi(std::string(date.substr(0, 2)));
    const int month = std::stoi(std::string(date.substr(2, 2)));
    const int day = std::stoi(std::string(date.substr(4, 2)));
    // Must come before the calendar and the table of month names, which both need a month from 1
    // to 12.
    if (month < 1 || month > 12) return "il mese " + std::string(date.substr(2, 2)) + " non esiste";
    // The calendar gives the month's last day, leap years included: 240229 is good, while 250229
    // is refused because February 2025 has 28 days.
    const std::chrono::year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                                std::chrono::last};
    const int days = static_cast<int>(static_cast<unsigned>(last.day()));
    if (day < 1 || day > days)
        return "il giorno " + std::string(date.substr(4, 2)) + " non esiste: " +
               base::lower(base::trim(shell::kMonthNames[static_cast<std::size_t>(month - 1)])) + " " +
               std::to_string(year) + " ha " + std::to_string(days) + " giorni";
    return std::nullopt;
}

std::optional<std::string> contest_month_fault(std::string_view date, std::string_view contest_month) {
    const std::string month = shell::normalized_contest_month(contest_month);
    // With no contest month set there is nothing to compare with, so the date is let through. The
    // same holds for a date too short to have a year and month.
    if (month.empty() || date.size() < 4) return std::nullopt;
    const std::string year = base::right(month, 4);
    // Finds the month by its name at the start of the normalized text, which must begin with one
    // of the twelve names. The index counts from 0.
    int index = 0;
    while (index < 12 && !base::starts_with(month, shell::kMonthNames[static_cast<std::size_t>(index)])) ++index;
    // Builds YYMM from the name and year: GENNAIO 2026 has index 0 and gives 2601, October has
    // index 9 and gives 2610 without the added zero.
    const std::string wanted = year.substr(2, 2) + (index < 9 ? "0" : "") + std::to_string(index + 1);
    if (date.substr(0, 4) == wanted) return std::nullopt;
    return base::ansi("la data non è di ") + base::lower(base::trim(shell::kMonthNames[static_cast<std::size_t>(index)])) + " " +
           year + ", il mese del contest";
}

std::optional<std::string> contest_date_answer_fault(const shell::BandProfile& profile, std::string_view answer,
                                                     std::string_view contest_month) {
    // Only the band's own code names a folder (another code, a path, would write elsewhere).
    if (left(answer, 3) != profile.BandCode) return "la categoria deve essere " + profile.BandCode;
    // Ten characters are three of code, one blank and six of date. The length is tested first so
    // that answer[3] exists.
    if (answer.size() != 10 || answer[3] != ' ')
        return "dopo la categoria ci vuole uno spazio e la data di 6 cifre AAMMGG";
    // The date is checked on its own before it is compared with the contest month, so a misspelt
    // date is reported as such and not as the wrong month.
    if (std::optional<std::string> fault = contest_date_fault(answer.substr(4))) return fault;
    // A day of another year or month would refuse every log of the contest for its QSO dates.
    return contest_month_fault(answer.substr(4), contest_month);
}

// ---- Header lines ------------------------------------------------------------------------

const std::vector<HeaderKeyRule>& header_key_rules() {
    // Built at the first call and kept, so the returned reference stays valid. Rows are counted
    // from 1, and rows not listed, such as 7, 8 and 12, have no rule here.
    static const std::vector<HeaderKeyRule> kRules = {
        {1, "[REG1T", " problemi con intestazione  assicurati che sia un file .EDI", true},
        {2, "TName", " problemi : alla riga 2 ci deve essere il nome contest  < TName >   ", false},
        {3, "TDate", " problemi : alla riga 3 ci deve essere la data contest < TDate >   ", false},
        {4, "PCall", " problemi : alla riga 4 ci deve essere il Call  < PCall >   ", true},
        {5, "PWWLo", " problemi : alla riga 5 ci deve essere il Locatore < PWWLo >  ", true},
        {6, "PExch", " problemi : alla riga 6 ci deve essere il codice scambiato   < PExch >  ", true},
        {9, "PSect", " problemi : alla riga 9 ci deve essere la categoria di partecipazione < PSect >  ", false},
        {10, "PBand", " problemi : alla riga 10 ci deve essere la frequenza di partecipazione < PBand >  ", true},
        {11, "PClub=", " problemi : alla riga 11 ci deve essere il club di appartenenza < PClub= >  ", false},
        {13, "RCall", " problemi : alla riga 13 ci deve essere il call responsabile < RCall >  ", false},
        {23, "STXEq", " problemi : alla riga 23 ci deve essere il trasmettitore < STXEq >  ", false},
        {24, "SPowe", " problemi : alla riga 24 ci deve essere potenza utilizzata < SPowe >  ", true},
        {28, "CQSOs", " problemi : alla riga 28 ci deve essere numero qso < CQSOs >  ", true},
        {29, "CQSOP", " problemi : alla riga 29 ci deve essere punti dichiarati < CQSOP >  ", false},
        {30, "CWWLs", " problemi : alla riga 30 ci deve essere squares < CWWLs >  ", true},
        {31, "CWWLB", " problemi : alla riga 31 ci deve essere punti bonus < CWWLB >  ", false},
        {32, "CExcs", " problemi : alla riga 32 ci deve essere numero di scambi e bonus < CExcs >  ", true},
        {33, "CExcB", " problemi : alla riga 33 ci deve essere punteggio bonus su scambi < CExcB >  ", false},
        {34, "CDXCs", " problemi : alla riga 34 ci deve essere numero di country dxcc < CDXCs >  ", true},
        {35, "CDXCB", " problemi : alla riga 35 ci deve essere bonus su dxcc < CDXCB >  ", false},
        {36, "CToSc", " problemi : alla riga 36 ci deve essere Punteggio totale < CToSc >  ", true},
        {37, "CODXC", " problemi : alla riga 37 ci deve essere call e locator DX < CODXC >  ", true},
    };
    return kRules;
}

bool header_key_matches(const HeaderKeyRule& rule, std::string_view line) {
    // As many characters are taken as the key has, so a shorter line cannot match. Row 1 must
    // match in exact case; for the others pcall= is as good as PCall=.
    std::string head = left(line, rule.key.size());
    if (rule.line == 1) return head == rule.key;
    return base::upper(head) == base::upper(rule.key);
}

std::optional<std::string> own_call_of(std::string_view value) {
    // The added blanks make sure that twelve characters can be taken even from an empty value. A
    // longer value is cut.
    const std::string twelve = base::upper(left(std::string(value) + base::blanks(15), 12));
    bool digit = false;
    // The digit must come before the first slash, dash or underscore: AB1C/P is accepted, ABC/1 is
    // not, because a digit after the bar does not belong to the main call.
    for (char c : twelve) {
        if (c == '/' || c == '-' || c == '_') break;
        if (is_digit(c)) {
            digit = true;
            break;
        }
    }
    if (!digit) return std::nullopt;
    return geo::PaddedCall(twelve);
}

ContestDates split_contest_dates(std::string_view value) {
    // base::instr counts from 1 and gives 0 when nothing is found. Position 9 is where the
    // semicolon stands after a date of eight digits, so 20260118 20260118 is split at its blank in
    // the same way.
    std::size_t divider = base::instr(value, ";");
    if (divider == 0) divider = 9;
    return {left(value, divider - 1), mid(value, divider + 1)};
}

PowerRule power_of(std::string_view value) {
    PowerRule p;
    // A decimal comma is read as a point, so 2,5 gives 2.5. Values above 500 are then lowered to
    // 500, and the summary shows the lowered figure.
    p.watts = base::leading_number(base::replace_all(value, ",", "."));
    if (p.watts > 500) p.watts = 500;
    p.summary = left(base::number_text(p.watts) + base::blanks(7), 5);
    return p;
}

HeightRule heights_of(std::string_view value) {
    HeightRule h;
    // Without a semicolon the value is dropped and two blank parts take its place, so the height
    // above sea level falls into the zero case below.
    std::string v = base::contains(value, ";") ? std::string(value) : std::string(" ; ");
    std::size_t sep = v.find(';');
    h.above_ground = v.substr(0, sep);
    std::string asl = v.substr(sep + 1);
    // std::all_of is true for an empty range, so the test for empty is needed. 10;250 gives 250,
    // while 10;250m is taken as 0 and shown as 0  -  250m, marked red. A height made only of zeros
    // is marked red too.
    const bool digits_only = !asl.empty() && std::all_of(asl.begin(), asl.end(), is_digit);
    if (digits_only) {
        h.asl = asl;
        h.asl_shown = asl;
        h.asl_red = base::leading_number(asl) == 0;
    } else {
        h.asl = "0";
        h.asl_shown = "0  -  " + asl;
        h.asl_red = true;
    }
    h.summary = left(h.asl + base::blanks(5), 5);
    return h;
}

// ---- Declared score fields ---------------------------------------------------------------

ValidQsoRule valid_qsos_of(std::string_view value) {
    ValidQsoRule r;
    // A count without a multiplier gets 1, so 95 is read as 95;1. This also guarantees the
    // semicolon that the cuts below rely on. Further semicolons stay in the multiplier.
    r.value = base::contains(value, ";") ? std::string(value) : std::string(value) + ";1";
    std::size_t sep = r.value.find(';');
    r.count = r.value.substr(0, sep);
    r.multiplier = r.value.substr(sep + 1);
    r.summary = base::pad_or_cut(base::ltrim(r.count), 5);
    r.zero = base::leading_number(r.count) == 0;
    return r;
}

ClaimedPointsVerdict claimed_points_verdict(std::string_view value) {
    // A sign, a dot or a blank, even at the end, gives NotDigits. An empty value skips the loop
    // and is told apart as Empty, since the two have different messages.
    for (char c : value)
        if (!is_digit(c)) return ClaimedPointsVerdict::NotDigits;
    return value.empty() ? ClaimedPointsVerdict::Empty : ClaimedPointsVerdict::Ok;
}

std::string claimed_points_summary(std::string_view value) { return left(std::string(value) + base::blanks(10), 8); }

std::optional<std::vector<std::string>> three_sub_fields(std::string_view value) {
    // An empty field and a bare ;; both stand for 0;0;1. Fewer than two semicolons are refused;
    // extra ones stay in the last piece, so 1;2;3;4 gives 1, 2 and 3;4.
    std::string v = (value.empty() || value == ";;") ? std::string("0;0;1") : std::string(value);
    std::size_t first = v.find(';');
    if (first == std::string::npos) return std::nullopt;
    std::size_t second = v.find(';', first + 1);
    if (second == std::string::npos) return std::nullopt;
    return std::vector<std::string>{v.substr(0, first), v.substr(first + 1, second - first - 1), v.substr(second + 1)};
}

std::string total_score_shown(std::string_view line36, std::string_view value, std::string_view claimed) {
    // Only a row that is exactly the key, with nothing after it, falls back on the claimed points.
    return line36 == "CToSc=" ? std::string(claimed) : std::string(value);
}

// ---- Longest QSO, remarks, category ------------------------------------------------------

std::optional<OdxRule> odx_of(std::string_view value) {
    std::string v = value.empty() ? std::string(";;") : std::string(value);
    // Checked before the searches, so both are sure to find a semicolon. The distance is trimmed
    // before it is fitted to five characters, or leading blanks would push digits out.
    if (std::count(v.begin(), v.end(), ';') != 2) return std::nullopt;
    std::size_t first = v.find(';');
    std::size_t second = v.find(';', first + 1);
    OdxRule r;
    r.call10 = base::pad_or_cut(v.substr(0, first), 10);
    r.locator6 = base::pad_or_cut(v.substr(first + 1, second - first - 1), 6);
    r.km5 = base::pad_or_cut(base::trim(v.substr(second + 1)), 5);
    return r;
}

std::string remarks_of(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    // A first line of nine characters, the length of [Remarks], is replaced by the heading with a
    // colon. Any other length is kept as it is.
    std::string r = lines[0].size() == 9 ? std::string("[Remarks]:") : lines[0];
    // At most three further lines are added, with nothing between them, and the heading of the QSO
    // records ends the remarks earlier.
    for (std::size_t i = 1; i < lines.size() && i < 4; ++i) {
        if (base::contains(lines[i], "[QSORec")) break;
        r += lines[i];
    }
    return base::lower(r);
}

long band_number_of(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long n = 0;
    bool any = false;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        any = true;
        // Once the number has nine digits the rest are ignored, so it stays below 1000000000 and
        // fits a 32-bit long. 144 MHz gives 144, 1,3 GHz gives 1, and text with no digit gives 0.
        if (n < 100000000) n = n * 10 + (text[i] - '0');
    }
    return any ? n : 0;
}

CategoryVerdict category_verdict(const shell::BandProfile& profile, std::string_view category, long band) {
    const bool band_ok = std::find(profile.PBandAccepted.begin(), profile.PBandAccepted.end(), band) !=
                         profile.PBandAccepted.end();
    // The band is judged first: a frequency the profile does not accept leads to the dialog even
    // when the category is right.
    if (!band_ok) return CategoryVerdict::Dialog;
    if (category == profile.BandCode) return CategoryVerdict::Accepted;
    if (category == "UNICA") return CategoryVerdict::AcceptedUnica;
    if (category == "UNI") return CategoryVerdict::WaitingUni;
    return CategoryVerdict::Dialog;
}

bool is_known_category(const shell::BandProfile& profile, std::string_view category) {
    // Holds the same names as category_verdict, to be kept in step with it, and also takes an
    // empty category as known.
    return category.empty() || category == profile.BandCode || category == "UNICA" || category == "UNI";
}

std::string category_in_file_name(std::string_view category) {
    std::string out(category);
    for (char& c : out) {
        // These characters cannot stand in a Windows file name. Each becomes one underscore, so
        // 144/432 gives 144_432. The cast keeps accented bytes, negative as plain char, from being
        // taken for control characters.
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|' || static_cast<unsigned char>(c) < 32)
            c = '_';
    }
    return out;
}

long count_value(std::string_view text) { return static_cast<long>(base::leading_count(text)); }

std::string suffix::control_in_header(std::string_view key) {
    // Begins with the -_- mark, by which is_refused_copy_name recognises the copy later.
    return " -_- riga " + std::string(key) + " con caratteri non validi.edi";
}

std::string review_copy_head(std::string_view category, std::string_view name) {
    // Only the category is cleaned, as it comes from the text of the log. The name is used as
    // given and must already be fit for a file name.
    return category_in_file_name(category) + " " + std::string(name);
}

}  // namespace intake
