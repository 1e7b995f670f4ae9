// PaddedFilesTest.cpp — a file of the program's padded from outside while the program runs costs
// what its rows cost on every path of the manager that reads it back (road/PaddedPaths.h): with
// 63 MB of line ends after the sound file (CR, or CR LF), each path reads the file's rows, shows
// and writes what it does on the sound file, and its process stays below 400 MB (a string for each
// line end took 2 to 4 GB). A file of more real rows than the program's tables hold is refused
// naming the file, and no step that stopped says it ended well. Each case runs in a process of
// its own (CTest), so the peak is the path's.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "PeakMemory.h"
#include "base/Text.h"
#include "records/CategoryFileNames.h"
#include "shell/App.h"
#include "road/DamagedFileCheck.h"
#include "road/PaddedPaths.h"

namespace {

using intake_road::Padding;
using intake_road::PaddedPath;

struct PaddedCase {
    const char* path;
    Padding padding;
};

void PrintTo(const PaddedCase& c, std::ostream* os) { *os << c.path << (c.padding == Padding::CR ? " CR" : " CR LF"); }

class PaddedFile : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(PaddedFile, ThePathReadsTheFileRowsWithinABoundOfMemory) {
    const PaddedPath& path = intake_road::padded_path(GetParam().path);
    std::string sound_outcome;
    {
        auto sound = intake_road::padded_paths_contest();
        path.prepare(*sound);
        path.run(*sound);
        sound_outcome = path.outcome(*sound);
        ASSERT_TRUE(path.ended(*sound)) << sound_outcome;
    }
    auto road = intake_road::padded_paths_contest();
    path.prepare(*road);
    ASSERT_TRUE(std::filesystem::is_regular_file(path.file(*road))) << path.file(*road);
    intake_road::pad_with_line_ends(path.file(*road), GetParam().padding);
    path.run(*road);
    EXPECT_TRUE(path.ended(*road));
    EXPECT_EQ(path.outcome(*road), sound_outcome);
    testing_support::expect_peak_memory_within_bound();
}

std::vector<PaddedCase> every_path_and_padding() {
    std::vector<PaddedCase> cases;
    for (const PaddedPath& p : intake_road::padded_paths()) {
        // A copy of step 2 is a log: with 63 MB of line ends it passes the bound of a received
        // log, and the list tells it unshown (the DamagedFile table).
        if (std::string_view(p.name) == "RenameList" || !p.padded) continue;
        for (Padding padding : {Padding::CR, Padding::CRLF}) cases.push_back({p.name, padding});
    }
    return cases;
}

std::string case_name(const ::testing::TestParamInfo<PaddedCase>& info) {
    return std::string(info.param.path) + (info.param.padding == Padding::CR ? "_CR" : "_CRLF");
}

INSTANTIATE_TEST_SUITE_P(EachPath, PaddedFile, ::testing::ValuesIn(every_path_and_padding()), case_name);

// ---- A file that the program cannot have written ---------------------------------------------
// A ranking damaged from outside (its line ends another system's, the header not alone on its
// line, a row of 63 MB, 63 MB of LF after it) on every path that reads it, as
// road/DamagedFileCheck.h asserts: told naming the file, nothing written from it, no line of it
// in a list that no ranking holds, below 400 MB. Step 2 over a recalculated log grown by 63 MB of
// rows (a long row, or LFs, which step 2 makes lines) leaves the log where it is, named, and
// copies nothing; the rename window's list does not show a copy grown so. A process per case.

using intake_road::Damage;

struct DamagedCase {
    const char* path;
    Damage damage;
    bool stops = true;  // the path stops short of its end (the load goes on with the rows it can show)
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.path << " " << intake_road::damage_name(c.damage); }

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsToldNamingItAndNothingIsWrittenFromIt) {
    intake_road::expect_damaged_file_told(GetParam().path, GetParam().damage, GetParam().stops);
}

std::vector<DamagedCase> every_damaged_case() {
    std::vector<DamagedCase> cases;
    for (const char* path : {"StartUp", "Step4Load", "Store", "Step6", "Step7"})
        for (Damage damage : {Damage::LfLineEnds, Damage::FirstLineAndMore, Damage::LongRow, Damage::LfAfter})
            cases.push_back({path, damage, std::string_view(path) != "Step4Load"});
    for (Damage damage : {Damage::LongRow, Damage::LfAfter}) cases.push_back({"Step2", damage});
    cases.push_back({"RenameList", Damage::LongRow});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachPath, DamagedFile, ::testing::ValuesIn(every_damaged_case()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.path) + "_" + intake_road::damage_name(info.param.damage);
                         });

// ---- A file of more real rows than the table that takes it -----------------------------------

struct TooManyCase {
    const char* path;
    std::size_t most;        // the rows the table takes
    const char* told;        // the start of the message that tells it
    const char* not_told = nullptr;  // the message of the step's success, never shown after the refusal
    const char* refused = ", non letto";  // how the file is refused: unread, or read and too long for a table
    // The file given too many rows, when it is not the one the path's padding goes into.
    std::function<std::filesystem::path(intake_road::ContestRoad&)> file = nullptr;
    // What the manager does next, and how it is told that the refused file stays as it is.
    std::function<void(intake_road::ContestRoad&)> then = nullptr;
    const char* then_told = nullptr;
};

std::filesystem::path library(intake_road::ContestRoad& road) {
    return road.app().category_folder() / records::library_file_name(road.app().profile.BandCode);
}

std::filesystem::path entrants(intake_road::ContestRoad& road) {
    return road.app().category_folder() / records::entrants_file_name(road.app().profile.BandCode);
}

void PrintTo(const TooManyCase& c, std::ostream* os) { *os << c.path; }

class TooManyRows : public ::testing::TestWithParam<TooManyCase> {};

// The file's last row repeated until the file holds one row more than the table takes.
void add_rows(const std::filesystem::path& file, std::size_t most) {
    const std::vector<std::string> rows = intake_road::rows_of(file);
    ASSERT_FALSE(rows.empty());
    std::string more;
    for (std::size_t n = rows.size(); n <= most; ++n) more += rows.back() + "\r\n";
    std::ofstream(file, std::ios::binary | std::ios::app) << more;
}

TEST_P(TooManyRows, TheFileIsRefusedNamingIt) {
    const TooManyCase& c = GetParam();
    const PaddedPath& path = intake_road::padded_path(c.path);
    auto road = intake_road::padded_paths_contest();
    path.prepare(*road);
    const std::filesystem::path file = c.file ? c.file(*road) : path.file(*road);
    add_rows(file, c.most);
    road->dialogs().messages.clear();
    path.run(*road);
    EXPECT_FALSE(path.ended(*road));
    const std::vector<std::string>& messages = road->dialogs().messages;
    const std::string note =
        base::ansi("\r file con più di ") + std::to_string(c.most) + " righe" + c.refused + ": " + file.string();
    bool told = false;
    for (const std::string& m : messages) {
        told = told || (base::starts_with(m, c.told) && base::contains(m, note));
        if (c.not_told) EXPECT_FALSE(base::contains(m, c.not_told)) << m;
    }
    EXPECT_TRUE(told) << (messages.empty() ? "no message" : messages.back());
    if (!c.then) return;
    const std::string refused = intake_road::file_print(file);
    road->dialogs().messages.clear();
    c.then(*road);
    EXPECT_EQ(intake_road::file_print(file), refused) << "the refused file was written over";
    told = false;
    for (const std::string& m : messages) told = told || (base::starts_with(m, base::ansi(c.then_told)) && base::contains(m, note));
    EXPECT_TRUE(told) << (messages.empty() ? "no message" : messages.back());
}

// The checks window, opened by menu step 4 and left.
void checks_left(intake_road::ContestRoad& road) {
    road.open_checks();
    road.app().checks_window().torna_menu.click();
}

INSTANTIATE_TEST_SUITE_P(
    EachPath, TooManyRows,
    ::testing::Values(
        TooManyCase{"Step4Load", 370000, " errore imprevisto numero: 9 nella linea : 0  567 new carico."},
        TooManyCase{"Store", 370000, " errore imprevisto numero: 9 nella linea : 0  23 "},
        TooManyCase{"Marks", 370000, " errore imprevisto numero: 9 nella linea : 0 "},
        TooManyCase{"Step6", 370000, " errore imprevisto numero: 9 nella linea : 0 ", " classifiche Zenta per call area eseguita"},
        TooManyCase{"Step7", 370000, " errore imprevisto numero: 9 nella linea : 0 "},
        TooManyCase{"Statistics", 370000, " errore imprevisto numero: 9 nella linea : 2000 "},
        // The statistics' own table of calls takes two for each library row.
        TooManyCase{"Statistics", 25000, " errore imprevisto numero: 9 nella linea : 2010 ", nullptr, ""},
        TooManyCase{"Statistics", 500, " errore imprevisto numero: 9 nella linea : 411 ", nullptr, "", entrants},
        // Menu step 7 computes the statistics first: their failure ends it, the workbook not begun.
        TooManyCase{"Step7", 25000, " errore imprevisto numero: 9 nella linea : 2010 ", nullptr, "", library},
        // The contest-date file: told as what it is (not as missing), the export stopped.
        TooManyCase{"Export", 370000, " errore : 9 : 2345 File della data (2IT) non valido.", " Procedura terminata correttamente."},
        // The options file, refused at the start, is not written over when the checks window is left.
        TooManyCase{"Options", 10, " errore imprevisto numero: 9 nella linea : 0 FORM  OK ", nullptr, ", non letto", nullptr,
                    checks_left, " Il file delle opzioni non è un file del programma e non è stato sostituito:"}),
    [](const ::testing::TestParamInfo<TooManyCase>& info) {
        return std::string(info.param.path) + std::to_string(info.param.most) + (info.param.file ? "Other" : "");
    });

}  // namespace
