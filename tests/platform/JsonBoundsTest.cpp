/*
 * Runs JsonBounds::Admit on texts at and just past small bounds, and checks both the verdict and
 * the reason it gives.
 */
#include "platform/JsonBounds.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {
namespace {

// The scan counts structure only: brackets and commas in strings, escaped quotes among them, are text.
TEST(JsonBounds, CountsNestingAndElementsOutsideStrings) {
    // With a depth of 2, an object holding an array passes, while an array inside that array is
    // the third level and is refused.
    const JsonBounds bounds{.maxBytes = 64, .maxDepth = 2, .maxElements = 4};
    const struct {
        std::string text;
        const char* refusal;  // empty: admitted
    } cases[] = {
        {R"({"a": [1]})", ""},
        {R"({"a": [[1]]})", "nested more than 2"},
        {R"([1, 2, 3, 4])", ""},
        {R"([1, 2, 3, 4, 5])", "more than 4 elements"},
        {R"({"a": "[[[[,,,,"})", ""},
        {R"({"a": "\"[[[[,,,,"})", ""},
        {R"({"a": "\\", "b": [[[1]]]})", "nested more than 2"},
        {R"([[1]], [[1]], [[1]])", "more than 4 elements"},
        {"]]]][[", ""},
        {std::string(64, ' '), ""},
        {std::string(65, ' '), "65 bytes, more than the 64 allowed"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier text cannot satisfy the check.
        std::string why;
        EXPECT_EQ(bounds.Admit(c.text, &why), *c.refusal == '\0') << c.text << ": " << why;
        EXPECT_NE(why.find(c.refusal), std::string::npos) << c.text << ": " << why;
        // The reason is optional: without a place to write it, the verdict must be the same.
        EXPECT_EQ(bounds.Admit(c.text, nullptr), *c.refusal == '\0') << c.text;
    }
}

}  // namespace
}  // namespace zubo
