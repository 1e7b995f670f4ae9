// QsoRecords.h — the records that the insertion of a log appends to the category files.
//
// One struct per record: its fields, its columns, text() for the line it writes and, where
// other steps read the record back, read() for the fields at their fixed columns. All files are
// plain single-byte text without a header line; the callers add the CR LF line ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/Columns.h"

namespace records {

// The owner of every category record but the MergedQsoLine: columns 1-12, trailing blanks removed.
std::string record_owner(std::string_view line);

// One QSO record of the contest day, as the full merged file "<code>somma_qso.slx" keeps it:
// the owner's call, ";" and the record; every record of the day, errors and duplicates included.
struct FullMergedQsoLine {
    static constexpr Columns kOwnerCall{1, 12};
    static constexpr std::size_t kRecordFrom = 14;

    std::string owner_call;  // OwnCall, blank-padded or cut to 12
    std::string qso_record;  // the record line as the reader keeps it

    std::string text() const;
    // A record of the log belongs to the full merged file when its first 6 characters (the
    // QSO date, YYMMDD) equal the contest date.
    static bool selects(std::string_view qso_record, std::string_view contest_date);
};

// One QSO record as the merged file "<code>somma_qso.qso" keeps it for the checks: the record,
// then the category code (3), the owner's locator (6) and the owner's call (12). The outside
// foreign QSO file has the same layout.
struct MergedQsoLine {
    static constexpr std::size_t kTailWidth = 21;  // code + locator + call
    static constexpr std::size_t kOwnerWidth = 12;

    std::string qso_record;
    std::string band_code;      // 3
    std::string owner_locator;  // OwnLocator6
    std::string owner_call;     // OwnCall

    std::string text() const;
    // A record of the contest day that holds none of "ERROR", "error", "DELETED" (exact,
    // case-sensitive: "Error" passes).
    static bool selects(std::string_view qso_record, std::string_view contest_date);
    // The owner: the last 12 characters, trailing blanks removed.
    static std::string owner(std::string_view line);
    // The QSO record: the line without its last 21 characters.
    static std::string record(std::string_view line);
};

// One QSO of the QSO library "<code>libreria.qso", which the check of a station splits.
// The worked locator is a 6-character field (blank-padded or cut), so the locator always
// stands in columns 25-30 and the points from column 32.
struct LibraryLine {
    static constexpr Columns kOwnerCall{1, 12};
    static constexpr Columns kWorkedCall{13, 12};
    static constexpr Columns kWorkedLocator{25, 6};
    static constexpr std::size_t kPointsFrom = 32;

    std::string owner_call;      // OwnCall
    std::string worked_call;     // PerQsoCall
    std::string worked_locator;  // PerQsoLocator as logged (may be empty, 4 or 6 characters)
    std::string points;          // PerQsoPoints; empty is written as "0"

    // The line is written only when owner, worked call, locator as logged, one blank and the
    // points reach 30 characters: the locator and the points together have 5 characters or more.
    bool is_written() const;
    std::string text() const;
    // Owner with trailing blanks removed; worked call and locator as their 12 and 6 columns;
    // points as everything from column 32.
    static LibraryLine read(std::string_view line);
    // The QSO's distance in km: the whole number of its points, every digit of it (a QSO of
    // 11954 km reads 11954).
    static long long km(std::string_view line);
};

// One QSO of the total library "<code>libreria_totale.tot" (loaded at start-up, read by the
// statistics). The locator is written as logged, so a 7- or 8-character locator moves the code
// and the points right.
struct LibraryTotalLine {
    static constexpr Columns kOwnerCall{1, 12};
    static constexpr Columns kWorkedCall{13, 12};
    static constexpr Columns kWorkedLocator{25, 6};
    static constexpr Columns kBandCode{32, 3};
    static constexpr std::size_t kPointsFrom = 36;

    std::string owner_call;
    std::string worked_call;
    std::string worked_locator;
    std::string band_code;
    std::string points;  // empty is written as "0"

    // Written only when owner, worked call and locator reach 30 characters: a locator of 6 or more.
    bool is_written() const;
    std::string text() const;
    static LibraryTotalLine read(std::string_view line);
};

// One inserted log in the entrants list "<code> partecipanti.par" (27 characters).
struct EntrantLine {
    static constexpr Columns kCall{1, 12};
    static constexpr Columns kLocator{13, 6};
    static constexpr Columns kBandCode{20, 3};
    static constexpr Columns kBandLabel{24, 4};
    static constexpr std::size_t kLength = 27;

    std::string call;        // OwnCall
    std::string locator;     // OwnLocator6
    std::string band_code;   // "2IT"
    std::string band_label;  // "144M"

    std::string text() const;
    // Call with trailing blanks removed; the other fields as their columns.
    static EntrantLine read(std::string_view line);
};

// The longest QSO of one log in "<code> Statistica DX.cdx"; nothing reads it back.
struct DxSummaryLine {
    std::string band_code;      // 1-3
    std::string owner_call;     // DxOwnCall, 7-18
    std::string owner_locator;  // OwnLocator6, 19-24
    std::string odx_locator;    // DxLocator as computed, from 28 (the columns after it hold for 6)
    std::string odx_call;       // DxCall, 12
    std::string odx_km;         // SummaryDxKm, 5

    std::string text() const;
};

// QSOs per mode of one log in "<code>Classifica_modo.par" (43 characters).
struct ModeCountLine {
    static constexpr Columns kCall{1, 12};
    static constexpr Columns kSsbCount{26, 8};
    static constexpr Columns kCwCount{36, 8};

    std::string call;        // OwnCall
    std::string locator;     // OwnLocator6
    std::string band_label;  // "144M"
    long long ssb_count = 0; // records with mode code "1"
    long long cw_count = 0;  // records with mode code "2" or "4"

    // "SSB=" and "CW =" each followed by the signed count, blank-padded or cut to 8, so a
    // count of 1000 or more keeps its first three digits.
    std::string text() const;
};

// One line of the insertion's work copy of the log: the owner's call, ";" and the log line.
std::string prefixed_log_copy_line(std::string_view own_call, std::string_view log_line);

}  // namespace records
