// ContestGenerator.cpp — builds a synthetic contest: stations, QSOs, faults, logs, manifest.
#include "contestgen/ContestGenerator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <map>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/Text.h"
#include "contestgen/Random.h"
#include "geo/Call.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"

namespace contestgen {
namespace {

namespace edi = geo::edi;

// An Italian call area: its digit, what follows the call, and the squares of its region.
struct ItalianArea {
    // This label goes unchanged into Station::Area and AbsentStation::Area and from there into the
    // manifest; the call itself is built from Digit and Suffix.
    const char* Area;
    char Digit;
    // Includes its own slash, because it is appended directly to the base call; base_of later cuts
    // the call at that slash.
    const char* Suffix;
    std::vector<const char*> Squares;
};

// The table is built on the first call and shared by reference afterwards. Its size and order
// decide which entry a random index picks, so adding or moving a row changes the contest that a
// given seed produces.
const std::vector<ItalianArea>& italian_areas() {
    static const std::vector<ItalianArea> areas = {
        {"I 0", '0', "", {"JN61", "JN62"}},
        {"I 1", '1', "", {"JN34", "JN35", "JN44", "JN45"}},
        {"I 2", '2', "", {"JN45", "JN55"}},
        {"I 3", '3', "", {"JN55", "JN65"}},
        {"I 4", '4', "", {"JN44", "JN54", "JN64"}},
        {"I 5", '5', "", {"JN43", "JN53", "JN54"}},
        {"I 6", '6', "", {"JN62", "JN63", "JN72"}},
        {"I 7", '7', "", {"JN71", "JN80", "JN81"}},
        {"I 8", '8', "", {"JN70", "JM78", "JM89"}},
        {"I 9", '9', "", {"JM67", "JM68", "JM76", "JM77"}},
        {"IX1", '1', "/IX1", {"JN35"}},
        {"IN3", '3', "/IN3", {"JN56"}},
        {"IV3", '3', "/IV3", {"JN65", "JN66"}},
        {"IS0", '0', "/IS0", {"JN40", "JN41", "JM49"}},
    };
    return areas;
}

// A neighbouring country: a synthetic two-letter prefix and squares of its region.
struct ForeignCountry {
    // Serves twice: as the start of the call and as Station::Country, so it must differ from "I",
    // which marks the Italian stations.
    const char* Prefix;
    std::vector<const char*> Squares;
};

const std::vector<ForeignCountry>& foreign_countries() {
    static const std::vector<ForeignCountry> countries = {
        {"QF", {"JN23", "JN24", "JN33"}},          // west
        {"QH", {"JN36", "JN37", "JN47"}},          // north-west
        {"QO", {"JN57", "JN67", "JN77"}},          // north
        {"QS", {"JN75", "JN76"}},                  // north-east
        {"QC", {"JN85", "JN86"}},                  // east
        {"QM", {"JM75"}},                          // south
    };
    return countries;
}

// Header lines whose key the log reader tests and that no earlier step needs to find
// (the call, locator, exchange, section and band lines stay whole).
constexpr std::array<int, 16> kBreakableHeaderLines = {
    edi::kLineTName, edi::kLineTDate, edi::kLinePClub, edi::kLineRCall, edi::kLineSTXEq,
    edi::kLineSPowe, edi::kLineCQSOs, edi::kLineCQSOP, edi::kLineCWWLs, edi::kLineCWWLB,
    edi::kLineCExcs, edi::kLineCExcB, edi::kLineCDXCs, edi::kLineCDXCB, edi::kLineCToSc,
    edi::kLineCODXC};

// Expects exactly four digits and checks nothing. "1101" gives (1 * 10 + 1) * 60 + 0 * 10 + 1 =
// 661.
int minutes_of(std::string_view hhmm) {
    return ((hhmm[0] - '0') * 10 + (hhmm[1] - '0')) * 60 + (hhmm[2] - '0') * 10 + (hhmm[3] - '0');
}

// Inverse of minutes_of for minutes within a day: 661 / 60 = 11 and 661 % 60 = 1 give "1101".
std::string hhmm(int minutes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d", minutes / 60, minutes % 60);
    return buf;
}

// Pads to at least three digits without cutting longer numbers: 7 becomes "007", 1000 stays
// "1000".
std::string serial_text(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// Without a precision argument, to_chars gives the shortest text that reads back as the same
// double, so 0.05 is written "0.05". It adds no terminating zero, hence the string is built from
// the returned end pointer.
std::string number(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// "QQ1ABC/IX1" gives "QQ1ABC". Without a slash, find returns npos and substr keeps the whole call.
std::string base_of(const std::string& call) { return call.substr(0, call.find('/')); }

// One QSO between two entrants, as both would log it.
struct Qso {
    // Indexes into m_stations, valid because the stations are no longer reordered once QSOs are
    // made.
    int A, B;
    int Minute;
    bool Cw;
    std::array<int, 2> Serial{0, 0};  // each side's own serial for it (0: not logged)
};

// One record of a log before it is written.
struct Entry {
    // Also -1 for a contact with an absent station, which has no Qso behind it either.
    int QsoIndex = -1;  // -1 for a unique call
    int Side = 0;       // 0 when the owner is the QSO's A, 1 when B
    int Partner = -1;   // the station worked; -1 for a unique call
    std::string Call, Locator;
    int Minute = 0;
    bool Cw = false;
    bool Repeat = false;  // the second record of a duplicate
    // Index into m_faults, or -1 for a record without a fault. It holds only until run() sorts the
    // faults.
    int FaultIndex = -1;
    // Position in the time-sorted log, counted from 1; 0 until number_records has run.
    int Serial = 0;
    int Received = 0;
};

// Builds one contest in stages that fill the member vectors. Stations, points, counts, partners
// and entries all use the same station index, and the random draws come from a single stream, so
// both the stage order and the number of draws in each stage shape the result. The stages append
// to members, so an object is good for one run() only.
class Generator {
public:
    explicit Generator(const ContestOptions& o) : m_opt(o), m_rng(o.Seed) {
        // The window is kept as minutes since midnight, so times can be drawn, shifted and
        // compared as plain integers.
        const TimeWindow w = ContestWindow(o.Band);
        m_first = minutes_of(w.First);
        m_last = minutes_of(w.Last);
    }

    // Each stage needs the previous ones finished: QSOs refer to station indexes, entries to QSOs,
    // and serial numbers to complete logs. An entry added after number_records would have no
    // serial and would leave the log out of time order.
    Contest run() {
        Contest c;
        c.Options = m_opt;
        c.Date = ContestDay(m_opt.Year);
        make_stations();
        make_qsos();
        make_entries();
        add_absent_stations();
        // Runs after the absent stations because it makes one draw per record already logged, and
        // those contacts count as records too.
        add_unique_calls();
        number_records();
        c.Stations = m_stations;
        // build_log can still add BrokenHeader faults and draws random numbers, so logs are built
        // in station order and before the faults are sorted.
        for (std::size_t s = 0; s < m_stations.size(); ++s) c.Logs.push_back(build_log(s, c.Date));
        std::map<std::string, std::size_t> station_of;
        for (std::size_t s = 0; s < m_stations.size(); ++s) station_of[m_stations[s].FileName] = s;
        // Orders faults by station, then header faults before record faults, then by record
        // number. The pair's first member is false for a header fault, and false sorts before
        // true: {false, 0} comes before {true, 3}. The sort moves faults, so the FaultIndex values
        // in the entries must not be used after it.
        std::stable_sort(m_faults.begin(), m_faults.end(), [&](const Fault& x, const Fault& y) {
            if (x.FileName != y.FileName) return station_of[x.FileName] < station_of[y.FileName];
            return std::make_pair(x.HeaderLine == 0, x.Record) < std::make_pair(y.HeaderLine == 0, y.Record);
        });
        c.Faults = m_faults;
        c.Absent = m_absent;
        return c;
    }

private:
    // ---- Stations ----------------------------------------------------------------------
    std::string fresh_base(const std::string& prefix, char digit) {
        // One prefix and digit allow 26 * 26 * 26 = 17576 bases. The attempt limit turns an
        // exhausted set into an exception instead of an endless loop.
        for (int attempt = 0; attempt < 1'000'000; ++attempt) {
            std::string base = prefix + digit;
            for (int i = 0; i < 3; ++i) base += m_rng.letter('A', 'Z');
            // insert reports false for a base already taken. The set also holds busted forms, so a
            // unique call made later cannot coincide with an earlier busted call.
            if (m_used_bases.insert(base).second) return base;
        }
        throw std::invalid_argument("contest options: too many calls for the synthetic call forms");
    }

    // Adds two letters from A to X to a four-character square, for example "JN61" to "JN61FV". The
    // list must not be empty, since an index is drawn from its size.
    std::string locator_in(const std::vector<const char*>& squares) {
        std::string loc = squares[m_rng.below(squares.size())];
        loc += m_rng.letter('A', 'X');
        loc += m_rng.letter('A', 'X');
        return loc;
    }

    // Picks one of five naming patterns with equal weight; they vary the letter case, the band or
    // date part, and the case of the extension.
    std::string file_name_for(const std::string& call) {
        const std::string c = geo::CallInFileName(call);
        const std::string band = std::to_string(m_opt.Band);
        switch (m_rng.below(5)) {
            case 0: return c + ".edi";
            case 1: return base::lower(c) + ".edi";
            case 2: return c + "_" + band + ".edi";
            case 3: return band_code() + "_" + c + ".edi";
            default: return "20" + ContestDay(m_opt.Year) + "_" + c + ".EDI";
        }
    }

    void make_stations() {
        const int total = m_opt.Stations;
        // Adding 0.5 before the cast rounds to the nearest whole station: 50 stations with a share
        // of 0.25 give 12.5 + 0.5 = 13 foreign and 37 Italian.
        const int foreign = static_cast<int>(total * m_opt.ForeignShare + 0.5);
        const int italian = total - foreign;
        const auto& areas = italian_areas();
        // Every area first, in a shuffled order, then areas at random.
        std::vector<std::size_t> order(areas.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        shuffle(order);
        for (int i = 0; i < italian; ++i) {
            // The first 14 Italian stations take the shuffled areas one by one; with fewer than
            // 14, some areas stay unused. The random draw on the right is made only once the order
            // is used up.
            const ItalianArea& a = areas[i < static_cast<int>(order.size()) ? order[i] : m_rng.below(areas.size())];
            Station s;
            // The suffix is added after the uniqueness test, so two calls cannot differ in their
            // suffix alone.
            s.Call = fresh_base("QQ", a.Digit) + a.Suffix;
            s.Locator = locator_in(a.Squares);
            s.Area = a.Area;
            s.Country = "I";
            m_stations.push_back(s);
        }
        const auto& countries = foreign_countries();
        for (int i = 0; i < foreign; ++i) {
            const ForeignCountry& f = countries[m_rng.below(countries.size())];
            Station s;
            // Area is not set for a foreign station; only Country tells where it belongs.
            s.Call = fresh_base(f.Prefix, static_cast<char>(m_rng.range('1', '9')));
            s.Locator = locator_in(f.Squares);
            s.Country = f.Prefix;
            m_stations.push_back(s);
        }
        // Mixes Italian and foreign stations. This is the last reordering, so file names, points
        // and all later indexes must come after it.
        shuffle(m_stations);
        for (Station& s : m_stations) {
            s.FileName = file_name_for(s.Call);
            // busted() consults this set, so it must hold all entrants before any entries are
            // made.
            m_station_bases.insert(base_of(s.Call));
        }
        for (const Station& s : m_stations) m_points.push_back(geo::LocatorToPoint(s.Locator));
    }

    // ---- QSOs --------------------------------------------------------------------------
    void add_qso(int a, int b) {
        // Records the QSO once, but counts it and lists the partner for both sides. make_qsos
        // relies on this symmetry to skip pairs that already exist.
        Qso q;
        q.A = a;
        q.B = b;
        q.Minute = m_rng.range(m_first, m_last);
        q.Cw = m_rng.chance(0.15);
        m_qsos.push_back(q);
        m_count[a]++;
        m_count[b]++;
        m_partners[a].push_back(b);
        m_partners[b].push_back(a);
    }

    // Fills the stations in index order, each up to the target, with partners that are also below
    // it. With 4 stations and a target of 2: station 0 picks 1 and 2, station 1 then needs one
    // more and picks 3, and station 2 picks 3, so all have two.
    void make_qsos() {
        const int n = static_cast<int>(m_stations.size());
        // A pair is made at most once, so a station can have no more than n - 1 partners.
        const int target = std::min(m_opt.QsosPerStation, n - 1);
        m_count.assign(n, 0);
        m_partners.assign(n, {});
        // Scratch flags reused for each station. They are set and cleared through the partner
        // list, and a flag left set would wrongly exclude that partner for the next station.
        std::vector<char> worked(n, 0);
        std::vector<int> candidates;
        for (int i = 0; i < n; ++i) {
            // Earlier stations may already have chosen this one, so only the difference is still
            // needed.
            int need = target - m_count[i];
            if (need <= 0) continue;
            for (int p : m_partners[i]) worked[p] = 1;
            candidates.clear();
            for (int j = 0; j < n; ++j)
                if (j != i && !worked[j] && m_count[j] < target) candidates.push_back(j);
            for (int p : m_partners[i]) worked[p] = 0;
            // A random choice of need partners (partial shuffle).
            const int take = std::min<int>(need, static_cast<int>(candidates.size()));
            // Can take fewer than needed when too few candidates are left, so late stations may
            // stay below the target.
            for (int k = 0; k < take; ++k) {
                // Swaps a random element from the part not yet chosen into place k, so no
                // candidate is chosen twice.
                std::swap(candidates[k], candidates[k + m_rng.below(candidates.size() - k)]);
                add_qso(i, candidates[k]);
            }
        }
        // Nobody sends a log without a QSO.
        for (int i = 0; i < n; ++i)
            if (m_count[i] == 0) {
                // Draws from n - 1 values and steps over i itself: with n = 5 and i = 2, the draws
                // 0, 1, 2, 3 become 0, 1, 3, 4. The partner's count may go above the target here.
                int j = static_cast<int>(m_rng.below(n - 1));
                add_qso(i, j >= i ? j + 1 : j);
            }
    }

    // ---- Records and QSO faults --------------------------------------------------------
    int new_fault(FaultKind kind, int owner, int partner) {
        // Returns an index rather than a reference, since a later push_back may move the vector's
        // elements. The caller fills in the original and injected values where they apply;
        // number_records sets the record number.
        Fault f;
        f.Kind = kind;
        f.FileName = m_stations[owner].FileName;
        f.Owner = m_stations[owner].Call;
        if (partner >= 0) f.Partner = m_stations[partner].Call;
        m_faults.push_back(f);
        return static_cast<int>(m_faults.size()) - 1;
    }

    // Builds the correct record as seen from one side: side 0 is A's log and therefore names B.
    // make_entries applies any fault afterwards.
    Entry entry_for(int qso_index, int side) {
        const Qso& q = m_qsos[qso_index];
        const int partner = side == 0 ? q.B : q.A;
        Entry e;
        e.QsoIndex = qso_index;
        e.Side = side;
        e.Partner = partner;
        e.Call = m_stations[partner].Call;
        e.Locator = m_stations[partner].Locator;
        e.Minute = q.Minute;
        e.Cw = q.Cw;
        return e;
    }

    // The call with one of its three letters changed: never an entrant's call, and a new call
    // while one is left among the 75 neighbours (a call busted more often repeats a variant).
    std::string busted(const std::string& call) {
        // Only the base is altered. For "QQ1ABC/IX1" the tail "/IX1" is kept aside and appended to
        // the result.
        const std::string base = base_of(call), tail = call.substr(base.size());
        std::string fallback;
        for (int attempt = 0; attempt < 300; ++attempt) {
            std::string b = base;
            // Selects one of the last three characters; prefix and digit stay, so the busted call
            // keeps its area.
            const std::size_t pos = base.size() - 3 + m_rng.below(3);
            char c;
            do c = m_rng.letter('A', 'Z');
            while (c == b[pos]);
            b[pos] = c;
            if (m_station_bases.count(b)) continue;
            if (m_used_bases.insert(b).second) return b + tail;
            // This form was used before but belongs to no entrant, so it can be repeated if no
            // unused one turns up in 300 attempts.
            if (fallback.empty()) fallback = b;
        }
        if (fallback.empty()) throw std::invalid_argument("contest options: no busted form left for " + call);
        return fallback + tail;
    }

    std::string wrong_locator(const std::string& loc) {
        std::string w = loc;
        // Position 4 or 5 counted from 0, so the four-character square stays right: "JN61FV" may
        // become "JN61KV". The locator must have six characters.
        const std::size_t pos = 4 + m_rng.below(2);  // a sub-square letter
        char c;
        do c = m_rng.letter('A', 'X');
        while (c == w[pos]);
        w[pos] = c;
        return w;
    }

    // Moves the time by 11 to 20 minutes, later if that fits in the window and earlier otherwise.
    // With the window ending at 661, 640 + 15 gives 655, but 650 + 15 would pass the end and gives
    // 635. Both windows last over an hour, so the earlier time stays inside too.
    int shifted(int minute) {
        const int d = m_rng.range(11, 20);
        return minute + d <= m_last ? minute + d : minute - d;
    }

    // Turns each QSO into a record for both logs, altering at most one of them. Faults are
    // recorded by index here, and their record numbers follow in number_records once the logs are
    // sorted.
    void make_entries() {
        const FaultRates& r = m_opt.Faults;
        m_entries.assign(m_stations.size(), {});
        for (int qi = 0; qi < static_cast<int>(m_qsos.size()); ++qi) {
            const Qso& q = m_qsos[qi];
            Entry ea = entry_for(qi, 0), eb = entry_for(qi, 1);
            // At most one fault per QSO, on one side.
            const double u = m_rng.unit();
            const int side = static_cast<int>(m_rng.below(2));
            // A reference, so the changes below land in ea or eb, while the other side keeps the
            // correct data.
            Entry& e = side == 0 ? ea : eb;
            const int owner = side == 0 ? q.A : q.B;
            bool keep_other = true;
            std::optional<Entry> repeat;
            double edge = r.BustedCall;
            if (u < edge) {
                e.FaultIndex = new_fault(FaultKind::BustedCall, owner, e.Partner);
                // The original must be saved before the entry is overwritten in the next
                // statement.
                m_faults[e.FaultIndex].Original = e.Call;
                e.Call = busted(e.Call);
                m_faults[e.FaultIndex].Injected = e.Call;
            } else if (u < (edge += r.WrongLocator)) {
                e.FaultIndex = new_fault(FaultKind::WrongLocator, owner, e.Partner);
                m_faults[e.FaultIndex].Original = e.Locator;
                e.Locator = wrong_locator(e.Locator);
                m_faults[e.FaultIndex].Injected = e.Locator;
            } else if (u < (edge += r.TimeOff)) {
                e.FaultIndex = new_fault(FaultKind::TimeOff, owner, e.Partner);
                m_faults[e.FaultIndex].Original = hhmm(e.Minute);
                e.Minute = shifted(e.Minute);
                m_faults[e.FaultIndex].Injected = hhmm(e.Minute);
            } else if (u < (edge += r.MissingInPartnerLog)) {
                // The fault is attached to the side that did log the QSO; the partner's record is
                // dropped. The partner's serial for this QSO then stays 0, which number_records
                // detects.
                e.FaultIndex = new_fault(FaultKind::MissingInPartnerLog, owner, e.Partner);
                keep_other = false;
            } else if (u < (edge += r.Duplicate)) {
                // The repeat copies the call, locator and QSO index and differs in time, so the
                // two records can be told apart. The fault belongs to the repeat, which may sort
                // before the first record.
                Entry d = e;
                d.Repeat = true;
                do d.Minute = m_rng.range(m_first, m_last);
                while (d.Minute == e.Minute);
                d.FaultIndex = new_fault(FaultKind::Duplicate, owner, e.Partner);
                m_faults[d.FaultIndex].Original = hhmm(e.Minute);
                m_faults[d.FaultIndex].Injected = hhmm(d.Minute);
                repeat = d;
            }
            const int other = side == 0 ? q.B : q.A;
            m_entries[owner].push_back(e);
            if (keep_other) m_entries[other].push_back(side == 0 ? eb : ea);
            if (repeat) m_entries[owner].push_back(*repeat);
        }
    }

    // Each absent station is worked once by each of 1 to 8 entrants, at a time of their own.
    void add_absent_stations() {
        const auto& areas = italian_areas();
        const int n = static_cast<int>(m_stations.size());
        // The list stays permuted from one absent station to the next, but it always holds every
        // entrant once, so the swaps below pick distinct entrants each time.
        std::vector<int> entrants(n);
        for (int i = 0; i < n; ++i) entrants[i] = i;
        for (int k = 0; k < m_opt.AbsentStations; ++k) {
            const ItalianArea& a = areas[m_rng.below(areas.size())];
            AbsentStation st;
            st.Call = fresh_base("IQQ", a.Digit) + a.Suffix;
            st.Locator = locator_in(a.Squares);
            st.Area = a.Area;
            // The upper limit is the number of entrants when there are fewer than 8: with 5
            // entrants the range is 1 to 5.
            st.Qsos = static_cast<int>(m_rng.range(1, std::min(n, 8)));
            for (int j = 0; j < st.Qsos; ++j) {
                std::swap(entrants[j], entrants[j + m_rng.below(entrants.size() - j)]);
                // QsoIndex, Partner and FaultIndex keep their -1: the contact is not a fault, and
                // its received number is drawn in number_records.
                Entry e;
                e.Call = st.Call;
                e.Locator = st.Locator;
                e.Minute = m_rng.range(m_first, m_last);
                e.Cw = m_rng.chance(0.15);
                m_entries[entrants[j]].push_back(e);
            }
            m_absent.push_back(st);
        }
    }

    void add_unique_calls() {
        const auto& areas = italian_areas();
        for (std::size_t s = 0; s < m_entries.size(); ++s) {
            // The size is fixed before the loop, so the unique calls appended below do not bring
            // further draws themselves.
            const std::size_t logged = m_entries[s].size();
            for (std::size_t k = 0; k < logged; ++k) {
                if (!m_rng.chance(m_opt.Faults.UniqueCall)) continue;
                const ItalianArea& a = areas[m_rng.below(areas.size())];
                Entry e;
                e.Call = fresh_base("QQ", a.Digit) + a.Suffix;
                e.Locator = locator_in(a.Squares);
                e.Minute = m_rng.range(m_first, m_last);
                e.Cw = m_rng.chance(0.15);
                // There is no partner and no original value; the manifest shows only the injected
                // call.
                e.FaultIndex = new_fault(FaultKind::UniqueCall, static_cast<int>(s), -1);
                m_faults[e.FaultIndex].Injected = e.Call;
                m_entries[s].push_back(e);
            }
        }
    }

    // Sorts each log by time, gives serial numbers, and fills the received numbers.
    void number_records() {
        // Serials are given in all logs before any received number is filled in, since a record
        // needs the serial from its partner's log.
        for (std::size_t s = 0; s < m_entries.size(); ++s) {
            auto& log = m_entries[s];
            // A stable sort keeps records of the same minute in the order they were added, so
            // serials do not depend on the library's sort.
            std::stable_sort(log.begin(), log.end(), [](const Entry& x, const Entry& y) { return x.Minute < y.Minute; });
            for (std::size_t k = 0; k < log.size(); ++k) {
                log[k].Serial = static_cast<int>(k) + 1;
                // A repeat does not store its serial, so the partner's log shows the number of the
                // first record even if the repeat is earlier in time.
                if (log[k].QsoIndex >= 0 && !log[k].Repeat) m_qsos[log[k].QsoIndex].Serial[log[k].Side] = log[k].Serial;
                if (log[k].FaultIndex >= 0) m_faults[log[k].FaultIndex].Record = log[k].Serial;
            }
        }
        for (auto& log : m_entries)
            for (Entry& e : log) {
                // The other side's serial is the number received. Both records of a duplicate get
                // the same one, as they share a QsoIndex.
                int partner_serial = e.QsoIndex >= 0 ? m_qsos[e.QsoIndex].Serial[1 - e.Side] : 0;
                if (partner_serial == 0) {  // the partner did not log it, or there is no partner
                    const int partner_size = e.Partner >= 0 ? static_cast<int>(m_entries[e.Partner].size()) : 0;
                    // Draws a plausible number up to one past the larger of the partner's log size
                    // and the QSO target: a size of 12 and a target of 20 give 1 to 21.
                    partner_serial = m_rng.range(1, std::max(partner_size, m_opt.QsosPerStation) + 1);
                }
                e.Received = partner_serial;
            }
    }

    // ---- Logs --------------------------------------------------------------------------
    std::string band_code() const { return m_opt.Band == 432 ? "3IT" : "2IT"; }

    // Writes the owner's view of its log: points, totals and best contact are computed from the
    // records as logged, with their faults. A wrong locator therefore changes the claimed score as
    // well.
    GeneratedLog build_log(std::size_t s, const std::string& date) {
        const Station& st = m_stations[s];
        edi::EdiLogFile log;
        long long total = 0;
        int best = -1;
        std::size_t best_index = 0;
        std::set<std::string> locators;
        for (std::size_t k = 0; k < m_entries[s].size(); ++k) {
            const Entry& e = m_entries[s][k];
            // A contact within the owner's own locator counts 1 point; otherwise the points are
            // the result of QrbKm between the two positions.
            const int points = geo::LocatorsEqual(st.Locator, e.Locator)
                                   ? 1
                                   : geo::QrbKm(m_points[s], geo::LocatorToPoint(e.Locator));
            const std::string rst = e.Cw ? "599" : "59";
            log.Records.push_back(edi::JoinQsoRecord(
                {date, hhmm(e.Minute), e.Call, std::string(e.Cw ? edi::kModeCw : edi::kModeSsb), rst,
                 serial_text(e.Serial), rst, serial_text(e.Received), "", e.Locator, std::to_string(points)},
                ";;;;"));
            total += points;
            locators.insert(e.Locator);
            // Only a strictly higher score replaces the best, so the earliest of equal contacts is
            // kept. Starting at -1 lets even a contact with 0 points count.
            if (points > best) {
                best = points;
                best_index = k;
            }
        }
        // The date has a two-digit year; the fixed "20" is right because check() limits years to
        // 2000 through 2099.
        const std::string day = "20" + date;
        auto& v = log.Values;
        v[edi::kLineTName] = "Trofeo Zenta";
        v[edi::kLineTDate] = day + ";" + day;
        v[edi::kLinePCall] = st.Call;
        v[edi::kLinePWWLo] = st.Locator;
        v[edi::kLinePAdr1] = "QTH " + st.Locator.substr(0, 4);
        v[edi::kLinePSect] = band_code();
        v[edi::kLinePBand] = std::to_string(m_opt.Band) + " MHz";
        v[edi::kLineRCall] = st.Call;
        v[edi::kLineRCoun] = st.Country == "I" ? "ITALY" : "";
        v[edi::kLineSTXEq] = "TRX";
        static const int kPowers[] = {10, 25, 50, 100, 200, 500};
        v[edi::kLineSPowe] = std::to_string(kPowers[m_rng.below(6)]);
        v[edi::kLineSRXEq] = "TRX";
        v[edi::kLineSAnte] = "Yagi";
        v[edi::kLineSAntH] = std::to_string(m_rng.range(5, 20)) + ";" + std::to_string(m_rng.range(10, 1500));
        v[edi::kLineCQSOs] = std::to_string(log.Records.size()) + ";1";
        v[edi::kLineCQSOP] = std::to_string(total);
        v[edi::kLineCWWLs] = std::to_string(locators.size()) + ";0;1";
        v[edi::kLineCWWLB] = "0";
        v[edi::kLineCExcs] = "0;0;1";
        v[edi::kLineCExcB] = "0";
        v[edi::kLineCDXCs] = "0;0;1";
        v[edi::kLineCDXCB] = "0";
        v[edi::kLineCToSc] = std::to_string(total);
        // A log can be empty when its only QSO was dropped as missing from it; the line then keeps
        // its two separators without values.
        if (best >= 0) {
            const Entry& e = m_entries[s][best_index];
            v[edi::kLineCODXC] = e.Call + ";" + e.Locator + ";" + std::to_string(best);
        } else {
            v[edi::kLineCODXC] = ";;";
        }
        log.EndLine = "[END; Orvik contestgen]";

        GeneratedLog out;
        out.FileName = st.FileName;
        out.Owner = st.Call;
        out.Lines = log.Lines();
        out.RecordCount = log.Records.size();
        // Runs on the finished text lines, after the record count is taken, so only one header
        // line changes.
        if (m_rng.chance(m_opt.Faults.BrokenHeader)) break_header(s, out);
        return out;
    }

    // Misspells the key of one header line and leaves its value intact. "TName" may become
    // "NTame".
    void break_header(std::size_t s, GeneratedLog& log) {
        const int line = kBreakableHeaderLines[m_rng.below(kBreakableHeaderLines.size())];
        std::string key(edi::HeaderKeyOf(line));
        // Swap two neighbouring letters that differ even without regard to case.
        std::vector<std::size_t> spots;
        // A swap of equal letters, such as the "ll" in "RCall", would leave the key unchanged, so
        // such spots are left out. A key added to kBreakableHeaderLines needs at least one usable
        // pair.
        for (std::size_t i = 0; i + 1 < key.size(); ++i)
            if (base::upper(key.substr(i, 1)) != base::upper(key.substr(i + 1, 1))) spots.push_back(i);
        const std::size_t i = spots[m_rng.below(spots.size())];
        std::swap(key[i], key[i + 1]);
        // Header line numbers start at 1, the vector index at 0.
        std::string& text = log.Lines[static_cast<std::size_t>(line - 1)];
        const int f = new_fault(FaultKind::BrokenHeader, static_cast<int>(s), -1);
        m_faults[f].HeaderLine = line;
        m_faults[f].Original = text;
        // The swap keeps the key's length, so everything after the key is carried over as it was.
        text = key + text.substr(key.size());
        m_faults[f].Injected = text;
    }

    template <typename T>
    void shuffle(std::vector<T>& v) {
        // Fisher-Yates from the end; below(i) may pick the element itself. std::shuffle leaves its
        // use of the generator to the library, so the same seed could give another order
        // elsewhere. Vectors with fewer than two elements are left alone.
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[m_rng.below(i)]);
    }

    ContestOptions m_opt;
    // Every draw advances this one stream, so adding, removing or moving a draw changes everything
    // generated after it.
    Random m_rng;
    // Both ends belong to the window and can be drawn as a time.
    int m_first = 0, m_last = 0;
    std::set<std::string> m_used_bases;     // every call made so far, without its "/" part
    std::set<std::string> m_station_bases;  // the entrants' calls, without their "/" part
    std::vector<Station> m_stations;
    // Position of each station, at the same index as in m_stations; computed once because
    // build_log needs it for each record.
    std::vector<geo::LocatorPoint> m_points;
    std::vector<Qso> m_qsos;
    // Number of QSOs per station, kept equal to the length of its m_partners list by add_qso.
    std::vector<int> m_count;
    std::vector<std::vector<int>> m_partners;
    std::vector<std::vector<Entry>> m_entries;
    std::vector<Fault> m_faults;
    std::vector<AbsentStation> m_absent;
};

void check(const ContestOptions& o) {
    // Throws, so the first failed test ends the check and is the one reported.
    auto fail = [](const std::string& what) { throw std::invalid_argument("contest options: " + what); };
    // make_qsos draws a partner from n - 1 stations, which needs at least one other.
    if (o.Stations < 2) fail("at least 2 stations");
    if (o.QsosPerStation < 1) fail("at least 1 QSO per station");
    if (o.Band != 144 && o.Band != 432) fail("band 144 or 432");
    if (o.Year < 2000 || o.Year > 2099) fail("year 2000 to 2099");
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected
    // too.
    if (!(o.ForeignShare >= 0 && o.ForeignShare <= 1)) fail("foreign share in [0, 1]");
    if (o.AbsentStations < 0) fail("absent stations not below 0");
    const FaultRates& r = o.Faults;
    for (double rate : {r.BustedCall, r.WrongLocator, r.TimeOff, r.MissingInPartnerLog, r.Duplicate,
                        r.UniqueCall, r.BrokenHeader})
        if (!(rate >= 0 && rate <= 1)) fail("fault rates in [0, 1]");
    // These five share one draw per QSO, so 0.25 each would give 1.25 and fail. UniqueCall and
    // BrokenHeader have draws of their own and are not part of the sum.
    if (r.BustedCall + r.WrongLocator + r.TimeOff + r.MissingInPartnerLog + r.Duplicate > 1)
        fail("the per-QSO fault rates add up to more than 1");
}

}  // namespace

// These names go into the manifest and are matched by FaultFromName, so changing one alters the
// file format.
std::string_view FaultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::BustedCall: return "busted_call";
        case FaultKind::WrongLocator: return "wrong_locator";
        case FaultKind::TimeOff: return "time_off";
        case FaultKind::MissingInPartnerLog: return "missing_in_partner_log";
        case FaultKind::UniqueCall: return "unique_call";
        case FaultKind::Duplicate: return "duplicate";
        case FaultKind::BrokenHeader: return "broken_header";
    }
    // Reached only for a value outside the enumerators listed above.
    return "";
}

// Compares against FaultName, so each spelling exists in one place. The match is exact, including
// case, and a new kind must also be added to this list to be found.
std::optional<FaultKind> FaultFromName(std::string_view name) {
    for (FaultKind k : {FaultKind::BustedCall, FaultKind::WrongLocator, FaultKind::TimeOff,
                        FaultKind::MissingInPartnerLog, FaultKind::UniqueCall, FaultKind::Duplicate,
                        FaultKind::BrokenHeader})
        if (FaultName(k) == name) return k;
    return std::nullopt;
}

// Sets the seven rates alike. Five of them are summed per QSO, so a value such as 0.3 adds up to
// 1.5 and is refused by check().
FaultRates FaultRates::All(double rate) { return {rate, rate, rate, rate, rate, rate, rate}; }

// Any band other than 432 gets the earlier window; GenerateContest has already limited the band to
// 144 or 432.
TimeWindow ContestWindow(int band) {
    return band == 432 ? TimeWindow{"1100", "1210"} : TimeWindow{"1000", "1101"};
}

std::string ContestDay(int year) {
    using namespace std::chrono;
    // The third Sunday of January: day 15 when the month begins on a Sunday, 21 when it begins on
    // a Monday. Going through sys_days turns the weekday rule into a calendar day.
    const year_month_day day{sys_days{std::chrono::year{year} / January / Sunday[3]}};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02u%02u", static_cast<int>(day.year()) % 100,
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return buf;
}

// The options are checked before the generator is built, because its stages rely on those limits
// without testing them again. Invalid options, and call forms that run out later, both end in
// std::invalid_argument.
Contest GenerateContest(const ContestOptions& options) {
    check(options);
    return Generator(options).run();
}

// Describes the contest as tab-separated lines whose first field names the kind of line. Options
// and rates come first, then one line per station, fault and absent station, so results can be
// compared with what was injected.
std::vector<std::string> ManifestLines(const Contest& c) {
    const ContestOptions& o = c.Options;
    const FaultRates& r = o.Faults;
    std::vector<std::string> lines;
    lines.push_back("# Orvik synthetic contest. Lines starting with # are comments; fields are tab-separated.");
    // The absent_stations field appears only when such stations were requested, so a reader must
    // accept the line without it.
    lines.push_back("options\tseed=" + std::to_string(o.Seed) + "\tstations=" + std::to_string(o.Stations) +
                    "\tqsos_per_station=" + std::to_string(o.QsosPerStation) + "\tband=" + std::to_string(o.Band) +
                    "\tyear=" + std::to_string(o.Year) + "\tdate=" + c.Date + "\tforeign_share=" + number(o.ForeignShare) +
                    (o.AbsentStations > 0 ? "\tabsent_stations=" + std::to_string(o.AbsentStations) : ""));
    lines.push_back("rates\tbusted_call=" + number(r.BustedCall) + "\twrong_locator=" + number(r.WrongLocator) +
                    "\ttime_off=" + number(r.TimeOff) + "\tmissing_in_partner_log=" + number(r.MissingInPartnerLog) +
                    "\tduplicate=" + number(r.Duplicate) + "\tunique_call=" + number(r.UniqueCall) +
                    "\tbroken_header=" + number(r.BrokenHeader));
    lines.push_back("# station\tfile\tcall\tlocator\tarea\tcountry\trecords");
    for (std::size_t s = 0; s < c.Stations.size(); ++s) {
        const Station& st = c.Stations[s];
        // Stations and Logs share the same index, since run() builds one log per station in order.
        const std::size_t records = c.Logs[s].RecordCount;
        lines.push_back("station\t" + st.FileName + "\t" + st.Call + "\t" + st.Locator + "\t" + st.Area + "\t" +
                        st.Country + "\t" + std::to_string(records));
    }
    lines.push_back("# fault\tkind\tfile\towner\trecord\theader_line\tpartner\toriginal\tinjected");
    for (const Fault& f : c.Faults)
        lines.push_back("fault\t" + std::string(FaultName(f.Kind)) + "\t" + f.FileName + "\t" + f.Owner + "\t" +
                        std::to_string(f.Record) + "\t" + std::to_string(f.HeaderLine) + "\t" + f.Partner + "\t" +
                        f.Original + "\t" + f.Injected);
    // Heading and lines are both left out when there are no absent stations.
    if (!c.Absent.empty()) {
        lines.push_back("# absent\tcall\tlocator\tarea\tqsos");
        for (const AbsentStation& a : c.Absent)
            lines.push_back("absent\t" + a.Call + "\t" + a.Locator + "\t" + a.Area + "\t" + std::to_string(a.Qsos));
    }
    return lines;
}

// The folder must exist before the logs are written. The manifest comes last, after every log it
// lists.
void WriteContest(const Contest& contest, const std::filesystem::path& folder) {
    base::make_folder(folder);
    for (const GeneratedLog& log : contest.Logs) base::rewrite_lines(folder / log.FileName, log.Lines);
    base::rewrite_lines(folder / std::string(kManifestFileName), ManifestLines(contest));
}

}  // namespace contestgen
