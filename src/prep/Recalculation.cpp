// Recalculation.cpp — the rewrite of one received log at one point per kilometre.
#include "prep/Recalculation.h"

#include <unordered_set>

#include "base/DurableWrite.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"
#include "geo/QsoRecord.h"

namespace prep {
namespace {

namespace edi = geo::edi;
using base::CR;

// The call field written for a QSO with the own station.
constexpr std::string_view kOwnStationCall = "ERROR";
// Records shorter than this are dropped.
constexpr std::size_t kShortestRecord = 6;
// Line 4 (the call line) loses its blanks and is upper-cased when it holds any.
constexpr std::size_t kCallLineNumber = 4;

std::string e(std::string_view utf8) { return base::ansi(utf8); }

// The messages of the section-line correction: a ":" or a "." where the ";" after
// "QSORecords" belongs. The row is always 0: the section line's number minus its own.
std::string colon_notice(std::string_view file_name, std::size_t position, std::string_view before,
                         std::string_view after) {
    return " attenzione carattere non valido del qso alla riga 0" + std::string(1, CR) + " del log di   " +
           base::name_text(file_name) + CR + "   " + CR + e(" C'è un due punti (:)  al posto del (;) punto e virgola") + CR +
           " nella posizione del carattere numero " + std::to_string(position) + CR +
           " il programma corregge automaticamente l' errore." + CR + "  " + CR + " qso originale = " +
           std::string(before) + CR + "  " + CR + " qso corretto  = " + std::string(after);
}

std::string full_stop_notice(std::string_view file_name, std::size_t position, std::string_view before,
                             std::string_view after) {
    return " attenzione carattere non valido del qso alla riga 0" + std::string(1, CR) + " del log di   " +
           base::name_text(file_name) + CR + " " + CR + e(" C'è un punto (.)  al posto del (;) punto e virgola ") + CR +
           " nella posizione del carattere numero " + std::to_string(position) + CR +
           " il programma corregge automaticamente l' errore." + CR + "  " + CR + " qso  originale  = " +
           std::string(before) + CR + "  " + CR + " qso  corretto   = " + std::string(after);
}

// Replaces every `wrong` of a section line by ";" and tells the manager.
void correct_section_line(std::string& line, char wrong, std::string_view file_name, const NoticeSink& notice) {
    const std::size_t position = base::instr(line, std::string(1, wrong));
    if (position == 0) return;
    const std::string before = line;
    line = base::replace_all(line, std::string(1, wrong), ";");
    if (notice)
        notice(wrong == ':' ? colon_notice(file_name, position, before, line)
                            : full_stop_notice(file_name, position, before, line));
}

}  // namespace

InvalidOwnLocator::InvalidOwnLocator(std::string call, std::string locator)
    : std::runtime_error("invalid own locator " + locator), m_call(std::move(call)), m_locator(std::move(locator)) {}

std::string OwnCallOf(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (base::upper(base::left(line, 5)) == "PCALL") return base::mid(line, edi::kHeaderValueStart);
    return {};
}

std::string BaseCall(std::string_view call) {
    const std::size_t p = base::instr(call, "/");
    if (p == 0) return std::string(call);
    if (p == 1) return {};
    if (p <= 4) return base::mid(call, p + 1);
    return base::left(call, p - 1);
}

bool IsOwnStationCall(std::string_view worked_call, std::string_view own_call) {
    const std::string worked = base::trim(worked_call);
    const std::string worked_base = base::trim(BaseCall(worked));
    const std::string own = base::trim(own_call);
    const std::string own_base = base::trim(BaseCall(own));
    for (const std::string& w : {worked, worked_base}) {
        if (w.empty()) continue;
        if (w == own || w == own_base) return true;
    }
    return false;
}

std::vector<std::string> RecalculateLog(const std::vector<std::string>& lines, std::string_view file_name,
                                        const NoticeSink& notice) {
    const std::string own_call = OwnCallOf(lines);
    std::string own_locator;
    std::unordered_set<std::string> worked_calls;  // trimmed calls of the records already split
    bool in_records = false;
    std::vector<std::string> out;
    out.reserve(lines.size() + 1);
    geo::ParsedQso p;  // each record's fields, in one object for the whole log
    geo::LocatorPoint own_point{};
    std::string own_point_locator;  // the own locator own_point was made from
    bool own_point_known = false;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const std::size_t number = i + 1;  // empty lines count too
        if (number == kCallLineNumber && base::contains(line, " "))
            line = base::replace_all(base::upper(line), " ", "");
        // The section line only: a ":" or "." inside a QSO record (a time written 10:05) stays.
        if (base::contains(line, edi::kQsoSectionKeyword)) {
            correct_section_line(line, ':', file_name, notice);
            correct_section_line(line, '.', file_name, notice);
        }
        if (base::contains_ignore_case(line, "PWWLO")) own_locator = base::trim(base::mid(line, edi::kHeaderValueStart));
        if (base::contains(line, edi::kEndLinePrefix)) {
            out.push_back(edi::RecalculatedEndLine(line));  // nothing after the end line is copied
            return out;
        }
        if (line.empty()) continue;
        if (!in_records) {
            out.push_back(line);
            if (base::contains(line, edi::kQsoSectionKeyword)) in_records = true;
            continue;
        }

        // A QSO record. The own locator is tested at every record, as the log may set it late.
        if (!own_point_known || own_locator != own_point_locator) {  // tested again when the log sets it anew
            const std::string own = base::upper(own_locator);
            if (geo::FirstInvalidLocatorCharacter(own) != 0) throw InvalidOwnLocator(own_call, own);
            own_point = geo::LocatorToPoint(own);
            own_point_locator = own_locator;
            own_point_known = true;
        }
        if (line.size() < kShortestRecord) continue;

        geo::SplitQsoRecord(line, geo::SplitForm::Trimmed, geo::kSplitFieldCount, p);
        const bool own_station = IsOwnStationCall(p.CallTrimmed, own_call);
        const bool repeated = !worked_calls.insert(p.CallTrimmed).second;
        int points;
        if (edi::HasErrorMark(line) || repeated || own_station) {
            points = 0;
        } else if (geo::LocatorsEqual(own_locator, p.Locator)) {
            points = 1;
        } else {
            const std::string worked = base::upper(base::trim(p.Locator));
            points = geo::IsValidLocator(worked) ? geo::QrbKm(own_point, geo::LocatorToPoint(worked)) : 0;
        }
        out.push_back(edi::JoinQsoRecord({p.Date, p.Time, own_station ? std::string(kOwnStationCall) : p.Call, p.Mode,
                                          p.SentRst, p.SentNr, p.RcvdRst, p.RcvdNr, p.Exchange, p.Locator,
                                          std::to_string(points)},
                                         p.Rest()));
    }
    out.push_back(edi::RecalculatedEndLine(std::nullopt));
    return out;
}

std::string RecalculateLogFile(const fs::path& source, const fs::path& folder, std::string_view file_name,
                               const NoticeSink& notice) {
    const std::vector<std::string> lines = base::read_received_lines(source);
    // Flushed with the run's other logs (base::sync_written_files), before any received log goes.
    return base::write_to_free_name(folder, file_name, {}, base::join_lines(RecalculateLog(lines, file_name, notice)),
                                    base::Durability::Batched);
}

}  // namespace prep
