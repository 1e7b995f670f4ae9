// LogCheckAndScoreTest.cpp — the per-QSO check of a read log on the main window: time-window
// refusals of both deliverables, the record-count refusal, the own call, a wrong worked
// locator, a log that scores nothing, the score boxes and their colours, and the station's
// error-report header.
#include "IntakeFixture.h"

using namespace intake_testing;

namespace {

const std::string kProblem = " ATTENZIONE !!!   Il log ha dei problemi , inserimento annullato. ";

// The base log moved to the 432 MHz window and category.
Lines for_432(Lines l) {
    l = with_line(with_line(l, 9, "PSect=3IT"), 10, "PBand=432 MHz");
    for (std::size_t i = kFirstRecord; i < kEndLine; ++i)
        if (l[i - 1].substr(7, 2) == "10") l[i - 1].replace(7, 2, "11");
    return l;
}

}  // namespace

TEST(LogCheck, TimeWindowRefusalsOfBothDeliverables) {
    struct Case {
        bool band432;
        const char* time;
        const char* suffix;  // nullptr: inside the window
        int kind;            // 0 before, 1 after, 2 malformed
    };
    for (const Case& c : std::vector<Case>{
             {false, "1000", nullptr, 0},
             {false, "1101", nullptr, 0},
             {false, "0959", " -_- fuori orario prima.edi", 0},
             {false, "1102", " -_- fuori orario dopo.edi", 1},
             {false, "10:05", " -_- ora non valido.edi", 2},
             {true, "1100", nullptr, 0},
             {true, "1210", nullptr, 0},
             {true, "1059", " -_- fuori orario prima.edi", 0},
             {true, "1211", " -_- fuori orario dopo.edi", 1},
         }) {
        SCOPED_TRACE(std::string(c.band432 ? "432 " : "144 ") + c.time);
        Site site(c.band432 ? shell::profile_432() : shell::profile_144());
        site.ready("GENNAIO 2024", c.band432 ? "3IT 240121" : "2IT 240121");
        const std::string name = site.code() + "_QQ1ABC.edi";
        Lines log = c.band432 ? for_432(base_log()) : base_log();
        log[kFirstRecord + 1] = "240121;" + std::string(c.time) + ";QQ4GHI;2;599;003;599;030;;JN54MM;244;;;;";
        site.put(name, log);
        if (c.suffix) {
            const std::string head = " Log di QQ1ABC        Orario non valido. Ora = " + std::string(c.time) + CR + "    " + CR +
                                     " " + log[kFirstRecord + 1] + CR + " " + CR;
            const std::string tail = " Inserimento annullato. " + CR + " Il log stato spostato in ....\\Log da ricontrollare";
            std::string text;
            if (c.kind == 0) text = head + " Il qso risulta fatto prima dell' inizio del contest" + CR + tail;
            if (c.kind == 1)
                text = head + " Il qso risulta fatto dopo la fine del contest" + CR +
                       (c.band432 ? " Non possono esscerci qso oltre le ore 12.10 GMT (diff fra qso)"
                                  : " Non possono esscerci qso oltre le ore 11.00 GMT ") +
                       CR + tail;
            if (c.kind == 2)
                text = head + " l' orario del qso risulta in formato errato " + CR +
                       " Formato ora : 4 cifre senza altri segni. ES. ora '17:00' va scritto '1700'" + CR + tail;
            site.dialogs.expect_message(text);
        }
        site.read_log();
        EXPECT_TRUE(site.dialogs.all_answered());
        if (c.suffix) {
            EXPECT_EQ(site.review_files(), std::vector<std::string>{name + c.suffix});
            EXPECT_EQ(site.reviewed(name + c.suffix), join_crlf(log));
            EXPECT_FALSE(site.waiting(name));
            EXPECT_TRUE(site.main().caricaedi.is_visible());
            EXPECT_FALSE(site.category_has(site.code() + "libreria.qso"));
        } else {
            EXPECT_TRUE(site.category_has(name));
        }
    }
}

TEST(LogCheck, RecordCountDifferentFromTheDeclaredOne) {
    Site site;
    Lines log = base_log();
    log.insert(log.begin() + kEndLine - 1, "240121;1050;QQ7PQR;1;59;006;59;060;;JN55CD;170;;;;");
    site.put("2IT_QQ1ABC.edi", log);
    site.put("2IT_QQ1DEF.edi", with_line(base_log(), 4, "PCall=QQ1DEF"));
    site.ready();
    site.main().turbo.set_value(1);
    site.dialogs.expect_message(" Il numero di qso dichiarato NON coincide con i qso nel log.  CONTROLLA " + CR +
                                " qso dichiarati= 5   qso letti =6" + CR + " Inserimento log annullato." + CR +
                                a(" Il log è stato spostato in ...\\Log da ricontrollare"));
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.reviewed("2IT_QQ1ABC.edi -_- n qso errati.edi"), join_crlf(log));
    EXPECT_FALSE(site.main().turbo.is_checked());  // the batch stops
    EXPECT_TRUE(site.waiting("2IT_QQ1DEF.edi"));
    // The station's error report had its header before the refusal.
    EXPECT_TRUE(site.category_has("2IT-QQ1ABC Lista errori GENNAIO 2024.err"));
}

TEST(LogCheck, OwnCallWorkedEndsOnTheProblemMessage) {
    Site site;
    site.ready();
    const Lines log = with_line(base_log(), kFirstRecord + 2, "240121;1025;QQ1ABC;2;599;003;599;030;;JN54MM;244;;;;");
    site.put("2IT_QQ1ABC.edi", log);
    site.dialogs
        .expect_message("In questo log il qso con QQ1ABC " + a("è") + " uguale al proprietario del log (QQ1ABC)" + CR + "    " + CR +
                        " 240121;1025;QQ1ABC;2;599;003;599;030;;JN54MM;244;;;;" + CR + "  " + CR +
                        a(" Non è possibile inserire SE STESSI nel log. Se è un qso da considerare errato, ") + CR +
                        a(" è nessario segnalarlo con ERROR e non inserire lo stesso call del log.") + CR +
                        " Sostituisci QQ1ABC con 'ERROR'     qso numero 3" + CR + "  ")
        .expect_message(kProblem);
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
    EXPECT_TRUE(site.review_files().empty());
    EXPECT_FALSE(site.main().Marcafile.is_visible());
    EXPECT_EQ(site.shared().QsoCheckStopped, 1);  // the check failed, and the problem message ended it
}

TEST(LogCheck, ASectionLongerThanTheRecordTableEndsOnTheProblemMessageAfterTheReportHeader) {
    Site site;
    site.ready();
    // 1500 record lines, 1499 declared: the last one is not kept, the duplicate count fails.
    Lines log = base_log();
    const Lines records(log.begin() + kFirstRecord - 1, log.begin() + kEndLine - 1);
    Lines body;
    for (std::size_t i = 0; i < 1500; ++i) body.push_back(records[i % records.size()]);
    log.erase(log.begin() + kFirstRecord - 1, log.begin() + kEndLine - 1);
    log.insert(log.begin() + kFirstRecord - 1, body.begin(), body.end());
    log = with_line(log, kSectionLine, "[QSORecords;1499]");
    site.put("2IT_QQ1ABC.edi", log);
    site.dialogs.expect_message(kProblem);
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_TRUE(site.waiting("2IT_QQ1ABC.edi"));
    EXPECT_TRUE(site.review_files().empty());
    EXPECT_FALSE(site.main().Marcafile.is_visible());
    EXPECT_TRUE(site.category_has("2IT-QQ1ABC Lista errori GENNAIO 2024.err"));
    EXPECT_FALSE(site.main().percentuale.text().empty());  // the scores were compared first
}

TEST(LogCheck, AWrongWorkedLocatorScoresNothingAndTheLogGoesOn) {
    Site site;
    site.ready();
    site.put("2IT_QQ1ABC.edi", with_line(base_log(), kFirstRecord + 1, "240121;1012;QQ3DEF;1;59;002;59;020;;JN6GV;380;;;;"));
    site.dialogs.expect_message(a("  Il locatore JN6GV del QSO n° 2 di QQ3DEF è SBAGLIATO.") + CR + std::string(21, ' ') + CR +
                                " Controlla numeri e lettere, non ci possono essere numeri oltre ai due centrali, verifica "
                                "la lettera O con lo zero 0 " +
                                CR + "                                 le lettere valide sono da AA a XX, non validi Y e Z." +
                                CR + a(" Il log verrà inserito ugualmente ma DECURTATO del punteggio con locatore errato.") +
                                CR +
                                a(" Prendi nota del qso per verifiche sucessive, se il qso non ha altri errori non verrà "
                                  "visualizzato e il punteggio finale è corretto.") +
                                CR + "    " + CR +
                                " Con questo locatore errato non si potranno fare delle ricerche di altri call su questo "
                                "locatore inesistente." +
                                CR + " Controlla che non sia un qso doppio nel quale non risulta il locatore. ");
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.dialogs.transcript().at(0).title, " LOCATORE ERRATO");
    EXPECT_EQ(site.dialogs.transcript().at(0).icon, ui::MsgIcon::Critical);
    EXPECT_EQ(site.shared().TotalKm, 1396 - 380);
    EXPECT_TRUE(site.category_has("2IT_QQ1ABC.edi"));
}

TEST(LogCheck, ALogThatScoresNothingIsRefusedWithItsOwnReason) {
    Site site;
    site.ready();
    Lines log = base_log();
    for (std::size_t i = kFirstRecord; i < kEndLine; ++i) log[i - 1] = base::replace_all(log[i - 1], ";QQ", ";ERROR;x");
    for (std::size_t i = kFirstRecord; i < kEndLine; ++i) {
        // "240121;1000;ERROR;x2ABC;..." has one field too many: keep the call field "ERROR" alone.
        std::string& l = log[i - 1];
        const auto at = l.find(";x");
        l.erase(at, l.find(';', at + 1) - at);
    }
    site.put("2IT_QQ1ABC.edi", log);
    site.dialogs.expect_message(a(" ATTENZIONE !!!   Il punteggio ricalcolato del log è ZERO: nessun qso vale dei punti.") + CR +
                                " Inserimento log annullato." + CR + a(" Il log è stato spostato in ...\\Log da ricontrollare"));
    site.read_log();
    EXPECT_TRUE(site.dialogs.all_answered());
    EXPECT_EQ(site.reviewed("2IT_QQ1ABC.edi -_- punteggio zero.edi"), join_crlf(log));
    EXPECT_TRUE(site.main().caricaedi.is_visible());
}

TEST(LogCheck, ScoreBoxesAndTheirColours) {
    struct Case {
        const char* claimed;
        const char* percent;
        const char* difference;
        ui::Color percent_colour, difference_colour;
        const char* label;
    };
    for (const Case& c : std::vector<Case>{
             {"1396", "0 %", "0", ui::colors::kGreen, ui::colors::kGreen, "Diff "},
             {"1438", "3 %", "+42", ui::colors::kWindowBackground, ui::colors::kGreen, "Diff +"},
             {"1466", "5.01 %", "+70", ui::colors::kRed, ui::colors::kYellow, "Diff +"},
             {"1000", "-28.3 %", "-396", ui::colors::kGreen, ui::colors::kWindowBackground, "Diff -"},
         }) {
        SCOPED_TRACE(c.claimed);
        Site site;
        site.ready();
        site.main().Ins_auto.set_value(0);
        site.put("2IT_QQ1ABC.edi", with_line(base_log(), 29, std::string("CQSOP=") + c.claimed));
        site.read_log();
        auto& m = site.main();
        EXPECT_EQ(m.sommaqrb.text(), "1396");
        EXPECT_EQ(m.finale.text(), "1396");
        EXPECT_EQ(m.percentuale.text(), c.percent);
        EXPECT_EQ(m.differenza.text(), c.difference);
        EXPECT_EQ(m.percentuale.back_color(), c.percent_colour);
        EXPECT_EQ(m.differenza.back_color(), c.difference_colour);
        EXPECT_EQ(m.get<ui::Label>("Label64").text(), c.label);
        EXPECT_EQ(m.qsoerr.text(), "0");
        EXPECT_EQ(m.doppi_rilevati.text(), "0");
        EXPECT_EQ(site.shared().ComputedScoreText, " 1396     ");
    }
}

TEST(LogCheck, TheErrorReportHeaderAndTheTeamLineComeWithTheInsertionOnce) {
    Site site;
    site.ready();
    site.main().Ins_auto.set_value(0);
    site.put("2IT_QQ1ABC.edi", with_line(base_log(), 4, "PCall=QQ1ABC/P"));
    site.read_log();
    site.read_log();  // read again, not inserted in between
    EXPECT_FALSE(site.category_has("2IT-QQ1ABC_P Lista errori GENNAIO 2024.err"));
    EXPECT_FALSE(site.category_has("2IT-Contest Team.txt"));
    site.main().Marcafile.click();
    const std::vector<std::string> header = {
        std::string(77, '='),
        "         Lista errori   Zenta     GENNAIO 2024",
        "",
        " Call: QQ1ABC_P    Loc. JN45AB     Declared: 1396    Banda 144 Mhz  Cat.2IT",
        std::string(77, '-'),
        a("  n     Call     n° qso   Tipo errore       errore     corretto   err qrb"),
    };
    EXPECT_EQ(site.category_file("2IT-QQ1ABC_P Lista errori GENNAIO 2024.err"), join_crlf(header));
    EXPECT_EQ(site.category_file("2IT-Contest Team.txt"), "QQ1ABC/P     altri OP. :QQ1DEF QQ1GHI\r\n");
}
