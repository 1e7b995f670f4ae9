// LogPreCheck.cpp — the screening of the received logs before the rewrite.
//
// The walk keeps a place number, as the original's statements did, so that the message of an
// unexpected error tells where the screening stopped.
#include "prep/LogPreCheck.h"

#include <array>
#include <set>
#include <vector>

#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "geo/EdiFormat.h"
#include "geo/Locator.h"
#include "geo/QsoRecord.h"
#include "prep/Recalculation.h"
#include "shell/App.h"

namespace prep {
namespace {

namespace edi = geo::edi;
using base::CR;

std::string e(std::string_view utf8) { return base::ansi(utf8); }
const std::string kQuote = "\"";

// Place numbers of the walk.
enum Place : int {
    kPlaceStart = 70,
    kPlaceCallPass = 80,
    kPlaceLine = 150,
    kPlaceObsoleteWriterRefusal = 1120,
    kPlaceSectionTests = 1120,
    kPlaceSeparatorsRefusal = 120,
    kPlaceLocatorLine = 90,
    kPlaceOwnLocatorLengthRefusal = 40010,
    kPlaceQsoSection = 40040,
    kPlaceOwnLocatorTest = 114,
    kPlaceOwnLocatorRefusal = 40050,
    kPlaceSplit = 63,
    kPlaceFilter = 487,
    kPlaceSkipped = 600,
    kPlaceQsoLocatorTest = 571,
    kPlaceAnswers = 580,
    kPlaceQsoLocatorRefusal = 621,
    kPlaceKeyTests = 600,
    kPlaceNextLog = 800,
};

// A QSO record has 14 ";" at least.
constexpr std::size_t kRequiredSeparators = 14;
// The record filter passes over lines shorter than this.
constexpr std::size_t kShortestRecord = 6;
// The line holding "PWWLo" must be this long for its value to be taken at all.
constexpr std::size_t kShortestLocatorLine = 6;
constexpr std::string_view kObsoleteWriterLine = "-SUP";

// The message for a required key missing from a log; the program then ends.
std::string missing_key_message(std::size_t key_index, std::string_view name) {
    const std::string head = " Attenzione nel log di " + base::name_text(name);
    switch (key_index) {
        case 0:
            return head + " manca la riga numero 4  PCall=" + CR +
                   " Nel log manca il nominativo del log. Programma terminato " + CR + " Esci e correggi";
        case 1:
            return head + " manca la riga numero 5  PWWLo=" + CR + " Nel log manca il Locatore. Programma terminato " +
                   CR + " Esci e correggi";
        case 2:
            return head + " manca la riga numero 6  PExch=" + CR + " Programma terminato. Esci e correggi";
        case 3:
            return head + " manca la riga numero 9  PSect=" + CR +
                   " Nel log manca la categoria di partecipazione. Programma terminato " + CR + " Esci e correggi";
        default:
            return head + " manca la riga numero 10  PBand=" + CR +
                   " Nel log manca la Frequenza di partecipazione. Programma terminato " + CR + " Esci e correggi";
    }
}

// Raised inside the walk when a log is refused; carries what the message and suffix need.
struct Refusal {
    RefusalRule rule;
    long qso_number = 0;
    std::string key{};  // the header line's key (ControlInHeader)
};

// The header line (as the reader will number it, kCopiedHeaderLines) that holds a control byte:
// the reader's line N is the N-th line that is not empty, the renaming having dropped the empty
// ones; lines from the QSO section on are no header lines.
const edi::CopiedHeaderLine* control_in_header(const std::vector<std::string>& lines) {
    std::vector<const std::string*> header;
    for (const std::string& line : lines) {
        if (base::contains(line, edi::kQsoSectionKeyword) || header.size() >= edi::kLastHeaderLine) break;
        if (!line.empty()) header.push_back(&line);
    }
    return edi::FirstControlByteLine([&](int n) {
        return n >= 1 && static_cast<std::size_t>(n) <= header.size() ? *header[static_cast<std::size_t>(n) - 1] : std::string();
    });
}

class PreCheck {
public:
    PreCheck(shell::App& app, const fs::path& folder, const PreCheckHooks& hooks)
        : m_app(app), m_folder(folder), m_hooks(hooks) {}

    PreCheckResult run() {
        try {
            walk();
            return {PreCheckOutcome::Completed, {}, m_refused};
        } catch (const base::RunError& err) {
            if (err.number() == base::kInvalidCall && m_app.profile.is_432()) {
                m_app.message(UnprocessableLogMessage(m_name));
                return {PreCheckOutcome::Aborted, m_name, m_refused};
            }
            if (err.is_write_failure()) {
                m_app.message(base::write_failure_message(err));
                return {PreCheckOutcome::Stopped, m_name, m_refused};
            }
            m_app.message(base::unexpected_error_message(err.number(), m_place,
                                                          " Rest 1Km   call= " + m_last_call + "  selezionato = " +
                                                              m_path.string(),
                                                          "", " Errore imprevisto numero: "));
            return {PreCheckOutcome::Stopped, m_name, m_refused};
        }
    }

private:
    // The state of the log being examined; reset for every log.
    struct State {
        long line_number = 0;
        long qso_number = 0;
        std::array<bool, edi::kRequiredKeys.size()> keys{};
        bool in_section = false;
        bool counting = false;
        bool ended = false;  // an "[END;" line was met: the rewrite stops there
        std::string own_call;
        std::string own_locator;
        std::array<std::string, 6> first_lines{};  // lines 1 to 5 (index 0 unused)
        std::string current;
    };

    void walk() {
        m_place = kPlaceStart;
        std::vector<std::string> names = list();
        std::size_t index = 0;
        while (index < names.size()) {
            m_place = kPlaceStart;
            m_state = State{};
            if (m_hooks.select) m_hooks.select(static_cast<int>(index));
            m_name = names[index];
            m_path = m_folder / m_name;
            bool refused = false;
            try {
                // A name met before in another letter case: the rewrite would write both logs
                // to one file. Every log met so far counts, refused or not, so that the review
                // copies stay apart too.
                if (!m_seen.insert(base::upper(m_name)).second) {
                    m_app.message(repeated_name_message());
                    throw Refusal{RefusalRule::RepeatedName};
                }
                examine();
            } catch (const Refusal& r) {
                refuse(r);
                refused = true;
            }
            if (refused) {
                names = list();  // the log left the folder: the next one takes its place
                if (m_hooks.list_changed) m_hooks.list_changed();
            } else {
                m_place = kPlaceNextLog;
                ++index;
            }
        }
    }

    std::vector<std::string> list() {
        std::vector<std::string> names = base::list_files(m_folder, edi::kFilePattern);
        m_app.shared.PrepFileCount = names.size();
        return names;
    }

    void examine() {
        State& s = m_state;
        m_place = kPlaceCallPass;
        // The rewrite writes a temp file beside the log's new copy, whose name the file system
        // would refuse.
        if (m_name.size() > base::kLongestFileName) throw Refusal{RefusalRule::LongName};  // told once copied
        if (base::received_log_too_large(m_path)) {
            m_app.message(too_large_message());
            throw Refusal{RefusalRule::TooLarge};
        }
        const std::vector<std::string> lines = base::read_received_lines(m_path);
        s.own_call = OwnCallOf(lines);
        // A control byte in the call would go on into every file of the category, whose rows
        // then no longer read as rows; so would one in the other header lines the reader copies
        // there (each as the reader takes it: cut at its first TAB).
        if (base::has_control_byte(s.own_call)) {
            m_app.message(control_in_call_message());
            throw Refusal{RefusalRule::ControlInCall};
        }
        if (const edi::CopiedHeaderLine* copied = control_in_header(lines)) {
            m_app.message(control_in_header_message(*copied));
            throw Refusal{RefusalRule::ControlInHeader, 0, std::string(copied->Key)};
        }
        geo::ParsedQso p;  // each record's fields, in one object for the whole log

        for (const std::string& line : lines) {
            m_place = kPlaceLine;
            ++s.line_number;
            if (line.empty()) continue;
            s.current = line;
            if (s.line_number <= 5) s.first_lines[static_cast<std::size_t>(s.line_number)] = line;
            for (std::size_t k = 0; k < edi::kRequiredKeys.size(); ++k)
                if (base::contains(line, edi::kRequiredKeys[k])) s.keys[k] = true;
            if (s.line_number == 5 && s.first_lines[3] == kObsoleteWriterLine) {
                m_app.message(obsolete_writer_message());
                m_place = kPlaceObsoleteWriterRefusal;
                throw Refusal{RefusalRule::ObsoleteWriter};
            }

            m_place = kPlaceSectionTests;
            if (base::contains(line, edi::kEndLinePrefix)) s.ended = true;
            if (base::contains(line, edi::kEndTag)) {
                // The rewrite reads every line up to the "[END;" line as a record; another
                // "[END" line there would stop it for every log of the folder.
                if (s.in_section && !s.ended && !splits(line)) {
                    m_app.message(end_line_message(line));
                    throw Refusal{RefusalRule::EndLine};
                }
                continue;
            }
            if (base::contains(line, edi::kQsoSectionKeyword)) {
                s.counting = true;
            } else if (s.counting) {
                const std::size_t count = edi::CountSeparators(line);
                if (count < kRequiredSeparators) {
                    m_place = kPlaceSeparatorsRefusal;
                    m_app.message(separators_message(count));
                    throw Refusal{RefusalRule::Separators};
                }
            }

            m_place = kPlaceLocatorLine;
            if (base::contains_ignore_case(line, "PWWLO")) {
                // A line too short to hold a value is the invalid-argument error of the original.
                if (line.size() < kShortestLocatorLine)
                    throw base::RunError(base::kInvalidCall, "locator line too short: " + line);
                s.own_locator = base::trim(base::mid(line, edi::kHeaderValueStart));
                if (s.own_locator.size() != geo::kLocatorLength) {
                    m_place = kPlaceOwnLocatorLengthRefusal;
                    throw Refusal{RefusalRule::OwnLocatorLength};
                }
            }

            m_place = kPlaceQsoSection;
            if (s.in_section) {
                ++s.qso_number;
            } else {
                if (base::contains(line, edi::kQsoSectionKeyword)) s.in_section = true;
                continue;
            }

            m_place = kPlaceOwnLocatorTest;
            s.own_locator = base::upper(s.own_locator);
            // Raises the invalid-argument error when no locator line came before the records.
            if (geo::FirstInvalidLocatorCharacter(s.own_locator) != 0) {
                m_place = kPlaceOwnLocatorRefusal;
                m_app.message(" Il Locatore di " + s.own_call + e(" è errato ") + s.own_locator + CR +
                              " programma terminato - controlla log e ripeti procedura");
                throw Refusal{RefusalRule::OwnLocator};
            }

            m_place = kPlaceSplit;
            if (line.size() < kShortestRecord) continue;
            geo::SplitQsoRecord(line, geo::SplitForm::Trimmed, edi::kFieldLocator, p);
            m_last_call = p.CallTrimmed;
            const std::string locator = base::upper(p.Locator);

            m_place = kPlaceFilter;
            if (edi::HasErrorMark(line) || edi::HasDuplicateMark(line) || locator == s.own_locator) {
                m_place = kPlaceSkipped;
                continue;
            }

            m_place = kPlaceQsoLocatorTest;
            if (!geo::IsValidLocator(locator)) {
                m_place = kPlaceQsoLocatorRefusal;
                m_app.message(qso_locator_message(locator), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                              " LOCATORE ERRATO");
                throw Refusal{RefusalRule::QsoLocator, s.qso_number};
            }
            if (base::starts_with(s.own_call, "I") && !base::starts_with(s.own_locator, "JN") &&
                !base::starts_with(s.own_locator, "JM")) {
                const ui::MsgResult answer = m_app.message(outside_italy_question(), ui::MsgButtons::YesNo,
                                                           ui::MsgIcon::None, " Conferma Locatore ");
                m_place = kPlaceAnswers;
                if (answer == ui::MsgResult::Yes) {
                    m_app.message(e(" Se confermi il locatore questo log NON può") + CR +
                                  " partecipare alla classifica italiana");
                    throw Refusal{RefusalRule::OutsideItalyConfirmed};
                }
                m_app.message(" File spostato ", ui::MsgButtons::Ok, ui::MsgIcon::Critical);
                throw Refusal{RefusalRule::OutsideItalyMoved};
            }
        }

        // Every other test passed: the header keys, in their order. A missing one ends the program.
        m_place = kPlaceKeyTests;
        for (std::size_t k = 0; k < s.keys.size(); ++k) {
            if (!s.keys[k]) {
                m_app.message(missing_key_message(k, m_name));
                m_app.terminate();
            }
        }
    }

    // The review copy, the refusal list, and the log out of the input folder. The copy never
    // replaces a file: a name taken gets a number. A name too long to carry its reason is cut
    // before the reason, and the manager is told what the copy is called.
    void refuse(const Refusal& r) {
        const std::string suffix = RejectionSuffix(r.rule, r.qso_number, r.key);
        base::append_line(base::resolve(m_app.data_folder(), kRefusalListName), m_name);
        const std::string copy = base::copy_to_free_name(m_path, m_app.review_folder(), m_name, suffix);
        base::delete_file(m_path);
        m_refused.push_back(m_name);
        if (r.rule == RefusalRule::LongName) m_app.message(long_log_name_message(copy));
        else if (copy.size() < m_name.size() + suffix.size()) m_app.message(long_name_message(copy));
    }

    // Whether the rewrite can split a line of the record section as a QSO record.
    static bool splits(const std::string& line) {
        if (line.size() < kShortestRecord) return true;  // the rewrite passes over it
        try {
            geo::SplitQsoRecord(line, geo::SplitForm::Trimmed, geo::kSplitFieldCount);
            return true;
        } catch (const base::RunError&) {
            return false;
        }
    }

    // The log's name as the messages name it (base::name_text).
    std::string shown() const { return base::name_text(m_name); }

    std::string repeated_name_message() const {
        return " Attenzione il log " + shown() + e(" ha lo stesso nome di un altro log della cartella") + CR +
               " (cambia solo tra maiuscole e minuscole)." + CR + e(" Il file è stato spostato nella directory di ricontrollo.");
    }

    std::string end_line_message(const std::string& line) const {
        return " il log di " + shown() + " ha una riga di fine log non corretta:" + CR + "  " + line + CR +
               e(" la riga di fine log deve iniziare con [END;") + CR +
               e(" Il file è stato spostato nella directory di ricontrollo.");
    }

    std::string too_large_message() const {
        return " il log di " + shown() + e(" è troppo grande per essere un log del contest") + CR + " (" +
               std::to_string(fs::file_size(m_path)) + " byte, il limite è " +
               std::to_string(base::kLargestReceivedLog / (1024 * 1024)) + " MB): non viene letto." + CR +
               e(" Il file è stato spostato nella directory di ricontrollo.");
    }

    std::string control_in_call_message() const {
        return " il log di " + shown() + e(" ha dei caratteri di controllo nel nominativo (riga PCall=):") + CR +
               e(" il nominativo non può entrare nella classifica. Correggi il log e ripeti la procedura.") + CR +
               e(" Il file è stato spostato nella directory di ricontrollo.");
    }

    std::string long_log_name_message(const std::string& copy) const {
        return " Attenzione il nome del log " + shown() + e(" è troppo lungo (") + std::to_string(m_name.size()) +
               e(" caratteri, il limite è ") + std::to_string(base::kLongestFileName) + "): il log non viene ricalcolato." +
               CR + e(" Il file è stato spostato nella directory di ricontrollo e si chiama ") + base::name_text(copy);
    }

    std::string control_in_header_message(const edi::CopiedHeaderLine& copied) const {
        return " il log di " + shown() + e(" ha dei caratteri di controllo nella riga ") + std::to_string(copied.Line) + " (" +
               std::string(copied.Key) + "=, " + std::string(copied.What) + "):" + CR +
               e(" la riga non può entrare nei file della categoria. Correggi il log e ripeti la procedura.") + CR +
               e(" Il file è stato spostato nella directory di ricontrollo.");
    }

    std::string long_name_message(const std::string& copy) const {
        return " Attenzione il nome del log " + shown() + e(" è troppo lungo per aggiungere il motivo dello spostamento.") +
               CR + e(" La copia nella directory di ricontrollo si chiama ") + base::name_text(copy);
    }

    std::string obsolete_writer_message() const {
        const auto& first = m_state.first_lines;
        return " ATTENZIONE " + std::string(1, CR) + " il log di " + kQuote + shown() + kQuote +
               e(" è stato scritto con un programma obsoleto,") + CR +
               e(" del quale si è a conoscenza dell' errore prodotto. ") + CR +
               " Il programma crea sulla terza riga un scritta supplementare che non deve esserci" + CR +
               " elimina la terza riga con la scritta '-SUP' dell' intestazione" + CR + "  " + CR + " riga 1    " +
               first[1] + CR + " riga 2    " + first[2] + CR + " riga 3    " + first[3] + CR + " riga 4    " + first[4] +
               CR + " riga 5    " + first[5] + CR + "  " + CR + " Elimina la riga 3, salva e ripeti procedura";
    }

    std::string separators_message(std::size_t count) const {
        const State& s = m_state;
        return " il log di " + base::name_text(m_path.string()) + e(" è errato non è possibile elaborarlo") + CR + "   " + CR +
               " in questo log i delimitatori dei campi dati (;) non sono in numero corretto" + CR +
               " controlla se ogni qso abbia 14 punti e virgola." + CR + "  " + CR + " Nel qso " +
               std::to_string(s.qso_number + 1) + " sotto elencato ci sono " + std::to_string(count) +
               " punti e virgola al posto di 14." + CR + " Correggi manualmente il log e ripeti il controlo." + CR +
               "  " + CR + e(" il qso che crea problemi è:") + CR + "  " + s.current + CR + " " + CR +
               e(" Il file è stato spostato nella directory di ricontrolo.");
    }

    std::string qso_locator_message(const std::string& locator) const {
        const std::string n = std::to_string(m_state.qso_number);
        return e("Il locatore del QSO n° ") + n + " nel log di " + shown() + CR + " risulta essere " + kQuote +
               locator + kQuote + e("   probabilmente è SBAGLIATO.") + CR + base::blanks(21) + CR +
               " Controlla numeri e lettere. Non ci possono essere numeri oltre ai due centrali," + CR +
               " verifica la lettera O con lo zero 0, " + CR +
               " le lettere valide sono: da AA a XX. Non sono validi le lettere Y e Z." + CR +
               " Forse manca qualche punto e virgola." + CR + e(" Il file è stato spostato. Correggi locatore qso") + n +
               CR + "  ";
    }

    std::string outside_italy_question() const {
        const State& s = m_state;
        return " A T T E N Z I O N E !!!!" + std::string(1, CR) + e(" Il nominativo del log è italiano (") + s.own_call +
               e(") ma il locatore dichiarato NON è in italia.") + CR + e(" Il locatore dichiarato è : ") +
               s.own_locator + "   Gli squares italiani sono solo JN o JM." + CR + "  " + CR +
               " Vuoi confermare questo locatore ?" + CR + "    " + CR + " SI = avanti         NO = sposta il file ";
    }

    shell::App& m_app;
    fs::path m_folder;
    const PreCheckHooks& m_hooks;
    State m_state;
    int m_place = kPlaceStart;
    std::string m_name;
    fs::path m_path;
    std::string m_last_call;  // the call field of the last record split, for the error message
    std::set<std::string> m_seen;         // upper-case names of the logs met so far
    std::vector<std::string> m_refused;   // exact names of the logs refused
};

}  // namespace

std::string RejectionSuffix(RefusalRule rule, long qso_number, std::string_view key) {
    switch (rule) {
        case RefusalRule::ObsoleteWriter: return " - intestazione con programma errato.edi";
        case RefusalRule::Separators: return " - mancano punti virgola, no 14.edi";
        case RefusalRule::OwnLocatorLength:
        case RefusalRule::OwnLocator: return " + manca locatore partenza.edi";
        case RefusalRule::QsoLocator: return " - qso " + std::to_string(qso_number) + " con locatore non valido.edi";
        case RefusalRule::OutsideItalyConfirmed: return " locatore no italia- contoll log.edi";
        case RefusalRule::OutsideItalyMoved: return " - locatore fuori italia.edi";
        case RefusalRule::RepeatedName: return " - nome doppio.edi";
        case RefusalRule::EndLine: return " - riga di fine log non corretta.edi";
        case RefusalRule::TooLarge: return " - log troppo grande.edi";
        case RefusalRule::ControlInCall: return " - nominativo con caratteri non validi.edi";
        case RefusalRule::LongName: return " - nome troppo lungo.edi";
        case RefusalRule::ControlInHeader: return " - riga " + std::string(key) + " con caratteri non validi.edi";
    }
    return {};
}

std::string UnprocessableLogMessage(std::string_view file_name) {
    return " Attenzione il log di " + base::name_text(file_name) + " ha un problema " + CR +
           e(" non è possibile elaborarlo. controlla che sia un file edi non manipolato") + CR + " " + CR +
           " esci controlla e riprova";
}

PreCheckResult LogPreCheck(shell::App& app, const fs::path& folder, const PreCheckHooks& hooks) {
    return PreCheck(app, folder, hooks).run();
}

}  // namespace prep
