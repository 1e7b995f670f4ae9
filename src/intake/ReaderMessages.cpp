// ReaderMessages.cpp — the messages of the log intake.
#include "intake/ReaderMessages.h"

#include <initializer_list>

#include "base/Journal.h"
#include "base/LineIo.h"
#include "base/Number.h"
#include "base/RunError.h"
#include "base/Text.h"
#include "shell/BandProfile.h"
#include "shell/MonthNames.h"

namespace intake::msg {

namespace {

// The lines of a message joined by a single CR; accented pieces go through base::ansi.
std::string lines(std::initializer_list<std::string> parts) {
    // A CR is added before each part except the first, so the text never ends in CR and a one-part
    // list comes back unchanged. An empty line needs a part of its own, usually one or more
    // blanks, as in " " between two paragraphs. Two literals with no comma between them are one
    // part and share a line.
    std::string out;
    bool first = true;
    for (const std::string& p : parts) {
        if (!first) out += base::CR;
        out += p;
        first = false;
    }
    return out;
}

// Within these messages it is given fixed Italian text only. Values that come in as arguments are
// joined with s or f instead, because they already hold the bytes to be shown, and converting them
// a second time would spoil accented letters.
std::string a(std::string_view utf8) { return base::ansi(utf8); }
// Makes an owned copy of a view, because std::string has no + for a std::string_view before C++26.
std::string s(std::string_view t) { return std::string(t); }
// A log's file name as the messages name it: as the file system gives it (base::name_text).
std::string f(std::string_view file_name) { return base::name_text(file_name); }
// The long passes through a double on its way to base::digits. Whole numbers up to 2 to the 53rd
// are exact there, far above the number of QSOs in a log.
std::string num(long n) { return base::digits(static_cast<double>(n)); }

// A whole line of its own, starting with a blank like its neighbours. It states that the log was
// moved but moves nothing, so a caller that shows it must do the move itself.
const char* const kMoved = " Il log stato spostato in ....\\Log da ricontrollare";

}  // namespace

// ---- Start, file choice and name ----

std::string no_logs_waiting() {
    return lines({" Attenzione, nella cartella del programma,", " (03 Log da inserire), NON ci sono log da inserire."});
}

std::string month_not_set() {
    return lines({" devi inserire il mese del contest. ", " da: menu 'Controllo' --->  Assegna nome mese allo Zenta"});
}

std::string refused_copy_put_back() { return " questo file deve essere corretto/rinominato prima di caricarlo"; }

// The name passes through f and the accented tail through a, each piece converted once before
// joining. Wrapping the whole sentence in a would convert the name again.
std::string bad_file_name(std::string_view name) {
    return " il nome del file : ''" + f(name) + a("'' , non è corretto. Inserimento annullato.");
}

std::string log_has_problems() { return " Il LOG ha dei problemi, impossibile effettuare l' inserimento (controlla)"; }
std::string log_stays() { return base::ansi(" Correggi il file e ripeti: il log non è stato inserito e resta dove si trova."); }

std::string file_not_found() { return a(" il file non è stato trovato"); }

std::string log_too_large(std::string_view name, std::uintmax_t size) {
    // The size is given in exact bytes but the limit in whole megabytes, by integer division. A
    // limit that is not a multiple of 1024 * 1024 is therefore shown rounded down: 10.5 MB would
    // read as 10.
    return lines({" il log di " + f(name) + a(" è troppo grande per essere un log del contest"),
                  " (" + std::to_string(size) + a(" byte, il limite è ") +
                      std::to_string(base::kLargestReceivedLog / (1024 * 1024)) + " MB): non viene letto.",
                  kMoved});
}

// ---- Contest date and log structure ----

std::string contest_date_prompt(std::string_view code) {
    // The code shown is the one the answer must begin with. contest_date_answer_fault accepts
    // exactly that code, one blank and six digits, so this wording and that check have to change
    // together.
    return " Scrivi la categoria e data del contest ( " + s(code) + " AAMMGG )";
}

// The fault is set inside a sentence and the full stop is added here. It must therefore be a
// clause with a small first letter and no final stop, in the form contest_date_answer_fault
// returns, and already in the encoding of the messages.
std::string contest_date_answer_wrong(std::string_view answer, std::string_view fault, std::string_view code) {
    return lines({a(" La riga scritta, ") + s(answer) + a(", non è valida: ") + s(fault) + ".",
                  " Scrivi la categoria, uno spazio e la data del contest AAMMGG (anno, mese, giorno): " + s(code) +
                      " AAMMGG"});
}

std::string contest_date_file_wrong(std::string_view file, std::string_view line, std::string_view fault) {
    return lines({" Il file " + f(file),
                  line.empty() ? a(" è vuoto: non contiene la data del contest.")
                               : a(" non contiene una data del contest valida: ") + s(line) + ", " + s(fault) + ".",
                  a(" Correggi la data nel file oppure cancellalo: alla prossima lettura il programma la chiede."),
                  " Il log resta nella cartella '03 Log da inserire'."});
}

// Both days must be six digits, YYMMDD. The contest's day also picks a month name from a table, so
// it has to be a real date, such as the ones known_contest_day returns after testing them with
// contest_date_fault.
std::string contest_day_other(std::string_view answer, std::string_view answer_day, std::string_view contest_day) {
    // base::mid counts positions from 1, so the year, month and day start at 1, 3 and 5: 260118
    // becomes 2026-01-18. The century is fixed at 20, as in contest_date_fault.
    auto date = [](std::string_view d) {
        return "20" + base::mid(d, 1, 2) + "-" + base::mid(d, 3, 2) + "-" + base::mid(d, 5, 2);
    };
    // The two month digits become a table index below. With 260118 this is 01, which reads entry
    // 0. Letters here would make std::stoi throw, and 00 or 13 would index outside the table.
    const std::string month = base::mid(contest_day, 3, 2);
    const std::string month_name =
        base::lower(base::trim(shell::kMonthNames[static_cast<std::size_t>(std::stoi(month) - 1)])) + " 20" + base::mid(contest_day, 1, 2);
    // The contest's right day comes first and the written one second, then the consequence, then
    // the question. The last line ties the buttons to their effect: Yes keeps the date as written,
    // No asks again, so the caller must read the answer in that sense.
    return lines({a(" ATTENZIONE: il contest di ") + month_name + a(" è il ") + date(contest_day) + ",",
                  " la data scritta (" + s(answer) + a(") è il ") + date(answer_day) + ".",
                  " Con una data sbagliata ogni log del contest", " viene rifiutato per le date dei qso.", " ",
                  " Confermi la data " + date(answer_day) + " ?",
                  " SI= scrivi questa data         NO= scrivi di nuovo la data"});
}

std::string first_line_wrong(std::string_view name, std::string_view line1) {
    // The line is set between dashes so that blanks at either end can be seen. The length is
    // counted in bytes: the usual first line [REG1TEST;1] has 12, and one trailing blank makes it
    // 13, which the eye would miss without the number.
    return lines({"                      Problemi con log di:  " + f(name) + "   ",
                  " Controlla che l'intestazione sia conforme alle direttive IARU REG 1  ",
                  " riga 1 non conforme = -" + s(line1) + "- ci sono " + num(static_cast<long>(line1.size())) +
                      " e non 12 caratteri. Controlla il log"});
}

// The date is YYMMDD and is cut in pairs from positions 1, 3 and 5, so 250119 reads 2025-01-19.
// The day of the QSO is taken from the right end of its text instead, which for a six-character
// date is the same pair.
std::string qso_date_wrong(std::string_view name, std::string_view date, std::string_view qso, std::string_view date_file) {
    auto part = [](std::string_view t, std::size_t at) { return base::mid(t, at, 2); };
    // The message names two possible causes. The log's own dates may be wrong, or the date file
    // may be, so it also gives the name of that file and how to put it right: correct it, or
    // delete it and be asked again at the next reading.
    return lines({"                                 ATTENZIONE                 ",
                  "     nel log di  " + f(name) + " le date dei qso       ",
                  "     non corrispondono ai giorni del contest.               ", "     ",
                  a("     La data del contest è :  20") + part(date, 1) + "-" + part(date, 3) + "-" + part(date, 5),
                  a("     sul log risulta che la data del qso è : <20") + part(qso, 1) + "-" + part(qso, 3) + "-" +
                      base::right(qso, 2) + " >     ",
                  "  ", a("     Il file sarà spostato nella directory 'log da ricontrollare'"),
                  a("     è sarà necessario uscire e correggere il log manualmente.   "), "  ",
                  a("     Se la data del contest non è giusta, la causa è il file:"), "     " + f(date_file),
                  "     correggi la data nel file oppure cancellalo:", "     alla prossima lettura il programma la chiede."});
}

std::string header_refused() {
    return lines({" lettura  interrotta, controlla il file EDI esterno a questo programma",
                  a(" il file è stato spostato nella dir 'Log da ricontrollare'")});
}

std::string zero_records(std::string_view qso_records_line, std::string_view name) {
    return lines({" Attenzione  ", a(" In questo log è stato dichiarato che i qso sono ZERO "),
                  " controlla la riga  " + s(qso_records_line) + " del log", "  ",
                  a(" NON è possibile inserire un log con ZERO qso."), " propritario = " + f(name)});
}

std::string name_without_digit() {
    return lines({a(" ATTENZIONE,  nel nome di questo log non c'è il numero."),
                  " Esci dal programma e correggi il nome del log manualmente.", " Inserimento annullato."});
}

// ---- Header ----

std::string header_key_missing(std::string_view rule_message, std::string_view line) {
    // The rule message is a sentence like those kept in header_key_rules, which says what was
    // expected. Only the line actually found is added, on the same line of the message and with no
    // CR.
    return s(rule_message) + " invece ho trovato : " + s(line);
}

std::string call_without_digit() {
    return lines({" ATTENZIONE il call non ha il numero.", " Esci dal programma e correggi il log manualmente.",
                  " Inserimento annullato,", " File spostato in ...\\Log da ricontrollare"});
}

std::string call_with_control_bytes(std::string_view file_name) {
    // The message names the file and the PCall= row but does not repeat the call, whose control
    // bytes could break up the text on screen.
    return lines({" ATTENZIONE il log " + f(file_name) + a(" ha dei caratteri di controllo nel nominativo (riga PCall=)."),
                  a(" Il nominativo non può entrare nella classifica: correggi il log manualmente."),
                  " Inserimento annullato,", " File spostato in ...\\Log da ricontrollare"});
}

std::string header_line_with_control_bytes(std::string_view file_name, int line, std::string_view key, std::string_view what) {
    // The key is passed without its equals sign, which is added here. Row 9 with the key PSect
    // gives riga 9 (PSect=, followed by the description in what. As with the call, the bytes found
    // are not repeated.
    return lines({" ATTENZIONE il log " + f(file_name) + a(" ha dei caratteri di controllo nella riga ") +
                      std::to_string(line) + " (" + std::string(key) + "=, " + std::string(what) + ").",
                  a(" La riga non può entrare nei file della categoria: correggi il log manualmente."),
                  " Inserimento annullato,", " File spostato in ...\\Log da ricontrollare"});
}

std::string locator_missing() { return a(" in questo log NON c'è dichiarato il locatore"); }

std::string locator_wrong() { return " LOCATORE ERRATO     programma terminato - controlla log "; }

std::string locator_not_italian(std::string_view own_locator) {
    // This is a question with three answers, and its last line fixes their meaning: Yes goes on
    // with the locator as declared, No skips this log, Cancel stops the reading and leaves. The
    // caller's box must offer the same three buttons.
    return lines({" A T T E N Z I O N E !!!!",
                  a(" Il nominativo del log è italiano ma il locatore dichiarato NON è in italia."),
                  a(" Il locatore dichiarato è : ") + s(own_locator) + "   Gli squares italiani sono solo JN o JM.",
                  "  ", " Vuoi confermare questo locatore ?", "    ",
                  " SI= avanti         NO= salta log         ANNULLA= interrompi e esci"});
}

// ---- Declared score fields ----

std::string zero_valid_qsos() {
    return lines({" sono stati dichiarati ZERO qso ", a(" se non ci sono qso, il log non può essere inserito. Controlla")});
}

std::string claimed_points_not_digits(std::string_view line29) {
    // Fits the NotDigits result of claimed_points_verdict. The whole row is shown, key included,
    // because a stray sign, dot or blank after the number is enough for that result and can be
    // found only by looking at the row itself.
    return lines({" ATTENZIONE ", " alla riga 29 (CQSOP=) deve comparire SOLO il numero del punteggio effettuato",
                  a(" Questo dato NON è optional o modificabile, è calcolato dal programma utilizzato "),
                  " per generare il file edi e non deve essere modificato.", a(" Questo log non può essere inserito."),
                  " ", " In questa riga deve esserci SOLO un numero e nessun altro simbolo o lettera ",
                  " esempio dati  corretti : CQSOP=43220", a(" invece è stato trovato : ") + s(line29)});
}

std::string claimed_points_missing() {
    // The counterpart for an empty value, which claimed_points_verdict reports as Empty. There is
    // nothing found to show here, so the function takes no argument.
    return lines({" ATTENZIONE ", " alla riga 29 (CQSOP=) manca il numero del punteggio dichiarato.",
                  a(" Questo dato NON è optional, è calcolato dal programma utilizzato "),
                  " per generare il file edi e non deve essere mancante", a(" Questo log non può essere inserito."),
                  " ", a(" Inserisci in quella riga il valore che c'è alla riga 'CQSOP=' "),
                  " sulla stessa intestazione del log"});
}

std::string total_missing() {
    return lines({" ATTENZIONE ", " alla riga 36 (CToSc=) manca il valore del punteggio totale ottenuto.",
                  a(" Questo dato NON è optional, è calcolato dal programma utilizzato "),
                  " per generare il file edi e non deve essere mancante o manomesso.",
                  a(" Questo log non può essere inserito."), " ",
                  " Inserisci in quella riga il valore del totale dei punti di tutti i qso",
                  " File spostato in ......\\Log da ricontrollare"});
}

std::string header_line_altered(int line) {
    // The line is the row of the header counted from 1, the same numbering as in header_key_rules,
    // so the manager can find it in a text editor.
    return " errore inaspettato . probabili dati alterati riga " + std::to_string(line) +
           " nell'intestazione. Log manipolato";
}

// ---- Category and band ----

std::string odx_wrong() {
    // Matches the rule of odx_of: call, locator and distance may each be left out, but exactly two
    // semicolons must remain. A row with nothing after the equals sign is also accepted there, so
    // this text is for a wrong number of semicolons.
    return lines({" ATTENZIONE nel log alla riga CODXC i dati non sono corretti",
                  " nella riga relativa la qso DX. CODXC=        ",
                  " I dati possono essere omessi ma i 2 ;; devono esserci. ",
                  " Correggi il log manualmente. Inserimento annullato", " ",
                  a(" File è stato spostato in ...\\Log da ricontrollare")});
}

std::string category_wrong() { return " ATTENZIONE,  !!!  Freq. o Categoria mancante o errata  !!!"; }
std::string correct_category() { return " Prego correggere Frequenza / categoria "; }
// Yes goes on to assign a category and frequency, No moves the file away. The box's title,
// kCategoryQuestionTitle, speaks of the move, so the buttons must not be swapped.
std::string category_question() {
    return " Vuoi proseguire ?    (SI) assegno cat/freq       (NO) sposta file";
}
std::string update_category_and_reload() { return "Aggiorna Categoria/Freq. e RICARICA il file"; }
std::string update_category_first() { return " devi aggiornare la categoria prima di inserire il file"; }
std::string moved_for_review(std::string_view path) {
    // The path stands on its own line, since it can be long, and passes through f because it comes
    // from the file system.
    return lines({a(" Il log è stato spostato in 'Log da ricontrollare':"), " " + f(path)});
}

// ---- Acceptance ----

std::string records_keyword_missing() {
    return lines({" Attenzione log non inseribile. ",
                  a(" NON è stato trovata la riga contenente la parola chiave [QSORecords;....]"),
                  " Controlla che sia scritta correttamente senza spazi vuoti,",
                  " che rispetti le maiuscole, minuscole, e che", " contenga il numero di qso effettivi a log", " "});
}

std::string valid_above_total() {
    return lines({" Attenzione log non inseribile. ",
                  " Nel log che  si sta leggendo il numero di qso dichiarati validi,",
                  " sono maggiori del numero totale di qso esistenti.", a(" Questo non è posibile.")});
}

std::string not_recalculated() {
    return lines({a("Il file caricato non è stato processato con il ricalcolo del qrb."),
                  a("Questo log non può essere inserito.")});
}

std::string already_inserted() { return a(" log già inserito in questa categoria"); }

// Tells the manager which numbers to write in the CQSOs row and in the [QSORecords] row. With 100
// records, 2 errors and 3 duplicates the valid QSOs are 95, so CQSOs should hold 95 and
// [QSORecords] 100. The summary is the declared count as text; the remaining counts are numbers.
std::string counts_differ(std::string_view name, std::string_view summary, long records, long valid_declared,
                          long records_declared, long errors, long duplicates) {
    // The summary may carry padding blanks, as the one from valid_qsos_of does. Reading its
    // leading number gives the bare figure for the CQSOs row quoted further down.
    const double declared = base::leading_number(summary);
    // Errors and duplicates are subtracted separately, so a QSO must be counted in one of them and
    // not in both, or the advised number comes out too low. Adding them back below gives the
    // number of records again: 95 + 2 + 3 = 100.
    const long computed_valid = records - (errors + duplicates);
    return lines({"                  A T T E N Z I O N E      nel log di " + f(name),
                  " I qso da inserire NON corrispondono al numero di qso dichiarati a log.",
                  " i qso dichiarati validi sono : " + s(summary) + " , i qso totali nel log sono : " +
                      base::number_text(static_cast<double>(records)),
                  " ", " Nella riga 'CQSOs=' ci deve essere il numero di qso VALIDI che ci sono nel log.",
                  " (per validi si intende i qso totali meno i qso ERROR e doppi).", "  ", " in pratica la riga :",
                  " CQSOs=" + num(valid_declared) + ";1 e la riga [QSORecords;" + num(records_declared) +
                      "] devono contene lo stesso numero ",
                  " se non ci sono qso doppi o error.", "   ",
                  " Il programma ha rilevato " + num(errors) + " qso error e  " + num(duplicates) + " qso doppi", "  ",
                  " Nella riga 'CQSOs=" + base::digits(declared),
                  " deve esserci il numero di qso validi a log che sono  " + num(computed_valid), " ",
                  " I qso totali sono: " + base::number_text(static_cast<double>(records)),
                  " La riga [QSORecords;" + num(records_declared) + "]  deve contenere " +
                      num(computed_valid + errors + duplicates),
                  " ", a(" il log non può essere inserito. Correggi")});
}

std::string counts_differ_with_duplicates(std::string_view summary, long records, std::string_view duplicates_shown,
                                          std::string_view own_call, std::string_view line28, long duplicates) {
    // The count the manager has to replace, without the summary's blanks. The replacement is
    // records minus duplicates: with 100 declared, 100 records and 5 duplicates the text says to
    // put 95 in place of 100. Here duplicates has to include the error QSOs too, because no
    // separate count of errors is taken off.
    const double declared = base::leading_number(summary);
    return lines({" A T T E N Z I O N E  i qso da inserire NON corrispondono ai qso dichiarati.",
                  " i qso dichiarati validi sono: " + s(summary) + "  i qso totali nel log sono : " +
                      base::number_text(static_cast<double>(records)),
                  a(" ma nel log c'è/ci sono ") + s(duplicates_shown) + " qso doppi o qso errore ", base::blanks(30),
                  " Correggi il Log di " + s(own_call),
                  " Alla riga " + s(line28) + "      sostituisci " + base::digits(declared) + "   con   " +
                      num(records - duplicates),
                  a(" Il log non può essere inserito.")});
}

std::string name_and_category_differ(std::string_view category, std::string_view name) {
    // The category in the name is its first three characters, shown as they are, so 144_ABC1.edi
    // gives 144. The declared category is shown whole, in its own brackets, so that the two can be
    // compared at a glance.
    return lines({a(" La categoria DICHIARATA nel file è diversa da quella indicata nel NOME del file"),
                  " Categoria dichiarata =  [ " + s(category) + " ] categoria nel nome file = [" +
                      base::left(name, 3) + "]",
                  " inserimento del file annullato.  Esci e correggi.", "  ",
                  a(" Il file sarà spostato nella directory 'Log da ricontrollare'")});
}

// ---- Per-QSO check ----

std::string no_qso_records() { return "problemi con il file edi (non ci sono qso), controlla !!!"; }

std::string time_outside(const shell::BandProfile& profile, int kind, std::string_view own_call, std::string_view time,
                         std::string_view record) {
    // The opening that the variants share, already joined by CR. It goes into the second call of
    // lines as a single first part, so the separators come out the same as if its lines had been
    // listed there.
    const std::string head = lines({" Log di " + s(own_call) + "  Orario non valido. Ora = " + s(time), "    ",
                                    " " + s(record), " "});
    // Kind 0 is a QSO before the start of the contest. It needs no profile text, unlike the case
    // after the end.
    if (kind == 0)
        return lines({head, " Il qso risulta fatto prima dell' inizio del contest", " Inserimento annullato. ", kMoved});
    // Kind 1 is a QSO after the end. The band's own TimeWindowMessage is added as a line, since
    // the hours allowed belong to the profile.
    if (kind == 1)
        return lines({head, " Il qso risulta fatto dopo la fine del contest", profile.TimeWindowMessage,
                      " Inserimento annullato. ", kMoved});
    // Whatever is neither 0 nor 1 ends here and is reported as a badly written time, so a new kind
    // would need its own branch above. The text gives the form wanted: 1700 and not 17:00.
    return lines({head, " l' orario del qso risulta in formato errato ",
                  " Formato ora : 4 cifre senza altri segni. ES. ora '17:00' va scritto '1700'",
                  " Inserimento annullato. ", kMoved});
}

std::string own_call_worked(std::string_view call, std::string_view own_call, std::string_view record, long n) {
    // The owner's call is trimmed so that padding blanks do not stand before the closing bracket.
    // The worked call is shown as given, in both places. The record and its number n let the
    // manager find the row to change to ERROR.
    return lines({"In questo log il qso con " + s(call) + a(" è uguale al proprietario del log (") +
                      base::trim(own_call) + ")",
                  "    ", " " + s(record), "  ",
                  a(" Non è possibile inserire SE STESSI nel log. Se è un qso da considerare errato, "),
                  a(" è nessario segnalarlo con ERROR e non inserire lo stesso call del log."),
                  " Sostituisci " + s(call) + " con 'ERROR'     qso numero " + num(n), "  "});
}

std::string no_mode(long n, std::string_view record, std::string_view prefix) {
    // The prefix is the start of the record up to the missing mode. Adding 1 ; 59;... to it shows
    // the manager's own row as it would look once corrected, rather than a made-up example.
    return lines({a("il qso n°") + base::number_text(static_cast<double>(n)) + a(" è privo del modo di emissione."), " ",
                  s(record), " Tra la fine del call e il primo '59' ci deve eseere un numero",
                  " compreso fra i due punti e virgola. ", "  ", " esempio di correzzione: ",
                  s(prefix) + " 1 ; 59;... qso in ssb ", " ", "LOG non valido"});
}

std::string worked_locator_wrong(std::string_view locator, long n, std::string_view call) {
    // An empty locator would leave a hole in the sentence, so a phrase saying that the value is
    // missing takes its place.
    const std::string shown = locator.empty() ? a(" non c'è il valore ") : s(locator);
    // This is a warning and not a refusal: the text says the log is still inserted, with the
    // points of this QSO taken off. A caller that stopped the insertion after showing it would
    // contradict it.
    return lines({"  Il locatore " + shown + a(" del QSO n° ") + num(n) + " di " + s(call) + a(" è SBAGLIATO."),
                  base::blanks(21),
                  " Controlla numeri e lettere, non ci possono essere numeri oltre ai due centrali, verifica la "
                  "lettera O con lo zero 0 ",
                  "                                 le lettere valide sono da AA a XX, non validi Y e Z.",
                  a(" Il log verrà inserito ugualmente ma DECURTATO del punteggio con locatore errato."),
                  a(" Prendi nota del qso per verifiche sucessive, se il qso non ha altri errori non verrà "
                    "visualizzato e il punteggio finale è corretto."),
                  "    ",
                  " Con questo locatore errato non si potranno fare delle ricerche di altri call su questo "
                  "locatore inesistente.",
                  " Controlla che non sia un qso doppio nel quale non risulta il locatore. "});
}

std::string record_count_differs(long declared, long read) {
    // Both counts are shown side by side because either may be wrong: the number declared in the
    // header, or rows lost or added in the log.
    return lines({" Il numero di qso dichiarato NON coincide con i qso nel log.  CONTROLLA ",
                  " qso dichiarati= " + num(declared) + "   qso letti =" + num(read), " Inserimento log annullato.",
                  a(" Il log è stato spostato in ...\\Log da ricontrollare")});
}

std::string check_problem() { return " ATTENZIONE !!!   Il log ha dei problemi , inserimento annullato. "; }

std::string zero_score() {
    // Speaks of the score worked out again by the program. The points declared in the header have
    // messages of their own, such as claimed_points_missing and total_missing.
    return lines({a(" ATTENZIONE !!!   Il punteggio ricalcolato del log è ZERO: nessun qso vale dei punti."),
                  " Inserimento log annullato.", a(" Il log è stato spostato in ...\\Log da ricontrollare")});
}

// Differs from locator_wrong by the missing blank at the end, so the two texts are not equal when
// compared byte for byte.
std::string own_locator_wrong_in_check() { return " LOCATORE ERRATO     programma terminato - controlla log"; }

// ---- Insertion ----

std::string write_test_failed() {
    return lines({a(" si è verificato un errore durante l' accesso al file tempi.txt"),
                  a(" cio è possibile solo se non hai le autorizzazioni per questo PC"),
                  " oppure non hai eseguito il programma come amministartore"});
}

std::string destination_is_source() {
    return " Hai manipolato un file che era nella directory di destinazione. Azione annullata.(4)";
}

std::string section_not_chosen() {
    return lines({" Devi selezionare una sezione prima di inserire il log,", " poi salva la sezione sul log e rileggi il log."});
}

std::string batch_not_on_disk(const base::RunError& error) {
    // The disk's own failure comes first and the state of the logs after it. The logs do count as
    // inserted, so the text asks for the disk to be checked and the step repeated, not for the
    // logs to be put in again.
    return lines({base::disk_failure_text(error), a(" I log inseriti sono nella categoria, ma i file della categoria non sono ancora salvati sul disco."),
                  a(" Il salvataggio sarà ripetuto alla prossima lettura dei log o dal prossimo passo che usa la categoria:"),
                  a(" fino ad allora nessun altro passo modifica la categoria. Controlla il disco e ripeti.")});
}

std::string log_left_in_category(const base::RunError& error, std::string_view where) {
    // The log is in neither of the places the manager would look first, so its present path is
    // given, followed by the manual move back that has to come before the next reading.
    return lines({base::disk_failure_text(error), a(" Il log non è stato inserito, ma non è potuto tornare in '03 Log da inserire':"),
                  " si trova in " + f(where),
                  a(" Riportalo a mano in '03 Log da inserire' e ripeti la lettura.")});
}

std::string insertions_not_settled(const base::RunError& error) {
    // A journal refused as foreign is no disk failure, so this case must be taken first and has
    // its own text from base. The phrase passed along is the action to repeat once the journal has
    // been dealt with.
    if (error.is_foreign_journal())
        return base::refused_journal_message(error, a("ripeti l'opzione"));
    // For the other errors the message says that the step did not run and that no category file
    // was changed. A caller must therefore show it before it starts writing.
    return lines({base::disk_failure_text(error), a(" L'inserimento dei log nella categoria non è ancora salvato sul disco:"),
                  a(" l'opzione non è stata eseguita e nessun file della categoria è stato modificato."),
                  a(" Controlla il disco e ripeti l'opzione.")});
}

}  // namespace intake::msg
