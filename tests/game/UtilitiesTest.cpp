/*
 * Pins down the text and colour helpers by exact results: hex colours, shortened numbers, times
 * and wrapped lines. The helpers are static and called on plain values, so the tests share no
 * state.
 */
#include "services/Utilities.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

TEST(Utilities, HexToColor) {
    // Each pair of digits is a byte over 255: 2B is 43, 22 is 34, 19 is 25. Without a fourth pair
    // alpha is 1.
    const Color c = Utilities::hexToColor("#2B2219");
    EXPECT_FLOAT_EQ(c.r, 43 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 34 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 25 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(Utilities::hexToColor("2B221980").a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(Utilities::hexToColor("0x15b2ff").b, 1.0f);
    // Level colours repeat, so index 11 comes round to that of index 0.
    EXPECT_EQ(Utilities::getLevelColor(11), Utilities::getLevelColor(0));
}

TEST(Utilities, NumberTexts) {
    struct Case {
        double number;
        bool nonFormat;
        const char* text;
    };
    // 5000 is still written out, while 12340 is divided by 1000 and gets two decimals.
    const Case cases[] = {{999, false, "999"}, {5000, false, "5000"}, {12340, false, "12.34K"}, {2.5e9, false, "2.50B"},
                          {0.5, false, "0.5"}, {0.5, true, "0.50"},   {3e6, false, "3.00M"},    {0, false, "0"}};
    for (const Case& c : cases) EXPECT_EQ(Utilities::getStringFromNumber(c.number, c.nonFormat), c.text) << c.number;
}

TEST(Utilities, TimeTexts) {
    EXPECT_EQ(Utilities::getStringTimeFromSeconds(60), "60.00 SECONDS");
    EXPECT_EQ(Utilities::getStringTimeFromSeconds(90), "1.50 MINS");
    EXPECT_EQ(Utilities::GetFormattedTime(65), "01:05");
    EXPECT_EQ(Utilities::GetFormattedTime(600), "10:00");
    // There is no hours field; minutes run on past 59.
    EXPECT_EQ(Utilities::GetFormattedTime(3600), "60:00");
}

}  // namespace
TEST(Utilities, WrapTextBreaksAtSpacesAndBetweenWideCharacters) {
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
    };
    // Width counts columns, and a line may fill it exactly: "one two" takes all 7.
    const Case cases[] = {
        {"one two three", 7, "one two\nthree"},
        {"one two three", 100, "one two three"},
        // A word longer than a line keeps its own line.
        {"a verylongword b", 5, "a\nverylongword\nb"},
        // Two columns each: three fit in six, and the closing mark stays with its word.
        {"あいうえお", 6, "あいう\nえお"},
        {"あいう。えお", 6, "あい\nう。え\nお"},
        {"line\nbreak", 20, "line\nbreak"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utilities::WrapText(c.text, c.width), c.wrapped) << c.text;
}

}  // namespace zubo
