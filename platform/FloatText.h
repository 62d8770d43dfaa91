#pragma once

#include <charconv>

namespace zubo {

// Floating-point text without the floating-point overloads of <charconv>, which not every standard
// library has. Both write and read what those overloads do, so stored text stays the same wherever
// the game was built.
class FloatText {
public:
    // As std::to_chars(first, last, value): the shortest text that reads back as the same float,
    // plain or with an exponent, whichever is shorter ("0.1", "1e-05", "123456792", "-nan").
    static std::to_chars_result Write(char* first, char* last, float value);
    // As std::from_chars(first, last, value) with the general format: an optional '-', decimal digits
    // with an optional point and exponent, or inf, infinity, nan; no '+', no space, no hexadecimal.
    static std::from_chars_result Read(const char* first, const char* last, double& value);
};

}  // namespace zubo
