// UniqueExtractsTest.cpp — the log extracts of the unique frame: "cerca su log di" with its
// diagnosis (QSO found, log not received, log without the QSO) and "Vis. Log" (the station's whole
// log with the first QSO of the unique call selected).
#include "checks/ChecksFixture.h"

namespace {

using namespace checks_testing;

// A line of the merged QSO file; exchange is the received exchange field (empty in most QSOs).
std::string merged(std::string_view owner, std::string_view time, std::string_view worked, std::string_view exchange = "") {
    return "240121;" + std::string(time) + ";" + std::string(worked) + ";1;59;001;59;001;" + std::string(exchange) +
           ";JN45AA;230;;;2ITJN55AA" + base::pad_or_cut(owner, 12);
}
// The QSO record of such a line (the line without its last 21 characters).
std::string record(std::string_view time, std::string_view worked, std::string_view exchange = "") {
    return "240121;" + std::string(time) + ";" + std::string(worked) + ";1;59;001;59;001;" + std::string(exchange) + ";JN45AA;230;;;";
}
std::string dashes(std::size_t n) { return " " + std::string(n, '-'); }
std::string a(std::string_view utf8) { return base::ansi(utf8); }

using Rows = std::vector<std::string>;

// The station under check QQ1ABC and its unique call QQ5UNI. QQ5UNI logged the QSO as QQ1ABC/P;
// QQ8WIT sent a log without the QSO; QQ9AB/P logged it; QQ7NOL sent no log; QQ1ABCD, whose own
// call holds QQ1ABC, sent a log without the QSO.
const Rows kMerged = {
    merged("QQ1ABC", "1001", "QQ5UNI"),
    merged("QQ1ABC", "1002", "QQ6OTH"),
    merged("QQ1ABC", "1003", "QQ4XYZ", "QQ5UNI"),  // the unique call in another field
    merged("QQ1ABC", "1004", "QQ9AB/P"),
    merged("QQ5UNI", "1001", "QQ1ABC/P"),
    merged("QQ5UNI", "1005", "QQ2ZZZ"),
    merged("QQ6OTH", "1002", "QQ5UNI"),  // mentions the unique call, but is not the station's
    merged("QQ8WIT", "1007", "QQ2ZZZ"),
    merged("QQ9AB/P", "1004", "QQ1ABC"),
    merged("QQ1ABCD", "1008", "QQ3KKK"),
};

// The left rows of "cerca su log di" for QQ5UNI: the station's QSOs that mention it.
const Rows kLeftRows = {"QQ1ABC   " + record("1001", "QQ5UNI"), "QQ1ABC   " + record("1003", "QQ4XYZ", "QQ5UNI")};

Rows found_right(const std::string& shown, const Rows& qsos) {
    Rows rows = qsos;
    for (const std::string& r : {std::string(" "), dashes(73), " nel log di" + shown + a(" c'è il qso dichiarato da QQ1ABC"),
                                 std::string(" "), std::string(" ")})
        rows.push_back(r);
    return rows;
}
Rows found_left(const std::string& shown) {
    Rows rows = kLeftRows;
    for (const std::string& r : {std::string(" "), dashes(79), " il call dichiarato da QQ1ABC si trova nel log di " + shown,
                                 std::string(" "), a(" eventuale errore è da attribuire a : QQ1ABC")})
        rows.push_back(r);
    return rows;
}

class UniqueExtracts : public ChecksTest {
protected:
    void SetUp() override {
        write_lines(category("2ITsomma_qso.qso"), kMerged);
        auto& w = in_a_check();
        app().shared.CallUnderCheck = "QQ1ABC";
        // The unique frame as the unique-call step leaves it, with the first row selected.
        w.Frame_unici.show();
        w.log_callda_cercare.show();
        w.log_call.show();
        w.Call_unici.set_items({lib("QQ1ABC", "QQ5UNI", "JN55AA") + " 1", lib("QQ1ABC", "QQ6OTH", "JN55AB") + " 2"});
        w.Call_unici.set_list_index(0, ui::AllowCallback::No);
        w.log_callda_cercare.set_caption("cerca  sul log di QQ5UNI");
    }
    void search(const std::string& call) {
        auto& w = window();
        w.log_callda_cercare.set_caption("cerca  sul log di " + call);
        w.log_callda_cercare.click();
    }
};

TEST_F(UniqueExtracts, SearchedLogAndItsDiagnosis) {
    struct Case {
        const char* what;
        std::string searched;
        Rows left;
        Rows right;
    };
    const std::vector<Case> cases = {
        {"found, the partner logged the call with /P", "QQ5UNI", found_left("QQ5UNI"),
         found_right("QQ5UNI", {"QQ5UNI " + record("1001", "QQ1ABC/P")})},
        {"found, a call with / searched as it is and written with _", "QQ9AB/P", found_left("QQ9AB_P"),
         found_right("QQ9AB_P", {"QQ9AB/P " + record("1004", "QQ1ABC")})},
        {"no log", "QQ7NOL", kLeftRows, {" ", dashes(73), a(" il log diQQ7NOL NON è pervenuto"), " ", " "}},
        {"no log, a call with /", "QQ7NOL/M", kLeftRows, {" ", dashes(73), a(" il log diQQ7NOL_M NON è pervenuto"), " ", " "}},
        {"log without the QSO", "QQ8WIT", kLeftRows,
         {" ", dashes(73), a(" il log diQQ8WIT è pervenuto, "), a(" ma il qso dichiarato da QQ1ABC non è in questo log."), " "}},
        {"log without the QSO, the owner's own call holds the station's", "QQ1ABCD", kLeftRows,
         {" ", dashes(73), a(" il log diQQ1ABCD è pervenuto, "), a(" ma il qso dichiarato da QQ1ABC non è in questo log."), " "}},
        {"the station under check itself", "QQ1ABC", kLeftRows, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& w = window();
        w.List_log_corrispondente.set_items({"left over"});
        search(c.searched);
        EXPECT_EQ(app().shared.LogSearchCall, c.searched);
        EXPECT_EQ(w.List_log_call_esame.items(), c.left);
        EXPECT_EQ(w.List_log_corrispondente.items(), c.right);
        EXPECT_TRUE(w.Frame_Log_errori_tempo.is_visible());
        EXPECT_FALSE(w.Frame_Classifica_gene_banda.is_visible());
        EXPECT_EQ(w.Label16.caption(), " Log del call in esame : QQ1ABC");
        EXPECT_EQ(w.Label17.caption(), "");
    }
    EXPECT_TRUE(dialogs.transcript().empty());
}

TEST_F(UniqueExtracts, SearchWithNoUniqueSelectedListsEveryQsoOfTheStation) {
    auto& w = window();
    w.Call_unici.set_list_index(-1, ui::AllowCallback::No);
    search("QQ8WIT");
    EXPECT_EQ(w.List_log_call_esame.items(),
              (Rows{"QQ1ABC   " + record("1001", "QQ5UNI"), "QQ1ABC   " + record("1002", "QQ6OTH"),
                    "QQ1ABC   " + record("1003", "QQ4XYZ", "QQ5UNI"), "QQ1ABC   " + record("1004", "QQ9AB/P")}));
}

TEST_F(UniqueExtracts, SearchBeforeACallIsNamedOnlyBeeps) {
    auto& w = window();
    app().shared.LogSearchCall = "QQ5UNI";
    w.List_log_call_esame.set_items({"kept"});
    for (const char* caption : {"cerca su log di", "cerca  sul log di "}) {
        w.log_callda_cercare.set_caption(caption);
        w.log_callda_cercare.click();
    }
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(app().shared.LogSearchCall, "QQ5UNI");
    EXPECT_FALSE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_EQ(w.List_log_call_esame.items(), Rows{"kept"});
}

TEST_F(UniqueExtracts, MergedFileMissing) {
    auto& w = window();
    std::filesystem::remove(dir / category("2ITsomma_qso.qso"));
    // "cerca su log di": the error of the station's read, the lists left as cleared.
    w.List_log_call_esame.set_items({"old"});
    dialogs.expect_message(" errore numero: 53 in  : 100 calldacer  25 _0.0.8");
    w.log_callda_cercare.click();
    EXPECT_TRUE(w.List_log_call_esame.empty());
    EXPECT_TRUE(w.List_log_corrispondente.empty());
    // "Vis. Log": its own message, and the frames stay as they were.
    w.Frame_Log_errori_tempo.hide();
    w.Frame_Classifica_gene_banda.show();
    dialogs.expect_message(" manca il file2ITsomma_qso.qso");
    w.log_call.click();
    EXPECT_FALSE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_TRUE(w.Frame_Classifica_gene_banda.is_visible());
    EXPECT_TRUE(dialogs.all_answered());
}

TEST_F(UniqueExtracts, ViewLogSelectsTheFirstQsoWithTheUniqueCall) {
    auto& w = window();
    w.List_errori.show();
    w.Frame_Log_errori_tempo.hide();
    w.Call_unici.set_list_index(1, ui::AllowCallback::No);  // QQ6OTH
    w.log_call.click();
    EXPECT_EQ(w.List_log_call_esame.items(), (Rows{"QQ1ABC " + record("1001", "QQ5UNI"), "QQ1ABC " + record("1002", "QQ6OTH"),
                                                   "QQ1ABC " + record("1003", "QQ4XYZ", "QQ5UNI"), "QQ1ABC " + record("1004", "QQ9AB/P")}));
    EXPECT_EQ(w.List_log_call_esame.list_index(), 1);
    // Pressed with the extract frame hidden: the partner's log does not follow.
    EXPECT_TRUE(w.List_log_corrispondente.empty());
    EXPECT_FALSE(w.List_errori.is_visible());
    EXPECT_TRUE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_FALSE(w.Frame_Classifica_gene_banda.is_visible());
    EXPECT_EQ(w.Label16.caption(), " Log del call in esame : QQ1ABC");

    // Again with the frame shown and another unique call: its first QSO, and that partner's log.
    w.Call_unici.set_list_index(0, ui::AllowCallback::No);  // QQ5UNI
    w.log_call.click();
    EXPECT_EQ(w.List_log_call_esame.list_index(), 0);
    EXPECT_EQ(w.List_log_corrispondente.items(), (Rows{"QQ5UNI " + record("1001", "QQ1ABC/P"), "QQ5UNI " + record("1005", "QQ2ZZZ")}));
    EXPECT_EQ(w.Label17.caption(), " log di:QQ5UNI");
    EXPECT_TRUE(dialogs.transcript().empty());
}

TEST_F(UniqueExtracts, ViewLogWithoutASelectionOrWithoutUniqueCalls) {
    auto& w = window();
    w.List_log_call_esame.set_items({"old"});
    w.Call_unici.set_list_index(-1, ui::AllowCallback::No);
    dialogs.expect_message(" Seleziona un qso ");
    w.log_call.click();
    EXPECT_EQ(dialogs.transcript().back().title, "Visualizza LOG");
    EXPECT_TRUE(w.List_log_call_esame.empty());
    EXPECT_TRUE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_FALSE(w.Frame_Classifica_gene_banda.is_visible());

    w.Frame_Log_errori_tempo.hide();
    w.Frame_Classifica_gene_banda.show();
    w.Call_unici.clear();
    w.log_call.click();
    EXPECT_FALSE(w.Frame_unici.is_visible());
    EXPECT_FALSE(w.Frame_Log_errori_tempo.is_visible());
    EXPECT_TRUE(w.Frame_Classifica_gene_banda.is_visible());
    EXPECT_TRUE(dialogs.all_answered());
}

}  // namespace
