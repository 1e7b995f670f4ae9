// QsoRecord.cpp — the QSO record split.
#include "geo/QsoRecord.h"

#include "base/Text.h"

namespace geo {
namespace {

// The padded value of field k: the text followed by blanks, cut to the field's width.
std::string padded_value(int k, const std::string& text) {
    switch (k) {
        case 3: return base::left(text + base::blanks(9), 12);  // short calls stay short
        case 9: {
            std::string v = base::pad_or_cut(text, kPaddedWidth[9]);
            return v == base::blanks(kPaddedWidth[9]) ? std::string() : v;
        }
        case 11: return base::rtrim(text);
        default: return base::pad_or_cut(text, kPaddedWidth[k]);
    }
}

void store(ParsedQso& p, int k, SplitForm form) {
    const std::string& raw = p.Fields[k];
    const bool padded = form == SplitForm::Padded;
    std::string value = padded ? padded_value(k, raw) : (k == 3 ? raw : base::trim(raw));
    switch (k) {
        case 1: p.Date = std::move(value); break;
        case 2: p.Time = std::move(value); break;
        case 3:
            if (padded) {
                p.CallPadded = value;
                p.CallTrimmed = base::rtrim(value);
            } else {
                p.CallTrimmed = base::trim(raw);
            }
            p.Call = std::move(value);
            break;
        case 4: p.Mode = std::move(value); break;
        case 5: p.SentRst = std::move(value); break;
        case 6: p.SentNr = std::move(value); break;
        case 7: p.RcvdRst = std::move(value); break;
        case 8: p.RcvdNr = std::move(value); break;
        case 9: p.Exchange = std::move(value); break;
        case 10:
            p.LocatorTrimmed = base::rtrim(value);
            p.Locator = std::move(value);
            break;
        case 11: p.Points = std::move(value); break;
        default: break;
    }
}

}  // namespace

std::string ParsedQso::UpToSeparator(int k) const {
    std::size_t n = 0;
    for (int i = 1; i <= k && i < static_cast<int>(SepPos.size()); ++i) n += static_cast<std::size_t>(SepPos[i]);
    return base::left(LineCopy, n);
}

QsoSplitError::QsoSplitError(int field, std::string_view record)
    : base::RunError(base::kInvalidCall, "QSO record without the separator of field " +
                                             std::to_string(field) + ": " + std::string(record)),
      m_field(field) {}

namespace {

void check_last_field(int last_field) {
    if (last_field < 1 || last_field > kSplitFieldCount)
        throw base::RunError(base::kInvalidCall, "QSO split: no field " + std::to_string(last_field));
}

// The split into a ParsedQso just made. The fields are cut from LineCopy by position; Line, the
// record less the fields cut, is made once at the end (or where a field lacks its ";").
void split_into_new(std::string_view record, SplitForm form, int last_field, ParsedQso& p) {
    p.LineCopy.assign(record);
    p.LineOriginal.assign(record);
    const std::string& copy = p.LineCopy;
    std::size_t start = 0;  // 0-based offset in LineCopy of the field being cut
    for (int k = 1; k <= last_field; ++k) {
        p.RestLength = static_cast<int>(copy.size() - start);
        const std::size_t at = copy.find(';', start);
        if (at == std::string::npos) {
            p.Line.assign(copy, start, std::string::npos);
            throw QsoSplitError(k, record);
        }
        const std::size_t sep = at - start;
        p.SepPos[k] = static_cast<int>(sep) + 1;
        p.Fields[k].assign(copy, start, sep);
        start += sep + 1;
        p.FieldsSplit = k;
        store(p, k, form);
    }
    // Field 11 leaves its separator at the head of the rest.
    p.Line.assign(copy, last_field == kSplitFieldCount ? start - 1 : start, std::string::npos);
}

}  // namespace

void SplitQsoRecord(std::string_view record, SplitForm form, int last_field, ParsedQso& p) {
    check_last_field(last_field);
    // Emptied in place: a record object reused for every line of a log keeps its strings' room.
    for (std::string* text : {&p.Line, &p.LineCopy, &p.LineOriginal, &p.Date, &p.Time, &p.Call, &p.CallPadded, &p.Mode,
                              &p.SentRst, &p.SentNr, &p.RcvdRst, &p.RcvdNr, &p.Exchange, &p.Locator, &p.Points,
                              &p.CallTrimmed, &p.LocatorTrimmed})
        text->clear();
    for (std::string& field : p.Fields) field.clear();
    p.SepPos.fill(0);
    p.RestLength = 0;
    p.FieldsSplit = 0;
    split_into_new(record, form, last_field, p);
}

ParsedQso SplitQsoRecord(std::string_view record, SplitForm form, int last_field) {
    check_last_field(last_field);
    ParsedQso p;
    split_into_new(record, form, last_field, p);
    return p;
}

}  // namespace geo
