// JournalRecordsTest.cpp — a journal that grows by records (the insertions of a batch): each record
// flushed before append_journal_record returns, and read back as far as its records are whole, as
// a power cut may leave it (cut short, or its last page never written).
#include <gtest/gtest.h>

#include <functional>

#include "TempDir.h"
#include "base/DurableWrite.h"
#include "base/Journal.h"
#include "base/LineIo.h"

namespace {

namespace fs = std::filesystem;

// Gives each record two entries, one of two fields and one of three, so reading back checks
// entries of different lengths. The name goes in both: for "c" they are log, c and file, c.qso,
// 120.
std::vector<base::JournalEntry> record(const std::string& name) { return {{"log", name}, {"file", name + ".qso", "120"}}; }

// A journal that cannot be read as one counts as 0 records, so the cut cases below compare plain
// numbers.
std::size_t records_read(const fs::path& journal) {
    const auto read = base::read_journal_records(journal);
    return read ? read->records.size() : 0;
}

}  // namespace

TEST(JournalRecords, EachRecordIsFlushedBeforeItReturnsAndReadBackAsFarAsItIsWhole) {
    testing_support::TempDir dir;
    const fs::path journal = dir.path() / ".batch.journal";
    std::vector<std::string> events;
    std::size_t whole_size = 0;
    {
        // Both hooks push into the same list, so the order of changes relative to flushes can be
        // checked, not just their number.
        base::ChangeHookScope changes([&](const fs::path& p) { events.push_back("change " + p.filename().string()); });
        base::FlushHookScope flushes([&](base::FlushKind k, const fs::path& p) {
            events.push_back(std::string(k == base::FlushKind::File ? "file " : k == base::FlushKind::Folder ? "folder " : "all ") +
                             p.filename().string());
        });
        base::append_journal_record(journal, "prova", record("a"));
        // Stops here if there are too few events, since the index size() - 2 below would otherwise
        // run out of range.
        ASSERT_GE(events.size(), 3u);
        // The first record: written under a temporary, flushed, renamed, its folder flushed.
        EXPECT_EQ(events.back(), "folder " + dir.path().filename().string());
        EXPECT_EQ(events[events.size() - 2], "change .batch.journal");
        events.clear();
        base::append_journal_record(journal, "prova", record("b"));
        // The whole list is compared: a later record goes straight into the existing file, with no
        // temporary and no folder flush.
        EXPECT_EQ(events, (std::vector<std::string>{"change .batch.journal", "file .batch.journal"}));
        // A note reads back as a record of its own, which makes four records out of three appended
        // ones.
        base::append_journal_note(journal, {{"undone"}});
        base::append_journal_record(journal, "prova", record("c"));
        whole_size = fs::file_size(journal);
    }
    const auto read = base::read_journal_records(journal);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, "prova");
    ASSERT_EQ(read->records.size(), 4u);
    EXPECT_EQ(read->records[0], record("a"));
    EXPECT_EQ(read->records[2], (std::vector<base::JournalEntry>{{"undone"}}));
    EXPECT_EQ(read->records[3], record("c"));

    const std::string bytes = testing_support::read_bytes(journal);
    const std::size_t last_record = bytes.rfind("log\tc");
    // The 5 is the length of END with its CR LF, so this is the offset just past the first record.
    const std::size_t first_end = bytes.find("END\r\n") + 5;
    struct Case {
        std::string name;
        std::function<std::string()> left;  // what the power cut left of the journal
        std::size_t records;
    };
    const std::vector<Case> cases = {
        {"whole", [&] { return bytes; }, 4},
        {"without its last line", [&] { return bytes.substr(0, whole_size - 5); }, 3},
        {"the last record cut in its middle", [&] { return bytes.substr(0, last_record + 7); }, 3},
        {"a page of the last record never written (zeros), its end there",
         [&] {
             std::string b = bytes;
             // Five zeros replace the five bytes of "log", tab, "c": the length and the closing
             // END stay, so only the record's content can show the damage.
             b.replace(last_record, 5, std::string(5, '\0'));
             return b;
         },
         3},
        {"an earlier record changed: it and the ones after are none",
         [&] {
             std::string b = bytes;
             // This byte lies inside the second record. The note and record c after it are intact,
             // yet only 1 record may be read.
             b[first_end + 4] = 'x';
             return b;
         },
         1},
        {"the first record cut short", [&] { return bytes.substr(0, first_end - 3); }, 0},
        {"zero length", [] { return std::string(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the bytes saved above, not from what the previous case left in the
        // file.
        testing_support::write_bytes(journal, c.left());
        EXPECT_EQ(records_read(journal), c.records);
    }
}
