// TimeCheck.cpp — the QSO time check: line table, compared pairs, list rows and the time record.
#include "checks/TimeCheck.h"

#include <cstdlib>

#include "base/Number.h"
#include "base/Text.h"
#include "geo/QsoRecord.h"
#include "records/ErrorReport.h"
#include "records/QsoRecords.h"

namespace checks {
namespace {

constexpr int kDateField = 1, kTimeField = 2;
// A minimum only: time_error_row pads a shorter tail up to it and leaves a longer one whole.
constexpr std::size_t kRowTailWidth = 40;  // the row from the call on is padded to this width

// A plain range test, so a byte above 127 (an accented ANSI letter) counts as a non-digit whatever
// the locale or the sign of char.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// HH and MM of a time text: its first two and last two characters.
std::optional<long long> minute_of_day(std::string_view t) {
    // Without this guard, size() - 2 would wrap around. With two or three characters the halves
    // overlap: "101" is read as 10 and 01, which gives 601.
    if (t.size() < 2) return std::nullopt;
    const std::string_view hh = t.substr(0, 2), mm = t.substr(t.size() - 2);
    for (char c : std::string(hh) + std::string(mm))
        if (!is_digit(c)) return std::nullopt;
    const long long h = (hh[0] - '0') * 10 + (hh[1] - '0'), m = (mm[0] - '0') * 10 + (mm[1] - '0');
    // The largest result is 1439, for 2359; "2400" has no value.
    if (h > 23 || m > 59) return std::nullopt;
    return h * 60 + m;
}

}  // namespace

TimeTable build_time_table(const std::vector<std::string>& merged_lines) {
    TimeTable t;
    t.entries.reserve(merged_lines.size());
    for (const std::string& line : merged_lines) {
        TimeCheckEntry e;
        // The default entry has used = false, so check_times skips it while entry i still belongs
        // to line i.
        if (line.size() < records::MergedQsoLine::kOwnerWidth) {
            t.entries.push_back(e);
            continue;
        }
        geo::ParsedQso q;
        geo::SplitQsoRecord(line, geo::SplitForm::Padded, geo::kSplitFieldCount, q);  // raises error 5
        const std::string& time = q.Fields[kTimeField];
        // A time shorter than four characters passes here with the digits it has; it can still
        // surface later as a bad_pair in check_times.
        for (std::size_t i = 0; i < 4 && i < time.size(); ++i)
            if (!is_digit(time[i])) {
                t.bad_time = BadTimeCharacter{line.substr(q.Fields[kDateField].size() + 1), time, static_cast<int>(i) + 1,
                                              base::right(line, records::MergedQsoLine::kOwnerWidth)};
                // The entries stop before this line, so partner QSOs from here on are absent: look
                // at bad_time before using the table.
                return t;
            }
        e.used = true;
        // Call and owner are both trimmed because check_times matches them against each other by
        // exact equality.
        e.call = base::rtrim(q.Call);
        e.time = base::rtrim(time);
        e.owner = base::rtrim(base::right(line, records::MergedQsoLine::kOwnerWidth));
        e.points = base::leading_number(q.Points);
        e.qso_number = qso_number_text(q.Fields[8]);
        t.entries.push_back(std::move(e));
    }
    return t;
}

std::vector<std::string> bad_time_messages(const BadTimeCharacter& bad) {
    return {" il qso :  " + bad.after_date + base::ansi(" contiene un carattere che NON è un numero nel campo dell' ora  ") +
                "'" + bad.time_field + "'",
            bad.position == 1
                ? " Soluzione : cancella il log, correggilo, rileggi il log e prosegui con i controlli"
                : " Soluzione : cancella il log, correggi il log , rileggi il log e prosegui con i controlli",
            base::ansi(" spiacente ma il programma NON può proseguire, il log da correggere è di ") + bad.owner};
}

std::string qso_number_text(std::string_view received_number) {
    // Only blanks are removed, other characters stay. The zeros guarantee three characters: "1 2"
    // becomes "000012", then "012".
    return base::right("0000" + base::replace_all(received_number, " ", ""), 3);
}

std::optional<long long> minutes_apart(std::string_view a, std::string_view b) {
    const auto x = minute_of_day(a), y = minute_of_day(b);
    if (!x || !y) return std::nullopt;
    return std::llabs(*x - *y);
}

TimeCheckResult check_times(const TimeTable& table, std::string_view call) {
    TimeCheckResult r;
    for (const TimeCheckEntry& own : table.entries) {
        // The comparison is exact, so call must come without trailing blanks.
        if (!own.used || own.owner != call) continue;
        for (const TimeCheckEntry& partner : table.entries) {
            if (!partner.used || partner.owner != own.call || partner.call != call) continue;
            // Counted before the times are looked at, so equal pairs and the pair that ends the
            // check are included.
            ++r.compared;
            // Equal texts are accepted before parsing, so two identical impossible times such as
            // "2575" don't stop the check.
            if (own.time == partner.time) continue;
            const auto difference = minutes_apart(own.time, partner.time);
            if (!difference) {
                r.bad_pair = own.time + " " + partner.time;
                // Ends the whole check, with the mismatches found so far kept; the result is
                // complete only when bad_pair is empty.
                return r;
            }
            // 1000 against 1010 passes, 1000 against 1011 is listed.
            if (*difference <= kTimeToleranceMinutes) continue;
            // Values follow the member order of TimeMismatch; swapping the two times would still
            // compile. The number comes from the partner's line, the points from the station's
            // own.
            r.mismatches.push_back({partner.qso_number, own.time, partner.time, own.call, *difference, own.points});
        }
    }
    return r;
}

std::string points_text(const TimeMismatch& m) { return base::digits(m.points); }

std::string time_error_row(std::string_view call, const TimeMismatch& m) {
    std::string tail = std::string(call) + " " + m.own_time + " " + m.partner_time + " " +
                       base::pad_or_cut(m.partner_call, 12) + base::pad_or_cut("*" + std::to_string(m.difference), 6) +
                       points_text(m);
    // A five-character call, four-digit times and points "57" make 36 characters, so four blanks
    // follow. The test also keeps the unsigned subtraction from wrapping.
    if (tail.size() < kRowTailWidth) tail += base::blanks(kRowTailWidth - tail.size());
    return base::pad_or_cut(m.qso_number, 3) + " " + tail;
}

std::optional<std::string> time_list_caption(std::size_t call_length) {
    // time_error_row writes the call unpadded, so the columns after it shift with its length and
    // each length has its own title spacing.
    switch (call_length) {
        case 4: return "QSO      Log di      TIME     orario nel log di:                  Time error     qrb";
        case 5: return "QSO      Log di        TIME     orario nel log di:                Time error     qrb";
        case 6: return "QSO      Log di           TIME    orario nel log di:                Time error     qrb";
        case 7: return "QSO      Log di            TIME      orario nel log di:                Time error     qrb";
        case 8: return "QSO      Log di                TIME     orario nel log di:               Time error     qrb";
        default: return std::nullopt;
    }
}

std::string time_error_record(long long number, const TimeMismatch& m) {
    // Five characters hold the largest possible mark, "*1439", so the cut never loses a digit.
    return records::ErrorRecord::time_error(number, base::pad_or_cut(m.partner_call, 12), m.qso_number, m.own_time,
                                            m.partner_time, base::pad_or_cut("*" + std::to_string(m.difference), 5),
                                            points_text(m));
}

}  // namespace checks
