// FilesTest.cpp — case-insensitive patterns, existence and deletion; safe names.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/Files.h"
#include "base/LineIo.h"
#include "base/RunError.h"

using namespace base;
using testing_support::TempDir;
using testing_support::write_bytes;

TEST(Files, PatternsIgnoreCase) {
    struct Case { const char* name; const char* pattern; bool match; };
    for (const Case& c : std::vector<Case>{
             {"2IT_QQ1ABC.edi", "*.edi", true}, {"2IT_QQ1ABC.EDI", "*.edi", true},
             {"log.ED2", "*.ed2", true}, {"log.ed3", "*.ED2", false}, {"a.edi.bak", "*.edi", false},
             {"2itsomma_qso.QSO", "2ITsomma_qso.qso", true}, {"abc", "a?c", true}, {"ac", "a?c", false},
             {"x.sqr", "*.*", true}, {"noext", "*.*", false}, {"", "*", true},
             {"2IT Classifica Mensile 144 gennaio 2025.cla", "*.cla", true}, {"edi", "*.edi", false},
             {".edi", "*.edi", true}, {"2IT_Q.Ed3", "*.eD3", true}, {"x.edi", "*", true}, {"x.ed", "*.edi", false},
             {"a.edi", "*a.edi", true}, {"ba.edi", "*A.EDI", true}, {"b.edi", "*a.edi", false}})
        EXPECT_EQ(matches_pattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(Files, ListingExistenceAndDeletion) {
    TempDir dir;
    for (const char* n : {"b.EDI", "a.edi", "C.edi", "keep.ann", "x.ed2"}) write_bytes(dir / n, "x");
    std::filesystem::create_directories(dir / "sub.edi");
    EXPECT_EQ(list_files(dir.path(), "*.edi"), (std::vector<std::string>{"a.edi", "b.EDI", "C.edi"}));
    EXPECT_TRUE(list_files(dir / "missing", "*").empty());
    // A pattern that begins with a text: the names that begin so, whatever their case.
    EXPECT_EQ(list_files(dir.path(), "c*"), std::vector<std::string>{"C.edi"});
    EXPECT_EQ(list_files(dir.path(), "B?eDi"), std::vector<std::string>{"b.EDI"});
    EXPECT_EQ(list_files(dir.path(), "KEEP.*"), std::vector<std::string>{"keep.ann"});
    EXPECT_TRUE(list_files(dir.path(), "zz*").empty());
    EXPECT_TRUE(list_files(dir.path(), "sub*").empty());  // a folder is no file
    EXPECT_TRUE(file_exists(dir.path(), "B.edi"));
    EXPECT_TRUE(file_exists(dir / "KEEP.ANN"));
    EXPECT_FALSE(file_exists(dir.path(), "sub.edi"));   // a folder is no file
    EXPECT_EQ(resolve(dir.path(), "A.EDI").filename(), "a.edi");

    EXPECT_EQ(delete_matching(dir.path(), "*.EDI"), 3u);
    EXPECT_EQ(list_files(dir.path()), (std::vector<std::string>{"keep.ann", "x.ed2"}));
    EXPECT_TRUE(folder_exists(dir / "sub.edi"));
    delete_file(dir / "X.ED2");
    EXPECT_FALSE(file_exists(dir.path(), "x.ed2"));
    try {
        delete_file(dir / "x.ed2");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kFileNotFound); }
}

// Two names that differ only in case: deleting the later one leaves the earlier one listed and
// found, also when the folder's names were kept (read long enough after its last change).
TEST(Files, DeletingOneOfTwoNamesAlikeButForTheCaseKeepsTheOther) {
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept names" : "fresh names");
        TempDir dir;
        write_bytes(dir / "IK6ABC.EDI", "good");
        write_bytes(dir / "ik6abc.edi", "bad");
        if (kept) std::this_thread::sleep_for(std::chrono::milliseconds(120));
        ASSERT_EQ(list_files(dir.path(), "*.edi"), (std::vector<std::string>{"IK6ABC.EDI", "ik6abc.edi"}));
        delete_file(dir / "ik6abc.edi");
        EXPECT_EQ(list_files(dir.path(), "*.edi"), std::vector<std::string>{"IK6ABC.EDI"});
        EXPECT_EQ(resolve(dir.path(), "ik6abc.edi").filename(), "IK6ABC.EDI");
        write_bytes(dir / "ik6abc.edi", "again");
        remove_if_present(dir / "IK6ABC.EDI");
        EXPECT_EQ(list_files(dir.path(), "*.edi"), std::vector<std::string>{"ik6abc.edi"});
        EXPECT_EQ(testing_support::read_bytes(resolve(dir.path(), "IK6ABC.edi")), "again");
    }
}

// Another program changes a folder whose names are kept, and sets the folder's time back as a
// change in the same clock tick leaves it: the names found are the folder's own all the same.
// Then the folder is removed and made again under the same name.
TEST(Files, ChangesThatLeaveTheFoldersTimeAsItWasAreSeen) {
    namespace fs = std::filesystem;
    TempDir dir;
    const fs::path folder = dir / "in";
    fs::create_directories(folder);
    write_bytes(folder / "a.edi", "a");
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ASSERT_EQ(list_files(folder, "*.edi"), std::vector<std::string>{"a.edi"});
    const fs::file_time_type time = fs::last_write_time(folder);
    write_bytes(folder / "B.EDI", "b");
    fs::remove(folder / "a.edi");
    fs::create_directories(folder / "c.edi");
    fs::last_write_time(folder, time);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(list_files(folder, "*.edi"), std::vector<std::string>{"B.EDI"});
    EXPECT_EQ(resolve(folder, "b.edi").filename(), "B.EDI");
    EXPECT_FALSE(file_exists(folder, "A.EDI"));
    EXPECT_FALSE(file_exists(folder, "C.EDI"));  // a folder is no file
    // A name written exactly as asked wins over one alike but for the case; a name through a
    // subfolder is found there.
    write_bytes(folder / "b.edi", "other b");
    write_bytes(folder / "c.edi" / "inner.txt", "i");
    EXPECT_EQ(resolve(folder, "b.edi").filename(), "b.edi");
    EXPECT_EQ(resolve(folder, "B.EDI").filename(), "B.EDI");
    EXPECT_EQ(testing_support::read_bytes(resolve(folder, "c.edi/inner.txt")), "i");

    fs::remove_all(folder);
    fs::create_directories(folder);
    write_bytes(folder / "d.EDI", "d");
    fs::last_write_time(folder, time);
    EXPECT_EQ(list_files(folder, "*.edi"), std::vector<std::string>{"d.EDI"});
    EXPECT_EQ(resolve(folder, "D.edi").filename(), "d.EDI");
}

// The kept names stay in the order of a file list through additions and deletions, made by the
// program or by anyone else, names alike but for the case included.
TEST(Files, KeptNamesListInFileListOrderAfterChanges) {
    namespace fs = std::filesystem;
    TempDir dir;
    auto fresh = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.is_regular_file()) names.push_back(e.path().filename().string());
        sort_file_names(names);
        return names;
    };
    for (const char* n : {"m.edi", "B.edi", "a.EDI", "Z.edi"}) write_bytes(dir / n, "x");
    ASSERT_EQ(list_files(dir.path()), fresh());
    struct Step { const char* name; bool program; bool add; };
    for (const Step& st : std::vector<Step>{{"b.edi", true, true}, {"A.edi", false, true}, {"aa.edi", true, true},
                                             {"B.edi", true, false}, {"_x.edi", false, true}, {"a.EDI", false, false},
                                             {"M.EDI", true, true}, {"Z.edi", true, false}}) {
        SCOPED_TRACE(st.name);
        if (st.add && st.program) base::rewrite_file(dir / st.name, "y");
        else if (st.add) write_bytes(dir / st.name, "y");
        else if (st.program) delete_file(dir / st.name);
        else fs::remove(dir / st.name);
        const std::vector<std::string> all = fresh();
        std::vector<std::string> some;
        for (const auto& n : all)
            if (matches_pattern(n, "a*.edi")) some.push_back(n);
        EXPECT_EQ(list_files(dir.path()), all);
        EXPECT_EQ(list_files(dir.path(), "a*.edi"), some);
    }
}

TEST(Files, CopyKeepsBytesAndReportsMissingSource) {
    TempDir dir;
    write_bytes(dir / "log.edi", std::string("a\rb\nc\r\n\xE8", 9));
    copy_file_bytes(dir / "log.edi", dir / "copy.edi");
    EXPECT_EQ(testing_support::read_bytes(dir / "copy.edi"), testing_support::read_bytes(dir / "log.edi"));
    try {
        copy_file_bytes(dir / "none.edi", dir / "copy2.edi");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kFileNotFound); }
    try {
        copy_file_bytes(dir / "log.edi", dir / "nofolder" / "c.edi");
        FAIL();
    } catch (const RunError& e) { EXPECT_EQ(e.number(), kPathNotFound); }
}

TEST(Files, SafeComponent) {
    struct Case { const char* in; const char* out; };
    for (const Case& c : std::vector<Case>{
             {"QQ1ABC", "QQ1ABC"}, {"QQ1/ABC", "QQ1_ABC"}, {"..", "__"}, {".", "_"}, {"", "_"},
             {"a\\b:c", "a_b_c"}, {"../../etc", ".._.._etc"}, {"GENNAIO 2025", "GENNAIO 2025"}})
        EXPECT_EQ(safe_component(c.in), c.out) << c.in;
}

TEST(Files, SortedAsAFileListShowsThemWithoutRepeats) {
    std::vector<std::string> names = {"b.edi", "A.edi", "a.edi", "C.EDI", "b.edi", "a.edi"};
    base::sort_file_names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"A.edi", "a.edi", "b.edi", "C.EDI"}));
}

TEST(Files, NumberedNamesKeepTheReasonAndTheExtensionWhole) {
    const std::string long_name(240, 'x');
    struct Case {
        std::string name, suffix;
        int number;
        std::string out;
    };
    for (const Case& c : std::vector<Case>{
             {"2IT_QQ1AB.edi", " - cancellato dalla classifica.edi", 1, "2IT_QQ1AB.edi - cancellato dalla classifica.edi"},
             {"2IT_QQ1AB.edi", " - cancellato dalla classifica.edi", 2, "2IT_QQ1AB.edi - cancellato dalla classifica 2.edi"},
             {"2IT_QQ1AB.edi", "", 1, "2IT_QQ1AB.edi"},
             {"2IT_QQ1AB.edi", "", 12, "2IT_QQ1AB 12.edi"},
             {"00_2IT QQ1AB 1", "", 2, "00_2IT QQ1AB 1 2"},      // no extension: the number at the end
             {"a.b c", "", 3, "a.b c 3"},                        // a "." that a blank follows is none
             {"a.edi", " locatore no italia- contoll log.edi", 2, "a.edi locatore no italia- contoll log 2.edi"},
             {long_name, " - nome troppo lungo.edi", 1, long_name.substr(0, 218) + " - nome troppo lungo.edi"},
             {long_name, " - nome troppo lungo.edi", 2, long_name.substr(0, 216) + " - nome troppo lungo 2.edi"},
             {long_name + ".edi", "", 1, long_name.substr(0, 238) + ".edi"},
             {long_name + ".edi", "", 10, long_name.substr(0, 235) + " 10.edi"},
         }) {
        const std::string out = numbered_name(c.name, c.suffix, c.number);
        EXPECT_EQ(out, c.out) << c.name.substr(0, 20) << c.suffix << " " << c.number;
        EXPECT_LE(out.size(), kLongestFileName);
    }
}

// A copy of a received log never replaces a file: neither one there before (whatever the case of
// its name), nor one that another program put under the name between the test and the rename.
TEST(Files, CopiesTakeTheFirstFreeNumberAndNeverReplaceAFile) {
    TempDir dir;
    const auto folder = dir / "review";
    std::filesystem::create_directories(folder);
    write_bytes(dir / "log.edi", "received\r\n");
    write_bytes(folder / "LOG.EDI - RIGA.EDI", "first\r\n");
    EXPECT_EQ(copy_to_free_name(dir / "log.edi", folder, "log.edi", " - riga.edi"), "log.edi - riga 2.edi");
    {
        // Another program writes the next free name right before the copy is renamed into it.
        RewriteFaultScope other([&](RewriteStep step, const std::filesystem::path& target) {
            if (step == RewriteStep::Rename && target.filename() == "log.edi - riga 3.edi")
                write_bytes(target, "another program's\r\n");
            return false;
        });
        EXPECT_EQ(copy_to_free_name(dir / "log.edi", folder, "log.edi", " - riga.edi"), "log.edi - riga 4.edi");
    }
    EXPECT_EQ(testing_support::read_bytes(folder / "LOG.EDI - RIGA.EDI"), "first\r\n");
    EXPECT_EQ(testing_support::read_bytes(folder / "log.edi - riga 2.edi"), "received\r\n");
    EXPECT_EQ(testing_support::read_bytes(folder / "log.edi - riga 3.edi"), "another program's\r\n");
    EXPECT_EQ(testing_support::read_bytes(folder / "log.edi - riga 4.edi"), "received\r\n");
    EXPECT_EQ(list_files(folder).size(), 4u);  // no temp file left

    // Moved in one rename, under the same rule; the source is gone, the file there stays.
    write_bytes(dir / "b.edi", "moved\r\n");
    write_bytes(folder / "b.edi", "waiting\r\n");
    EXPECT_EQ(move_to_free_name(dir / "b.edi", folder, "b.edi"), std::optional<std::string>("b 2.edi"));
    EXPECT_FALSE(std::filesystem::exists(dir / "b.edi"));
    EXPECT_EQ(testing_support::read_bytes(folder / "b.edi"), "waiting\r\n");
    EXPECT_EQ(testing_support::read_bytes(folder / "b 2.edi"), "moved\r\n");

    // A refused write or rename leaves nothing; a missing folder is 76.
    for (RewriteStep failing : {RewriteStep::Write, RewriteStep::Rename}) {
        RewriteFaultScope fault([&](RewriteStep step, const std::filesystem::path&) { return step == failing; });
        try {
            copy_to_free_name(dir / "log.edi", folder, "c.edi");
            ADD_FAILURE() << "copied";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), kPathFileAccess);
            EXPECT_EQ(e.written_path(), (folder / "c.edi").string());
        }
        write_bytes(dir / "d.edi", "d\r\n");
        EXPECT_EQ(move_to_free_name(dir / "d.edi", folder, "d.edi"), failing == RewriteStep::Rename ? std::nullopt
                                                                                                   : std::optional<std::string>("d.edi"));
        std::filesystem::remove(folder / "d.edi");
    }
    EXPECT_EQ(list_files(folder).size(), 6u);
    try {
        copy_to_free_name(dir / "log.edi", dir / "missing", "c.edi");
        ADD_FAILURE() << "copied";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), kPathNotFound);
    }
}
