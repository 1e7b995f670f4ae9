// QsoCheck.cpp — the per-QSO check and scoring of a read log.
#include "intake/QsoCheck.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_set>

#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"
#include "geo/QsoRecord.h"

namespace intake {

namespace {

// A value as the original's implicit conversion writes it: up to 15 (double) or 7 (single)
// significant digits, "0." kept before a fraction, no leading blank.
std::string implicit_text(double value, int significant) {
    if (value == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", significant, value);
    return buf;
}

// A record split once for all its steps: each step asks for the fields it reads, and fails there,
// as a split of those fields alone would, when the record lacks one of their separators.
class SplitRecord {
public:
    void split(const std::string& record) {
        m_error.reset();
        try {
            geo::SplitQsoRecord(record, geo::SplitForm::Padded, geo::kSplitFieldCount, m_q);
        } catch (const geo::QsoSplitError& e) {
            m_error.emplace(e);
        }
    }
    const geo::ParsedQso& fields(int last_field) const {
        if (m_error && m_error->field() <= last_field) throw *m_error;
        return m_q;
    }

private:
    geo::ParsedQso m_q;
    std::optional<geo::QsoSplitError> m_error;
};

}  // namespace

std::optional<int> qso_km(std::string_view own_locator, std::string_view worked) {
    if (worked == own_locator) return 1;
    const std::string completed = geo::CompleteSquareLocator(worked);
    if (!geo::IsValidLocator(completed)) return std::nullopt;
    // A point that coincides with the station's own (a completed square naming the own
    // sub-square) counts like an equal locator, not as a distance of 0.
    if (completed == base::left(own_locator, geo::kLocatorLength)) return 1;
    return geo::QrbKm(geo::LocatorToPoint(own_locator), geo::LocatorToPoint(completed));
}

QsoCheckResult check_qso_section(const std::vector<std::string>& section, const QsoCheckParams& p) {
    QsoCheckResult r;
    const std::string own_call = base::trim(p.own_call);
    // The calls worked so far: a QSO that repeats one scores nothing, marked ";D" or not, as the
    // recalculation gave it 0 points.
    std::unordered_set<std::string> worked;
    SplitRecord record;
    try {
    for (const std::string& line : section) {
        const long n = ++r.lines;
        r.slots.emplace_back();
        if (base::contains(line, geo::edi::kErrorMark)) ++r.error_count;
        const bool duplicate = geo::edi::HasDuplicateMark(line);
        if (n > p.declared_records || line.size() < 6) continue;
        if (n > kMaxQsoLines) {
            // A record to keep beyond the record table: the check fails here.
            r.failed = true;
            return r;
        }

        // Date and time, then the time window on the time as written.
        record.split(line);
        const geo::ParsedQso& q = record.fields(2);
        const std::string& time = q.Fields[geo::edi::kFieldTime];
        QsoCheckStop time_stop = QsoCheckStop::None;
        if (time < p.window_first) time_stop = QsoCheckStop::TimeBefore;
        else if (time > p.window_last) time_stop = QsoCheckStop::TimeAfter;
        else if (time.size() != 4) time_stop = QsoCheckStop::TimeBad;
        if (time_stop != QsoCheckStop::None) {
            r.stop = time_stop;
            r.stop_line = n;
            r.stop_record = line;
            r.stop_time = time;
            return r;
        }

        // The own call, compared as written.
        record.fields(3);
        const std::string call = base::trim(base::left(q.Fields[geo::edi::kFieldCall], 12));
        if (call == own_call) {
            r.stop = QsoCheckStop::OwnCall;
            r.stop_line = n;
            r.stop_record = line;
            r.stop_call = call;
            return r;
        }

        // Mode codes.
        record.fields(4);
        const std::string& mode = q.Fields[geo::edi::kFieldMode];
        if (mode == geo::edi::kModeSsb) ++r.ssb_count;
        else if (mode == geo::edi::kModeCw || mode == geo::edi::kModeCwAlternative) ++r.cw_count;
        else if (mode.empty() && call != "ERROR") {
            r.stop = QsoCheckStop::NoMode;
            r.stop_line = n;
            r.stop_record = line;
            r.stop_prefix = q.UpToSeparator(3);
            return r;
        }

        // The rest of the fields and the entry the insertion writes.
        record.fields(geo::kSplitFieldCount);
        QsoEntry e;
        e.call = base::rtrim(base::left(q.Fields[geo::edi::kFieldCall], 12));
        e.locator = base::rtrim(base::left(q.Fields[geo::edi::kFieldLocator], 8));
        e.points = base::rtrim(q.Fields[geo::edi::kFieldPoints]);
        r.slots.back() = e;
        if (e.call == "ERROR") continue;
        const bool repeated = !worked.insert(e.call).second;

        // Distance, from the locator as its field holds it (8 characters at most).
        const std::string worked = base::upper(e.locator);
        std::optional<int> km = qso_km(p.own_locator, worked);
        if (!km) {
            if (!duplicate) r.warnings.push_back({n, worked, e.call});
            km = 0;
        }
        if (*km > r.dx_km) {
            r.dx_km = *km;
            r.dx_locator = worked;
        }
        // A duplicate competes for the longest QSO but adds nothing to the total.
        if (!duplicate && !repeated) r.total_km += *km;
    }
    } catch (const base::RunError&) {
        // A record without the separators that a step needs: the check fails there.
        r.failed = true;
        return r;
    }
    if (r.lines > kMaxQsoLines) {
        // The duplicate count reads the record table at every line number: it fails there.
        r.duplicates_failed = true;
        return r;
    }
    r.detected_duplicates = count_detected_duplicates(section, r.slots);
    return r;
}

long count_detected_duplicates(const std::vector<std::string>& lines, const std::vector<std::optional<QsoEntry>>& slots) {
    // From the last line back: the calls of later unmarked lines that do not hold "ERROR".
    std::unordered_set<std::string> later;
    long count = 0;
    const std::size_t m = std::min(lines.size(), slots.size());
    for (std::size_t k = m; k-- > 0;) {
        const std::string call = slots[k] ? slots[k]->call : std::string();
        const bool marked = geo::edi::HasDuplicateMark(lines[k]);
        if (call.empty() || marked || later.count(call)) ++count;
        if (!marked && !base::contains(call, "ERROR")) later.insert(call);
    }
    return count;
}

ScoreComparison compare_scores(std::string_view claimed, double computed) {
    ScoreComparison s;
    s.declared = claimed.empty() ? 0 : base::leading_number(claimed);
    s.declared_text = base::pad_or_cut(base::number_text(s.declared), 7);
    s.computed_text = base::pad_or_cut(base::number_text(computed), 10);
    const double ratio = s.declared / computed;
    s.ratio_text = base::left(implicit_text(ratio, 15), 6);
    s.ratio_value = base::leading_number(s.ratio_text);
    s.percent = static_cast<float>(s.ratio_value * 100.0 - 100.0);
    s.percent_text = base::left(implicit_text(s.percent, 7), 5) + " %";
    s.difference = std::fabs(computed - s.declared);
    s.sign = s.declared > computed ? 1 : (s.declared < computed ? -1 : 0);
    return s;
}

Tint percent_tint(float p) {
    if (p < 3) return Tint::Green;
    if (p > 5) return Tint::Red;
    return Tint::Unchanged;
}

Tint difference_tint(float p) {
    if (p >= 0 && p <= 3) return Tint::Green;
    if (p > 3) return Tint::Yellow;
    return Tint::Unchanged;
}

}  // namespace intake
