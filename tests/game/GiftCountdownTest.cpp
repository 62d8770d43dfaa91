// The free gift's wait counted from a stored time of day: across midnight, at its ends, and the
// count-down's text for waits of a day or more.
#include "screens/CanvasHome.h"
#include "screens/GiftCountdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zubo {
namespace {

constexpr double kHour = 3600.0;
constexpr double kFourHours = 4 * kHour;

// A start later than now means midnight has passed. From 23:00 to 01:00 two hours have gone,
// leaving two of the four. One second before the start counts as 86399 seconds gone, so 14400 -
// 86399 = -71999 remain.
TEST(GiftCountdown, RemainingTimeCountsAcrossMidnight) {
    const struct {
        double start, now, remaining;
        bool waiting;
    } cases[] = {
        {10 * kHour, 10 * kHour, kFourHours, true},                    // just begun: the whole wait
        {10 * kHour, 12.5 * kHour, 1.5 * kHour, true},                 // half way
        {10 * kHour, 14 * kHour, 0, false},                            // over to the second
        {10 * kHour, 14 * kHour + 1, -1, false},                       // over
        {23 * kHour, 1 * kHour, 2 * kHour, true},                      // begun before midnight
        {23.5 * kHour, 23.5 * kHour - 1, -86399 + kFourHours, false},  // almost a day later
        {0, 3 * kHour, kHour, true},                                   // begun at midnight itself
    };
    for (const auto& c : cases) {
        const double remaining = GiftCountdown::Remaining(kFourHours, c.start, c.now);
        EXPECT_NEAR(remaining, c.remaining, 1e-6) << c.start << " -> " << c.now;
        // Waiting holds for a remainder above 0 and up to the full wait; exactly 0 is already
        // over.
        EXPECT_EQ(GiftCountdown::StillWaiting(remaining, kFourHours), c.waiting) << c.start << " -> " << c.now;
        EXPECT_GE(GiftCountdown::Elapsed(c.start, c.now), 0);
        EXPECT_LT(GiftCountdown::Elapsed(c.start, c.now), GiftCountdown::kSecondsPerDay);
    }
}

// Fractions are cut off, not rounded: 59.9 shows 59 seconds. Hours run on past 24 and may take
// three digits, while negative and NaN input show zeros.
TEST(GiftCountdown, TheTextShowsEveryHourOfALongWait) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {0.999, "00:00:00"},
        {59.9, "00:00:59"},
        {kFourHours, "04:00:00"},
        {kFourHours - 0.01, "03:59:59"},
        {24 * kHour + 59 * 60 + 59.5, "24:59:59"},
        {100 * kHour, "100:00:00"},
        {-5, "00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(GiftCountdown::Format(c.seconds), c.text) << c.seconds;
}

// The valid range is 0 up to but not including 86400. NaN is false in every ordered comparison, so
// a check that only rejects values outside the range would let it through.
TEST(GiftCountdown, OnlyATimeOfDayIsAStartToResumeFrom) {
    EXPECT_TRUE(GiftCountdown::ValidStart(0));
    EXPECT_TRUE(GiftCountdown::ValidStart(86399.9));
    EXPECT_FALSE(GiftCountdown::ValidStart(86400));
    EXPECT_FALSE(GiftCountdown::ValidStart(-1));
    EXPECT_FALSE(GiftCountdown::ValidStart(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(GiftCountdown::ValidStart(std::numeric_limits<double>::infinity()));
}

// The dots are dropped and the digits read as one number, so "0.4.1" becomes 041, which is 41. No
// digits, a letter or a value too large for an int gives -1.
TEST(GiftCountdown, TheVersionReadsAsItsDigits) {
    const struct {
        const char* version;
        int number;
    } cases[] = {{"1.1.6", 116}, {"0.4.1", 41}, {"1.15", 115}, {"2", 2},
                 {"", -1},       {"1.2b", -1},  {"...", -1},   {"99999999999", -1}};
    for (const auto& c : cases) EXPECT_EQ(CanvasHome::VersionNumber(c.version), c.number) << c.version;
}

}  // namespace
}  // namespace zubo
