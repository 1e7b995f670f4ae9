// ContestGenerator.h — a synthetic Zenta contest: the EDI logs that the entrants would send,
// with known faults injected at chosen rates and listed in a manifest.
//
// From a seed and a size the generator builds a contest day: Italian stations in every one
// of the 14 call areas plus some from neighbouring countries, each at a 6-character locator
// of its region; reciprocal QSOs that agree on both sides (time, mode, reports, serial
// numbers, locators) inside the band's contest window; claimed points computed with the
// program's own QRB; and a header with the counts and totals a logging program writes.
// The same options give the same logs, byte for byte.
//
// Calls are synthetic and cannot be real: Italian stations are "QQ" + area digit + three
// letters, with "/IX1", "/IN3", "/IV3" or "/IS0" after the call for those areas; foreign
// stations use other "Q" prefixes (no country has a "Q" prefix).
//
// Absent stations (on request) are Italian stations on the air that the entrants work but that send
// no log. Their calls begin with "I" as Italian calls do, with a prefix no call can have: "IQQ" +
// area digit + three letters (and the area's "/IX1"-like part).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contestgen {

enum class FaultKind {
    BustedCall,           // one side logs the partner's call with a wrong character
    WrongLocator,         // one side logs a wrong (but well-formed) locator for the partner
    TimeOff,              // one side's time is 11 to 20 minutes off (still inside the window)
    MissingInPartnerLog,  // only one side logged the QSO (NOT IN LOG for the other)
    UniqueCall,           // an extra QSO with a call that no other log holds
    Duplicate,            // one side logs the same QSO again later, unmarked, points claimed
    BrokenHeader,         // one tested header key misspelt
};

// "busted_call", "wrong_locator", "time_off", "missing_in_partner_log", "unique_call",
// "duplicate", "broken_header".
std::string_view FaultName(FaultKind kind);
std::optional<FaultKind> FaultFromName(std::string_view name);

// Probabilities in [0, 1]. The first five are drawn once per QSO (at most one of them hits a
// QSO, so their sum may not exceed 1); UniqueCall once per logged QSO; BrokenHeader once per log.
struct FaultRates {
    double BustedCall = 0;
    double WrongLocator = 0;
    double TimeOff = 0;
    double MissingInPartnerLog = 0;
    double Duplicate = 0;
    double UniqueCall = 0;
    double BrokenHeader = 0;

    // Every rate set to the same value.
    static FaultRates All(double rate);
    bool operator==(const FaultRates&) const = default;
};

struct ContestOptions {
    std::uint64_t Seed = 1;
    int Stations = 50;        // entrants that send a log (at least 2)
    int QsosPerStation = 30;  // QSOs each entrant aims at (at most Stations - 1; some get fewer)
    int Band = 144;           // 144 or 432: category, band text and contest time window
    int Year = 2024;          // the contest is on the third Sunday of January
    double ForeignShare = 0.15;  // share of entrants from neighbouring countries
    int AbsentStations = 0;   // Italian stations on the air that send no log
    FaultRates Faults;
    bool operator==(const ContestOptions&) const = default;
};

struct Station {
    std::string Call;      // as written in PCall, e.g. "QQ1ABC" or "QQ3ABC/IN3"
    std::string Locator;   // 6 characters
    std::string Area;      // the Italian call area ("I 0" ... "IS0"); empty for a foreign station
    std::string Country;   // "I" for Italy, else the synthetic prefix of the foreign station
    std::string FileName;  // the name of its log
    bool operator==(const Station&) const = default;
};

// A station that entrants worked but that sent no log.
struct AbsentStation {
    std::string Call;     // "IQQ1ABC", "IQQ3ABC/IN3"
    std::string Locator;  // 6 characters
    std::string Area;     // its Italian call area
    int Qsos = 0;         // records of the logs that name it
    bool operator==(const AbsentStation&) const = default;
};

// One injected fault. Record is the 1-based position of the record in the log's QSO section
// (0 for a header fault); HeaderLine the header line number (0 for a QSO fault).
struct Fault {
    FaultKind Kind;
    std::string FileName;  // the log that holds the fault
    std::string Owner;     // the call of that log
    int Record = 0;
    int HeaderLine = 0;
    std::string Partner;   // the real station worked ("" for a unique call or a header fault)
    std::string Original;  // what the log would hold without the fault
    std::string Injected;  // what it holds
    bool operator==(const Fault&) const = default;
};

struct GeneratedLog {
    std::string FileName;
    std::string Owner;
    std::vector<std::string> Lines;  // without line ends
    std::size_t RecordCount = 0;     // QSO records in the log
    bool operator==(const GeneratedLog&) const = default;
};

struct Contest {
    ContestOptions Options;
    std::string Date;  // YYMMDD
    std::vector<Station> Stations;
    std::vector<GeneratedLog> Logs;  // one per station, same order
    std::vector<Fault> Faults;
    std::vector<AbsentStation> Absent;
    bool operator==(const Contest&) const = default;
};

// The contest time window of a band as HHMM texts, both ends inside: "1000"-"1101" at
// 144 MHz, "1100"-"1210" at 432 MHz.
struct TimeWindow {
    std::string_view First, Last;
};
TimeWindow ContestWindow(int band);

// The contest day of a year as YYMMDD: the third Sunday of January.
std::string ContestDay(int year);

// Builds the contest; throws std::invalid_argument for options it cannot honour.
Contest GenerateContest(const ContestOptions& options);

// The manifest: a tab-separated text listing the options, the stations and the faults, and the
// absent stations when there are any.
inline constexpr std::string_view kManifestFileName = "contest-manifest.tsv";
std::vector<std::string> ManifestLines(const Contest& contest);

// Writes every log (CR LF line ends) and the manifest into folder, creating it.
void WriteContest(const Contest& contest, const std::filesystem::path& folder);

}  // namespace contestgen
