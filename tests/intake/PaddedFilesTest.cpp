// PaddedFilesTest.cpp — a file of the program's padded from outside while the program runs costs
// what its rows cost on every path of the manager that reads it back (road/PaddedPaths.h): with
// 63 MB of line ends after the sound file (CR, or CR LF), each path reads the file's rows, shows
// and writes what it does on the sound file, and its process stays below 400 MB (a string for each
// line end took 2 to 4 GB). A file of more real rows than the program's tables hold is refused
// naming the file, and no step that stopped says it ended well. Each case runs in a process of
// its own (CTest), so the peak is the path's.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <functional>

#include "base/Text.h"
#include "records/CategoryFileNames.h"
#include "shell/App.h"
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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss, 400 * 1024) << "peak kB";
}

std::vector<PaddedCase> every_path_and_padding() {
    std::vector<PaddedCase> cases;
    for (const PaddedPath& p : intake_road::padded_paths())
        for (Padding padding : {Padding::CR, Padding::CRLF}) cases.push_back({p.name, padding});
    return cases;
}

std::string case_name(const ::testing::TestParamInfo<PaddedCase>& info) {
    return std::string(info.param.path) + (info.param.padding == Padding::CR ? "_CR" : "_CRLF");
}

INSTANTIATE_TEST_SUITE_P(EachPath, PaddedFile, ::testing::ValuesIn(every_path_and_padding()), case_name);

// ---- A file of more real rows than the table that takes it -----------------------------------

struct TooManyCase {
    const char* path;
    std::size_t most;        // the rows the table takes
    const char* told;        // the start of the message that tells it
    const char* not_told = nullptr;  // the message of the step's success, never shown after the refusal
    const char* refused = ", non letto";  // how the file is refused: unread, or read and too long for a table
    // The file given too many rows, when it is not the one the path's padding goes into.
    std::function<std::filesystem::path(intake_road::ContestRoad&)> file = nullptr;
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
        TooManyCase{"Options", 10, " errore imprevisto numero: 9 nella linea : 0 FORM  OK "}),
    [](const ::testing::TestParamInfo<TooManyCase>& info) {
        return std::string(info.param.path) + std::to_string(info.param.most) + (info.param.file ? "Other" : "");
    });

}  // namespace
