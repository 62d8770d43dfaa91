#pragma once

#include <string>
#include <variant>

namespace zubo {

// A stored preference keeps the type it was set with.
using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;

    bool operator==(const PreferenceEntry&) const = default;
};

}  // namespace zubo
