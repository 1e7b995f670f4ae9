// RowsFileTest.cpp — reading the rows file, the generated source, and the generator itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "archive/ArchiveGen.h"
#include "archive/ConfirmedCallDatabase.h"
#include "archive/RowsFile.h"

// POSIX leaves the declaration of this variable to the program; posix_spawn below passes it on, so
// the generator runs with the environment of the test.
extern char** environ;

namespace {

using archive::kLastSlot;
using archive::kRecordLength;
using testing_support::TempDir;

// A rows file of n lines, every line from line_of(i) followed by LF.
template <typename F>
std::string rows_file(std::size_t n, F line_of) {
    std::string s;
    // Counting from 1 makes i the line number that the parser's messages name. The last line gets
    // its LF too.
    for (std::size_t i = 1; i <= n; ++i) (s += line_of(i)) += '\n';
    return s;
}

// Empty lines only, so the file is n LF bytes; parsed at the default length it gives 27034 rows of
// 18 blanks.
std::string blank_file(std::size_t n = kLastSlot) {
    return rows_file(n, [](std::size_t) { return std::string(); });
}

// Reads the bytes back out of the generated source's initializer.
std::string decode_source(const std::string& source) {
    std::string bytes;
    // Starting at the initializer keeps a "0x" in the text above it from being read as data.
    const auto open = source.find("] = {");
    const auto close = source.find("};", open);
    // Each byte has to be written as "0x" and two hex digits: "0x41" gives 0x41, the letter A, and
    // the search goes on 4 characters further. Without an initializer the result is empty.
    for (auto p = source.find("0x", open); p != std::string::npos && p < close; p = source.find("0x", p + 4))
        bytes += static_cast<char>(std::stoi(source.substr(p + 2, 2), nullptr, 16));
    return bytes;
}

TEST(RowsFile, EmptyLinesAreBlankRowsAndRowsAreKeptAsTheyAre) {
    // Leaves room for three rows written out below, in slots 27032 to 27034.
    std::string file = blank_file(kLastSlot - 3);
    const std::string odd("\"\\?{*- \0\r\t\xE8\xFF?\?=/*", kRecordLength);
    file += odd + "\n";
    file += "                  \n";
    file += "ZS6ZZZ      KG43AA";   // the last line needs no LF
    const auto r = archive::parse_rows_file(file);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.rows.size(), archive::kRowBlockSize);
    const archive::RowBlock block(r.rows);
    EXPECT_EQ(block.row(1), std::string(kRecordLength, ' '));
    EXPECT_EQ(block.row(kLastSlot - 2), odd);
    EXPECT_EQ(block.row(kLastSlot - 1), std::string(kRecordLength, ' '));
    EXPECT_EQ(block.row(kLastSlot), "ZS6ZZZ      KG43AA");
}

// A rows file that must be refused, with the whole message expected for it.
struct BadFile {
    const char* what;
    std::string file;
    std::string error;
};

TEST(RowsFile, AWrongCountOrLengthNamesTheLine) {
    const std::string row = "IK2ABC      JN45AA";
    const BadFile cases[] = {
        {"empty file", "", "rows file line 1: the file ends after 0 rows, expected 27034"},
        {"one row short", blank_file(kLastSlot - 1),
         "rows file line 27034: the file ends after 27033 rows, expected 27034"},
        {"one row more", blank_file(kLastSlot + 1), "rows file line 27035: more than 27034 rows"},
        {"unterminated extra row", blank_file() + row, "rows file line 27035: more than 27034 rows"},
        {"17 characters", rows_file(kLastSlot, [&](std::size_t i) { return i == 5 ? row.substr(1) : row; }),
         "rows file line 5: 17 characters, expected 18 (or an empty line for a blank row)"},
        {"19 characters", rows_file(kLastSlot, [&](std::size_t i) { return i == 27034 ? row + "X" : row; }),
         "rows file line 27034: 19 characters, expected 18 (or an empty line for a blank row)"},
        {"trimmed blank row", rows_file(kLastSlot, [](std::size_t i) { return std::string(i == 2 ? 1 : 0, ' '); }),
         "rows file line 2: 1 character, expected 18 (or an empty line for a blank row)"},
        {"CR LF line ends", rows_file(kLastSlot, [&](std::size_t) { return row + "\r"; }),
         "rows file line 1: 19 characters, expected 18 (or an empty line for a blank row); "
         "the line ends in CR: use LF line ends"},
    };
    for (const auto& c : cases) {
        const auto r = archive::parse_rows_file(c.file);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }
}

TEST(RowsFile, TheShippedFileHasEveryRowBlank) {
    const std::string bytes = testing_support::read_bytes(ORVIK_ARCHIVE_SHIPPED_ROWS);
    const auto r = archive::parse_rows_file(bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rows, std::string(archive::kRowBlockSize, ' '));
    // The parsed rows alone could not tell empty lines from lines of 18 blanks, so the bytes are
    // compared as well.
    EXPECT_EQ(bytes, blank_file());   // empty lines only, so no editor can damage them
}

TEST(RowsFile, CompiledInRowsAreTheShippedFileUnlessARealFileIsConfigured) {
#ifdef ORVIK_ARCHIVE_ROWS_SUPPLIED
    GTEST_SKIP() << "a real rows file is configured (ORVIK_ARCHIVE_ROWS)";
#else
    EXPECT_EQ(archive::builtin_rows().bytes(), std::string(archive::kRowBlockSize, ' '));
#endif
}

TEST(RowsSource, EveryByteIsWrittenAsANumberAndReadsBackTheSame) {
    std::string rows;
    // As 7 and 256 have no common factor, 256 successive positions take every byte value once: 0,
    // 7, 14 and so on up to 252, then 3.
    for (int i = 0; i < static_cast<int>(archive::kRowBlockSize); ++i) rows += static_cast<char>(i * 7 % 256);
    const std::string source = archive::rows_source(rows, "archive_test", "made_rows", "my rows\x01.rows");
    EXPECT_EQ(decode_source(source), rows);
    // Only LF and printable ASCII may appear, which also covers the file name quoted in the
    // source: its byte 1 has to come out as "?".
    for (unsigned char c : source) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
    EXPECT_NE(source.find("namespace archive_test {"), std::string::npos);
    EXPECT_NE(source.find("archive::RowBlock made_rows() {"), std::string::npos);
    EXPECT_NE(source.find("from the rows file my rows?.rows;"), std::string::npos);
}

class ArchiveGen : public ::testing::Test {
protected:
    int run(std::vector<std::string> args) {
        // Emptied before each run, so that a test reads the messages of its latest run alone.
        out.str("");
        err.str("");
        // Runs the generator inside the test process; the arguments leave out the program name.
        // The tests expect 0 for success, 1 for a file that fails and 2 for bad arguments.
        return archive::run_archive_gen(args, out, err);
    }
    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(ArchiveGen, WritesTheSourceOfAGoodFile) {
    std::string file = blank_file(kLastSlot - 1) + "A\"B\\C?\?/    JN45AA\n";
    testing_support::write_bytes(dir / "rows", file);
    ASSERT_EQ(run({(dir / "rows").string(), (dir / "Rows.cpp").string(), "archive_test", "rows"}), 0) << err.str();
    const std::string source = testing_support::read_bytes(dir / "Rows.cpp");
    EXPECT_EQ(decode_source(source), archive::parse_rows_file(file).rows);
    EXPECT_FALSE(std::filesystem::exists(dir / "Rows.cpp.tmp"));
}

TEST_F(ArchiveGen, ABadFileFailsNamingTheLineAndWritesNothing) {
    testing_support::write_bytes(dir / "rows", blank_file(kLastSlot - 10));
    // Stands for the output of an earlier run, which a failed run must leave as it was.
    testing_support::write_bytes(dir / "Rows.cpp", "previous");
    EXPECT_EQ(run({(dir / "rows").string(), (dir / "Rows.cpp").string(), "archive", "builtin_rows"}), 1);
    EXPECT_EQ(err.str(), "rows file line 27025: the file ends after 27024 rows, expected 27034 (" +
                             (dir / "rows").string() + ")\n");
    EXPECT_EQ(testing_support::read_bytes(dir / "Rows.cpp"), "previous");

    EXPECT_EQ(run({(dir / "missing").string(), (dir / "Rows.cpp").string(), "archive", "builtin_rows"}), 1);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos);
}

TEST_F(ArchiveGen, RefusesBadArguments) {
    // A good rows file, so that the refusals can come from the arguments alone: none, no function
    // name, a function name with parentheses, a namespace ending in "::".
    testing_support::write_bytes(dir / "rows", blank_file());
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({(dir / "rows").string(), (dir / "Rows.cpp").string(), "archive"}), 2);
    EXPECT_EQ(run({(dir / "rows").string(), (dir / "Rows.cpp").string(), "archive", "rows()"}), 2);
    EXPECT_EQ(run({(dir / "rows").string(), (dir / "Rows.cpp").string(), "a::", "rows"}), 2);
    // Has to come before the last run, which succeeds and writes the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "Rows.cpp"));
    EXPECT_EQ(run({(dir / "rows").string(), (dir / "Rows.cpp").string(), "orvik::archive", "rows"}), 0);
}

TEST_F(ArchiveGen, CheckModeListsDeparturesFromTheRealTable) {
    testing_support::write_bytes(dir / "rows", blank_file());
    EXPECT_EQ(run({"--check", (dir / "rows").string()}), 1);
    // Four of the 27034 slots are expected to be blank, so 27030 are reported: five by number and
    // 27025 as a count.
    EXPECT_NE(err.str().find("a record of 18 blanks where a call is expected: slots 1, 2, 3, 4, 5 and "
                             "27025 more"),
              std::string::npos)
        << err.str();
}

// The generator program as the build runs it: a bad file makes it fail with the message.
TEST_F(ArchiveGen, TheProgramFailsTheBuildStepOnABadFile) {
    testing_support::write_bytes(dir / "rows", blank_file(kLastSlot + 2));
    // Named strings, because argv below holds pointers into them that must stay valid until the
    // spawn.
    const std::string gen = ORVIK_ARCHIVE_GEN, rows = (dir / "rows").string(), cpp = (dir / "Rows.cpp").string(),
                      ns = "archive", fn = "builtin_rows", log = (dir / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends descriptor 2 of the child alone to the log file; the test's own stderr stays as it is.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(gen.c_str()), const_cast<char*>(rows.c_str()), const_cast<char*>(cpp.c_str()),
                    const_cast<char*>(ns.c_str()), const_cast<char*>(fn.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 for success, and takes the program's path
    // without searching PATH.
    ASSERT_EQ(posix_spawn(&pid, gen.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The log and the exit status are complete only once the child has ended.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status has a meaning only after a normal exit; a child ended by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the log and leaves open what follows the message.
    EXPECT_EQ(testing_support::read_bytes(log).rfind("rows file line 27035: more than 27034 rows", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(cpp));
}

}  // namespace
