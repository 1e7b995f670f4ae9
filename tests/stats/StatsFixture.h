// StatsFixture.h — a small category for the statistics tests: three entrants (one of them with a
// line of another category), ten QSOs, and the statistics file a run must write for it.
#pragma once

#include <string>
#include <vector>

#include "records/QsoRecords.h"
#include "records/RankingRecords.h"

#include <filesystem>
#include "TempDir.h"

namespace stats_testing {

// Builds the input files of one small contest category as lines of text, together with the
// statistics text expected for them. ranking_row makes a station's row, small_ranking puts the
// header and three such rows together, and small_entrants and small_library supply the other two
// inputs; write_small_category joins each list with crlf and saves it under the category folder.
// The expected lines in small_statistics_file depend on the figures in these lists, so a changed
// call, locator, count or distance must be worked through there too.
inline std::string ranking_row(const std::string& call, const std::string& locator, const std::string& qsos) {
    records::NewRankingRow r;
    r.call = call;
    r.locator = locator;
    r.qso_count = qsos;
    r.declared = "100";
    // The pair 100 and 10 goes into the row twice, here and in the rebuild call below, so change
    // both together.
    r.recalculated_score = records::signed_field(100, 10);
    // A checked row (the workbook's gate refuses unchecked stations).
    return records::RankingLine::rebuild(records::RankingLine::first_row(r), 0, 0, 100, 10, ' ');
}

// The QSO counts add up to 3 + 1200 + 2 = 1205, the expected "Qso totali". The library holds ten
// lines, so a total taken from there would give 10 and fail.
inline std::vector<std::string> small_ranking() {
    return {std::string(records::RankingHeader), ranking_row("IK1QQQ", "JN45AA", "3"),
            ranking_row("IW3AQQ", "JN65BB", "1200"), ranking_row("IS0QQQ", "JM49CC", "2")};
}

// IK1QQQ stands here twice, with a different locator for each category. JN99 occurs nowhere but on
// the 432M line, yet the expected file has "Log da sqr JN99 = 1"; the letter square JNAB gets no
// such line.
inline std::vector<std::string> small_entrants() {
    return {records::EntrantLine{"IK1QQQ", "JN99ZZ", "3IT", "432M"}.text(),  // another category: not the owner
            records::EntrantLine{"IK1QQQ", "JN45AA", "2IT", "144M"}.text(),
            records::EntrantLine{"IW3AQQ", "JN65BB", "2IT", "144M"}.text(),
            records::EntrantLine{"IS0QQQ", "JM49CC", "2IT", "144M"}.text(),
            records::EntrantLine{"IK1QQS", "JNAB11", "2IT", "144M"}.text()};  // a square of letters
}

// The fields are the log's owner, the station worked, its locator and the distance in km.
inline std::vector<std::string> small_library() {
    auto q = [](const char* owner, const char* worked, const char* loc, const char* km) {
        return records::LibraryLine{owner, worked, loc, km}.text();
    };
    // The distances add up to 6524, the expected "QRB Totale", and the longest, 2500, gives both
    // DX lines. The last contact has 0 km: it adds nothing to the sum, but its JN00 still counts
    // among the squares.
    return {q("IK1QQQ", "IW3AQQ", "JN65BB", "300"),   q("IK1QQQ", "IS0QQQ", "JM49CC", "612"),
            q("IK1QQQ", "EA8QQQQ", "IL18QQ", "2500"), q("IW3AQQ", "IK1QQQ", "JN45AA", "300"),
            q("IW3AQQ", "IK1QQR", "JN45AB", "100"),   q("IS0QQQ", "IK1QQQ", "JN45AA", "612"),
            q("IS0QQQ", "HVQQQQ", "JN61FW", "101"),   q("IS0QQQ", "IK2QQQ/P", "JN54AA", "999"),
            q("IK1QQQ", "DL1QQQQ", "JO40AA", "1000"), q("IW3AQQ", "QQ9QQQ", "JN00AA", "0")};
}

// Worked out by hand from the three files above.
inline std::vector<std::string> small_statistics_file() {
    // The ten contacts hold nine different locators, since JN45AA comes twice, in eight squares
    // and four fields (IL, JM, JN, JO). "Attivi da  JN45 = 3" matches the three library lines with
    // a JN45 locator. IW3AQQ is counted under IN3, not under I 3. The trailing blanks belong to
    // the expected lines.
    return {
        "Categoria 2IT - 144 MHz GENNAIO 2024",
        " ",
        "Log totali     3 ",
        "Qso totali     1205 ",
        "QRB DX         2500 ",
        "QSO DX         JN45AA  IK1QQQ      EA8QQQQ     IL18QQ 2500",
        "QRB Totale     6524 ",
        "Call in aria   8 ",
        "Call esteri    2 ",
        "Call ita       4 ",
        "Country  144   DL",
        "Country  144   EA8",
        "Paesi esteri   3 ",
        "Paesi totali   4 ",
        "Squares        IL18",
        "Field          IL",
        "Squares        JM49",
        "Field          JM",
        "Squares        JN00",
        "Squares        JN45",
        "Squares        JN54",
        "Squares        JN61",
        "Squares        JN65",
        "Field          JN",
        "Squares        JO40",
        "Field          JO",
        "  ",
        "Locatori       9 ",
        "SQR. tot       8 ",
        "Field          4 ",
        "---------------------------",
        "call on air I 0 = 0 ",
        "call on air IX1 = 0 ",
        "call on air I 1 = 1 ",
        "call on air I 2 = 1 ",
        "call on air I 3 = 0 ",
        "call on air IN3 = 1 ",
        "call on air IV3 = 0 ",
        "call on air I 4 = 0 ",
        "call on air I 5 = 0 ",
        "call on air I 6 = 0 ",
        "call on air I 7 = 0 ",
        "call on air I 8 = 0 ",
        "call on air I 9 = 0 ",
        "call on air IS0 = 1 ",
        "Part.Attivi I 0 = 0 ",
        "Part.Attivi IX1 = 0 ",
        "Part.Attivi I 1 = 1 ",
        "Part.Attivi I 2 = 0 ",
        "Part.Attivi I 3 = 0 ",
        "Part.Attivi IN3 = 1 ",
        "Part.Attivi IV3 = 0 ",
        "Part.Attivi I 4 = 0 ",
        "Part.Attivi I 5 = 0 ",
        "Part.Attivi I 6 = 0 ",
        "Part.Attivi I 7 = 0 ",
        "Part.Attivi I 8 = 0 ",
        "Part.Attivi I 9 = 0 ",
        "Part.Attivi IS0 = 1 ",
        "Log da sqr JN45 = 1 ",
        "Log da sqr JN65 = 1 ",
        "Log da sqr JN99 = 1 ",
        "Log da sqr JM49 = 1 ",
        "Attivi da  JN45 = 3 ",
        "Attivi da  JN54 = 1 ",
        "Attivi da  JN61 = 1 ",
        "Attivi da  JN65 = 1 ",
        "Attivi da  JM49 = 1 ",
    };
}

// The lines joined with CR LF, each line ended.
inline std::string crlf(const std::vector<std::string>& lines) {
    // An empty list gives an empty string, without a line break.
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The small category's three files in the category folder of a program folder.
inline void write_small_category(const std::filesystem::path& program_folder) {
    // The folder and file names repeat the category, band, month and year found in the first
    // expected line, so another period or category needs new names here as well.
    const auto cat = program_folder / "Trofeo_Zenta" / "2IT";
    testing_support::write_bytes(cat / "2IT Classifica Mensile 144 gennaio 2024.cla", crlf(small_ranking()));
    testing_support::write_bytes(cat / "2ITlibreria.qso", crlf(small_library()));
    testing_support::write_bytes(cat / "2IT partecipanti.par", crlf(small_entrants()));
}

}  // namespace stats_testing
