// LocatorDoubts.cpp — the library split, the doubt search and the analysis of a doubt.
#include "checks/LocatorDoubts.h"

#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/Locator.h"

namespace checks {
namespace {

// Splits a category's QSO library by owner, searches the station's QSOs for locator doubts and
// weighs one chosen doubt. Lines are cut by fixed, 1-based columns into CheckQso records, and
// find_locator_doubts runs its passes over them into one DoubtSearch. Its rows are text that
// DoubtRow reads back by column, so the layout written by locator_doubt_row and the columns read
// there must change together. analyse_doubt turns a row into the two counts that doubt_verdict
// judges, and its locator rows have the columns that propose_corrected_locator reads. No state is
// kept between calls.
constexpr std::size_t kMinLibraryLine = 30;
constexpr char kCr = '\r';

std::string e(std::string_view utf8) { return base::ansi(utf8); }

// The entrant line's columns (EntrantLine: call 1-12, locator 13-18, category 20-22).
std::string entrant_call12(std::string_view line) { return base::left(line, 12); }
std::string entrant_locator(std::string_view line) { return base::mid(line, 13, 6); }
std::string entrant_category(std::string_view line) { return base::mid(line, 20, 3); }

std::string invalid_locator_text(const CheckQso& q, std::size_t n) {
    return " il locatore " + q.locator + e(" del QSO n° ") + base::digits(static_cast<double>(n)) + " di " + q.call +
           e(" è SBAGLIATO  controlla numeri e lettere") + kCr +
           " non ci possono essere numeri oltre ai due centrali, verifica la lettera O con lo zero " + kCr +
           " le lettere valide sono da AA a XX, non validi Y e Z" + kCr +
           e(" IL PUNTEGGIO E' STATO DECURTATO IN INSERIMENTO LOG, se il qso non viene visualizzato è perchè,") + kCr +
           " nessuno ha collegato questo call in questo locatore ERRATO" + kCr +
           e(" verifica se nei prossimi controlli il medesimo qso è presente nelle finestre degli errori,") + kCr +
           " in questo caso consideralo qso valido per non togliere 2 volte il punteggio";
}

// Called before the row is added. The 10000th row still passes, with the counter at 9999; the next
// one throws and the whole search is abandoned.
void count_row(DoubtSearch& result) {
    if (result.counted_rows >= kCountedDoubtRowsLimit)
        throw base::RunError(base::kSubscriptOutOfRange, "more than 10000 doubt rows");
    ++result.counted_rows;
}

}  // namespace

// Call and locator keep their padding blanks, so later comparisons between two CheckQso match the
// stored characters exactly. Column 31, the blank between locator and points, belongs to no field
// but line and full_line.
CheckQso CheckQso::from(std::string_view library_line) {
    CheckQso q;
    q.full_line = std::string(library_line);
    q.line = base::mid(library_line, 13);
    q.call = base::mid(library_line, 13, 12);
    q.locator = base::mid(library_line, 25, 6);
    q.rest = base::mid(library_line, 32);
    return q;
}

LibrarySplit split_library(const std::vector<std::string>& library_lines, std::string_view call_under_check) {
    LibrarySplit split;
    for (const std::string& line : library_lines) {
        if (line.size() < kMinLibraryLine) continue;
        if (base::contains(line, "ERROR") || base::contains(line, "DELETED")) continue;
        // Only the owner is trimmed here, so call_under_check must come without trailing blanks or
        // no line counts as the station's own.
        if (base::rtrim(base::left(line, 12)) == call_under_check) split.own.push_back(line);
        else split.others.push_back(line);
    }
    return split;
}

// No line is skipped, unlike in other_qsos: a QSO's number is its position in this list, and
// dropping a line would shift the numbers of all that follow.
std::vector<CheckQso> examined_qsos(const std::vector<std::string>& lines) {
    std::vector<CheckQso> qsos;
    qsos.reserve(lines.size());
    for (const std::string& line : lines) qsos.push_back(CheckQso::from(line));
    return qsos;
}

std::vector<CheckQso> other_qsos(const std::vector<std::string>& lines) {
    std::vector<CheckQso> qsos;
    qsos.reserve(lines.size());
    for (const std::string& line : lines)
        if (line.size() >= kMinLibraryLine) qsos.push_back(CheckQso::from(line));
    return qsos;
}

// Upper-casing applies to this test only. A locator stored as "jn45aa" is valid here, yet the
// passes below compare the stored characters and see it as different from "JN45AA".
bool locator_is_valid(std::string_view locator) { return geo::IsValidLocator(base::upper(locator)); }

// The five blanks bring even the shortest accepted line, 30 characters, to the full 35. The number
// text then starts in column 36 with its blank, so the digits of QSO 7 or 15 begin in column 37,
// where qso_number reads them.
std::string locator_doubt_row(std::string_view full_line, std::size_t qso_number) {
    return base::left(std::string(full_line) + base::blanks(5), 35) + base::number_text(static_cast<double>(qso_number));
}

std::string DoubtRow::worked_call(std::string_view row) { return base::mid(row, 13, 12); }
std::string DoubtRow::locator(std::string_view row) { return base::mid(row, 25, 6); }
std::string DoubtRow::qso_number(std::string_view row) {
    // The number's digits only: a note may follow them in the same row ("15  < 3 ...").
    const std::string from = base::mid(row, 37);
    std::size_t n = 0;
    while (n < from.size() && from[n] >= '0' && from[n] <= '9') ++n;
    return from.substr(0, n);
}

// Padding only lengthens the text: points of 10234 keep all five digits, while the row beside them
// shows "1023".
QsoDistance QsoDistance::of(const CheckQso& qso) {
    QsoDistance d;
    d.text = base::rtrim(qso.rest);
    if (d.text.size() < 4) d.text += base::blanks(4 - d.text.size());
    d.km = base::leading_number(qso.rest);
    return d;
}

// Both lists grow together, so rows[i] and distances[i] describe the same QSO. Adding to one alone
// would give a decision the wrong distance.
void DoubtSearch::add(const CheckQso& qso, std::size_t qso_number) {
    rows.push_back(locator_doubt_row(qso.full_line, qso_number));
    distances.push_back(QsoDistance::of(qso));
}

DoubtSearch find_locator_doubts(const std::vector<CheckQso>& own, const std::vector<CheckQso>& others,
                                const std::vector<std::string>& entrant_list, std::string_view call_under_check,
                                std::string_view band_code,
                                const std::function<std::vector<std::string>()>& read_entrants_file) {
    DoubtSearch result;

    // The station's QSOs: an invalid worked locator and an Italian portable call are told.
    for (std::size_t n = 1; n <= own.size(); ++n) {
        const CheckQso& q = own[n - 1];
        // An invalid locator gives a notice only; it adds no row by itself.
        if (!locator_is_valid(q.locator)) result.notices.push_back({DoubtNotice::Kind::InvalidLocator, invalid_locator_text(q, n)});
        if (base::starts_with(q.call, "I") && base::contains(q.call, "/P")) {
            result.notices.push_back({DoubtNotice::Kind::ItalianPortable,
                                      e(" se il call è italiano il '/P' nel trofeo non è ammesso, errore")});
            // Added without count_row, so counted_rows leaves it out. The row still makes rows
            // non-empty, which keeps the entrants pass from running.
            result.add(q, n);
        }
    }

    // Locator pass: a QSO that another log contradicts and too few confirm.
    for (std::size_t n = 1; n <= own.size(); ++n) {
        const CheckQso& q = own[n - 1];
        for (const CheckQso& o : others) {
            // A single log with the same call and another locator is enough to open the question.
            // The break at the end of this loop body then limits the QSO to one row in this pass.
            if (o.call != q.call || o.locator == q.locator) continue;
            bool declared = false;
            // The table covers all categories, so the band must match too. An entrant who declared
            // the very locator the station logged settles the matter, and no row is made.
            for (const std::string& entrant : entrant_list) {
                if (base::trim(entrant_call12(entrant)) == base::trim(q.call) && entrant_category(entrant) == band_code &&
                    entrant_locator(entrant) == q.locator) {
                    declared = true;
                    break;
                }
            }
            if (!declared) {
                std::size_t confirming = 0;
                for (const CheckQso& c : others)
                    if (c.call == q.call && c.locator == q.locator) ++confirming;
                // Only other stations' logs are counted. Three confirmations still leave the doubt
                // listed; a fourth removes it.
                if (confirming <= 3) {
                    count_row(result);
                    result.add(q, n);
                }
            }
            break;
        }
    }

    // Own-call pass: the station worked itself.
    for (std::size_t n = 1; n <= own.size(); ++n) {
        if (base::trim(own[n - 1].call) != call_under_check) continue;
        count_row(result);
        result.add(own[n - 1], n);
    }

    // Entrants pass, only when nothing else was found: the worked station declared another locator.
    if (result.rows.empty() && !own.empty()) {
        // Read only at this point, so a search that already has rows, or a station without QSOs,
        // never touches the file.
        std::vector<std::string> file = read_entrants_file();
        if (file.size() > kEntrantsPassTableSize)
            throw base::RunError(base::kSubscriptOutOfRange, "more than 700 entrants in the entrants pass");
        struct Entry {
            std::string call, locator;
        };
        std::vector<Entry> table;
        // The locator ends in column 18. A shorter line would yield a cut locator that differs
        // from every complete one and raises a false doubt.
        for (const std::string& line : file)
            if (line.size() >= 18) table.push_back({entrant_call12(line), entrant_locator(line)});
        for (std::size_t n = 1; n <= own.size(); ++n) {
            const CheckQso& q = own[n - 1];
            for (const Entry& entry : table) {
                if (entry.call != q.call || entry.locator == q.locator) continue;
                count_row(result);
                result.add(q, n);
                // The caller hands this flag to analyse_doubt, which adjusts its counts
                // differently for rows that come from the entrants file.
                result.entrant_doubts = true;
                break;
            }
        }
    }
    return result;
}

DoubtAnalysis analyse_doubt(std::string_view row, const std::vector<CheckQso>& others, bool entrant_doubts) {
    DoubtAnalysis a;
    const std::string call = base::rtrim(DoubtRow::worked_call(row));
    const std::string locator = DoubtRow::locator(row);
    for (const CheckQso& o : others) {
        if (base::rtrim(o.call) != call) continue;
        const bool differs = o.locator != locator;
        if (differs) ++a.other;
        else ++a.same;
        a.locator_rows.push_back(base::left(o.full_line, 30) + (differs ? " *" : " <---"));
    }
    // An ordinary doubt adds the station's own QSO to the confirming side: one contradicting log
    // and no confirming one gives same 1, other 1. For an entrants doubt the declared locator
    // stands as the single opposing vote: with no other log, same 0, other 1. Either way the two
    // counts are never both zero.
    if (entrant_doubts) a.other = 1;
    else ++a.same;
    return a;
}

// The order matters. With same 2, other 2 the verdict is first LocatorOk, then StrongDoubt; with
// same 0, other 1 it is first MajorityWrong, then Doubt. Same 1, other 3 stays MajorityWrong.
DoubtVerdict doubt_verdict(int same, int other) {
    // The tests in their order, a later one overriding an earlier one.
    DoubtVerdict v = DoubtVerdict::None;
    if (same == 0) v = DoubtVerdict::None;
    if (same >= other) v = DoubtVerdict::LocatorOk;
    if (same < other) v = DoubtVerdict::MajorityWrong;
    if (other == 1 && same == 0) v = DoubtVerdict::Doubt;
    if (same == other) v = DoubtVerdict::StrongDoubt;
    return v;
}

std::string_view verdict_caption(DoubtVerdict verdict) {
    switch (verdict) {
        case DoubtVerdict::LocatorOk: return "Locator OK";
        case DoubtVerdict::MajorityWrong: return "          ";
        case DoubtVerdict::Doubt: return " DUBBIO ";
        case DoubtVerdict::StrongDoubt: return " ho un DUBBIO !! ";
        case DoubtVerdict::None: break;
    }
    return "";
}

std::string declared_locator_caption(const std::vector<std::string>& entrant_list, std::string_view selected_call,
                                     std::string_view band_code) {
    // The second loop runs last so that an exact call replaces a mere "/" match from the first.
    // Within each loop the last matching line wins.
    std::string caption;
    for (const std::string& line : entrant_list)
        if (entrant_category(line) == band_code && base::contains(line, selected_call) && base::contains(line, "/"))
            caption = "Locator dichiarato da : " + base::left(line, 18);
    for (const std::string& line : entrant_list)
        if (entrant_category(line) == band_code && base::rtrim(entrant_call12(line)) == selected_call)
            caption = "Locator in log arrivato : " + base::left(line, 18);
    return caption;
}

LocatorProposal propose_corrected_locator(const std::vector<std::string>& locator_rows) {
    auto locator_at = [&](std::size_t i) { return i < locator_rows.size() ? base::mid(locator_rows[i], 25, 6) : std::string(); };
    LocatorProposal p;
    std::size_t equal = 0;
    bool suggested = false;
    // One step beyond the last row, so n rows give n + 1 pairs and the final, empty pair is always
    // equal. Three equal rows count 2 + 1 = 3 and match the row count; a single row counts 1 and
    // matches as well.
    for (std::size_t i = 0; i <= locator_rows.size(); ++i) {
        if (locator_at(i) != locator_at(i + 1)) continue;
        ++equal;
        if (equal >= 2 && !suggested) {
            p.suggested = locator_at(i + 1);
            suggested = true;
        }
    }
    p.first_row_locator = locator_at(0);
    // With no rows the count is 1 against 0, so nothing is taken. Rows A, A, A, B count 3 against
    // 4: the question remains, and A is suggested from the second equal pair.
    p.take_first_row = equal == locator_rows.size();
    return p;
}

}  // namespace checks
