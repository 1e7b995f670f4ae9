// edi_record.cpp — the QSO record split, the EDI helpers and the locator rules, line by line.
#include "FuzzInput.h"

#include "base/RunError.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"
#include "geo/QsoRecord.h"
#include "intake/QsoCheck.h"

namespace edi = geo::edi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzzing::received_lines(data, size);
    std::string previous = "JN45AB", last_valid = "JN45AB";
    for (const std::string& line : lines) {
        for (geo::SplitForm form : {geo::SplitForm::Padded, geo::SplitForm::Trimmed}) {
            for (int last : {int{edi::kFieldCall}, int{edi::kFieldLocator}, geo::kSplitFieldCount}) {
                try {
                    const geo::ParsedQso p = geo::SplitQsoRecord(line, form, last);
                    if (last == geo::kSplitFieldCount)
                        (void)edi::JoinQsoRecord({p.Date, p.Time, p.Call, p.Mode, p.SentRst, p.SentNr, p.RcvdRst,
                                                  p.RcvdNr, p.Exchange, p.Locator, p.Points},
                                                 p.Rest());
                } catch (const base::RunError&) {
                    // a record without the separators its fields need: the callers' refusal
                }
            }
        }
        (void)edi::CountSeparators(line);
        (void)edi::HasErrorMark(line);
        (void)edi::HasDeletedMark(line);
        (void)edi::HasDuplicateMark(line);
        (void)edi::HeaderValue(line);
        (void)edi::HeaderKeyMatches(line, "PCall=");
        (void)edi::QsoSectionCountText(line);
        (void)edi::HasRecalculationMark(line);
        (void)edi::RecalculatedEndLine(line);
        try {
            const int bad = geo::FirstInvalidLocatorCharacter(line);
            FUZZ_CHECK(bad >= 0 && bad <= 6);
        } catch (const base::RunError&) {
            // a text too short for the test: the callers' invalid-argument path
        }
        // The QRB takes two locators that passed the syntax test.
        if (geo::IsValidLocator(line)) {
            (void)geo::QrbKm(geo::LocatorToPoint(line), geo::LocatorToPoint(last_valid));
            last_valid = line;
        }
        (void)geo::CompleteSquareLocator(line);
        (void)geo::LocatorsEqual(previous, line);
        (void)intake::qso_km(last_valid, line);  // the own locator passed the reader's test
        previous = line;
    }
    return 0;
}
