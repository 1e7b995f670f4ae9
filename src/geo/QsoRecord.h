// QsoRecord.h — the split of an EDI QSO record at its ";" separators.
//
// Every step that looks inside a QSO record splits it the same way: fields 1 to 11 are cut
// out one by one, and after field 11 the rest of the record (from the 11th ";" on: the
// new-exchange, new-locator, new-DXCC and duplicate fields with their separators) is kept
// as one text that a rebuilt record appends unchanged.
//
// Values come in two forms: padded (each field left-aligned and blank-filled or cut to a
// fixed width, the form of the fixed-column files) or trimmed (blanks removed on both
// sides; the call kept exactly as logged beside a trimmed copy).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/RunError.h"

namespace geo {

enum class SplitForm { Padded, Trimmed };

// The number of leading fields the split can take; the rest follows field 11.
inline constexpr int kSplitFieldCount = 11;

// Widths of the padded form, by field number (index 0 unused). The points field has no
// width: it is only right-trimmed.
inline constexpr std::array<std::size_t, 12> kPaddedWidth = {0, 8, 8, 12, 1, 3, 5, 3, 5, 6, 8, 0};

// The record being split, with the names the rest of the program uses.
struct ParsedQso {
    std::string Line;          // consumed field by field; after field 11: the rest, from its ";"
    std::string LineCopy;      // the record untouched; field values are cut from it
    std::string LineOriginal;  // the record untouched, quoted in messages
    // SepPos[k]: position (from 1) of the first ";" in what was left after field k - 1.
    // The absolute position of the k-th ";" is SepPos[1] + ... + SepPos[k].
    std::array<int, 12> SepPos{};
    int RestLength = 0;        // length of Line before the last field was cut
    int FieldsSplit = 0;       // how many fields were cut (k - 1 when field k failed)
    // The raw text of each field cut, by field number (index 0 unused), for callers that
    // form a value their own way.
    std::array<std::string, 12> Fields{};

    std::string Date;          // 1  YYMMDD
    std::string Time;          // 2  HHMM
    std::string Call;          // 3  padded: value + 9 blanks cut to 12; trimmed: as logged
    std::string CallPadded;    //    padded form: the same text as Call
    std::string Mode;          // 4
    std::string SentRst;       // 5
    std::string SentNr;        // 6
    std::string RcvdRst;       // 7
    std::string RcvdNr;        // 8  blank-filled like the others, no zeros added
    std::string Exchange;      // 9  padded: six blanks become the empty text
    std::string Locator;       // 10
    std::string Points;        // 11 right-trimmed (padded) or trimmed
    std::string CallTrimmed;   // the call without leading (trimmed form) or trailing blanks
    std::string LocatorTrimmed;  // the locator without trailing blanks

    // The rest after field 11: ";" new exchange ";" new locator ";" new DXCC ";" dupe mark.
    const std::string& Rest() const { return Line; }
    // The record up to and including the k-th ";" (k fields split).
    std::string UpToSeparator(int k) const;
};

// The failure of a split: the record has no ";" to end field Field. It is the run-time
// error 5 (invalid argument) that the callers' error paths catch.
class QsoSplitError : public base::RunError {
public:
    QsoSplitError(int field, std::string_view record);
    int field() const { return m_field; }

private:
    int m_field;
};

// Splits fields 1 to last_field (1..11) of record into parsed, in order; on a missing
// separator it throws QsoSplitError for that field, leaving the fields before it set.
void SplitQsoRecord(std::string_view record, SplitForm form, int last_field, ParsedQso& parsed);
// The same, as a value.
ParsedQso SplitQsoRecord(std::string_view record, SplitForm form, int last_field = kSplitFieldCount);

}  // namespace geo
