// PartnerLogViewTest.cpp — the partner-log view: a suggestion's log with the advice, a partner's
// whole log from the merged QSO file or the foreign QSO file, and the frame's closing.
#include "checks/ChecksFixture.h"

namespace {

using namespace checks_testing;

// The code defaults to the category's 2IT; the lines written to the foreign file pass XXX instead.
// The owner's call closes the line, padded to 12 characters.
std::string merged(std::string_view owner, std::string_view time, std::string_view worked, std::string_view code = "2IT") {
    return "240121;" + std::string(time) + ";" + std::string(worked) + ";1;59;001;59;001;;JN45AA;230;;;" + std::string(code) +
           "JN55AA" + base::pad_or_cut(owner, 12);
}

// Prepares a check of QQ1ABC with one NOT in log suggestion, QQ5PAR. The two logs disagree on
// purpose: QQ1ABC has QQ5PAR at 1001, while QQ5PAR has QQ1ABD at 1001. The frame, the list and the
// button are set directly, so the tests do not depend on the steps that would normally bring them
// up.
class PartnerLogView : public ChecksTest {
protected:
    void SetUp() override {
        write_lines(category("2ITsomma_qso.qso"),
                    {merged("QQ1ABC", "1001", "QQ5PAR"), merged("QQ1ABC", "1002", "QQ6OTH"), merged("QQ5PAR", "1001", "QQ1ABD"),
                     merged("QQ5PAR", "1003", "QQ7XYZ"), merged("QQ6OTH", "1002", "QQ1ABC")});
        auto& w = in_a_check();
        app().shared.CallUnderCheck = "QQ1ABC";
        w.Frame_unici.show();
        w.Lista_simili.set_items({"QQ5PAR       120  NOT in log"});
        w.vedi_log2.show();
    }
};

// The station's own QSOs go in one list and the search of the partner's log in the other. QQ1ABD
// is one character from QQ1ABC and gives the only row; QQ7XYZ is too far from it and gives none. A
// single error points to a mistake by the partner, so the advice names the no_errore button, which
// turns green.
TEST_F(PartnerLogView, SuggestionShowsBothLogsAndTheAdvice) {
    auto& w = window();
    w.Lista_simili.set_list_index(0);
    w.vedi_log2.click();
    EXPECT_TRUE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_FALSE(w.Frame_Classifica_gene_banda.is_visible());
    EXPECT_EQ(w.List_log_call_esame.items(), (std::vector<std::string>{"QQ1ABC 240121;1001;QQ5PAR;1;59;001;59;001;;JN45AA;230;;;",
                                                                        "QQ1ABC 240121;1002;QQ6OTH;1;59;001;59;001;;JN45AA;230;;;"}));
    // The selected row is the station's QSO with the suggested partner, here the first.
    EXPECT_EQ(w.List_log_call_esame.list_index(), 0);
    EXPECT_EQ(w.cerca_qso2.caption(), "Cerca il qso di QQ1ABC nel log di QQ5PAR");
    EXPECT_EQ(w.List_log_corrispondente.items(),
              (std::vector<std::string>{"QQ5PAR 1001;QQ1ABD;1;59;001;59;001;;JN45AA;230;;;2IT (1 err.) QQ1AB_", " ",
                                        "Probabile errore di  QQ5PAR  premi  NO ERROR DI QQ1ABC"}));
    EXPECT_EQ(w.no_errore.caption(), "NO ERROR di QQ1ABC");
    EXPECT_EQ(w.no_errore.back_color(), ui::colors::kLightGreen);
    EXPECT_TRUE(w.Label_info_errati.is_visible());

    // Closing must bring back the ranking frame that the view hid, and clear the labels so that
    // nothing about this partner remains for the next one.
    w.chiudi.click();
    EXPECT_FALSE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_TRUE(w.Frame_Classifica_gene_banda.is_visible());
    EXPECT_FALSE(w.Label_info_errati.is_visible());
    EXPECT_EQ(w.Label_simile.caption(), "");
}

// QQ9ABS is in neither of the station's two QSOs. Both are still listed, but none is selected, and
// the other list explains why instead of showing a log.
TEST_F(PartnerLogView, SuggestionWithoutAQsoOfThePartner) {
    auto& w = window();
    w.Lista_simili.set_items({"QQ9ABS       120  NOT in log"});
    w.Lista_simili.set_list_index(0);
    w.vedi_log2.click();
    EXPECT_EQ(w.List_log_call_esame.count(), 2);
    EXPECT_EQ(w.List_log_call_esame.list_index(), -1);
    EXPECT_EQ(w.List_log_corrispondente.items(),
              (std::vector<std::string>{"  Il qso NON esiste sul log di QQ1ABC", "", base::ansi("      questo è un problema del programma."), ""}));
}

// Here a row of the station's log is selected, and the partner's log is shown whole rather than
// searched for similar calls. The four rows cover an entrant, a separator, a station found only in
// the foreign file and one found nowhere.
TEST_F(PartnerLogView, PartnerWholeLogFromTheMergedOrTheForeignFile) {
    auto& w = window();
    w.Frame_Log_errori_tempo.show();
    w.List_log_call_esame.set_items({"QQ1ABC 240121;1001;QQ5PAR;1;59", "-----------------------", "QQ1ABC 240121;1002;QQ8FOR;1;59",
                                     "QQ1ABC 240121;1003;QQ9NON;1;59"});
    // An entrant: its whole log, the QSO with the station selected.
    w.List_log_call_esame.user_select(0);
    EXPECT_EQ(w.List_log_corrispondente.count(), 2);
    EXPECT_EQ(w.List_log_corrispondente.list_index(), -1);  // its QSO has QQ1ABD
    EXPECT_EQ(w.Label17.caption(), " log di:QQ5PAR");
    EXPECT_EQ(w.cerca_qso2.caption(), "Visualizza solo i qso di QQ1ABC nel log di QQ5PAR");
    // A separator row does nothing.
    w.List_log_call_esame.user_select(1);
    // The two rows of QQ5PAR shown before are gone, so a separator never appears beside the log of
    // another partner.
    EXPECT_TRUE(w.List_log_corrispondente.empty());
    EXPECT_TRUE(dialogs.failures().empty());
    // No log in the category and no foreign file.
    w.List_log_call_esame.user_select(2);
    EXPECT_EQ(w.List_log_corrispondente.items(), (std::vector<std::string>{"  LOG non VISUALIZZABILE in questa finestra", "",
                                                                            base::ansi(" il log di QQ8FOR  non è arrivato"), ""}));
    // The foreign file: used for a station that sent no log in the category.
    write_lines("Trofeo_Zenta/est-144-.qso", {merged("QQ8FOR", "1002", "QQ1ABC", "XXX"), merged("QQ8FOR", "1005", "QQ2ZZZ", "XXX")});
    // The same row is selected again, now that the foreign file exists: the file is looked for at
    // each selection, and the earlier failure is not remembered.
    w.List_log_call_esame.user_select(2);
    EXPECT_EQ(w.List_log_corrispondente.count(), 2);
    // QQ8FOR logged QQ1ABC exactly at 1002, so that row is selected; for QQ5PAR, which logged
    // QQ1ABD, nothing was.
    EXPECT_EQ(w.List_log_corrispondente.list_index(), 0);
    // QQ9NON is in neither file. With the foreign file present the last row carries a text, where
    // without it the message for QQ8FOR ended in an empty row.
    w.List_log_call_esame.user_select(3);
    EXPECT_EQ(w.List_log_corrispondente.items().back(), base::ansi("                 (oppure non è pervenuto)"));
}

}  // namespace
