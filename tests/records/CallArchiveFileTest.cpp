// CallArchiveFileTest.cpp — the call archive file: records decoded, the loads that stop.
#include <gtest/gtest.h>

#include "records/CallArchiveFile.h"

using records::CallArchiveLoad;

namespace {
// The first two records fill the 34 characters of a record exactly; the third has 18 and leaves
// the filling to the encoder.
const std::vector<std::string> kRecords = {"QQ1AAA      JN45AA240121 P  2IT   ", "QQ2BBB/P    JN55BB240121 L  2IT   ",
                                           "QQ3CCC      JN65CC"};
}

TEST(CallArchiveFile, EncoderRoundTripsAndWritesNoLineEnd) {
    const std::string bytes = records::encode_call_archive(kRecords);
    // Each record takes 36 bytes: a length of two bytes, then 34 characters.
    EXPECT_EQ(bytes.size(), 3 * 36u);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    const CallArchiveLoad load = records::decode_call_archive(bytes, true);
    EXPECT_EQ(load.status, CallArchiveLoad::Status::Complete);
    ASSERT_EQ(load.records.size(), 3u);
    EXPECT_EQ(load.records[0], kRecords[0]);
    // The 18 characters given come back followed by 16 blanks, so a short record does not compare
    // equal to what was encoded.
    EXPECT_EQ(load.records[2], "QQ3CCC      JN65CC                ");
    // Characters of the whole code page survive.
    std::string all;
    // The counter is an int because an 8-bit one could never reach 256. The loop gives 224
    // characters; the two records take codes 32 to 65 and, from position 190, codes 222 to 255.
    for (int c = 32; c < 256; ++c) all.push_back(static_cast<char>(c));
    const std::string wide = records::encode_call_archive({all.substr(0, 34), all.substr(190, 34)});
    EXPECT_EQ(wide.find('\r'), std::string::npos);
    EXPECT_EQ(wide.find('\n'), std::string::npos);
    EXPECT_EQ(records::decode_call_archive(wide, true).records[1], all.substr(190, 34));
}

TEST(CallArchiveFile, LoadsThatStop) {
    const std::string good = records::encode_call_archive({kRecords[0]});
    // Two length bytes and 30 characters are kept. The length still says 34 until its first, low
    // byte is overwritten below, after which it agrees with what follows.
    std::string short_record = good.substr(0, 2 + 30);
    short_record[0] = 30;  // a record of 30 characters
    struct Case {
        std::string bytes;
        bool check_length;
        CallArchiveLoad::Status status;
        std::size_t kept;
    };
    // With the check on, the 30-character record stops the load and the good one after it is not
    // kept; with it off, the record's own length leads to the next and all three are kept. Twenty
    // bytes of a record hold 18 characters where 34 are announced, and a single byte is not even a
    // whole length: both end as PastEnd, whatever the check says, and keep the one record before
    // them.
    for (const Case& c : std::vector<Case>{
             {"", true, CallArchiveLoad::Status::Complete, 0},
             {good + short_record + good, true, CallArchiveLoad::Status::WrongLength, 1},
             {good + short_record + good, false, CallArchiveLoad::Status::Complete, 3},
             // A length that runs past the end of the file: nothing is read past it.
             {good + good.substr(0, 20), true, CallArchiveLoad::Status::PastEnd, 1},
             {good + good.substr(0, 20), false, CallArchiveLoad::Status::PastEnd, 1},
             {good + std::string(1, '\x22'), true, CallArchiveLoad::Status::PastEnd, 1},
         }) {
        const CallArchiveLoad load = records::decode_call_archive(c.bytes, c.check_length);
        EXPECT_EQ(load.status, c.status) << c.bytes.size();
        EXPECT_EQ(load.records.size(), c.kept) << c.bytes.size();
    }
}
