// TextTest.cpp — Windows-1252 text helpers.
#include <gtest/gtest.h>

#include "base/RunError.h"
#include "base/Text.h"

using namespace base;

// Checks the helpers that carry text between UTF-8 and the one-byte-per-character Windows-1252
// form, and those that search, cut and pad it. Expected accents are written as byte escapes
// because source literals are UTF-8. The last tests follow file names, which may arrive in either
// encoding, into the messages shown to the user.
TEST(Text, AccentedLiteralsBecomeSingleBytes) {
    EXPECT_EQ(ansi("è"), "\xE8");
    EXPECT_EQ(ansi(" Il file è protetto"), " Il file \xE8 protetto");
    EXPECT_EQ(to_utf8("\xE8\x80"), "è€");
    EXPECT_EQ(from_utf8("€—"), "\x80\x97");
    EXPECT_EQ(from_utf8("漢"), "?");            // not in the code page
    EXPECT_EQ(to_utf8(from_utf8("àèéìòù ÀÈ")), "àèéìòù ÀÈ");
}

TEST(Text, CaseMappingCoversAccentedLetters) {
    EXPECT_EQ(upper("qq1abc/p \xE0\xE8"), "QQ1ABC/P \xC0\xC8");
    EXPECT_EQ(lower("GENNAIO 2024 \xC8"), "gennaio 2024 \xE8");
    EXPECT_EQ(upper("\xF7"), "\xF7");            // the division sign has no case
    EXPECT_TRUE(equals_ignore_case("2itSomma_QSO.qso", "2ITsomma_qso.QSO"));
    EXPECT_FALSE(equals_ignore_case("abc", "abcd"));
    // The search without regard to case finds what a search of both texts in upper case finds.
    for (auto [s, what] : std::vector<std::pair<std::string, std::string>>{
             {"pwwlo=JN45AB", "PWWLO"}, {"PWwLo", "pwwlo"}, {"xxPWWL", "PWWLO"}, {"", ""}, {"abc", ""}, {"", "a"},
             {"caff\xE8", "\xC8"}, {"caff\xE8", "E"}, {"\xF7", "\xD7"}, {"aaab", "AAB"}}) {
        // Comparing with the upper-case search checks agreement only. The pair F7 and D7 differs
        // by 20 hex, as accented letters do between cases, yet must not match; "aaab" needs a
        // fresh start at its second letter after a partial match.
        EXPECT_EQ(contains_ignore_case(s, what), contains(upper(s), upper(what))) << s << " / " << what;
    }
    // Fixes one absolute result, which the comparison above cannot do.
    EXPECT_TRUE(contains_ignore_case("pWWlo=JN45AB", "PWWLO"));
}

// A start past the end gives an empty text, where std::string::substr would throw for 99; a length
// of npos takes the rest.
TEST(Text, PositionsAreOneBasedAndNeverThrow) {
    struct Case { std::string s; std::size_t start, n; std::string want; };
    for (const Case& c : std::vector<Case>{
             {"QQ1ABC", 1, 3, "QQ1"}, {"QQ1ABC", 4, std::string::npos, "ABC"},
             {"QQ1ABC", 6, 5, "C"}, {"QQ1ABC", 7, 1, ""}, {"QQ1ABC", 99, 1, ""}, {"", 1, 1, ""}})
        EXPECT_EQ(mid(c.s, c.start, c.n), c.want) << c.s << " " << c.start;
    EXPECT_EQ(left("abc", 5), "abc");
    EXPECT_EQ(right("abcdef", 2), "ef");
    EXPECT_EQ(right("ab", 5), "ab");
    EXPECT_EQ(instr("[QSORecords;12]", "QSORecords"), 2u);
    // The search begins at position 3, the "b", so the separator at 2 is passed over and the
    // result still counts from the start of the text.
    EXPECT_EQ(instr("a;b;c", ";", 3), 4u);
    EXPECT_EQ(instr("a;b;c", "x"), 0u);
    EXPECT_EQ(instr("abc", ";", 10), 0u);
}

TEST(Text, TrimTakesBlanksOnly) {
    // The tab is kept, and it shields the blank before it; only the blank after it goes.
    EXPECT_EQ(trim("  QQ1ABC \t "), "QQ1ABC \t");
    EXPECT_EQ(ltrim("  a "), "a ");
    EXPECT_EQ(rtrim("  a  "), "  a");
    EXPECT_EQ(trim("    "), "");
}

// Both helpers return exactly the width asked for. A text too long loses its end in either one: 13
// characters in a field of 12 drop the final J, even when aligning right.
TEST(Text, FixedWidthFields) {
    struct Case { std::string s; std::size_t w; std::string padded, right_aligned; };
    for (const Case& c : std::vector<Case>{
             {"QQ1ABC", 12, "QQ1ABC      ", "      QQ1ABC"},
             {"QQ1ABCDEFGHIJ", 12, "QQ1ABCDEFGHI", "QQ1ABCDEFGHI"},
             {"", 3, "   ", "   "},
             {"500", 3, "500", "500"}}) {
        EXPECT_EQ(pad_or_cut(c.s, c.w), c.padded);
        EXPECT_EQ(pad_left(c.s, c.w), c.right_aligned);
    }
    EXPECT_EQ(blanks(4), "    ");
    EXPECT_EQ(replace_all("QQ1/ABC/P", "/", "_"), "QQ1_ABC_P");
    // Matches do not overlap: the first two letters become "b" and the third is left alone.
    EXPECT_EQ(replace_all("aaa", "aa", "b"), "ba");
}

TEST(Text, NamesOfTheFileSystemBecomeTextAsTheyWereWritten) {
    struct Case {
        std::string name;  // the bytes the file system gives
        std::string text;  // Windows-1252
    };
    // A name that is valid UTF-8 is converted, with "?" for what the code page lacks; otherwise
    // its bytes stay unchanged. The literal is split after F3 because the following "d" would be
    // read as another hex digit.
    for (const Case& c : std::vector<Case>{
             {"2IT_QQ1ABC.edi", "2IT_QQ1ABC.edi"},
             {"Log di QQ3FMT città perché.edi", "Log di QQ3FMT citt\xE0 perch\xE9.edi"},  // UTF-8
             {"Log di QQ3FMT citt\xE0.edi", "Log di QQ3FMT citt\xE0.edi"},  // written from the program's text
             {"Łódź.edi", "?\xF3""d?.edi"},                                  // UTF-8 beyond the code page
             {"a\xC3", "a\xC3"},                                             // cut short: not UTF-8
             {"\xC0\x80", "\xC0\x80"},                                       // overlong
             {"\xED\xA0\x80", "\xED\xA0\x80"},                               // a surrogate
             {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},                       // past U+10FFFF
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name_text(c.name), c.text);
    }
}

TEST(Text, MessagesNameTheirFilesAsTheyWereWritten) {
    const std::string path = "/home/nicolò/Trofeo_Zenta/2IT/2ITlibreria.qso";  // UTF-8, as the disk has it
    const std::string text = "/home/nicol\xF2/Trofeo_Zenta/2IT/2ITlibreria.qso";
    const RunError refused(75, "append refused", path);
    // The closing return in the search proves that nothing trails the converted name.
    EXPECT_NE(write_failure_message(refused).find(" impossibile scrivere : " + text + "\r"), std::string::npos);
    EXPECT_EQ(file_note(refused), "\r file non scritto: " + text);
    EXPECT_NE(too_large_message(RunError::too_large(path)).find(" Il file " + text + "\r"), std::string::npos);
    // Only the literal goes through ansi, since the expected path is already Windows-1252.
    EXPECT_EQ(file_note(RunError::too_many_lines(path, 10)), ansi("\r file con più di 10 righe, non letto: ") + text);
}
