// AcceptanceTest.cpp — the category and band of a log (the category dialog and the waiting
// state) and the acceptance checks that follow: declared against read records, the
// recalculation mark, a fault found by the per-QSO check, "Log doppi", the count consistency,
// the Contest Team line and the category against the file name.
#include "IntakeFixture.h"

using namespace intake_testing;

namespace {

const std::string kCategoryWrong = " ATTENZIONE,  !!!  Freq. o Categoria mancante o errata  !!!";
const std::string kWaiting = "Aggiorna Categoria/Freq. e RICARICA il file";
const std::string kCheckProblem = " ATTENZIONE !!!   Il log ha dei problemi , inserimento annullato. ";

// The base log with its records replaced.
Lines with_records(const std::vector<std::string>& records, const char* count_line = nullptr) {
    Lines l = base_log();
    // kSectionLine counts from 1, so this range ends with the section line itself, which the next
    // statement overwrites. The default text takes its number from the records given, which keeps
    // the section line and the records in step.
    Lines out(l.begin(), l.begin() + static_cast<long>(kSectionLine));
    out.back() = count_line ? count_line : "[QSORecords;" + std::to_string(records.size()) + "]";
    out.insert(out.end(), records.begin(), records.end());
    out.push_back(l.at(kEndLine - 1));
    return out;
}

}  // namespace

TEST(Category, PairsOfCategoryAndBand) {
    enum class End { Inserted, Refused, Waiting, Stays };
    struct Case {
        const char* section;
        const char* band;
        // The answer also tells the rows apart: Ok means that the question is not asked, No that
        // the log is moved away, and Yes that it stays to have its category assigned.
        ui::MsgResult answer;  // to the Yes/No question, when asked
        std::vector<std::string> messages;
        End end;
        // Name of the copy expected in the review folder, null for the rows where nothing is
        // moved.
        const char* copy;
    };
    const std::string name = "2IT_QQ1ABC.edi";
    const std::string prego = " Prego correggere Frequenza / categoria ";
    const std::string question = " Vuoi proseguire ?    (SI) assegno cat/freq       (NO) sposta file";
    // A band text beginning with 144 or 145 passes for 2IT, as do blanks after the category, while
    // 146 does not. Category codes count by case: "2it" is treated as wrong. UNI goes straight to
    // the waiting state without the question, and UNICA is refused because the file name says 2IT.
    for (const Case& c : std::vector<Case>{
             {"PSect=2IT", "PBand=144,390 MHz", ui::MsgResult::Ok, {}, End::Inserted, nullptr},
             {"PSect=2IT   ", "PBand=145", ui::MsgResult::Ok, {}, End::Inserted, nullptr},
             {"PSect=2IT", "PBand=146", ui::MsgResult::No, {kCategoryWrong, prego, question}, End::Refused,
              "2IT 2IT_QQ1ABC.edi -_- err_categ.edi"},
             {"PSect=4IT", "PBand=144", ui::MsgResult::No, {kCategoryWrong, prego, question}, End::Refused,
              "4IT 2IT_QQ1ABC.edi -_- err_categ.edi"},
             {"PSect=", "PBand=", ui::MsgResult::No, {kCategoryWrong, prego, question}, End::Refused,
              " 2IT_QQ1ABC.edi -_- err_categ.edi"},
             {"PSect=2it", "PBand=144", ui::MsgResult::Yes, {kCategoryWrong, prego, question, kWaiting}, End::Waiting,
              nullptr},
             {"PSect=UNI", "PBand=145", ui::MsgResult::Ok, {kCategoryWrong, kWaiting}, End::Waiting, nullptr},
             // No category folder holds UNICA: refused for its name before anything is written.
             {"PSect=UNICA", "PBand=144", ui::MsgResult::Ok,
              {a(" La categoria DICHIARATA nel file è diversa da quella indicata nel NOME del file") + CR +
               " Categoria dichiarata =  [ UNICA ] categoria nel nome file = [2IT]" + CR +
               " inserimento del file annullato.  Esci e correggi." + CR + "  " + CR +
               a(" Il file sarà spostato nella directory 'Log da ricontrollare'")},
              End::Refused, "2IT_QQ1ABC.edi-_-nome e cat diverse.edi"},
         }) {
        SCOPED_TRACE(std::string(c.section) + " " + c.band);
        Site site;
        site.ready();
        site.put(name, with_line(with_line(base_log(), 9, c.section), 10, c.band));
        // The row's answer is given to the question alone, and just when it is the last message;
        // the others get Ok. In the Yes row the question is followed by another message, so this
        // loop leaves it with Ok and the script is built again below.
        for (const auto& m : c.messages) site.dialogs.expect_message(m, m == c.messages.back() && m == question ? c.answer : ui::MsgResult::Ok);
        // Moved for review on "No": the manager is told where it went.
        if (c.answer == ui::MsgResult::No)
            site.dialogs.expect_message(a(" Il log è stato spostato in 'Log da ricontrollare':") + CR + " " +
                                        (site.dir / "Trofeo_Zenta" / "Log da ricontrollare" / c.copy).string());
        if (c.answer == ui::MsgResult::Yes) {
            // The question is not the last message here.
            site.dialogs = ui::ScriptedDialogs();
            // The fresh script puts Yes at the third of four messages, before the one that
            // announces the waiting state.
            site.dialogs.expect_message(kCategoryWrong).expect_message(prego).expect_message(question, ui::MsgResult::Yes)
                .expect_message(kWaiting);
        }
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        auto& m = site.main();
        switch (c.end) {
            case End::Inserted:
                // Both accepted rows end in the same state whatever the band text was: "144,390
                // MHz" and "145" are both shown as 144M.
                EXPECT_TRUE(site.category_has(name));
                EXPECT_EQ(m.codicecategoria.text(), "2IT");
                EXPECT_EQ(m.descrizione.text(), " Classifica Mensile 144 gennaio 2024");
                EXPECT_EQ(m.Banda.text(), "144M");
                break;
            case End::Refused:
                // The whole list is compared, so a second copy left in the review folder would
                // fail too. The reader is offered again, ready for another log.
                EXPECT_EQ(site.review_files(), std::vector<std::string>{c.copy});
                EXPECT_TRUE(m.caricaedi.is_visible());
                EXPECT_TRUE(m.mnuUtility->is_enabled());
                // Nothing of the log written: the folder holds what ready() put there.
                EXPECT_EQ(site.category_files(), (std::vector<std::string>{"2IT data contest.dat", "mese.dat"}));
                break;
            case End::Waiting:
                // While the category is pending the reader, the insertion and the utility menu are
                // all closed and the update button is open. Reading on from here would go past a
                // log whose category is still unknown.
                EXPECT_TRUE(site.waiting(name));
                EXPECT_EQ(site.shared().CategoryPending, 1);
                EXPECT_FALSE(m.caricaedi.is_visible());
                EXPECT_FALSE(m.Marcafile.is_visible());
                EXPECT_TRUE(m.Aggiorna.is_enabled());
                EXPECT_FALSE(m.Marcatura->is_enabled());
                EXPECT_FALSE(m.mnuUtility->is_enabled());
                EXPECT_EQ(m.codicecategoria.back_color(), ui::colors::kRed);
                break;
            case End::Stays:
                EXPECT_TRUE(site.waiting(name));
                EXPECT_TRUE(site.review_files().empty());
                break;
        }
    }
}

TEST(Category, UnicaWithAFolderOfItsOwnIsRefusedForTheNameItCarries) {
    Site site;
    site.ready();
    // With a folder of that name in place, a missing folder cannot be the cause of the refusal;
    // what remains is the difference between the declared category and the one in the file name.
    std::filesystem::create_directories(site.dir / "Trofeo_Zenta" / "UNICA");
    site.put("2IT_QQ1ABC.edi", with_line(base_log(), 9, "PSect=UNICA"));
    site.main().turbo.set_value(1);
    site.dialogs.expect_message(a(" La categoria DICHIARATA nel file è diversa da quella indicata nel NOME del file") + CR +
                                " Categoria dichiarata =  [ UNICA ] categoria nel nome file = [2IT]" + CR +
                                " inserimento del file annullato.  Esci e correggi." + CR + "  " + CR +
                                a(" Il file sarà spostato nella directory 'Log da ricontrollare'"));
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1ABC.edi-_-nome e cat diverse.edi"});
    // The two fields show the two sides of the comparison: 2IT taken from the file name and UNICA
    // declared in the log.
    EXPECT_EQ(site.main().newcate.text(), "2IT");
    EXPECT_EQ(site.main().codicecategoria.text(), "UNICA");
    EXPECT_FALSE(site.main().turbo.is_checked());  // this refusal stops the batch
    // The refusal comes before the Contest Team step, so that file is not even created.
    EXPECT_FALSE(site.category_has("2IT-Contest Team.txt"));
}

TEST(Category, LongestQsoLineNeedsItsTwoSeparators) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", base_log());
    // One semicolon where the line needs two. The fields themselves may be empty, but the
    // separators have to be there, so "CODXC=;;" is the form that the message below describes.
    site.put("2IT_QQ1DEF.edi", with_line(with_line(base_log(), 4, "PCall=QQ1DEF"), 37, "CODXC=QQ1ABC;JN45AB"));
    site.read_log();  // the first log sets the category 2IT
    // The message is scripted after the first reading, which therefore has to pass without this
    // complaint; it belongs to the second log.
    site.dialogs.expect_message(" ATTENZIONE nel log alla riga CODXC i dati non sono corretti" + CR +
                                " nella riga relativa la qso DX. CODXC=        " + CR +
                                " I dati possono essere omessi ma i 2 ;; devono esserci. " + CR +
                                " Correggi il log manualmente. Inserimento annullato" + CR + " " + CR +
                                a(" File è stato spostato in ...\\Log da ricontrollare"));
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    // Named with the category that the previous log left.
    EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT 2IT_QQ1DEF.edi -_- noDX no PuntiV.edi"});
}

TEST(Category, CategoryUpdateRewritesTheLogWhichThenReadsAgain) {
    Site site;
    Lines log = with_line(with_line(base_log(), 9, "PSect=2it"), 10, "PBand=145 MHz");
    log.insert(log.begin() + 38, "");           // an empty remark line, dropped by the rewrite
    log = with_line(log, 40, "psect= in a remark");  // any line holding the key is replaced
    site.put("2IT_QQ1ABC.edi", log);
    site.ready();  // a log waiting at start-up: the reader and the category controls are shown
    // Four messages come for this log: wrong category, request to correct it, the question
    // answered with Yes, and the waiting notice. Without the Yes the log would be moved to the
    // review folder and there would be nothing to update.
    site.dialogs.answer_message().answer_message().answer_message(ui::MsgResult::Yes).answer_message();
    site.read_log();
    ASSERT_EQ(site.shared().CategoryPending, 1);

    auto& m = site.main();
    m.newcate.set_text("../X");  // not a known code: refused
    m.Aggiorna.click();
    // A refused code beeps and leaves the pending state set, so the manager can simply enter
    // another one.
    EXPECT_EQ(site.dialogs.beeps(), 1);
    EXPECT_EQ(site.shared().CategoryPending, 1);

    m.newcate.set_text("2IT");
    m.Aggiorna.click();
    // An accepted code ends the pending state, and that brings the reader back.
    EXPECT_EQ(site.shared().CategoryPending, 0);
    EXPECT_EQ(m.categoria.text(), "2IT");
    EXPECT_EQ(m.frequenza.text(), "144M");
    EXPECT_EQ(m.categoria.back_color(), ui::colors::kGreen);
    EXPECT_TRUE(m.caricaedi.is_visible());
    const Lines rewritten = base::split_lines(site.read("03 Log da inserire/2IT_QQ1ABC.edi"));
    EXPECT_EQ(rewritten.at(8), "PSect=2IT");
    // The band is written in its short form, not as it was logged: "145 MHz" becomes 144M.
    EXPECT_EQ(rewritten.at(9), "PBand=144M");
    // The key is found without regard to case, and the whole line goes, the rest of the remark
    // included.
    EXPECT_EQ(rewritten.at(38), "PSect=2IT");
    EXPECT_EQ(std::count(rewritten.begin(), rewritten.end(), std::string()), 0);

    // The second reading uses the rewritten file, whose category now agrees with the 2IT in its
    // name, so it runs through to the insertion without a message.
    m.caricaedi.click();
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
}

TEST(Acceptance, ClaimedValidQsosAboveTheRecords) {
    struct Case {
        Lines log;
        std::string message;
    };
    // The first log claims 6 valid QSOs over 5 records. In the second the section keyword has a
    // small r, and since the keyword counts by case the line is not found. The messages differ,
    // but both logs are put aside under the same name ending.
    for (const Case& c : std::vector<Case>{
             {with_line(base_log(), 28, "CQSOs=6;1"),
              " Attenzione log non inseribile. " + CR + " Nel log che  si sta leggendo il numero di qso dichiarati validi," +
                  CR + " sono maggiori del numero totale di qso esistenti." + CR + a(" Questo non è posibile.")},
             {with_line(base_log(), kSectionLine, "[QSOrecords;5]"),
              " Attenzione log non inseribile. " + CR +
                  a(" NON è stato trovata la riga contenente la parola chiave [QSORecords;....]") + CR +
                  " Controlla che sia scritta correttamente senza spazi vuoti," + CR +
                  " che rispetti le maiuscole, minuscole, e che" + CR + " contenga il numero di qso effettivi a log" + CR + " "},
         }) {
        Site site;
        site.ready();
        site.put("2IT_QQ1ABC.edi", c.log);
        site.dialogs.expect_message(c.message);
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1ABC.edi -_- qso validi magg dei tot.edi"});
        // The refused log is moved as it came, with no byte changed.
        EXPECT_EQ(site.reviewed("2IT_QQ1ABC.edi -_- qso validi magg dei tot.edi"), join_crlf(c.log));
    }
}

TEST(Acceptance, RecalculationMarkFromTheSeventhCharacterOfTheLastLine) {
    const std::string refused = a("Il file caricato non è stato processato con il ricalcolo del qrb.") + CR +
                                a("Questo log non può essere inserito.");
    struct Case {
        const char* what;
        std::string bytes;
        bool passes;
    };
    const Lines log = base_log();
    // Everything but the last line, each line with its line end, so that every case below can
    // supply its own ending.
    const std::string body = join_crlf(Lines(log.begin(), log.end() - 1));
    // The mark is looked for after the six characters "[END; ". Without the blank it starts one
    // place too early and is missed. One line end after the mark does no harm, but a second one
    // makes the last line an empty one, and the log is refused, as it is when "73" follows.
    for (const Case& c : std::vector<Case>{
             {"mark and the log's own end line", body + "[END; recalculated for KVX][END; Zenta]\r\n", true},
             {"mark alone", body + "[END; recalculated for KVX]", true},
             {"mark without its blank", body + "[END;recalculated for KVX]\r\n", false},
             {"an empty last line", body + "[END; recalculated for KVX]\r\n\r\n", false},
             {"mark on another line than the last", body + "[END; recalculated for KVX]\r\n73\r\n", false},
         }) {
        SCOPED_TRACE(c.what);
        Site site;
        site.ready();
        // Written as raw bytes, because the cases differ in their line ends, which a list of lines
        // could not express.
        site.write("03 Log da inserire/2IT_QQ1ABC.edi", c.bytes);
        if (!c.passes) site.dialogs.expect_message(refused);
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        if (c.passes) {
            EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
        } else {
            EXPECT_EQ(site.reviewed("2IT_QQ1ABC.edi -_- no ricalcolo.edi"), c.bytes);
            // Refused after the per-QSO check had offered the insertion: nothing is left to insert.
            EXPECT_FALSE(site.main().Marcafile.is_visible());
            EXPECT_FALSE(site.main().Marcatura->is_enabled()) << "\"Inserisci file\" with no log to insert";
        }
    }
}

TEST(Acceptance, AFaultOfThePerQsoCheckRefusesTheLogAsFaulty) {
    {
        Site site;
        site.ready();
        // The second record has an empty fourth field, the mode. The message must give the
        // record's number within the log, 2, and quote it whole.
        Lines log = with_line(base_log(), kFirstRecord + 1, "240121;1012;QQ3DEF;;59;002;59;020;;JN63GV;380;;;;");
        site.put("2IT_QQ1ABC.edi", log);
        site.dialogs.expect_message(a("il qso n° 2 è privo del modo di emissione.") + CR + " " + CR +
                                    "240121;1012;QQ3DEF;;59;002;59;020;;JN63GV;380;;;;" + CR +
                                    " Tra la fine del call e il primo '59' ci deve eseere un numero" + CR +
                                    " compreso fra i due punti e virgola. " + CR + "  " + CR + " esempio di correzzione: " +
                                    CR + "240121;1012;QQ3DEF; 1 ; 59;... qso in ssb " + CR + " " + CR + "LOG non valido");
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT 2IT_QQ1ABC.edi -_- log_errato.edi"});
        // The call stands padded to 12 characters with one more blank before the text. This note
        // for the station remains in the category folder although the log itself was refused.
        EXPECT_EQ(site.category_file("2IT control_log.txt"), "QQ1ABC       log privo del modo di emissione\r\n");
        EXPECT_EQ(site.input_files(), std::vector<std::string>{});  // the ".ED3" copy went too
    }
    {
        Site site;
        site.ready();
        Lines log = base_log();
        // Removes the records and leaves the section line before them and the end line after them.
        // The section line keeps its old count, so the refusal rests on the records really found.
        log.erase(log.begin() + kFirstRecord - 1, log.begin() + kEndLine - 1);  // no record at all
        site.put("2IT_QQ1ABC.edi", log);
        site.dialogs.expect_message("problemi con il file edi (non ci sono qso), controlla !!!");
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT 2IT_QQ1ABC.edi -_- log_errato.edi"});
    }
}

TEST(Acceptance, AStationAlreadyInsertedGoesToLogDoppi) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", base_log());
    site.read_log();
    // Library and ranking are kept as they stand after the first insertion, to show at the end
    // that the repeated log added nothing to them.
    const std::string library = site.category_file("2ITlibreria.qso");
    const std::string ranking = site.category_file("2IT Classifica Mensile 144 gennaio 2024.cla");
    // The same station again, and a left-over copy of that name in "Log doppi": it stays, the new
    // copy takes a number.
    site.write("Trofeo_Zenta/Log doppi/2IT_QQ1ABC-2.edi", "old");
    // A changed header line makes this log differ from the first one, so the copy found in "Log
    // doppi" can be told from the log already inserted. The call in the log is still the same.
    const Lines again = with_line(base_log(), 2, "TName=again");
    site.put("2IT_QQ1ABC-2.edi", again);
    site.rearm();
    site.dialogs.expect_message(a(" log già inserito in questa categoria"));
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_FALSE(site.waiting("2IT_QQ1ABC-2.edi"));
    EXPECT_EQ(site.read("Trofeo_Zenta/Log doppi/2IT_QQ1ABC-2.edi"), "old");
    // The name is taken, so the copy gets " 2" before the extension: "2IT_QQ1ABC-2.edi" becomes
    // "2IT_QQ1ABC-2 2.edi". Overwriting would lose the older log.
    EXPECT_EQ(site.read("Trofeo_Zenta/Log doppi/2IT_QQ1ABC-2 2.edi"), join_crlf(again));
    EXPECT_EQ(site.category_file("2ITlibreria.qso"), library);
    EXPECT_EQ(site.category_file("2IT Classifica Mensile 144 gennaio 2024.cla"), ranking);
    // A repeated station is not a faulty log, so nothing goes to the review folder.
    EXPECT_TRUE(site.review_files().empty());
}

TEST(Acceptance, RecordsAddUpToClaimedValidPlusErasedAndDuplicates) {
    // Five records: two erased ("ERROR") and one worked twice (the first of the two counts).
    const std::vector<std::string> records = {
        "240121;1000;QQ2ABC;1;59;001;59;010;;JN55CD;170;;;;", "240121;1012;ERROR;1;59;002;59;020;;JN63GV;0;;;;",
        "240121;1025;ERROR;2;599;003;599;030;;JN54MM;0;;;;", "240121;1040;QQ5JKL;1;59;004;59;040;;JN61FW;497;;;;",
        "240121;1101;QQ5JKL;1;59;005;59;050;;JN61FW;497;;;;"};
    {
        Site site;
        site.ready();
        // 2 claimed valid, 2 erased and 1 duplicate add up to the 5 records, so the log is
        // accepted without a message.
        site.put("2IT_QQ1ABC.edi", with_line(with_records(records), 28, "CQSOs=2;1"));
        site.read_log();
        EXPECT_TRUE(site.dialogs.messages().empty());
        EXPECT_EQ(site.shared().ErrorQsoCount, 2);
        EXPECT_EQ(site.shared().DuplicatesFound, 1);
        EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
    }
    {
        Site site;
        site.ready();
        // The same records with 5 claimed valid: 5 + 2 + 1 makes 8, not 5, and the log is refused.
        site.put("2IT_QQ1ABC.edi", with_line(with_records(records), 28, "CQSOs=5;1"));
        site.dialogs.expect_message(" A T T E N Z I O N E  i qso da inserire NON corrispondono ai qso dichiarati." + CR +
                                    " i qso dichiarati validi sono: 5      i qso totali nel log sono :  5" + CR +
                                    a(" ma nel log c'è/ci sono 1 qso doppi o qso errore ") + CR + std::string(30, ' ') + CR +
                                    " Correggi il Log di QQ1ABC      " + CR +
                                    " Alla riga CQSOs=5;1      sostituisci 5   con   4" + CR +
                                    a(" Il log non può essere inserito."));
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1ABC.edi -_- correggi qso.edi"});
        EXPECT_EQ(site.main().qsovalidi.back_color(), ui::colors::kRed);
        // No library file exists yet in this fresh folder, so its absence shows that the refusal
        // came before any QSO was stored.
        EXPECT_FALSE(site.category_has("2ITlibreria.qso"));
    }
}

TEST(Acceptance, CountsThatDoNotAddUpRefuseButTheBatchGoesOn) {
    Site site;
    // 4 claimed valid with no erased record and no duplicate leave one of the 5 records
    // unexplained.
    site.put("2IT_QQ1ABC.edi", with_line(base_log(), 28, "CQSOs=4;1"));
    site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
    site.ready();
    // In batch mode one read_log goes through both logs. A refusal for the counts does not switch
    // the batch off, unlike the one for a category that differs from the file name.
    site.main().turbo.set_value(1);
    site.dialogs.expect_message("                  A T T E N Z I O N E      nel log di 2IT_QQ1ABC.edi" + CR +
                                " I qso da inserire NON corrispondono al numero di qso dichiarati a log." + CR +
                                " i qso dichiarati validi sono : 4     , i qso totali nel log sono :  5" + CR + " " + CR +
                                " Nella riga 'CQSOs=' ci deve essere il numero di qso VALIDI che ci sono nel log." + CR +
                                " (per validi si intende i qso totali meno i qso ERROR e doppi)." + CR + "  " + CR +
                                " in pratica la riga :" + CR +
                                " CQSOs=4;1 e la riga [QSORecords;5] devono contene lo stesso numero " + CR +
                                " se non ci sono qso doppi o error." + CR + "   " + CR +
                                " Il programma ha rilevato 0 qso error e  0 qso doppi" + CR + "  " + CR +
                                " Nella riga 'CQSOs=4" + CR + " deve esserci il numero di qso validi a log che sono  5" + CR +
                                " " + CR + " I qso totali sono:  5" + CR + " La riga [QSORecords;5]  deve contenere 5" + CR +
                                " " + CR + a(" il log non può essere inserito. Correggi"));
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1ABC.edi -_- correggi qso.edi"});
    EXPECT_TRUE(site.category_has("2IT_QQ1DEF.edi"));  // the next log followed at once
    // Both logs reached the Contest Team step: one line each.
    EXPECT_EQ(site.category_file("2IT-Contest Team.txt"),
              "QQ1ABC       altri OP. :QQ1DEF QQ1GHI\r\nQQ1DEF       altri OP. :QQ1DEF QQ1GHI\r\n");
}

// A station already inserted (its report checked: records and a summary) sends its log again: the
// reading refuses it, at step 5 or before, and neither its report nor its team line changes.
TEST(Acceptance, ALogReadAgainAndRefusedChangesNoFileOfTheStationAlreadyInserted) {
    const std::string report_name = "2IT-QQ1ABC Lista errori GENNAIO 2024.err";
    Lines one_more = base_log();
    // Inserted just before the end line, so the log holds 6 records while the section line still
    // says 5. That is the difference the second message reports.
    one_more.insert(one_more.begin() + kEndLine - 1, "240121;1050;QQ7PQR;1;59;006;59;060;;JN55CD;170;;;;");
    struct Case {
        const char* refusal;
        Lines log;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"already inserted", base_log(), a(" log già inserito in questa categoria")},
             {"record count", one_more,
              " Il numero di qso dichiarato NON coincide con i qso nel log.  CONTROLLA " + CR + " qso dichiarati= 5   qso letti =6" + CR +
                  " Inserimento log annullato." + CR + a(" Il log è stato spostato in ...\\Log da ricontrollare")},
         }) {
        SCOPED_TRACE(c.refusal);
        Site site;
        site.ready();
        site.put("2IT_QQ1ABC.edi", base_log());
        site.read_log();
        ASSERT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
        // The station's check stored: a record and the summary after the header.
        const std::string checked = site.category_file(report_name) +
                                    "  1    QQ7PQR      003    errore call       QQ7PQR      QQ7PQS     -244 \r\n" +
                                    std::string(44, ' ') + std::string(33, '-') + "\r\n" + std::string(44, ' ') + "FINAL SCORE" +
                                    std::string(12, ' ') + " 1152 \r\n";
        site.write("Trofeo_Zenta/2IT/" + report_name, checked);
        const std::string team = site.category_file("2IT-Contest Team.txt");
        // The file has another name but carries the same call, so it concerns the report and the
        // team line of the station already inserted.
        site.put("2IT_QQ1ABC-2.edi", c.log);
        site.rearm();
        site.dialogs.expect_message(c.message);
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures()[0]);
        EXPECT_FALSE(site.waiting("2IT_QQ1ABC-2.edi"));
        // Compared as whole texts: neither a second header nor a repeated team line may appear,
        // even when the log is refused for another reason than being a repeat.
        EXPECT_EQ(site.category_file(report_name), checked);
        EXPECT_EQ(site.category_file("2IT-Contest Team.txt"), team);
    }
}

// A log refused for its counts, corrected and read again as the message says (or a deleted log read
// again, whose team line the deletion keeps): one report header and one team line of the station,
// byte for byte what one reading of the corrected log writes; the other stations' lines stay.
TEST(Acceptance, ALogReadAgainAfterItsCorrectionLeavesOneReportHeaderAndOneTeamLine) {
    const std::string report_name = "2IT-QQ1ABC Lista errori GENNAIO 2024.err";
    const Lines other = with_line(base_log(), 4, "PCall=QQ1DEF");
    // Starts a site with another station already inserted, so the team file has a line that must
    // survive. A failing ASSERT leaves just this lambda, not the test, which would then go on with
    // an incomplete site.
    auto first_station = [&](Site& site) {
        site.ready();
        site.put("2IT_QQ1DEF.edi", other);
        site.read_log();
        ASSERT_TRUE(site.category_has("2IT_QQ1DEF.edi"));
    };
    // One reading of the corrected log.
    Site once;
    // This site is the yardstick: the files it ends with are what both histories below must
    // reproduce.
    first_station(once);
    once.put("2IT_QQ1ABC.edi", base_log());
    once.rearm();
    once.read_log();
    ASSERT_TRUE(once.category_has("2IT_QQ1ABC.edi"));

    enum class Before { RefusedForItsCounts, Deleted };
    for (Before before : {Before::RefusedForItsCounts, Before::Deleted}) {
        SCOPED_TRACE(before == Before::Deleted ? "deleted" : "refused for its counts");
        Site site;
        first_station(site);
        if (before == Before::RefusedForItsCounts) {
            // Another declared score too: the header is the corrected log's.
            site.put("2IT_QQ1ABC.edi", with_line(with_line(base_log(), 28, "CQSOs=4;1"), 29, "CQSOP=1500"));
            site.rearm();
            site.dialogs.answer_message();
            site.read_log();
            ASSERT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures()[0]);
            ASSERT_EQ(site.review_files(), std::vector<std::string>{"2IT_QQ1ABC.edi -_- correggi qso.edi"});
            // The refused reading does leave a report behind. Without this check the case could
            // pass with no old header to replace.
            ASSERT_TRUE(site.category_has(report_name));
        } else {
            // What a deletion leaves of the station: its team line (the report goes with the log).
            site.write("Trofeo_Zenta/2IT/2IT-Contest Team.txt",
                       site.category_file("2IT-Contest Team.txt") + "QQ1ABC       altri OP. :QQ9OLD\r\n");
        }
        site.put("2IT_QQ1ABC.edi", base_log());
        site.rearm();
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered()) << (site.dialogs.failures().empty() ? "" : site.dialogs.failures()[0]);
        ASSERT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
        // Both files are compared with the single reading byte for byte, which also fixes the
        // order of the team lines: the other station first, then this one.
        EXPECT_EQ(site.category_file(report_name), once.category_file(report_name));
        EXPECT_EQ(site.category_file("2IT-Contest Team.txt"), once.category_file("2IT-Contest Team.txt"));
    }
}

TEST(Acceptance, TheCategoryQsosAreShownBeforeTheInsertion) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", base_log());
    site.read_log();
    site.rearm();
    // With automatic insertion off, the reading stops after its checks and waits for the manager.
    // The first log was inserted before this, so the category already has something to show.
    site.main().Ins_auto.set_value(0);
    site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
    site.read_log();
    auto& m = site.main();
    // The 5 records of the first log; those of the second are not counted before its insertion.
    EXPECT_EQ(m.perc_mem.text(), "5");
    EXPECT_EQ(m.Lbl_cat.text(), "2IT");
    // The insertion is now the open step: the reader is hidden and the menus for opening and
    // control are disabled until it is done.
    EXPECT_TRUE(m.Marcafile.is_visible());
    EXPECT_FALSE(m.caricaedi.is_visible());
    EXPECT_TRUE(m.Marcatura->is_enabled());
    EXPECT_FALSE(m.apri->is_enabled());
    EXPECT_FALSE(m.mnuControl->is_enabled());
    EXPECT_TRUE(site.waiting("2IT_QQ1DEF.edi"));
    // The insertion by hand, with its F5 key.
    m.Marcafile.press_key(ui::keys::kF5);
    EXPECT_TRUE(site.category_has("2IT_QQ1DEF.edi"));
    // The control menu comes back once the log is in the category.
    EXPECT_TRUE(m.mnuControl->is_enabled());
}

TEST(Category, CategoryUpdateReportsAFailureAndLeavesTheLogAsItWas) {
    const std::string log = join_crlf(with_line(base_log(), 9, "PSect=UNI"));
    // An empty note also selects the first case, in which the file is renamed; with a note the
    // file is made larger instead.
    const struct {
        const char* what;
        const char* left_as;  // where the log is then
        std::string note;     // the end of the message, after the place
    } cases[] = {
        // The log went away before the update: the rewrite cannot read it, and says so.
        {"moved away", "elsewhere.edi", ""},
        // Grown past the bound of a received log since its reading (11 MB of line ends after it):
        // refused unread, naming it (its lines were made one string each, line ends too).
        {"grown past a received log's bound", "03 Log da inserire/2IT_QQ1ABC.edi", "\r file troppo grande, non letto: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Site site;
        // The log has to wait before ready(), so that the category controls are there for the
        // update.
        site.put("2IT_QQ1ABC.edi", with_line(base_log(), 9, "PSect=UNI"));
        site.ready();
        // UNI brings two messages, the wrong category and the waiting notice, with no question
        // between them.
        site.dialogs.answer_message().answer_message();
        site.read_log();
        ASSERT_EQ(site.shared().CategoryPending, 1);
        std::string left = log;
        if (c.note.empty()) {
            std::filesystem::rename(site.dir / "03 Log da inserire/2IT_QQ1ABC.edi", site.dir / c.left_as);
        } else {
            // 11 << 20 is 11,534,336 characters added after the log. They are part of the expected
            // content too, because the file must be left alone, not cut back.
            left += std::string(11u << 20, '\r');
            testing_support::write_bytes(site.dir / c.left_as, left);
        }
        // The error number tells the causes apart, 53 for the file that is gone and 75 for the one
        // too large. For the latter the message goes on with the reason and the full path.
        site.dialogs.expect_message(std::string(" errore imprevisto numero: ") + (c.note.empty() ? "53" : "75") +
                                    " nella linea : 50 Aggiorna categoria  Contatta l' autore del software_0.0.8" +
                                    (c.note.empty() ? "" : c.note + (site.dir / c.left_as).string()));
        site.main().Aggiorna.click();
        EXPECT_TRUE(site.dialogs.all_answered());
        EXPECT_FALSE(site.main().caricaedi.is_visible());  // the steps after the rewrite did not run
        // Compared inside EXPECT_TRUE, so a mismatch does not print eleven megabytes of text.
        EXPECT_TRUE(site.read(c.left_as) == left);
    }
}
