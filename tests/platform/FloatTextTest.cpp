/*
 * Holds FloatText to the behaviour of std::to_chars and std::from_chars. Comparison writes a float
 * with both writers, compares the bytes and reads the text back, while the tests feed it samples
 * chosen around the places where rounding changes. Reading is checked separately on a table of
 * well-formed and odd texts, where value, end position and error must agree.
 */
#include "platform/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {
namespace {

// The writer adds no terminator, so the string is cut at the returned end. A failed write gives
// "(error)", which matches no number and so shows up in a comparison.
std::string Written(float value) {
    char text[64];
    const auto [end, ec] = FloatText::Write(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "(error)";
}

std::string Standard(float value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "(error)";
}

// Both writers on one value, and ours read back; the first few differences are reported.
class Comparison {
public:
    // Lengths are compared before the bytes, so memcmp runs only when both texts are equally long.
    // Infinities and NaNs stop after the text comparison, as a NaN would never equal itself on the
    // way back.
    void Check(float value) {
        char ours[64];
        char theirs[64];
        const auto a = FloatText::Write(ours, ours + sizeof ours, value);
        const auto b = std::to_chars(theirs, theirs + sizeof theirs, value);
        ++checked_;
        if (a.ptr - ours != b.ptr - theirs || std::memcmp(ours, theirs, static_cast<std::size_t>(b.ptr - theirs)) != 0)
            Report(value, "written " + Written(value) + ", the standard library writes " + Standard(value));
        if (!std::isfinite(value)) return;
        // The text is read as a double and then narrowed: "0.1" gives the double 0.1, which must
        // round to 0.1f. The sign is compared on its own because -0 == 0.
        double back = 0;
        const auto [end, ec] = FloatText::Read(ours, a.ptr, back);
        if (ec != std::errc() || end != a.ptr || static_cast<float>(back) != value ||
            std::signbit(back) != std::signbit(value))
            Report(value, "does not read back from " + Written(value));
    }
    void CheckBoth(float value) {
        Check(value);
        Check(-value);
    }
    int failures() const { return failures_; }
    long checked() const { return checked_; }

private:
    void Report(float value, const std::string& what) {
        // Each difference is counted but only ten are printed, so the final check on failures()
        // still catches the later ones.
        if (++failures_ <= 10) ADD_FAILURE() << std::hex << std::bit_cast<std::uint32_t>(value) << ": " << what;
    }
    int failures_ = 0;
    long checked_ = 0;
};

// The bit counter is 64 bits wide so that it can pass 0xffffffff and end the loop; 32 bits would
// wrap round.
TEST(FloatText, WritesEveryFloatOfASampleAsTheStandardLibraryDoes) {
    Comparison c;
    // Every 2039th bit pattern: both signs, every exponent, subnormals, infinities and NaNs.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 2039)
        c.Check(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    // The floats at both ends of every binade, where the gap to the next float changes.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
        for (std::uint32_t m = 0; m < 64; ++m) {
            // With exponent 127 this starts at 1.0f and the next line works back from the largest
            // float below 2. Exponent 255 is left out, as it holds only infinities and NaNs.
            c.CheckBoth(std::bit_cast<float>(exponent << 23 | m));
            c.CheckBoth(std::bit_cast<float>(exponent << 23 | (0x7fffffu - m)));
        }
    // The smallest subnormals, and the values the game stores: whole numbers (scores, hat counts),
    // tenths (volumes, steps of 0.1 as added up), frame times and seconds.
    for (std::uint32_t bits = 0; bits < 20000; ++bits) c.CheckBoth(std::bit_cast<float>(bits));
    float sum = 0.0f;
    for (int i = 0; i <= 20000; ++i, sum += 0.1f) {
        c.CheckBoth(static_cast<float>(i));
        c.CheckBoth(static_cast<float>(i) / 10.0f);
        // The running sum gathers rounding errors, so it drifts away from i / 10 and gives longer
        // texts.
        c.CheckBoth(sum);
        c.CheckBoth(static_cast<float>(i) / 60.0f);
        c.CheckBoth(static_cast<float>(i) * 0.25f);
    }
    // Covers 16775168 to 16779263, across 2^24, above which floats are 2 apart and odd whole
    // numbers get rounded.
    for (std::uint32_t i = 0; i < 4096; ++i) c.CheckBoth(static_cast<float>((1u << 24) - 2048 + i));
    for (float f : {0.0f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN(), 1e-5f, 1e-4f, 1e-3f, 123456792.0f, 3e38f, 1e10f})
        c.CheckBoth(f);
    EXPECT_EQ(c.failures(), 0) << "of " << c.checked();
}

TEST(FloatText, WritesTheShortestPlainOrExponentForm) {
    // The shorter form wins and a tie goes to the plain one: "0.001" is as long as "1e-03", but
    // "0.0001" is longer than "1e-04".
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {-0.0f, "-0"},
        {1e-3f, "0.001"},
        {1e-4f, "1e-04"},
        {123456792.0f, "123456792"},
        {1e10f, "1e+10"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.5e-45f, "1e-45"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Written(value), text);
    char small[4];
    // "0.125" needs five characters and the buffer has four.
    EXPECT_EQ(FloatText::Write(small, small + sizeof small, 0.125f).ec, std::errc::value_too_large);
}

// What a stored number may look like, read as the standard library reads it: the same value, the
// same end and the same error, down to underflow and overflow.
TEST(FloatText, ReadsAsTheStandardLibraryDoes) {
    const std::string_view cases[] = {
        "0.1",
        "-2.5e3",
        "1e-400",
        "1e-310",
        "1e400",
        "-1e400",
        "inf",
        "-INF",
        "infinity",
        "infin",
        "nan",
        "-nan",
        "nan(x_1)",
        "nan(",
        "1.",
        "1.e5",
        ".5",
        ".",
        "-.5",
        "-",
        "1e",
        "1e+",
        "1E5",
        "0x10",
        "+1",
        " 1",
        "00012",
        "4.9e-324",
        "2.4e-324",
        "1.7976931348623159e308",
        "1.7976931348623157e308",
        "0e-999",
        "12a",
        "",
        "--1",
        "1.2.3",
        "123456789012345678901234567890",
        "3.4028235e38",
    };
    for (const std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        // Both start from the same odd value, so a reader that changes its output on an error
        // where the other does not is noticed.
        double ours = -7;
        double theirs = -7;
        const auto a = FloatText::Read(text.data(), text.data() + text.size(), ours);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data());
        EXPECT_EQ(a.ec, b.ec);
        // NaNs may differ in their bits, so only being one counts. Everything else is compared bit
        // by bit, which tells -0 from 0.
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(ours));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(theirs));
        }
    }
}

}  // namespace
}  // namespace zubo
