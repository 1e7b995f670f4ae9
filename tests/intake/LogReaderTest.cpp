// LogReaderTest.cpp — the reader's flow headless: file choice, name checks, contest date, the
// line-by-line tests, the header and the declared score fields, their refusals with their exact
// messages, and the batch with the ESC key.
#include <functional>

#include "IntakeFixture.h"
#include "base/DurableWrite.h"
#include "base/Number.h"
#include "intake/ReaderMessages.h"
#include "intake/ReaderRules.h"

using namespace intake_testing;

namespace {

const std::string kHeaderRefused = " lettura  interrotta, controlla il file EDI esterno a questo programma" + CR +
                                   a(" il file è stato spostato nella dir 'Log da ricontrollare'");

struct RefusalCase {
    std::string what;
    std::string file_name;
    std::function<Lines(Lines)> change;
    std::vector<std::string> messages;  // every message box of the run, in order
    std::string copy_name;              // the review copy
    ui::MsgResult answer = ui::MsgResult::Ok;  // the answer to the locator question, when asked
};

// The end of a refusal for the QSO dates: the contest-date file named as the cause it may be
// ("<dir>" stands for the program folder).
const std::string kDateFileMayBeTheCause =
    CR + "  " + CR + a("     Se la data del contest non è giusta, la causa è il file:") + CR +
    "     <dir>/Trofeo_Zenta/2IT/2IT data contest.dat" + CR + "     correggi la data nel file oppure cancellalo:" + CR +
    "     alla prossima lettura il programma la chiede.";

RefusalCase header_control_case(std::size_t line, const std::string& text, const std::string& key, const std::string& what) {
    return {"control byte in header line " + std::to_string(line), "2IT_QQ1ABC.edi",
            [line, text](Lines l) { return with_line(l, line, text); },
            {" ATTENZIONE il log 2IT_QQ1ABC.edi" + a(" ha dei caratteri di controllo nella riga ") + std::to_string(line) + " (" +
             key + "=, " + what + ")." + CR + a(" La riga non può entrare nei file della categoria: correggi il log manualmente.") +
             CR + " Inserimento annullato," + CR + " File spostato in ...\\Log da ricontrollare"},
            "2IT_QQ1ABC.edi -_- riga " + key + " con caratteri non validi.edi"};
}

std::vector<RefusalCase> refusal_cases() {
    const std::string name = "2IT_QQ1ABC.edi";
    return {
        {"band code of another deliverable", "3IT_QQ1ABC.edi", [](Lines l) { return l; },
         {" il nome del file : ''3IT_QQ1ABC.edi'' , non " + a("è") + " corretto. Inserimento annullato."},
         "3IT_QQ1ABC.edi -_- bad name file .edi"},
        {"first line with a trailing blank", name, [](Lines l) { return with_line(l, 1, "[REG1TEST;1] "); },
         {"                      Problemi con log di:  2IT_QQ1ABC.edi   " + CR +
              " Controlla che l'intestazione sia conforme alle direttive IARU REG 1  " + CR +
              " riga 1 non conforme = -[REG1TEST;1] - ci sono 13 e non 12 caratteri. Controlla il log",
          kHeaderRefused},
         name + " -_- bad_Title_.edi"},
        {"zero records declared", name, [](Lines l) { return with_line(l, kSectionLine, "[QSORecords;0]"); },
         {" Attenzione  " + CR + a(" In questo log è stato dichiarato che i qso sono ZERO ") + CR +
          " controlla la riga  [QSORecords;0] del log" + CR + "  " + CR + a(" NON è possibile inserire un log con ZERO qso.") +
          CR + " propritario = 2IT_QQ1ABC.edi"},
         name + " -_- qso a zero.edi"},
        {"no record count at all", name, [](Lines l) { return with_line(l, kSectionLine, "[QSORecords;]"); },
         {" Attenzione  " + CR + a(" In questo log è stato dichiarato che i qso sono ZERO ") + CR +
          " controlla la riga  [QSORecords;] del log" + CR + "  " + CR + a(" NON è possibile inserire un log con ZERO qso.") +
          CR + " propritario = 2IT_QQ1ABC.edi"},
         name + " -_- qso a zero.edi"},
        {"a record of the next day", name,
         [](Lines l) { return with_line(l, kFirstRecord + 2, "240122;1025;QQ4GHI;2;599;003;599;030;;JN54MM;244;;;;"); },
         {"                                 ATTENZIONE                 " + CR +
          "     nel log di  2IT_QQ1ABC.edi le date dei qso       " + CR +
          "     non corrispondono ai giorni del contest.               " + CR + "     " + CR +
          a("     La data del contest è :  2024-01-21") + CR +
          a("     sul log risulta che la data del qso è : <2024-01-22 >     ") + CR + "  " + CR +
          a("     Il file sarà spostato nella directory 'log da ricontrollare'") + CR +
          a("     è sarà necessario uscire e correggere il log manualmente.   ") + kDateFileMayBeTheCause},
         name + " -_- bad_data_qso.edi"},
        {"two empty lines before the end line", name,
         [](Lines l) {
             l.insert(l.begin() + kEndLine - 1, {"", ""});
             return l;
         },
         {"                                 ATTENZIONE                 " + CR +
          "     nel log di  2IT_QQ1ABC.edi le date dei qso       " + CR +
          "     non corrispondono ai giorni del contest.               " + CR + "     " + CR +
          a("     La data del contest è :  2024-01-21") + CR +
          a("     sul log risulta che la data del qso è : <20 r-ig-a  >     ") + CR + "  " + CR +
          a("     Il file sarà spostato nella directory 'log da ricontrollare'") + CR +
          a("     è sarà necessario uscire e correggere il log manualmente.   ") + kDateFileMayBeTheCause},
         name + " -_- bad_data_qso.edi"},
        {"no digit in the file name", "2IT_QQABC.edi", [](Lines l) { return l; },
         {a(" ATTENZIONE,  nel nome di questo log non c'è il numero.") + CR +
          " Esci dal programma e correggi il nome del log manualmente." + CR + " Inserimento annullato."},
         "2IT_QQABC.edi -_- call senza numero.edi"},
        {"digit only after the dash of the name", "2IT_QQABC-0.edi", [](Lines l) { return l; },
         {a(" ATTENZIONE,  nel nome di questo log non c'è il numero.") + CR +
          " Esci dal programma e correggi il nome del log manualmente." + CR + " Inserimento annullato."},
         "2IT_QQABC-0.edi -_- call senza numero.edi"},
        {"keys of lines 2 and 3 missing: both reported", name,
         [](Lines l) { return with_line(with_line(l, 2, "XName=Trofeo Zenta"), 3, "XDate=20240121;20240121"); },
         {" problemi : alla riga 2 ci deve essere il nome contest  < TName >    invece ho trovato : XName=Trofeo Zenta",
          " problemi : alla riga 3 ci deve essere la data contest < TDate >    invece ho trovato : XDate=20240121;20240121",
          kHeaderRefused},
         name + " -_- bad_Title_.edi"},
        {"key of line 4 missing: the test stops there", name,
         [](Lines l) { return with_line(with_line(l, 4, "XCall=QQ1ABC"), 5, "XWWLo=JN45AB"); },
         {" problemi : alla riga 4 ci deve essere il Call  < PCall >    invece ho trovato : XCall=QQ1ABC", kHeaderRefused},
         name + " -_- bad_Title_.edi"},
        {"own call whose dash comes before its digit", name, [](Lines l) { return with_line(l, 4, "PCall=QQABC-1"); },
         {" ATTENZIONE il call non ha il numero." + CR + " Esci dal programma e correggi il log manualmente." + CR +
          " Inserimento annullato," + CR + " File spostato in ...\\Log da ricontrollare"},
         name + " -_- call no numero.edi"},
        {"control bytes in the own call", name, [](Lines l) { return with_line(l, 4, "PCall=QQ1\x01\x1b[2J\x7f"); },
         {" ATTENZIONE il log 2IT_QQ1ABC.edi" + a(" ha dei caratteri di controllo nel nominativo (riga PCall=).") + CR +
          a(" Il nominativo non può entrare nella classifica: correggi il log manualmente.") + CR +
          " Inserimento annullato," + CR + " File spostato in ...\\Log da ricontrollare"},
         name + " -_- call con caratteri non validi.edi"},
        {"a NUL byte in the own call", name, [](Lines l) { return with_line(l, 4, std::string("PCall=QQ1A\0BC", 13)); },
         {" ATTENZIONE il log 2IT_QQ1ABC.edi" + a(" ha dei caratteri di controllo nel nominativo (riga PCall=).") + CR +
          a(" Il nominativo non può entrare nella classifica: correggi il log manualmente.") + CR +
          " Inserimento annullato," + CR + " File spostato in ...\\Log da ricontrollare"},
         name + " -_- call con caratteri non validi.edi"},
        // A control byte in any header line whose value the category's files take: the line named.
        header_control_case(5, "PWWLo=JN45AB\x1b", "PWWLo", "locatore"),
        header_control_case(21, "MOpe1=QQ1DEF\x7f", "MOpe1", "altri operatori"),
        header_control_case(22, std::string("MOpe2=QQ1\0GHI", 13), "MOpe2", "altri operatori"),
        header_control_case(26, "SAnte=YAGI\x01 9 EL", "SAnte", "antenna"),
        header_control_case(28, "CQSOs=5\x1b;1", "CQSOs", "numero dei qso"),
        header_control_case(37, "CODXC=QQ5JKL\x1b;JN61FW;497", "CODXC", "call e locatore DX"),
        {"Italian call outside JN/JM, answered No", name,
         [](Lines l) { return with_line(with_line(l, 4, "PCall=IQ1ABC"), 5, "PWWLo=JO45AB"); },
         {" A T T E N Z I O N E !!!!" + CR + a(" Il nominativo del log è italiano ma il locatore dichiarato NON è in italia.") +
          CR + a(" Il locatore dichiarato è : JO45AB   Gli squares italiani sono solo JN o JM.") + CR + "  " + CR +
          " Vuoi confermare questo locatore ?" + CR + "    " + CR +
          " SI= avanti         NO= salta log         ANNULLA= interrompi e esci"},
         name + " -_- locator no ita.edi", ui::MsgResult::No},
        {"zero valid QSOs declared", name, [](Lines l) { return with_line(l, 28, "CQSOs=;1"); },
         {" sono stati dichiarati ZERO qso " + CR + a(" se non ci sono qso, il log non può essere inserito. Controlla")},
         name + " -_- manca numero qso.edi"},
        {"claimed points that are not a plain number", name, [](Lines l) { return with_line(l, 29, "CQSOP=1 396"); },
         {" ATTENZIONE " + CR + " alla riga 29 (CQSOP=) deve comparire SOLO il numero del punteggio effettuato" + CR +
          a(" Questo dato NON è optional o modificabile, è calcolato dal programma utilizzato ") + CR +
          " per generare il file edi e non deve essere modificato." + CR + a(" Questo log non può essere inserito.") + CR +
          " " + CR + " In questa riga deve esserci SOLO un numero e nessun altro simbolo o lettera " + CR +
          " esempio dati  corretti : CQSOP=43220" + CR + a(" invece è stato trovato : CQSOP=1 396")},
         name + " -_- manca punteggio.edi"},
        {"claimed points missing", name, [](Lines l) { return with_line(l, 29, "CQSOP="); },
         {" ATTENZIONE " + CR + " alla riga 29 (CQSOP=) manca il numero del punteggio dichiarato." + CR +
          a(" Questo dato NON è optional, è calcolato dal programma utilizzato ") + CR +
          " per generare il file edi e non deve essere mancante" + CR + a(" Questo log non può essere inserito.") + CR +
          " " + CR + a(" Inserisci in quella riga il valore che c'è alla riga 'CQSOP=' ") + CR +
          " sulla stessa intestazione del log"},
         name + " -_- manca punteggio.edi"},
        {"total key in capitals with nothing after it", name, [](Lines l) { return with_line(l, 36, "CTOSC="); },
         {" ATTENZIONE " + CR + " alla riga 36 (CToSc=) manca il valore del punteggio totale ottenuto." + CR +
          a(" Questo dato NON è optional, è calcolato dal programma utilizzato ") + CR +
          " per generare il file edi e non deve essere mancante o manomesso." + CR +
          a(" Questo log non può essere inserito.") + CR + " " + CR +
          " Inserisci in quella riga il valore del totale dei punti di tutti i qso" + CR +
          " File spostato in ......\\Log da ricontrollare"},
         name + " -_- no totale punti.edi"},
    };
}

}  // namespace

TEST(LogReader, EveryRefusalCopiesTheLogWholeWithItsReasonAndMessages) {
    for (const RefusalCase& c : refusal_cases()) {
        SCOPED_TRACE(c.what);
        Site site;
        site.ready();
        const Lines lines = c.change(base_log());
        site.put(c.file_name, lines);
        const std::string original = join_crlf(lines);
        for (const std::string& text : c.messages) {
            const std::string m = base::replace_all(text, "<dir>", site.dir.path().string());
            site.dialogs.expect_message(m, m == c.messages.front() && c.answer != ui::MsgResult::Ok ? c.answer : ui::MsgResult::Ok);
        }
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
        EXPECT_FALSE(site.waiting(c.file_name));
        ASSERT_EQ(site.review_files(), std::vector<std::string>{c.copy_name});
        EXPECT_EQ(site.reviewed(c.copy_name), original);  // whole, byte for byte
        EXPECT_FALSE(site.category_has("2ITlibreria.qso"));
        EXPECT_EQ(site.main().num_file2.text(), "0") << "\"log da leggere\" counts no refused log";
    }
}

TEST(LogReader, AcceptedNameFormsAreReadAndInserted) {
    for (const char* name : {"2IT_QQ1ABC.edi", "2IT-QQ1ABC.edi", "2it_QQ1ABC.edi", "2IT QQ1ABC.edi", "2IT_QQ1ABC_P.edi"}) {
        SCOPED_TRACE(name);
        Site site;
        site.ready();
        site.put(name, base_log());
        site.read_log();
        EXPECT_TRUE(site.dialogs.messages().empty()) << site.dialogs.messages().front();
        EXPECT_FALSE(site.waiting(name));
        EXPECT_TRUE(site.category_has(name));
        EXPECT_EQ(site.shared().OwnCall, "QQ1ABC      ");
    }
}

TEST(LogReader, AnotherBandCodeIsRefusedIn144AndReadIn432) {
    Site site(shell::profile_432());
    site.ready("GENNAIO 2024", "3IT 240121");
    Lines log = with_line(base_log(), 10, "PBand=432 MHz");
    for (std::size_t i = kFirstRecord; i < kEndLine; ++i) log[i - 1] = base::replace_all(log[i - 1], ";10", ";11");
    log = with_line(log, 9, "PSect=3IT");
    site.put("3IT_QQ1ABC.edi", log);
    site.read_log();
    EXPECT_TRUE(site.dialogs.messages().empty()) << site.dialogs.messages().front();
    EXPECT_TRUE(site.category_has("3IT_QQ1ABC.edi"));
}

TEST(LogReader, AFileNamedAsARefusedCopyIsNeverRead) {
    Site site;
    site.ready();
    const std::string name = "2IT_QQ1ABC.edi -_- bad_data_qso.edi";
    site.put(name, base_log());
    site.dialogs.expect_message(" questo file deve essere corretto/rinominato prima di caricarlo");
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_TRUE(site.waiting(name));
    EXPECT_TRUE(site.review_files().empty());
}

TEST(LogReader, LongNamesAreNotCutSoTheirRefusedCopiesStayApart) {
    Site site;
    site.ready();
    // Two names that share their first 35 characters and have no digit in the call part.
    const std::string first = "2IT_QQABCDEFGHIJKLMNOPQRSTUVWXYZ_LONG_ONE.edi";
    const std::string second = "2IT_QQABCDEFGHIJKLMNOPQRSTUVWXYZ_LONG_TWO.edi";
    ASSERT_EQ(first.substr(0, 35), second.substr(0, 35));
    site.put(first, with_line(base_log(), 2, "TName=one"));
    site.put(second, with_line(base_log(), 2, "TName=two"));
    site.dialogs.answer_message().answer_message();
    site.read_log();
    site.read_log();
    EXPECT_EQ(site.review_files().size(), 2u);
    EXPECT_TRUE(base::contains(site.reviewed(first + " -_- call senza numero.edi"), "TName=one"));
    EXPECT_TRUE(base::contains(site.reviewed(second + " -_- call senza numero.edi"), "TName=two"));
    // The window's box shows the name cut to its 35 characters.
    EXPECT_EQ(site.main().ultimo_call.text(), second.substr(0, 35));
}

// No copy of a received log replaces a file: refused copies whose cut names coincide, a station's
// log in "Log doppi" a second time, a log whose name another station's log holds in the category
// folder. Each log is afterwards byte for byte somewhere.
TEST(LogReader, NoCopyOfAReceivedLogReplacesAFile) {
    Site site;
    site.ready();
    // Two names of 240 bytes alike in their first 230, both refused for their first line: cut to
    // fit their reason, they coincide.
    const std::string stem = "2IT_QQ1" + std::string(223, 'L');
    const std::string first = stem + "aaaaaa.edi", second = stem + "bbbbbb.edi";
    const Lines bad_first_line = with_line(base_log(), 1, "[REG1TEST;1] ");
    site.put(first, with_line(bad_first_line, 2, "TName=one"));
    site.put(second, with_line(bad_first_line, 2, "TName=two"));
    for (int i = 0; i < 4; ++i) site.dialogs.answer_message();
    site.read_log();
    site.read_log();
    const std::string cut = stem.substr(0, 223);
    EXPECT_EQ(site.review_files(), (std::vector<std::string>{cut.substr(0, 221) + " -_- bad_Title_ 2.edi", cut + " -_- bad_Title_.edi"}));
    EXPECT_EQ(site.reviewed(cut + " -_- bad_Title_.edi"), join_crlf(with_line(bad_first_line, 2, "TName=one")));
    EXPECT_EQ(site.reviewed(cut.substr(0, 221) + " -_- bad_Title_ 2.edi"), join_crlf(with_line(bad_first_line, 2, "TName=two")));

    // Another station's log (a portable call that step 2 named without its "/P") already has the
    // name in the category folder: it stays, and this one is kept beside it under a number.
    site.write("Trofeo_Zenta/2IT/2IT_QQ1ABC.edi", "QQ1ABC/P\r\n");
    site.rearm();
    site.put("2IT_QQ1ABC.edi", base_log());
    site.read_log();
    EXPECT_EQ(site.category_file("2IT_QQ1ABC.edi"), "QQ1ABC/P\r\n");
    EXPECT_EQ(site.category_file("2IT_QQ1ABC 2.edi"), join_crlf(base_log()));

    // The station's log sent twice more: both copies kept in "Log doppi".
    for (const char* tname : {"TName=again", "TName=and again"}) {
        site.rearm();
        site.put("2IT_QQ1ABC.edi", with_line(base_log(), 2, tname));
        site.dialogs.answer_message();  // " log già inserito in questa categoria"
        site.read_log();
    }
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.read("Trofeo_Zenta/Log doppi/2IT_QQ1ABC.edi"), join_crlf(with_line(base_log(), 2, "TName=again")));
    EXPECT_EQ(site.read("Trofeo_Zenta/Log doppi/2IT_QQ1ABC 2.edi"), join_crlf(with_line(base_log(), 2, "TName=and again")));
    EXPECT_TRUE(site.input_files().empty());
}

// A TAB ends a header line for the reader: a control byte after it goes into no file, and the log
// is inserted with what comes before it.
TEST(LogReader, AControlByteAfterATabInAHeaderLineIsCutWithIt) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", with_line(base_log(), 26, "SAnte=YAGI 9 EL\t\x1b[2J"));
    site.read_log();
    EXPECT_TRUE(site.dialogs.messages().empty()) << site.dialogs.messages().front();
    const Lines ranking = base::split_lines(site.category_file("2IT Classifica Mensile 144 gennaio 2024.cla"));
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_FALSE(base::has_control_byte(ranking[1]));
    EXPECT_NE(ranking[1].find("YAGI 9 EL           "), std::string::npos);
}

TEST(LogReader, MissingContestDateFileProposesTheDayAndWritesTheAnswer) {
    Site site;
    site.ready("GENNAIO 2024", nullptr);
    site.put("2IT_QQ1ABC.edi", base_log());
    site.dialogs.answer_input("2it 240121");
    site.read_log();
    const ui::DialogRecord& box = site.dialogs.transcript().at(0);
    EXPECT_EQ(box.kind, ui::DialogKind::Input);
    EXPECT_EQ(box.text, " Scrivi la categoria e data del contest ( 2IT AAMMGG )");
    EXPECT_EQ(box.title, "CATEGORIA spazio  DATA CONTEST");
    EXPECT_EQ(box.detail, "2IT 240121");
    EXPECT_EQ(site.category_file("2IT data contest.dat"), "2IT 240121\r\n");
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));  // read and inserted
}

namespace {

// The message of an answer of the contest-date box that is not the band's code and a date.
std::string date_answer_wrong(const std::string& answer, const std::string& fault) {
    return a(" La riga scritta, ") + answer + a(", non è valida: ") + a(fault) + "." + CR +
           " Scrivi la categoria, uno spazio e la data del contest AAMMGG (anno, mese, giorno): 2IT AAMMGG";
}

// The base log of a contest held on day (YYMMDD).
Lines log_of_day(const std::string& day) {
    Lines l = base_log();
    for (std::size_t n = kFirstRecord; n < kEndLine; ++n) l[n - 1] = day + l[n - 1].substr(6);
    return with_line(l, 3, "TDate=20" + day + ";20" + day);
}

}  // namespace

TEST(LogReader, ContestDateAnswerMustNameTheBandsOwnCategory) {
    Site site;
    site.ready("GENNAIO 2020", nullptr);
    site.put("2IT_QQ1ABC.edi", base_log());
    // No proposal for 2020; an answer for another category (or a path) is named and the box comes
    // back; an empty answer ends the reading with the log in place.
    site.dialogs.answer_input("3IT 240121")
        .expect_message(date_answer_wrong("3IT 240121", "la categoria deve essere 2IT"))
        .answer_input("../../x 240121")
        .expect_message(date_answer_wrong("../../X 240121", "la categoria deve essere 2IT"))
        .answer_input("");
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.dialogs.transcript().at(0).detail, "");
    EXPECT_FALSE(site.exists("Trofeo_Zenta/3IT/3IT data contest.dat"));
    EXPECT_FALSE(site.category_has("2IT data contest.dat"));
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
}

TEST(LogReader, AContestDateThatIsNotADateIsNamedAndAskedAgain) {
    // January 2027: the box proposes the year and the month, the day left to the manager.
    Site site;
    site.ready("GENNAIO 2027", nullptr);
    site.put("2IT_QQ1ABC.edi", log_of_day("270117"));
    struct Wrong {
        const char* answer;
        const char* fault;
    };
    const std::vector<Wrong> wrong = {
        {"2IT 2701..", "il giorno (..) non è un numero"},  // the proposal, OK'd unchanged
        {"2IT 2701", "dopo la categoria ci vuole uno spazio e la data di 6 cifre AAMMGG"},
        {"2IT270117", "dopo la categoria ci vuole uno spazio e la data di 6 cifre AAMMGG"},
        {"2IT  270117", "dopo la categoria ci vuole uno spazio e la data di 6 cifre AAMMGG"},
        {"2IT X70117", "l'anno (X7) non è un numero"},
        {"2IT 27gen1", "il mese (GE) non è un numero"},
        {"2IT 271317", "il mese 13 non esiste"},
        {"2IT 270017", "il mese 00 non esiste"},
        {"2IT 270100", "il giorno 00 non esiste: gennaio 2027 ha 31 giorni"},
        {"2IT 270132", "il giorno 32 non esiste: gennaio 2027 ha 31 giorni"},
        {"2IT 270229", "il giorno 29 non esiste: febbraio 2027 ha 28 giorni"},
    };
    for (const Wrong& w : wrong) {
        std::string shown = base::upper(w.answer);
        site.dialogs.answer_input(w.answer).expect_message(date_answer_wrong(shown, w.fault));
    }
    site.dialogs.answer_input(" 2it 270117 ");  // a day of the calendar, blanks around it
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
    for (const ui::DialogRecord& r : site.dialogs.transcript())
        if (r.kind == ui::DialogKind::Input) EXPECT_EQ(r.detail, "2IT 2701..");
    EXPECT_EQ(site.category_file("2IT data contest.dat"), "2IT 270117\r\n");
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));  // read and inserted
    EXPECT_TRUE(site.review_files().empty());
}

// The answer is a day of the contest's own year and month (the month window's): last year's day
// and a day of February were written, and every good log was then refused for its QSO dates.
TEST(LogReader, AContestDateOfAnotherYearOrMonthIsAskedAgain) {
    Site site;
    site.ready("GENNAIO 2027", nullptr);
    site.put("2IT_QQ1ABC.edi", log_of_day("270117"));
    for (const char* answer : {"2IT 260117", "2IT 270217", "2IT 281231", "2it 170117"})
        site.dialogs.answer_input(answer).expect_message(date_answer_wrong(base::upper(answer), "la data non è di gennaio 2027, il mese del contest"));
    site.dialogs.answer_input("2IT 270117");
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
    EXPECT_EQ(site.category_file("2IT data contest.dat"), "2IT 270117\r\n");
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));  // read and inserted
    EXPECT_TRUE(site.review_files().empty());
}

// Where the program knows the contest's day (January 2025: the 19th), another day of the month is
// written only when the manager confirms it, No being the safe answer on Enter: "2IT 250112" was
// taken, and every good log was refused for its QSO dates until the file was deleted by hand.
TEST(LogReader, AnotherDayThanTheKnownContestDayIsConfirmedBeforeItIsWritten) {
    const std::string question =
        a(" ATTENZIONE: il contest di gennaio 2025 è il 2025-01-19,") + CR + a(" la data scritta (2IT 250112) è il 2025-01-12.") +
        CR + " Con una data sbagliata ogni log del contest" + CR + " viene rifiutato per le date dei qso." + CR + " " + CR +
        " Confermi la data 2025-01-12 ?" + CR + " SI= scrivi questa data         NO= scrivi di nuovo la data";
    struct Case {
        const char* what;
        ui::MsgResult answer;     // to the question
        const char* then_typed;   // the answer of the box asked again, when asked
        const char* written;      // the contest-date file afterwards
        const char* log_day;      // the day of the good log read
    };
    for (const Case& c : std::vector<Case>{
             {"No: asked again, the contest's day typed", ui::MsgResult::No, "2IT 250119", "2IT 250119\r\n", "250119"},
             {"No, then the box cancelled: nothing written", ui::MsgResult::No, "", nullptr, "250119"},
             {"Yes: the manager's day written", ui::MsgResult::Yes, nullptr, "2IT 250112\r\n", "250112"},
         }) {
        SCOPED_TRACE(c.what);
        Site site;
        site.ready("GENNAIO 2025", nullptr);
        site.put("2IT_QQ1ABC.edi", log_of_day(c.log_day));
        site.dialogs.answer_input("2IT 250112").expect_message(question, c.answer);
        if (c.then_typed) site.dialogs.answer_input(c.then_typed);
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
        for (const ui::DialogRecord& r : site.dialogs.transcript()) {
            if (r.kind == ui::DialogKind::Input) EXPECT_EQ(r.detail, "2IT 250119");
            if (r.kind == ui::DialogKind::Message) {
                EXPECT_EQ(r.buttons, ui::MsgButtons::YesNo);
                EXPECT_EQ(r.default_button, ui::MsgDefault::Second) << "No, the safe answer, on Enter";
            }
        }
        EXPECT_TRUE(site.review_files().empty()) << "no good log refused";
        if (c.written) {
            EXPECT_EQ(site.category_file("2IT data contest.dat"), c.written);
            EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));  // read and inserted
        } else {
            EXPECT_FALSE(site.category_has("2IT data contest.dat"));
            EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
        }
    }
    // The contest's own day, and a day of a month whose day the program leaves to the manager,
    // are written without a question.
    for (const auto& [month, typed] : std::vector<std::pair<std::string, std::string>>{{"GENNAIO 2025", "2IT 250119"},
                                                                                        {"GENNAIO 2027", "2IT 270124"}}) {
        SCOPED_TRACE(month);
        Site site;
        site.ready(month, nullptr);
        site.put("2IT_QQ1ABC.edi", log_of_day(typed.substr(4)));
        site.dialogs.answer_input(typed);
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
        EXPECT_TRUE(site.dialogs.messages().empty()) << site.dialogs.messages().front();
        EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
    }
}

TEST(LogReader, NothingIsWrittenFromAContestDateThatIsNotADate) {
    Site site;
    site.ready("GENNAIO 2027", nullptr);
    site.put("2IT_QQ1ABC.edi", log_of_day("270117"));
    site.dialogs.answer_input("2IT 2701..")
        .expect_message(date_answer_wrong("2IT 2701..", "il giorno (..) non è un numero"))
        .cancel_input();
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_FALSE(site.category_has("2IT data contest.dat"));
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
    EXPECT_TRUE(site.review_files().empty());
}

TEST(LogReader, AContestDateFileWithoutADateIsNamedAndNoLogIsRefusedForIt) {
    // A file that an earlier version wrote from the proposal, one edited by hand, an empty one:
    // each would refuse every log of the category for its QSO dates.
    struct Case {
        const char* content;
        std::string second_line;
    };
    for (const Case& c : std::vector<Case>{
             {"2IT 2701..\r\n", a(" non contiene una data del contest valida: 2IT 2701.., il giorno (..) non è un numero.")},
             {"2IT 240121\r\n2IT 241321\r\n",
              a(" non contiene una data del contest valida: 2IT 241321, il mese 13 non esiste.")},
             {"\r\n", a(" è vuoto: non contiene la data del contest.")},
             // Written before the box asked for the contest's month.
             {"2IT 270221\r\n",
              a(" non contiene una data del contest valida: 2IT 270221, la data non è di gennaio 2027, il mese del contest.")},
         }) {
        SCOPED_TRACE(c.content);
        Site site;
        site.ready("GENNAIO 2027", nullptr);
        site.write("Trofeo_Zenta/2IT/2IT data contest.dat", c.content);
        site.put("2IT_QQ1ABC.edi", log_of_day("270117"));
        site.dialogs.expect_message(" Il file " + (site.dir / "Trofeo_Zenta/2IT/2IT data contest.dat").string() + CR +
                                    c.second_line + CR +
                                    a(" Correggi la data nel file oppure cancellalo: alla prossima lettura il programma la chiede.") +
                                    CR + " Il log resta nella cartella '03 Log da inserire'.");
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
        EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
        EXPECT_TRUE(site.review_files().empty());
        EXPECT_EQ(site.category_file("2IT data contest.dat"), c.content);  // never rewritten
    }
}

TEST(LogReader, ABadOwnLocatorEndsTheProgramWithTheLogInPlace) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", with_line(base_log(), 5, "PWWLo=JN4AAB"));
    site.dialogs.expect_message(" LOCATORE ERRATO     programma terminato - controlla log ");
    EXPECT_TRUE(site.ends_program([&] { site.read_log(); }));
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
    EXPECT_EQ(site.input_files(), std::vector<std::string>{"2IT_QQ1ABC.edi"});  // no work copy either
    EXPECT_TRUE(site.review_files().empty());
}

TEST(LogReader, GeneralFailuresLeaveTheLogWhereItIs) {
    struct Case {
        const char* what;
        std::size_t line;
        const char* text;
        std::vector<std::string> messages;
    };
    const std::string general = " Il LOG ha dei problemi, impossibile effettuare l' inserimento (controlla)";
    for (const Case& c : std::vector<Case>{
             {"a locator of 4 characters", 5, "PWWLo=JN45", {general}},
             {"an empty locator", 5, "PWWLo=", {a(" in questo log NON c'è dichiarato il locatore"), general}},
             {"line 30 holding only its key", 30, "CWWLs",
              {" errore inaspettato . probabili dati alterati riga 30 nell'intestazione. Log manipolato", general}},
             {"line 34 holding only its key", 34, "CDXCs",
              {" errore inaspettato . probabili dati alterati riga 33 nell'intestazione. Log manipolato", general}},
             {"line 36 holding only its key", 36, "CToSc", {general}},
             {"an untested line shorter than its key", 12, "RNam", {general}},
             {"a section line shorter than 13", kSectionLine, "[QSORecords]", {general}},
         }) {
        SCOPED_TRACE(c.what);
        Site site;
        site.ready();
        site.put("2IT_QQ1ABC.edi", with_line(base_log(), c.line, c.text));
        for (const auto& m : c.messages) site.dialogs.expect_message(m);
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
        EXPECT_TRUE(site.review_files().empty());
        EXPECT_FALSE(site.main().Marcafile.is_visible());
        EXPECT_TRUE(site.main().caricaedi.is_visible());
        EXPECT_EQ(site.main().Callusato.text(), "");  // the boxes were emptied
    }
}

TEST(LogReader, ItalianCallOutsideItalyAnsweredYesGoesOnAndCancelStops) {
    const Lines log = with_line(with_line(base_log(), 4, "PCall=IQ1ABC"), 5, "PWWLo=JO45AB");
    {
        Site site;
        site.ready();
        site.put("2IT_IQ1ABC.edi", log);
        site.dialogs.answer_message(ui::MsgResult::Cancel);
        site.read_log();
        EXPECT_TRUE(site.waiting("2IT_IQ1ABC.edi"));
        EXPECT_EQ(site.main().locusato.text(), "JO45AB");  // the boxes keep what they show
        EXPECT_EQ(site.dialogs.transcript().at(0).title, " Conferma Locatore ");
        EXPECT_EQ(site.dialogs.transcript().at(0).buttons, ui::MsgButtons::YesNoCancel);
    }
    {
        Site site;
        site.ready();
        site.put("2IT_IQ1ABC.edi", log);
        site.dialogs.answer_message(ui::MsgResult::Yes);
        site.read_log();
        EXPECT_EQ(site.shared().OwnLocator, "JO45AB");
        EXPECT_NE(site.shared().DxLocator, "");  // the reading went on to the per-QSO check
    }
}

TEST(LogReader, HeaderValuesFillTheBoxesAndTheRankingTexts) {
    Site site;
    site.ready();
    Lines log = base_log();
    log = with_line(log, 4, "PCall=qq1abc-p");
    log = with_line(log, 5, "PWWLo=jn45ab12");
    log = with_line(log, 10, "PBand=144.390 MHz");
    log = with_line(log, 24, "SPowe=1500");
    log = with_line(log, 27, "SAntH=10;250m");
    log = with_line(log, 28, "CQSOs= 5");
    log = with_line(log, 29, "CQSOP=1396000000");
    log = with_line(log, 30, "CWWLs=45;2;3;4");
    log = with_line(log, 32, "CExcs=1;2");
    log = with_line(log, 36, "CToSc=");
    log = with_line(log, 38, "[Remarks]");
    site.put("2IT_QQ1ABC.edi", log);
    site.main().Ins_auto.set_value(0);  // read only, insert by hand

    site.read_log();
    auto& m = site.main();
    auto& s = site.shared();
    EXPECT_EQ(m.Callusato.text(), "qq1abc-p");
    EXPECT_EQ(s.OwnCall, "QQ1ABC/P    ");
    EXPECT_EQ(s.OwnLocator, "JN45AB12");
    EXPECT_EQ(s.OwnLocator6, "JN45AB");
    EXPECT_EQ(s.SummaryLocator, "JN45AB");
    EXPECT_EQ(m.frequenza.text(), "144,390 MHz");
    EXPECT_EQ(m.potenza.text(), "1500");
    EXPECT_EQ(s.SummaryPower, " 500 ");
    EXPECT_EQ(m.altezzadaterra.text(), "10");
    EXPECT_EQ(m.asl.text(), "0  -  250m");
    EXPECT_EQ(m.asl.back_color(), ui::colors::kRed);
    EXPECT_EQ(s.SummaryAsl, "0    ");
    EXPECT_EQ(m.qsovalidi.text(), " 5");
    EXPECT_EQ(m.moltdiband.text(), "1");
    EXPECT_EQ(s.SummaryQsoCount, "5    ");
    EXPECT_EQ(s.SummaryClaimedPoints, "13960000");
    EXPECT_EQ(m.squares.text(), "45");
    EXPECT_EQ(m.bonuswwl.text(), "2");
    EXPECT_EQ(m.moltwwl.text(), "3;4");
    EXPECT_EQ(m.numscambi.text(), "");
    EXPECT_EQ(m.QRB.text(), "1396000000");  // "CToSc=" alone stands for the claimed points
    EXPECT_EQ(m.datainizio.text(), "20240121");
    EXPECT_EQ(m.Datafine.text(), "20240121");
    EXPECT_EQ(m.Rem1.text(), "[remarks]:grazie");
    EXPECT_EQ(s.SummaryAntenna, "YAGI 9 EL           ");
    EXPECT_EQ(m.calldx.text(), "QQ5JKL    ");
    EXPECT_EQ(s.DxCall, "QQ5JKL      ");
    EXPECT_EQ(m.qrbdx.text(), "497  ");
}

TEST(LogReader, BatchOfThreeStopsAfterTheCurrentLogWhenEscIsPressed) {
    auto three_logs = [](Site& site) {
        for (const char* call : {"QQ1ABC", "QQ1DEF", "QQ1GHI"})
            site.put(std::string("2IT_") + call + ".edi", with_line(base_log(), 4, std::string("PCall=") + call));
    };
    {
        Site site;
        three_logs(site);
        site.ready();
        site.main().turbo.set_value(1);
        site.read_log();
        EXPECT_TRUE(site.input_files().empty());  // all three read and inserted
        EXPECT_FALSE(site.main().turbo.is_checked());
        EXPECT_TRUE(site.dialogs.messages().empty());  // no fourth run found the folder empty
        EXPECT_EQ(site.platform.fake_escape.polls, 3);
    }
    {
        Site site;
        three_logs(site);
        site.ready();
        site.main().turbo.set_value(1);
        site.platform.fake_escape.press_after(1);  // pressed while the first log was read
        site.read_log();
        // The second log, chosen when ESC was seen, is still read and inserted; the third waits.
        EXPECT_EQ(site.input_files(), std::vector<std::string>{"2IT_QQ1GHI.edi"});
        EXPECT_TRUE(site.category_has("2IT_QQ1DEF.edi"));
        EXPECT_FALSE(site.main().turbo.is_checked());
        EXPECT_FALSE(site.main().info_turbo.is_visible());
        EXPECT_EQ(site.platform.fake_escape.polls, 2);
    }
    {
        // A press (and its release) that the window system still holds while the first log is
        // read: the poll lets it through first, so it stops the batch all the same.
        Site site;
        three_logs(site);
        site.ready();
        site.main().turbo.set_value(1);
        int collected = 0;
        site.app().on_collect_input = [&] {
            if (++collected == 2) {
                site.platform.fake_escape.note_escape_pressed();
                site.platform.fake_escape.note_escape_released();
            }
        };
        site.read_log();
        EXPECT_EQ(collected, 2);
        EXPECT_EQ(site.input_files(), std::vector<std::string>{"2IT_QQ1GHI.edi"});
        EXPECT_FALSE(site.main().turbo.is_checked());
    }
}

TEST(LogReader, EmptyInputFolderAndUnsetMonthEndTheRun) {
    {
        Site site;
        site.ready();
        site.dialogs.expect_message(" Attenzione, nella cartella del programma," + CR +
                                    " (03 Log da inserire), NON ci sono log da inserire.");
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_TRUE(site.main().Inserire_log->is_checked());
        EXPECT_FALSE(site.main().Inserire_log->is_enabled());
        EXPECT_FALSE(site.main().caricaedi.is_visible());
    }
    {
        Site site;
        site.ready();
        site.put("2IT_QQ1ABC.edi", base_log());
        site.put("2IT_QQ1ABC.ED2", {"left over"});
        site.shared().MonthAssignedFlag = 0;
        site.dialogs.expect_message(" devi inserire il mese del contest. " + CR +
                                    " da: menu 'Controllo' --->  Assegna nome mese allo Zenta");
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_FALSE(site.waiting("2IT_QQ1ABC.ED2"));  // work copies go first
        EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
    }
}

TEST(LogReader, WhatCountsAsAFileOfTheInputFolder) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool empty;  // the run ends with the empty-folder message; otherwise the open dialog opens
    };
    for (const Case& c : std::vector<Case>{
             {"work copies only, deleted first", {"2IT_QQ1ABC.ED2", "2IT_QQ1ABC.ed3"}, true},
             {"a hidden file only", {".directory"}, true},
             {"a hidden file beside a work copy", {".directory", "2IT_QQ1ABC.ED3"}, true},
             {"a file of another kind", {"note.txt"}, false},
             {"a file without an extension", {"README"}, false},
         }) {
        SCOPED_TRACE(c.what);
        Site site;
        site.ready();
        for (const std::string& f : c.files) site.write("03 Log da inserire/" + f, "x\r\n");
        if (c.empty)
            site.dialogs.expect_message(" Attenzione, nella cartella del programma," + CR +
                                        " (03 Log da inserire), NON ci sono log da inserire.");
        else
            site.dialogs.cancel_open();
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        ASSERT_EQ(site.dialogs.transcript().size(), 1u);
        EXPECT_EQ(site.dialogs.transcript().front().kind, c.empty ? ui::DialogKind::Message : ui::DialogKind::OpenFile);
        EXPECT_FALSE(site.waiting("2IT_QQ1ABC.ED3"));
    }
    // A folder inside the input folder is no file of it.
    Site site;
    site.ready();
    std::filesystem::create_directories(site.dir / "03 Log da inserire" / "old logs.edi");
    site.dialogs.expect_message(" Attenzione, nella cartella del programma," + CR +
                                " (03 Log da inserire), NON ci sono log da inserire.");
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
}

TEST(LogReader, WithoutAutomaticEntryTheOpenDialogChoosesAndCancelEndsQuietly) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", base_log());
    site.main().Check_AUT_entry.set_value(0, ui::AllowCallback::No);
    site.dialogs.cancel_open();
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
    const ui::DialogRecord& d = site.dialogs.transcript().at(0);
    EXPECT_EQ(d.kind, ui::DialogKind::OpenFile);
    EXPECT_EQ(d.detail, (site.dir.path() / "03 Log da inserire").string());

    site.dialogs.answer_open((site.dir.path() / "03 Log da inserire" / "2IT_QQ1ABC.edi").string());
    site.read_log();
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
}

TEST(LogReader, TheForeignLocatorQuestionOffersNoOnEnter) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", with_line(with_line(base_log(), 4, "PCall=IQ1ABC"), 5, "PWWLo=JO45AB"));
    site.dialogs.answer_message(ui::MsgResult::Cancel);  // Cancel: the reading ends, the log stays
    site.read_log();
    ASSERT_FALSE(site.dialogs.transcript().empty());
    const ui::DialogRecord& asked = site.dialogs.transcript().front();
    EXPECT_EQ(asked.title, " Conferma Locatore ");
    EXPECT_EQ(asked.buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(asked.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(asked.default_button, ui::MsgDefault::Second);
}

TEST(LogReader, ALogAboveTheSizeLimitIsRefusedUnreadAndKeptWhole) {
    Site site;
    site.ready();
    // A valid log padded with line ends after its end line, one byte past the limit.
    std::string bytes = join_crlf(base_log());
    bytes.resize(base::kLargestReceivedLog + 1, '\r');
    site.write("03 Log da inserire/2IT_QQ1ABC.edi", bytes);
    site.dialogs.expect_message(" il log di 2IT_QQ1ABC.edi " + a("è troppo grande per essere un log del contest") + CR +
                                " (10485761 byte, " + a("il limite è") + " 10 MB): non viene letto." + CR +
                                " Il log stato spostato in ....\\Log da ricontrollare");
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures().front());
    EXPECT_FALSE(site.waiting("2IT_QQ1ABC.edi"));
    ASSERT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1ABC.edi -_- log troppo grande.edi"});
    EXPECT_EQ(site.reviewed("2IT_QQ1ABC.edi -_- log troppo grande.edi"), bytes);
    EXPECT_FALSE(site.category_has("2ITlibreria.qso"));
}

// Counts that no log can reach must not overflow their conversion to an integer (and so be read
// as anything at all): the log is refused with the reason of a wrong count and kept whole.
TEST(LogReader, CountsNoLogCanReachAreRefusedAsWrongCounts) {
    struct Case {
        const char* what;
        int line;
        const char* text;
        std::string_view reason;
    };
    const std::string name = "2IT_QQ1ABC.edi";
    for (const Case& c : {Case{"twenty-digit record count", kSectionLine, "[QSORecords;99999999999999999999]", intake::suffix::kRecordCount},
                          Case{"valid QSOs of 1e30", 28, "CQSOs=1e30;1", intake::suffix::kValidAboveTotal},
                          Case{"negative twenty-digit record count", kSectionLine, "[QSORecords;-99999999999999999999]",
                               intake::suffix::kValidAboveTotal}}) {
        SCOPED_TRACE(c.what);
        Site site;
        site.ready();
        const Lines lines = with_line(base_log(), c.line, c.text);
        site.put(name, lines);
        for (int i = 0; i < 8; ++i) site.dialogs.answer_message();
        site.read_log();
        EXPECT_FALSE(site.waiting(name));
        ASSERT_EQ(site.review_files(), std::vector<std::string>{name + std::string(c.reason)});
        EXPECT_EQ(site.reviewed(name + std::string(c.reason)), join_crlf(lines));
        EXPECT_FALSE(site.category_has("2ITlibreria.qso"));
    }
}

// A disk that refuses a write while a log goes in is no fault of the log: the manager is told the
// file, the log is not blamed and stays in the input folder, and the category is left as it was.
TEST(LogReader, AWriteTheDiskRefusesNamesTheFileAndLeavesTheLogWaiting) {
    const std::string name = "2IT_QQ1ABC.edi";
    Site site;
    site.ready();
    site.put(name, base_log());
    const auto library = site.dir / "Trofeo_Zenta" / "2IT" / "2ITlibreria.qso";
    for (int i = 0; i < 4; ++i) site.dialogs.answer_message();
    {
        base::RewriteFaultScope fault([&](base::RewriteStep step, const std::filesystem::path& target) {
            return step == base::RewriteStep::Write && target == library;
        });
        site.read_log();
    }
    const std::vector<std::string> shown = site.dialogs.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find(" impossibile scrivere : " + library.string()), std::string::npos) << shown.front();
    for (const std::string& m : shown) EXPECT_EQ(m.find("Il LOG ha dei problemi"), std::string::npos) << m;
    EXPECT_TRUE(site.waiting(name));
    EXPECT_TRUE(site.review_files().empty());
    EXPECT_FALSE(site.category_has("2ITlibreria.qso"));
    EXPECT_FALSE(site.category_has(name));
}

// A file of the category of more rows than the program's tables hold is refused naming the file,
// as one too large or one the program cannot have written: never blamed on the log, which waits
// where it is, and nothing else is written.
TEST(LogReader, ACategoryFileOverTheRowLimitIsToldNamingTheFile) {
    Site site;
    site.put("2IT_QQ1ABC.edi", base_log());
    site.ready();
    std::string library;
    library.reserve((base::kMostTableRows + 1) * 4);
    for (std::size_t i = 0; i <= base::kMostTableRows; ++i) library += "QQ\r\n";
    site.write("Trofeo_Zenta/2IT/2ITlibreria.qso", library);
    const std::vector<std::string> before = site.category_files();
    site.dialogs.answer_message();
    site.read_log();
    ASSERT_EQ(site.dialogs.messages().size(), 1u);
    const std::string told = site.dialogs.messages().front();
    EXPECT_NE(told.find(" Il file " + (site.dir / "Trofeo_Zenta/2IT/2ITlibreria.qso").string()), std::string::npos) << told;
    EXPECT_NE(told.find(a("ha più di 370000 righe")), std::string::npos) << told;
    EXPECT_EQ(told.find(intake::msg::log_has_problems()), std::string::npos) << told;
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
    EXPECT_EQ(site.category_files(), before);
}
