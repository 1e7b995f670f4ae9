// CallTest.cpp — the padded call and its file-name form.
#include <gtest/gtest.h>

#include "geo/Call.h"

using namespace geo;

TEST(PaddedCall, UpperCaseSlashesAndWidth) {
    struct Case { std::string call, padded; };
    for (const Case& c : std::vector<Case>{
             {"qq1-abc", "QQ1/ABC     "},
             {"QQ1ABC_P", "QQ1ABC/P    "},
             {"QQ1ABCDEFGHIJ", "QQ1ABCDEFGHI"},   // 13 characters cut to 12
             {" qq1abc", " QQ1ABC     "},          // a leading blank stays
             {"QQ1ABC/P", "QQ1ABC/P    "},
             {"", "            "},
             {"q\xE8", "Q\xC8          "},        // Windows-1252 letters change case too
         })
        EXPECT_EQ(PaddedCall(c.call), c.padded) << c.call;
}

TEST(PaddedCall, FileNameForm) {
    EXPECT_EQ(CallInFileName("QQ1ABC/P    "), "QQ1ABC_P    ");
    EXPECT_EQ(CallInFileName(PaddedCall("qq1-abc")), "QQ1_ABC     ");
    EXPECT_EQ(CallInFileName("QQ1ABC"), "QQ1ABC");
}
