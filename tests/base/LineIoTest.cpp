// LineIoTest.cpp — line ends, atomic rewrite, and the error numbers of missing files.
#include <gtest/gtest.h>
#include <algorithm>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <functional>

#include "PeakMemory.h"
#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"
#include "base/Text.h"

using namespace base;
using testing_support::TempDir;
using testing_support::read_bytes;
using testing_support::write_bytes;

TEST(LineIo, ReaderEndsLinesAtCrLfLoneCrAndEndOfFile) {
    using V = std::vector<std::string>;
    struct Case { std::string bytes; V lines; };
    for (const Case& c : std::vector<Case>{
             {"", V{}},
             {"a\r\nb\r\n", V{"a", "b"}},
             {"a\rb\r", V{"a", "b"}},
             {"a\nb\r\nc", V{"a\nb", "c"}},          // a lone LF stays inside the line
             {"last without end", V{"last without end"}},
             {"\r\n\r\n", V{"", ""}},
             {"x\r\r\ny", V{"x", "", "y"}},
             {"\n", V{"\n"}}}) {
        EXPECT_EQ(split_lines(c.bytes), c.lines);
    }
}

TEST(LineIo, AReceivedLogEndsLinesAtALoneLfToo) {
    using V = std::vector<std::string>;
    struct Case { std::string bytes; V lines; };
    for (const Case& c : std::vector<Case>{
             {"", V{}},
             {"a\nb\n", V{"a", "b"}},
             {"a\r\nb\rc\nd", V{"a", "b", "c", "d"}},
             {"a\n\nb", V{"a", "", "b"}},
             {"a\n\r\nb", V{"a", "", "b"}},  // LF then CR LF: two line ends
             {"\n", V{""}}}) {
        EXPECT_EQ(split_received_lines(c.bytes), c.lines) << c.bytes;
    }
}

TEST(LineIo, WriterEndsEveryLineWithCrLf) {
    TempDir dir;
    rewrite_lines(dir / "out.txt", {"one", "", "tw\no"});
    EXPECT_EQ(read_bytes(dir / "out.txt"), "one\r\n\r\ntw\no\r\n");
    append_line(dir / "out.txt", "three");
    EXPECT_EQ(read_lines(dir / "out.txt"), (std::vector<std::string>{"one", "", "tw\no", "three"}));
    append_lines(dir / "new.txt", {"a", "b"});
    EXPECT_EQ(read_bytes(dir / "new.txt"), "a\r\nb\r\n");
}

TEST(LineIo, MissingFileAndMissingFolderRaise53And76) {
    TempDir dir;
    try {
        read_lines(dir / "nothing.txt");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kFileNotFound); }
    try {
        read_lines(dir / "no folder" / "x.txt");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kPathNotFound); }
    try {
        append_line(dir / "no folder" / "x.txt", "a");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kPathNotFound); }
    try {
        rewrite_file(dir / "no folder" / "x.txt", "a");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kPathNotFound); }
}

TEST(LineIo, RewriteReplacesWholeAndAFailedRewriteLeavesTheOldFile) {
    TempDir dir;
    write_bytes(dir / "rank.cla", "old\r\n");
    rewrite_file(dir / "rank.cla", "new\r\n");
    EXPECT_EQ(read_bytes(dir / "rank.cla"), "new\r\n");

    // A read-only file is refused (70) and stays as it was.
    std::filesystem::permissions(dir / "rank.cla", std::filesystem::perms::owner_read);
    try {
        rewrite_file(dir / "rank.cla", "newer\r\n");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kPermissionDenied); }
    EXPECT_EQ(read_bytes(dir / "rank.cla"), "new\r\n");
    std::filesystem::permissions(dir / "rank.cla", std::filesystem::perms::owner_all);

    if (::geteuid() != 0) {  // root writes anywhere; the folder test means something only for others
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_THROW(rewrite_file(dir / "rank.cla", "newer\r\n"), RunError);
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(read_bytes(dir / "rank.cla"), "new\r\n");
    }
    // No temp file is left behind.
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
    EXPECT_EQ(n, 1);
}

TEST(LineIo, EachFailingStepOfARewriteLeavesTheOldFileByteForByte) {
    TempDir dir;
    const std::string old_bytes = "old line\r\nsecond\r\n";
    for (RewriteStep failing : {RewriteStep::Write, RewriteStep::Flush, RewriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        write_bytes(dir / "rank.cla", old_bytes);
        std::vector<RewriteStep> asked;
        {
            RewriteFaultScope fault([&](RewriteStep step, const std::filesystem::path& target) {
                EXPECT_EQ(target, dir / "rank.cla");
                asked.push_back(step);
                return step == failing;
            });
            try {
                rewrite_file(dir / "rank.cla", "a new content, longer than the old one\r\n");
                FAIL();
            } catch (const RunError& e) { EXPECT_EQ(e.number(), kPathFileAccess); }
        }
        EXPECT_EQ(asked.back(), failing);
        EXPECT_EQ(read_bytes(dir / "rank.cla"), old_bytes);
        int n = 0;  // no temp file left
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
        EXPECT_EQ(n, 1);
    }
    // Outside the scope the seam is gone: the same rewrite goes through, and a copy also.
    rewrite_file(dir / "rank.cla", "new\r\n");
    EXPECT_EQ(read_bytes(dir / "rank.cla"), "new\r\n");
    {
        RewriteFaultScope fault([](RewriteStep step, const std::filesystem::path&) { return step == RewriteStep::Rename; });
        EXPECT_THROW(copy_file_bytes(dir / "rank.cla", dir / "copy.cla"), RunError);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.cla"));
}

// When each kind of rewrite is flushed: Synced at the write, Batched at the barrier (once for a
// file written twice), WorkFile never. A flush refused at the barrier is raised and the files stay
// noted for the next one.
TEST(LineIo, EachDurabilityIsFlushedWhenItSays) {
    TempDir dir;
    sync_written_files();  // what earlier tests left noted
    std::vector<std::string> flushed;
    bool refuse = false;
    RewriteFaultScope seam([&](RewriteStep step, const std::filesystem::path& target) {
        if (step == RewriteStep::Flush) flushed.push_back(target.filename().string());
        return step == RewriteStep::Flush && refuse;
    });
    const struct {
        Durability durability;
        const char* name;
        std::vector<std::string> at_write, at_barrier;
    } cases[] = {{Durability::Synced, "s.edi", {"s.edi"}, {}},
                 {Durability::Batched, "b.edi", {}, {"b.edi"}},
                 {Durability::WorkFile, "w.ED3", {}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        flushed.clear();
        rewrite_file(dir / c.name, "one\r\n", c.durability);
        rewrite_file(dir / c.name, "two\r\n", c.durability);
        EXPECT_EQ(read_bytes(dir / c.name), "two\r\n");
        std::vector<std::string> twice = c.at_write;
        twice.insert(twice.end(), c.at_write.begin(), c.at_write.end());
        EXPECT_EQ(flushed, twice);
        flushed.clear();
        sync_written_files();
        EXPECT_EQ(flushed, c.at_barrier);
        flushed.clear();
        sync_written_files();  // nothing left
        EXPECT_TRUE(flushed.empty());
    }

    // Appended files noted by their writer join the barrier; a refused flush keeps them noted.
    append_line(dir / "libreria.qso", "QQ1ABC");
    note_for_sync(dir / "libreria.qso");
    copy_file_bytes(dir / "s.edi", dir / "copy.edi", Durability::Batched);
    refuse = true;
    flushed.clear();
    try {
        sync_written_files();
        FAIL() << "a refused flush must be raised";
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kPathFileAccess); }
    EXPECT_EQ(flushed.size(), 2u);
    refuse = false;
    flushed.clear();
    sync_written_files();
    std::sort(flushed.begin(), flushed.end());
    EXPECT_EQ(flushed, (std::vector<std::string>{"copy.edi", "libreria.qso"}));
}

// A move replaces the target in one rename and the kept names of both folders follow it; a
// refused rename changes nothing and says so.
TEST(LineIo, AMoveReplacesTheTargetOrChangesNothing) {
    TempDir dir;
    std::filesystem::create_directories(dir / "in");
    std::filesystem::create_directories(dir / "cat");
    write_bytes(dir / "in" / "2IT_QQ1ABC.edi", "log\r\n");
    write_bytes(dir / "cat" / "2IT_QQ1ABC.edi", "older\r\n");
    ASSERT_EQ(list_files(dir / "in", "*.edi"), std::vector<std::string>{"2IT_QQ1ABC.edi"});
    ASSERT_TRUE(file_exists(dir / "cat", "2it_qq1abc.EDI"));
    {
        RewriteFaultScope fault([](RewriteStep step, const std::filesystem::path&) { return step == RewriteStep::Rename; });
        EXPECT_FALSE(move_file(dir / "in" / "2IT_QQ1ABC.edi", dir / "cat" / "2IT_QQ1ABC.edi"));
    }
    EXPECT_EQ(read_bytes(dir / "in" / "2IT_QQ1ABC.edi"), "log\r\n");
    EXPECT_EQ(read_bytes(dir / "cat" / "2IT_QQ1ABC.edi"), "older\r\n");
    EXPECT_TRUE(move_file(dir / "in" / "2IT_QQ1ABC.edi", dir / "cat" / "2IT_QQ1ABC.edi"));
    EXPECT_EQ(read_bytes(dir / "cat" / "2IT_QQ1ABC.edi"), "log\r\n");
    EXPECT_TRUE(list_files(dir / "in", "*").empty());
    EXPECT_FALSE(file_exists(dir / "in", "2it_qq1abc.edi"));
    EXPECT_EQ(list_files(dir / "cat", "*"), std::vector<std::string>{"2IT_QQ1ABC.edi"});
    EXPECT_FALSE(move_file(dir / "in" / "2IT_QQ1ABC.edi", dir / "cat" / "other.edi"));  // gone
}

TEST(RunError, UnexpectedErrorMessage) {
    EXPECT_EQ(unexpected_error_message(53, 2010, " menu form principale Contatta l' autore del software_", "0.0.8"),
              " errore imprevisto numero: 53 nella linea : 2010 menu form principale Contatta l' autore del software_0.0.8");
    EXPECT_EQ(unexpected_error_message(5, 0, "  C_unic 108    ", "0.0.4", " errore numero: "),
              " errore numero: 5 nella linea : 0  C_unic 108    0.0.4");
}

TEST(LineIo, AReceivedLogAboveTheLimitIsNotRead) {
    TempDir dir;
    write_bytes(dir / "limit.edi", std::string(kLargestReceivedLog, '\r'));
    write_bytes(dir / "above.edi", std::string(kLargestReceivedLog + 1, '\r'));
    EXPECT_FALSE(received_log_too_large(dir / "limit.edi"));
    EXPECT_TRUE(received_log_too_large(dir / "above.edi"));
    EXPECT_FALSE(received_log_too_large(dir / "missing.edi"));
    EXPECT_FALSE(received_log_too_large(dir.path()));  // a folder is no log
    try {
        read_received_lines(dir / "above.edi");
        FAIL() << "read";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), kPathFileAccess);
    }
}

namespace {
// A limit on the size of the files this process writes: a write past it stops half way, as on a
// full disk (the signal it would raise is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_old_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_old_handler);
    }

private:
    void (*m_old_handler)(int);
    rlimit m_saved{};
};
}  // namespace

TEST(LineIo, AnAppendTheDiskStopsHalfWayLeavesTheFileAsItWasAndNamesIt) {
    TempDir dir;
    write_bytes(dir / "old.txt", "0123456789");
    AppendedFile old_before, new_before;
    {
        FileSizeLimit limit(16);
        for (auto [name, before] : {std::pair{"old.txt", &old_before}, std::pair{"new.txt", &new_before}}) {
            try {
                append_lines(dir / name, {"abcdefghij", "klmnopqrst"}, *before);
                ADD_FAILURE() << "no failure for " << name;
            } catch (const RunError& e) {
                EXPECT_EQ(e.number(), kPathFileAccess) << name;
                EXPECT_EQ(e.written_path(), (dir / name).string());
            }
        }
    }
    EXPECT_EQ(read_bytes(dir / "old.txt"), "0123456789");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
    // What each file held, for a caller that undoes a batch of appends.
    EXPECT_TRUE(old_before.known && old_before.existed);
    EXPECT_EQ(old_before.size, 10u);
    EXPECT_TRUE(new_before.known);
    EXPECT_FALSE(new_before.existed);
    // Within the limit, the same append goes in whole.
    AppendedFile again;
    append_lines(dir / "old.txt", {"ab"}, again);
    EXPECT_EQ(read_bytes(dir / "old.txt"), "0123456789ab\r\n");
    EXPECT_EQ(again.size, 10u);
}

// Every way an append can fail names the file it could not write, the open refused included.
TEST(LineIo, AnAppendRefusedAtItsOpenNamesTheFile) {
    struct Case {
        const char* what;
        const char* file;  // relative to the folder
        bool refuse_open;
        int number;
    };
    for (const Case& c : std::vector<Case>{
             {"the open refused (a write-protected file)", "old.txt", true, kPathFileAccess},
             {"the open refused of a file to create", "new.txt", true, kPathFileAccess},
             {"a folder in the way", "sub", false, kPathFileAccess},
             {"a missing folder", "missing/new.txt", false, kPathNotFound},
         }) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        write_bytes(dir / "old.txt", "0123456789");
        std::filesystem::create_directory(dir / "sub");
        RewriteFaultScope fault([&](RewriteStep step, const std::filesystem::path&) {
            return c.refuse_open && step == RewriteStep::Open;
        });
        try {
            append_line(dir / c.file, "abc");
            ADD_FAILURE() << "appended";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.written_path(), (dir / c.file).string());
        }
        EXPECT_EQ(read_bytes(dir / "old.txt"), "0123456789");
        EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
    }
}

TEST(LineIo, ARewriteRefusedAtItsOpenIsAWriteProtectedFileAndNamesIt) {
    TempDir dir;
    write_bytes(dir / "old.txt", "0123456789");
    RewriteFaultScope fault([](RewriteStep step, const std::filesystem::path&) { return step == RewriteStep::Open; });
    for (const char* name : {"old.txt", "new.txt"}) {
        try {
            rewrite_file(dir / name, "new");
            ADD_FAILURE() << "rewritten " << name;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), kPermissionDenied);
            EXPECT_EQ(e.written_path(), (dir / name).string());
        }
    }
    EXPECT_EQ(read_bytes(dir / "old.txt"), "0123456789");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
}

TEST(LineIo, LongLinesAreCountedNoFurtherThanAsked) {
    const std::string thirteen(13, 'x'), twelve(12, 'x');
    struct Case {
        std::string bytes;
        std::size_t stop_at, count;
    };
    for (const Case& c : std::vector<Case>{
             {"", 2, 0},
             {twelve, 2, 0},
             {thirteen, 2, 1},                                  // ended by the file's end
             {thirteen + "\r\n", 2, 1},                         // the LF of a CR LF is no character
             {twelve + "\r\n\n", 2, 0},                         // an LF after a CR LF starts a line
             {"xxxxxx\nxxxxxx\r", 2, 1},                        // a lone LF inside a line is one
             {std::string(100000, '\r') + thirteen, 2, 1},
             {thirteen + "\r" + twelve + "\r" + thirteen, 5, 2},
             {thirteen + "\r" + thirteen + "\r" + thirteen, 2, 2},  // stops at the second
         }) {
        TempDir dir;
        write_bytes(dir / "f", c.bytes);
        EXPECT_EQ(count_long_lines(dir / "f", 12, c.stop_at), c.count) << testing::PrintToString(c.bytes.substr(0, 40));
    }
    TempDir dir;
    EXPECT_THROW(count_long_lines(dir / "missing", 12, 2), RunError);
}

// A file larger than any the program makes is refused unread, and every message of an
// unexpected error names it.
TEST(LineIo, AFileAboveTheReadLimitIsRefusedUnread) {
    TempDir dir;
    for (const char* name : {"limit.cla", "above.cla"}) {
        std::filesystem::path f = dir / name;
        write_bytes(f, "");
        std::filesystem::resize_file(f, kLargestReadFile + (std::string(name) == "above.cla" ? 1 : 0));  // sparse
    }
    EXPECT_EQ(read_file(dir / "limit.cla").size(), kLargestReadFile);
    for (auto read : {+[](const std::filesystem::path& p) { read_file(p); },
                      +[](const std::filesystem::path& p) { read_lines(p); }}) {
        try {
            read(dir / "above.cla");
            ADD_FAILURE() << "read";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), kPathFileAccess);
            EXPECT_EQ(e.too_large_path(), (dir / "above.cla").string());
            EXPECT_FALSE(e.is_write_failure());
            const std::string m = unexpected_error_message(e, 280, " excel", "");
            EXPECT_EQ(m, " errore imprevisto numero: 75 nella linea : 280 excel\r file troppo grande, non letto: " +
                             (dir / "above.cla").string());
            EXPECT_NE(too_large_message(e).find((dir / "above.cla").string()), std::string::npos);
        }
    }
}

TEST(LineIo, EveryShortTextSplitsAsTheReadingRuleSays) {
    // The rule, one byte at a time: CR LF and a lone CR end a line, a lone LF too for a received
    // log; a last line without its end counts.
    auto by_rule = [](const std::string& text, bool lf_ends) {
        std::vector<std::string> lines;
        std::string line;
        bool open = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r' || (lf_ends && c == '\n')) {
                lines.push_back(line);
                line.clear();
                open = false;
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                line += c;
                open = true;
            }
        }
        if (open) lines.push_back(line);
        return lines;
    };
    std::vector<std::string> texts{""};
    for (std::size_t start = 0, length = 0; length < 7; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = start; i < end; ++i)
            for (char c : std::string("a\r\n")) texts.push_back(texts[i] + c);
        start = end;
    }
    for (const std::string& t : texts) {
        EXPECT_EQ(split_lines(t), by_rule(t, false)) << testing::PrintToString(t);
        EXPECT_EQ(split_received_lines(t), by_rule(t, true)) << testing::PrintToString(t);
    }
}

// A file of the program's holds the rows it writes: a row with a lone LF (the whole file saved
// with another system's line ends), a row longer than the file's rows, or a control byte where
// every field is the program's own is none the program wrote. The file is refused unread, named
// with the row, by every reader (read_rows, for_each_line before any line, check_rows before a
// write); a received QSO's fields keep their control bytes, whole QSO records their length.
TEST(LineIo, ARowThatTheProgramCannotHaveWrittenRefusesTheFileNamingIt) {
    struct Case {
        std::string bytes;
        RowRule rule;
        const char* why;  // nullptr: the rows are read
    };
    const std::string row(kLongestRow, 'x');
    for (const Case& c : std::vector<Case>{
             {"a\r\nb\r\n", kProgramRows, nullptr},
             {"a\nb\n", kProgramRows, "fine riga di un altro sistema (LF) nella riga 1"},
             {"a\r\nb\nc\r\n", kQsoFieldRows, "fine riga di un altro sistema (LF) nella riga 2"},
             {"a\r\nb\nc\r\n", kQsoRecordRows, "fine riga di un altro sistema (LF) nella riga 2"},
             {"a\r\n\r\nb\x1b\r\n", kProgramRows, "carattere di controllo 27 nella riga 2"},  // empty lines are no rows
             {"a\x7f\r\n", kProgramRows, "carattere di controllo 127 nella riga 1"},
             {"a\tb\x01\r\n", kQsoFieldRows, nullptr},  // an entrant's bytes, as logged
             {row + "\r\n", kProgramRows, nullptr},
             {"a\r\n" + row + "x\r\n", kProgramRows, "1001 caratteri nella riga 2, più di 1000"},
             {"a\r\n" + row + "x\r\n", kQsoFieldRows, "1001 caratteri nella riga 2, più di 1000"},
             {row + row + "\r\n", kQsoRecordRows, nullptr},
             {"QQ1ABC       altri OP. :" + row + "\r\n", kFreeTextRows, nullptr},  // the operators as written
             {"QQ1ABC       altri OP. :\x1b\r\n", kFreeTextRows, "carattere di controllo 27 nella riga 1"},
             {"a\nb\x01" + row + "\r\n", kAnyRows, nullptr},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 20)));
        TempDir dir;
        const fs::path file = dir / "f.par";
        write_bytes(file, c.bytes);
        const std::string told = c.why ? "\r file non scritto dal programma (" + ansi(c.why) + "), non letto: " + file.string() : "";
        auto refused = [&](const std::function<void()>& read) {
            try {
                read();
                return std::string();
            } catch (const RunError& e) {
                EXPECT_EQ(e.number(), kSubscriptOutOfRange);
                EXPECT_EQ(e.refused_path(), file.string());
                return file_note(e);
            }
        };
        std::size_t lines = 0;
        EXPECT_EQ(refused([&] { read_rows(file, kMostTableRows, 0, c.rule); }), told);
        EXPECT_EQ(refused([&] { for_each_line(file, [&](std::string_view) { return ++lines > 0; }, c.rule); }), told);
        EXPECT_EQ(refused([&] { check_rows(file, c.rule); }), told);
        if (c.why) {
            EXPECT_EQ(lines, 0u) << "a line was given before the file was refused";
        }
        EXPECT_EQ(read_bytes(file), c.bytes);
    }
    EXPECT_NO_THROW(check_rows(TempDir().path() / "missing.par", kProgramRows));
}

// A table of the program's takes at most its size of lines: a file of more is refused, named,
// before its lines are made, so a file of line ends alone costs its bytes and no more.
TEST(LineIo, ATableTakesItsLinesUpToItsSizeAndNamesAFileOfMore) {
    using V = std::vector<std::string>;
    struct Case {
        std::string bytes;
        std::size_t most;
        bool skip_empty;
        std::optional<V> lines;  // none: refused
        RowRule rule = kProgramRows;
    };
    for (const Case& c : std::vector<Case>{
             {"a\r\nb\r\nc\r\n", 3, false, V{"a", "b", "c"}},
             {"a\r\nb\r\nc", 2, false, std::nullopt},
             {"a\r\r\r\nb\r", 2, false, std::nullopt},  // empty lines are lines
             {"a\r\r\r\nb\r", 2, true, V{"a", "b"}},    // unless passed over
             {"\r\n\r\n", 0, true, V{}},
             {"a\nb\r", 1, false, V{"a\nb"}, kAnyRows},  // a lone LF ends no line
         }) {
        TempDir dir;
        write_bytes(dir / "f.cla", c.bytes);
        try {
            EXPECT_EQ(read_rows(dir / "f.cla", c.most, c.skip_empty ? 0 : kEveryLine, c.rule), *c.lines) << c.bytes;
        } catch (const RunError& e) {
            EXPECT_FALSE(c.lines) << c.bytes;
            EXPECT_EQ(e.number(), kSubscriptOutOfRange);
            EXPECT_EQ(unexpected_error_message(e, 230, " menu", ""),
                      " errore imprevisto numero: 9 nella linea : 230 menu\r" + ansi(" file con più di ") +
                          std::to_string(c.most) + " righe, non letto: " + (dir / "f.cla").string());
        }
    }

    // 63 MB of line ends after one line: refused within a bound of memory (a string for each
    // line end took 2 GB); the lines walked one at a time cost no more.
    TempDir dir;
    write_bytes(dir / "big.cla", "header\r\n" + std::string(63u << 20, '\r'));
    EXPECT_THROW(read_rows(dir / "big.cla", 370000, kEveryLine), RunError);
    EXPECT_EQ(read_rows(dir / "big.cla", 370000), V{"header"});
    std::size_t walked = 0;
    for_each_line(dir / "big.cla", [&](std::string_view line) {
        EXPECT_EQ(line, walked == 0 ? "header" : "");
        return ++walked < 1000;
    });
    EXPECT_EQ(walked, 1000u);
    testing_support::expect_peak_memory_within_bound();
}

// The rows of a file of the program's: its leading lines of fixed place kept as they stand, empty
// ones included; after them an empty line is no row, neither kept nor counted; a file of more rows
// than the table takes is refused naming it.
TEST(LineIo, TheRowsOfAFilePassOverEmptyLinesAfterTheirFixedHead) {
    using V = std::vector<std::string>;
    struct Case {
        std::string bytes;
        std::size_t most, head;
        std::optional<V> rows;  // none: refused
    };
    for (const Case& c : std::vector<Case>{
             {"h1\r\r\r\nrow\r\r", 4, 3, V{"h1", "", "", "row"}},  // the head's empty lines kept
             {"h1\r\r\r\nrow\r\r", 3, 3, std::nullopt},             // and counted
             {"h1\r\r\r\nrow\r\r", 2, 0, V{"h1", "row"}},           // no head: every empty line passed over
             {"SI\r\nNO\r\n\r\n\r\r\r", 3, 3, V{"SI", "NO", ""}},   // a head longer than the file's lines
             {"SI\r\nNO\r\n\r\n\r\rSI\r", 3, 3, std::nullopt},      // a row after the head is one too many
             {"\r\n\r\n\r", 5, 0, V{}},
             {"", 0, 2, V{}},
         }) {
        TempDir dir;
        write_bytes(dir / "f.txt", c.bytes);
        try {
            EXPECT_EQ(read_rows(dir / "f.txt", c.most, c.head), *c.rows) << testing::PrintToString(c.bytes);
        } catch (const RunError& e) {
            EXPECT_FALSE(c.rows) << testing::PrintToString(c.bytes);
            EXPECT_EQ(e.too_many_lines_path(), (dir / "f.txt").string());
            EXPECT_EQ(e.line_limit(), c.most);
        }
    }
}
