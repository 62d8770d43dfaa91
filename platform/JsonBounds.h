#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zubo {

// Limits a JSON text must keep to before it is parsed. A parsed document takes many times the memory of its
// text, and most of all for deep nesting, so an absurd file is refused by a cheap scan instead.
struct JsonBounds {
    std::size_t maxBytes = 0;
    std::size_t maxDepth = 0;  // arrays and objects inside one another
    // Arrays, objects and the commas between their items, all together: near the number of values they hold.
    std::size_t maxElements = 0;

    // True when text keeps to the limits (valid JSON or not: the parser judges that); else the reason in *why.
    bool Admit(std::string_view text, std::string* why) const;
};

}  // namespace zubo
