#pragma once

#include <cstddef>
#include <string_view>

namespace zubo {

// Reads code points from UTF-8 text one at a time. Bytes that do not form a well-formed character
// (a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a value past
// U+10FFFF) come out as one U+FFFD for each maximal ill-formed run, the way browsers do it, and
// the byte that broke a sequence starts the next one. Reading never goes past the end.
class Utf8Decoder {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    explicit Utf8Decoder(std::string_view text) : text_(text) {}

    // The next code point into `out`; false once the text is used up.
    bool Next(char32_t& out);

private:
    // Continuation bytes after `lead` and the range its first one must fall in; 0 bytes for a
    // byte that cannot start a sequence.
    struct Lead {
        int continuationBytes = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t bits = 0;
    };
    static Lead Classify(unsigned char lead);

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace zubo
