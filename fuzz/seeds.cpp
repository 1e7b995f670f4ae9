// seeds.cpp — fuzz_seeds OUT: writes the generated seeds of the fuzz targets into OUT.
//
//   OUT/logs/            a small contest of the contest generator (clean logs and faulty ones)
//   OUT/ranking_files/   a ranking, a QSO library, merged files and an entrants file
//   OUT/statistics/      a ranking, a library and an entrants file, split by "=====" lines
//   OUT/call_archive/    a call archive file
//   OUT/options/         the options file as the options window writes it
//   OUT/checks_window/   ranking, error report, library, merged file, entrants (split by "=====")
//   OUT/export/          ranking, band statistics file, a call area's ranking (split by "=====")
//   OUT/startup/         month files, settings, entrants and ranking (split by "====="), and sound
//                        journals of each kind the start finishes
//   OUT/map_run/         squares file, locators file, the yearly, earlier and month's squares lists
// The record files come from the builders of records, so that they follow the formats.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "StartJournals.h"
#include "base/DurableWrite.h"
#include "base/Journal.h"
#include "contestgen/ContestGenerator.h"
#include "records/BandStatisticsFile.h"
#include "records/CallArchiveFile.h"
#include "records/Columns.h"
#include "records/QsoRecords.h"
#include "records/ErrorReport.h"
#include "records/RankingRecords.h"

namespace fs = std::filesystem;

namespace {

// The declared and the recalculated score are both 100, and rebuild gets the same 100 again, so
// the row agrees with itself. The row goes through first_row and then rebuild, while the unchecked
// row in ranking() stops at first_row.
std::string ranking_row(const std::string& call, const std::string& locator, const std::string& qsos) {
    records::NewRankingRow r;
    r.call = call;
    r.locator = locator;
    r.qso_count = qsos;
    r.declared = "100";
    r.recalculated_score = records::signed_field(100, 10);
    return records::RankingLine::rebuild(records::RankingLine::first_row(r), 0, 0, 100, 10, ' ');
}

// The header comes first, then three rebuilt rows and one unchecked row. The QSO counts 3, 1200
// and 2 vary the width of that field. The rebuilt rows' calls are the owners in library(), so a
// change to a call here must be made there, in entrants() and in merged() too.
std::vector<std::string> ranking() {
    records::NewRankingRow unchecked;
    unchecked.call = "QQ5ABC";
    unchecked.locator = "JN53AB";
    unchecked.qso_count = "12";
    unchecked.declared = "900";
    return {std::string(records::RankingHeader), ranking_row("QQ1ABC", "JN45AA", "3"),
            ranking_row("QQ3ABC/IN3", "JN65BB", "1200"), ranking_row("QQ0ABC", "JM49CC", "2"),
            records::RankingLine::first_row(unchecked)};
}

// The QSOs of QQ1ABC with QQ3ABC/IN3 (300) and with QQ0ABC (612) appear from both sides with equal
// distances. The other four lines have no counterpart: among them are a call one letter away from
// QQ1ABC, the text "ERROR" and a locator of four characters. Keep the third line in its place,
// because statistics_file() takes it by index.
std::vector<std::string> library() {
    auto q = [](const char* owner, const char* worked, const char* loc, const char* km) {
        return records::LibraryLine{owner, worked, loc, km}.text();
    };
    return {q("QQ1ABC", "QQ3ABC/IN3", "JN65BB", "300"), q("QQ1ABC", "QQ0ABC", "JM49CC", "612"),
            q("QQ1ABC", "QA8QQQ", "IL18QQ", "2500"),    q("QQ3ABC/IN3", "QQ1ABC", "JN45AA", "300"),
            q("QQ3ABC/IN3", "QQ1ABD", "JN45AB", "100"), q("QQ0ABC", "QQ1ABC", "JN45AA", "612"),
            q("QQ0ABC", "ERROR", "JN61FW", "101"),      q("QQ0ABC", "QQ2ABC/P", "JN54", "999")};
}

// The calls and locators are those of the three rebuilt ranking rows; the unchecked QQ5ABC is left
// out. The last entrant has another category and band than the first two.
std::vector<std::string> entrants() {
    return {records::EntrantLine{"QQ1ABC", "JN45AA", "2IT", "144M"}.text(),
            records::EntrantLine{"QQ3ABC/IN3", "JN65BB", "2IT", "144M"}.text(),
            records::EntrantLine{"QQ0ABC", "JM49CC", "3IT", "432M"}.text()};
}

std::vector<std::string> merged() {
    // The first two records repeat the calls, locators and distances that library() gives for
    // QQ1ABC. The third works a station the library does not hold and has D in its last field.
    const char* const records_[] = {"240121;1000;QQ3ABC/IN3;1;59;001;59;004;;JN65BB;300;;;;",
                                    "240121;1012;QQ0ABC;2;599;002;599;010;;JM49CC;612;;;;",
                                    "240121;1030;QQ5XYZ;1;59;003;59;001;;JN53AB;250;;;;D"};
    std::vector<std::string> out;
    // Each record is written in both merged formats, one after the other, so three records give
    // six lines.
    for (const char* r : records_) {
        out.push_back(records::MergedQsoLine{r, "2IT", "JN45AA", "QQ1ABC"}.text());
        out.push_back(records::FullMergedQsoLine{"QQ1ABC", r}.text());
    }
    return out;
}

std::vector<std::string> statistics_file() {
    namespace bs = records::band_statistics;
    // The totals follow the other fixtures: 3 logs for the three owners in library(), 8 QSOs for
    // its eight lines, and 2500 as the longest distance, which is the line at index 2. Change them
    // together with library().
    return {bs::heading("2IT", "144", "GENNAIO 2024"), bs::number_line(bs::kLogTotal, 3),
            bs::number_line(bs::kQsoTotal, 8), bs::number_line(bs::kQrbDx, 2500),
            bs::qso_dx("JN45AA", library()[2]), bs::number_line(bs::kCallsOnAir, 7),
            bs::number_line(bs::kItalianCalls, 5), bs::country("144", "I"), bs::square("JN45"),
            bs::square("JN65"), bs::field("JN"), bs::number_line(bs::kSquareCount, 4),
            bs::number_line(std::string(bs::kCallsOnAirArea) + "I 1 =", 2)};
}

// Parts joined by the separator line the targets split at.
std::vector<std::string> parts(const std::vector<std::vector<std::string>>& each) {
    // Separators stand only between parts, so n parts give n - 1 of them. An empty part adds no
    // line but keeps its place: {a}, {}, {b} becomes a, =====, =====, b. A part must not hold the
    // separator line itself, or the parts after it would move by one.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < each.size(); ++i) {
        if (i > 0) out.push_back("=====");
        out.insert(out.end(), each[i].begin(), each[i].end());
    }
    return out;
}

// A journal as the program writes it, its fields holding no separator.
std::vector<std::string> journal(const std::string& kind, const std::vector<std::vector<std::string>>& entries) {
    // The kind follows a tab on the first line, and each entry becomes one line with tabs between
    // its fields. {"log", "2IT_QQ1JKL.edi"} gives one tab, {"purged"} gives none, and an empty
    // last field leaves a tab at the line's end.
    std::vector<std::string> lines = {"ORVIK-JOURNAL\t" + kind};
    for (const auto& fields : entries) {
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
        lines.push_back(line);
    }
    lines.emplace_back("END");
    return lines;
}

// The start-up's parts with one journal at its part.
std::vector<std::string> startup_with(int part, const std::vector<std::string>& journal_lines) {
    // Indexes 0 to 4 are the month files, settings, entrants and ranking, the last three empty
    // here. The resize adds empty parts up to kPartCount, which is 11, so a journal at part 6
    // comes after six separators. The part must be below kPartCount, since the index is not
    // checked.
    std::vector<std::vector<std::string>> each = {{"GENNAIO 2024"}, {"GENNAIO 2024"}, {}, {}, {}};
    each.resize(static_cast<std::size_t>(fuzzing::kPartCount));
    each[static_cast<std::size_t>(part)] = journal_lines;
    return parts(each);
}

// The folder is made first, so callers can name a new subfolder of OUT directly. A failure to make
// it throws and ends in main's catch.
void write(const fs::path& file, const std::vector<std::string>& lines) {
    fs::create_directories(file.parent_path());
    base::rewrite_lines(file, lines);
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, which tells it apart from a failed write, which returns 1.
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds OUT\n", stderr);
        return 2;
    }
    const fs::path out = argv[1];
    try {
        for (int band : {144, 432}) {
            contestgen::ContestOptions o;
            // The band number serves as the seed, so it is fixed from run to run and differs
            // between the two bands.
            o.Seed = static_cast<std::uint64_t>(band);
            o.Band = band;
            o.Stations = 4;
            o.QsosPerStation = 3;
            o.AbsentStations = 1;
            o.Faults = contestgen::FaultRates::All(0.15);
            const contestgen::Contest contest = contestgen::GenerateContest(o);
            // The band prefix keeps logs with the same file name in both contests from overwriting
            // each other.
            for (const contestgen::GeneratedLog& log : contest.Logs)
                write(out / "logs" / (std::to_string(band) + "_" + log.FileName), log.Lines);
        }
        // These four files have no separator lines, because their target hands the whole input to
        // each reader.
        write(out / "ranking_files" / "ranking", ranking());
        write(out / "ranking_files" / "library", library());
        write(out / "ranking_files" / "merged", merged());
        write(out / "ranking_files" / "entrants", entrants());
        // This gives the same lines as parts() would for the ranking, library and entrants.
        std::vector<std::string> statistics = ranking();
        statistics.push_back("=====");
        for (const std::string& l : library()) statistics.push_back(l);
        statistics.push_back("=====");
        for (const std::string& l : entrants()) statistics.push_back(l);
        write(out / "statistics" / "category_files", statistics);
        // The archive is written as bytes with rewrite_file and not through write(), so its folder
        // must be made here. In each record the call is padded to 12 characters and the locator
        // follows.
        fs::create_directories(out / "call_archive");
        base::rewrite_file(out / "call_archive" / "Orvik_book.bin",
                           records::encode_call_archive({"QQ0TST      JN45AA", "QQ1ABC      JN45AB 144",
                                                         "QQ3ABC/IN3  JN65BB"}));
        write(out / "options" / "OrvikKVX.ini", {"NO", "SI", "NO", "NO", "SI", "SI", "NO", "SI"});
        // Two answers where the full file has eight, so the reader also meets a file that ends
        // early.
        write(out / "options" / "short.ini", {"SI", "SI"});
        // The report belongs to QQ5ABC, the unchecked row of ranking(), with the same locator and
        // declared 900. The target stores this one part under the name of each of the first
        // stations.
        const std::vector<std::string> report =
            records::ErrorReportHeader::at_intake("QQ5ABC", "JN53AB", "   900 ", " 144 Mhz", "2IT", " Zenta  ", "GENNAIO 2024")
                .lines();
        // The order must match the indexes checks_window.cpp uses: ranking 0, report 1, library 2,
        // merged 3, entrants 4.
        write(out / "checks_window" / "category", parts({ranking(), report, library(), merged(), entrants()}));
        write(out / "export" / "category", parts({ranking(), statistics_file(), ranking()}));
        // The settings hold a comment line and keys both with and without spaces around the equals
        // sign. This seed stops before the journal parts.
        write(out / "startup" / "month_and_settings",
              parts({{"GENNAIO 2024"}, {"GENNAIO 2024"},
                     {"# contest", "version_host = http://localhost", "contact=qq0wqj@example.org", "version_timeout_ms=10"},
                     entrants(), ranking()}));
        // The two month parts disagree, where the other start-up seeds give the same month twice.
        write(out / "startup" / "month_mismatch", parts({{"FEBBRAIO 2024"}, {"GENNAIO 2024"}, {}, {}, {}}));
        // A sound journal of each kind, as a crash leaves it.
        auto digest = [](const char* call) { return base::content_digest(fuzzing::journal_fixture_log(call)); };
        // The path starts from the folder the insertion journal lies in, so ".." leads to the
        // program folder. QQ1GHI is the fixture log that lies in "03".
        const std::string waiting = "../03 Log da inserire/2IT_QQ1GHI.edi";
        write(out / "startup" / "journal_insertion",
              startup_with(fuzzing::kInsertionPart, journal("insertion", {{"log", waiting},
                                                                          {"file", "2IT/2ITsomma_qso.slx", "20"},
                                                                          {"file", "2IT/2IT-QQ1GHI Lista errori GENNAIO 2024.err", "absent"}})));
        // The digest is that of QQ1DEF, the log at the second path, while the first path names
        // another station's log. This is the unmatched pair; the rename seed below has the matched
        // one.
        write(out / "startup" / "journal_recalc_exit",
              startup_with(fuzzing::kRecalcExitPart,
                           journal("exit", {{"../01 Log da RICALCOLARE/qq1abc.edi", "../02 Log ricalcolati/2IT_QQ1DEF.edi", digest("QQ1DEF")}})));
        write(out / "startup" / "journal_rename_exit",
              startup_with(fuzzing::kRenameExitPart, journal("exit", {{"../02 Log ricalcolati/2IT_QQ1DEF.edi",
                                                                         "../03 Log da inserire/2IT_QQ1DEF.edi", digest("QQ1DEF")}})));
        // This journal lies in the category folder, so its entries are bare file names without a
        // leading folder.
        write(out / "startup" / "journal_deletion",
              startup_with(fuzzing::kDeletionPart, journal("log da cancellare", {{"log", "2IT_QQ1JKL.edi"},
                                                                                 {"report", "2IT-QQ1JKL Lista errori GENNAIO 2024.err"},
                                                                                 {"purged"}})));
        // The name is used twice, as the final name and, with ".tmp1" added, as the temporary one,
        // so the two cannot drift apart.
        const std::string area = "2IT - I 1 Classifica x call area gennaio 2024.cla";
        write(out / "startup" / "journal_area_rankings",
              startup_with(fuzzing::kAreaRankingsPart, journal("file da rinominare", {{area + ".tmp1", area, ""}})));
        // The parts follow the order of the file names in map_run.cpp. The yearly list (JN45,
        // JO40) is the earlier snapshot (JO40) plus the month's list (JN45), so the three agree.
        write(out / "map_run" / "squares",
              parts({{"JN45", "JN61", "KN04", "IN80"}, {"JN45AA", "JN61FW", "JM49CC"}, {"JN45", "JO40"}, {"JO40"},
                     {"JN45"}}));
    } catch (const std::exception& e) {
        // Seeds written before the failure stay in OUT.
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
