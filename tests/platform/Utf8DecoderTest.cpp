/*
 * Checks how Utf8Decoder turns bytes into code points, with one table row for each kind of sound
 * or broken text. Decode collects what Next yields until it returns false, and the table compares
 * that list with the expected one.
 */
#include "platform/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

constexpr char32_t R = Utf8Decoder::kReplacement;

std::vector<char32_t> Decode(const std::string& bytes) {
    // An exact-size heap copy, so the sanitizer sees any read past the end.
    std::vector<char> exact(bytes.begin(), bytes.end());
    // The decoder is given a view, so exact is declared first and outlives it.
    Utf8Decoder decoder(std::string_view(exact.data(), exact.size()));
    std::vector<char32_t> out;
    char32_t c = 0;
    while (decoder.Next(c)) out.push_back(c);
    return out;
}

TEST(Utf8Decoder, DecodesWellFormedAndReplacesEachIllFormedRun) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // A cut sequence that began well is one run: F0 9F 98 gives one R. In E0 80 AF the 80 may not
    // follow E0, so each of the three bytes gives its own R.
    const Case cases[] = {
        {"ascii", "Ab\n", {'A', 'b', '\n'}},
        {"two, three and four bytes", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", {0xE9, 0x3042, 0x1F600}},
        {"edges of the ranges", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", {0x80, 0xFFFF, 0x10FFFF}},
        {"a NUL byte is a character", std::string("A\0B", 3), {'A', 0, 'B'}},
        {"lone continuation byte",
         "\x80"
         "A",
         {R, 'A'}},
        {"sequence cut short at the end", "A\xE3\x81", {'A', R}},
        {"sequence cut short by ascii",
         "\xE3\x81"
         "B",
         {R, 'B'}},
        {"sequence cut short by a new lead", "\xE3\xE3\x81\x82", {R, 0x3042}},
        {"four-byte lead cut at the end", "\xF0\x9F\x98", {R}},
        {"overlong two bytes", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bytes that never start anything", "\xF5\xFE\xFF", {R, R, R}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

TEST(Utf8Decoder, EmptyTextHasNothing) {
    Utf8Decoder decoder({});
    // Starts as a recognisable value, so a write by the failing Next would show.
    char32_t c = 'x';
    EXPECT_FALSE(decoder.Next(c));
    EXPECT_EQ(c, U'x');
}

}  // namespace
}  // namespace zubo
