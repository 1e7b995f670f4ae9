// CallsOnAir.cpp — classification of the calls on air and the tables that publish it.
#include "stats/CallsOnAir.h"

#include "base/Text.h"
#include "records/BandStatisticsFile.h"

namespace stats {
namespace {

using geo::CallArea;
namespace bs = records::band_statistics;

// One line printed item by item: a ";" joins items directly, a "," moves to the next print zone
// (every 14 columns from column 1).
class PrintLine {
public:
    PrintLine& item(std::string_view text) {
        m_line += text;
        return *this;
    }
    // A line already standing at the start of a zone stays there.
    PrintLine& zone() {
        // Rounds the length up to a multiple of 14: a length of 20 becomes 28, and 28 stays 28. An
        // empty line would round to 0 and not move, so it is sent one full zone on.
        const std::size_t next = m_line.empty() ? kZone : (m_line.size() + kZone - 1) / kZone * kZone;
        m_line.resize(next, ' ');
        return *this;
    }
    std::string str() const { return m_line; }

private:
    static constexpr std::size_t kZone = 14;
    std::string m_line;
};

}  // namespace

const std::array<CallArea, geo::kCallAreaCount>& grid_italia_areas() {
    using A = CallArea;
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid.
    static const std::array<CallArea, geo::kCallAreaCount> order{A::I0, A::I1, A::IX1, A::I2, A::I3, A::IN3, A::IV3,
                                                                 A::I4, A::I5, A::I6, A::I7, A::I8, A::I9, A::IS0};
    return order;
}

std::string_view grid_area_label(CallArea area) { return area == CallArea::I9 ? "IT9" : geo::call_area_text(area); }

// A call starting with "I" is tried only as an Italian area, any other call only as a country.
// Whatever neither test places ends in the unplaced list. The portable count is taken first and
// independently, so a call holding "/" adds to it and is still placed as usual.
CallsOnAirCounts ClassifyCallsOnAir(const std::vector<std::string>& calls, const geo::SpecialCallTable& special) {
    CallsOnAirCounts out;
    for (const std::string& c : calls) {
        if (c.find('/') != std::string::npos) ++out.PortableOnAirCount;
        // The else below belongs to this outer test: an "I" call without an area skips the country
        // lookup and falls through to the unplaced calls.
        if (!c.empty() && c[0] == 'I') {
            if (const auto area = geo::OnAirCallArea(c, special)) {
                ++out.AreaOnAirCounts[geo::index_of(*area)];
                continue;
            }
        } else if (const auto entry = geo::FindCountryEntry(c)) {
            // Entry 0 is a match without a grid row. It must not reach country(), which would
            // compute an index below the array, and the continue keeps the call out of the
            // unplaced list.
            if (*entry != 0) ++out.country(*entry);
            continue;
        }
        ++out.OtherCountriesOnAirCount;
        out.unplaced.push_back(c);
    }
    return out;
}

// Sums both totals first, because the cells, the statistics lines and the summary all use them.
// The statistics lines come out as foreign total, Italian total, then the countries in table
// order.
CallsOnAirTables WriteCallsOnAirTables(const CallsOnAirCounts& counts, std::string_view band_text) {
    CallsOnAirTables t;
    for (long long n : counts.AreaOnAirCounts) t.ItalianOnAirTotal += n;
    for (long long n : counts.CountryOnAirCounts) t.ForeignOnAirTotal += n;
    auto area_count = [&](CallArea a) { return counts.AreaOnAirCounts[geo::index_of(a)]; };

    int row = 1;
    // The 14 areas take rows 1 to 14 in grid order, which leaves row 15 for their total.
    for (CallArea a : grid_italia_areas()) t.italia_cells.push_back({row++, std::to_string(area_count(a))});
    t.italia_cells.push_back({15, std::to_string(t.ItalianOnAirTotal)});

    t.estero_cells.push_back({1, std::to_string(t.ForeignOnAirTotal)});
    t.statistics_lines.push_back(bs::number_line(bs::kForeignCalls, t.ForeignOnAirTotal));
    t.estero_cells.push_back({2, std::to_string(t.ItalianOnAirTotal)});
    t.statistics_lines.push_back(bs::number_line(bs::kItalianCalls, t.ItalianOnAirTotal));
    // The grand total leaves out the unplaced calls, which have their own cell in row 55.
    t.estero_cells.push_back({3, " " + std::to_string(t.ItalianOnAirTotal + t.ForeignOnAirTotal)});
    t.estero_cells.push_back({4, std::to_string(counts.PortableOnAirCount)});
    t.estero_cells.push_back({5, ""});
    for (const geo::CountryRow& r : geo::CountryPrefixTable()) {
        const long long n = counts.country(r.grid_row);
        // The cell is written for a count of 0 too; the statistics line and the country count need
        // at least one call.
        t.estero_cells.push_back({r.grid_row, std::to_string(n)});
        if (n > 0) {
            ++t.CountryCount;
            t.statistics_lines.push_back(bs::country(band_text, r.code));
        }
    }
    t.estero_cells.push_back({55, std::to_string(counts.OtherCountriesOnAirCount)});
    // However many calls are unplaced, together they add one. Three table countries, five unplaced
    // calls and ten Italian calls give 3 + 1 + 1 = 5.
    if (counts.OtherCountriesOnAirCount > 0) ++t.CountryCount;
    if (t.ItalianOnAirTotal >= 1) ++t.CountryCount;

    // The country summary.
    auto& s = t.summary_lines;
    using records::print_number;
    for (CallArea a : grid_italia_areas())
        s.push_back(base::pad_or_cut(grid_area_label(a), 5) + print_number(area_count(a)));
    // Each label takes 12 of a zone's 14 characters. A number text of two characters lets the next
    // item start at column 15, one of three pushes it to column 29.
    s.push_back(PrintLine()
                    .item("TOT ITALIA  ").item(print_number(t.ItalianOnAirTotal)).zone()
                    .item("TOT ESTERO  ").item(print_number(t.ForeignOnAirTotal)).zone()
                    .item("PORTATILI  ").item(print_number(counts.PortableOnAirCount)).zone()
                    .item(" ")
                    .str());
    s.push_back(" ");
    s.push_back(" ");
    // Adds one summary line, with each label at a zone start and the count joined to it, and then
    // a spacer line. The ten calls below therefore give 20 lines.
    auto slots = [&](std::initializer_list<std::string_view> labels) {
        PrintLine line;
        bool first = true;
        for (std::string_view label : labels) {
            if (!first) line.zone();
            first = false;
            line.item(label);
            if (label == "ct9 :") continue;  // a slot of no counter: nothing follows its label
            // The slot text must equal the label character for character, spaces included; a label
            // that matches no row is printed without a number.
            for (const geo::CountryRow& r : geo::CountryPrefixTable())
                if (r.summary_slot == label) line.item(print_number(counts.country(r.grid_row)));
        }
        s.push_back(line.str());
        s.push_back("  ");
    };
    slots({"3A  :", "5B  :", "9A  :", "9H  :"});
    slots({"CT  :", "ct9 :", "DL  :", "EA  :", "EA8 :"});
    slots({"EI  :", "ES  :", "ER  :", "E7  :", "EU  :"});
    slots({"F   :", "G   :", "GM  :", "GW  :"});
    slots({"HB  :", "HB0 :", "HG  :", "LA  :", "LY  :"});
    slots({"LZ  :", "LX  :", "OE  :", "OK  :", "OM  :"});
    slots({"OH  :", "ON  :", "OZ  :", "PA  :", "S5  :"});
    slots({"SV  :", "SP  :", "SM  :", "T7  :", "TA  :"});
    slots({"UA  :", "UR  :", "YL  :", "YO  :", "YU  :"});
    slots({"Z3  :", "ZA  :", "ZB  :", "GI  :", "EA9  :"});
    s.push_back("Altri" + print_number(counts.OtherCountriesOnAirCount));
    return t;
}

}  // namespace stats
