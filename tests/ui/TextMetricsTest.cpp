// Text widths of the model: the same on every machine, wider for bold and for larger sizes, one
// width per character in a fixed-pitch font.
#include "ui/TextMetrics.h"

#include <gtest/gtest.h>

TEST(TextMetrics, WidthsGrowWithTextSizeAndWeight) {
    const ui::Font verdana{"Verdana", 14.25, true}, plain{"Verdana", 14.25, false}, small{"Verdana", 8.25, true};
    EXPECT_EQ(ui::text_width(verdana, ""), 0);
    EXPECT_GT(ui::text_width(verdana, " QQ1ZZZ "), ui::text_width(verdana, " QQ1 "));
    EXPECT_GT(ui::text_width(verdana, "QQ1ZZZ"), ui::text_width(plain, "QQ1ZZZ"));
    EXPECT_GT(ui::text_width(verdana, "QQ1ZZZ"), ui::text_width(small, "QQ1ZZZ"));
    EXPECT_GT(ui::text_width(verdana, "WWW"), ui::text_width(verdana, "iii"));
    EXPECT_EQ(ui::text_height(verdana), 25);
}

TEST(TextMetrics, FixedPitchFontsGiveEveryCharacterOneWidth) {
    const ui::Font courier{"Courier New", 9, false};
    EXPECT_EQ(ui::text_width(courier, "WWWWWWWWWW"), ui::text_width(courier, "iiiiiiiiii"));
    EXPECT_EQ(ui::text_width(courier, std::string(100, 'x')), 720);  // 0.6 em of 12 pixels
}
