#pragma once

#include "platform/PreferenceValue.h"

#include <ostream>

namespace zubo {

// Readable failure messages: the type shows, so 3 and 3.0f do not look alike.
inline void PrintTo(const PreferenceValue& value, std::ostream* out) {
    if (const int* i = std::get_if<int>(&value)) *out << "int " << *i;
    if (const float* f = std::get_if<float>(&value)) *out << "float " << *f;
    if (const auto* s = std::get_if<std::string>(&value)) *out << "string \"" << *s << '"';
}

inline void PrintTo(const PreferenceEntry& entry, std::ostream* out) {
    *out << entry.key << ": ";
    PrintTo(entry.value, out);
}

}  // namespace zubo
