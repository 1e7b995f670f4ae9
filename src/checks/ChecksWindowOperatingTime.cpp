// ChecksWindowOperatingTime.cpp — the operating time of the station under check: the span from
// its first QSO to its last in the category's merged QSO file, appended to "<code>tempi.txt".
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "checks/ChecksWindow.h"
#include "records/CategoryFileNames.h"
#include "records/FileRows.h"
#include "records/OperatingTimeLine.h"
#include "records/QsoRecords.h"

namespace checks {

// Returns how many merged rows belong to CallUnderCheck. Zero is a normal return value rather than
// an error, and the summary line is still appended in that case. Failures leave as RunError, which
// RecordOperatingTime catches.
long ChecksWindow::append_operating_time() {
    shell::Shared& s = m_shared;
    const auto merged = base::resolve(m_app.category_folder(), records::merged_file_name(s.CurrentBandCode));
    // Thrown rather than returned as 0, so the caller can tell a missing file from a station
    // without rows.
    if (!base::file_exists(merged)) throw base::RunError(base::kFileNotFound, "merged QSO file missing");
    std::vector<std::string> times;
    // The shared list is emptied first, so it ends up holding this station's times alone, in file
    // order.
    s.PerQsoTime.clear();
    for (const std::string& line : records::read_rows(merged, records::CategoryFile::Merged)) {
        if (records::MergedQsoLine::owner(line) != s.CallUnderCheck) continue;
        times.push_back(records::qso_time_text(line));
        s.PerQsoTime.push(times.back());
    }
    const records::OperatingSpan span = records::operating_span(times);
    // The setting governs the message box alone; the line is written to the list either way.
    if (s.ShowMessagesEnabled == 1)
        m_app.message(std::string(" il tempo intercorso fra il primo qso e") + base::CR + " l'ultimo qso del contest " +
                      base::ansi("è") + " stato di: " + base::CR + " " + base::CR + "     " + std::to_string(span.hours) +
                      " ore  e  " + std::to_string(span.minutes) + "  minuti" + base::CR + " " + base::CR +
                      "      call = " + s.CallUnderCheck + base::CR + "      primo  qso ore :" + span.first + base::CR +
                      "      ultimo qso ore :" + span.last);
    records::OperatingTimeLine line{s.CurrentBandCode, s.TimeCheckCall, static_cast<long>(times.size()), span.hours,
                                    span.minutes};
    // A list that is none the program wrote is never written into (RunError naming it).
    const auto list = base::resolve(m_app.category_folder(), records::operating_time_file_name(s.CurrentBandCode));
    base::check_rows(list, records::rows_of(records::CategoryFile::OperatingTimes).rule);
    base::append_line(list, line.text());
    return static_cast<long>(times.size());
}

// Writes the station's line at most once while TimeCheckMessageShown stays set.
void ChecksWindow::RecordOperatingTime() {
    shell::Shared& s = m_shared;
    if (s.TimeCheckMessageShown == 1) return;  // this run's line is written already
    // Entries still in the time-error list hold the record back. Nothing is written and the flag
    // stays unset, so the command can be given again.
    if (Lista_err_orario.count() > 0) {
        m_app.message(" Esegui il controllo del qso in finestra prima del check");
        return;
    }
    Lista_err_orario.clear();
    try {
        // By the time zero is reported the line has already been appended, so the flag below is
        // set in this case too; otherwise a second call would append a second line.
        if (append_operating_time() == 0)
            m_app.message(std::string("                    OPSSSS   c'") + base::ansi("è") + " un problema . " + base::CR +
                          "         NON sono stati trovati i qso del call in esame." + base::CR +
                          "  controlla se il nome del call da cancellare e barrato mentre il nome del file no.");
        // Reached only after the append returned. A RunError skips it, which leaves the record
        // open to another attempt.
        s.TimeCheckMessageShown = 1;
    } catch (const base::RunError& err) {
        record_failed(err, "  17 Contatta l' autore del software_");
    }
}

}  // namespace checks
