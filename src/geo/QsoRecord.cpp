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
        case 1: p.Date = value; break;
        case 2: p.Time = value; break;
        case 3:
            p.Call = value;
            if (padded) {
                p.CallPadded = value;
                p.CallTrimmed = base::rtrim(value);
            } else {
                p.CallTrimmed = base::trim(raw);
            }
            break;
        case 4: p.Mode = value; break;
        case 5: p.SentRst = value; break;
        case 6: p.SentNr = value; break;
        case 7: p.RcvdRst = value; break;
        case 8: p.RcvdNr = value; break;
        case 9: p.Exchange = value; break;
        case 10:
            p.Locator = value;
            p.LocatorTrimmed = base::rtrim(value);
            break;
        case 11: p.Points = value; break;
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

void SplitQsoRecord(std::string_view record, SplitForm form, int last_field, ParsedQso& p) {
    if (last_field < 1 || last_field > kSplitFieldCount)
        throw base::RunError(base::kInvalidCall, "QSO split: no field " + std::to_string(last_field));
    p = ParsedQso{};
    p.Line = std::string(record);
    p.LineCopy = p.Line;
    p.LineOriginal = p.Line;
    std::size_t start = 0;  // 0-based offset in LineCopy of the field being cut
    for (int k = 1; k <= last_field; ++k) {
        p.RestLength = static_cast<int>(p.Line.size());
        const std::size_t sep = p.Line.find(';');
        if (sep == std::string::npos) throw QsoSplitError(k, record);
        p.SepPos[k] = static_cast<int>(sep) + 1;
        p.Fields[k] = p.LineCopy.substr(start, sep);
        start += sep + 1;
        // Field 11 leaves its separator at the head of the rest.
        p.Line.erase(0, k == kSplitFieldCount ? sep : sep + 1);
        p.FieldsSplit = k;
        store(p, k, form);
    }
}

ParsedQso SplitQsoRecord(std::string_view record, SplitForm form, int last_field) {
    ParsedQso p;
    SplitQsoRecord(record, form, last_field, p);
    return p;
}

}  // namespace geo
