/*
 * Scans the text once without parsing it and stops at the first limit passed, carrying only the
 * string state and the current depth from one character to the next.
 */
#include "platform/JsonBounds.h"

namespace zubo {

namespace {

bool Refuse(std::string* why, std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
}

}  // namespace

bool JsonBounds::Admit(std::string_view text, std::string* why) const {
    if (text.size() > maxBytes)
        return Refuse(why,
                      std::to_string(text.size()) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    std::size_t depth = 0;
    // Each opening and each comma stands for one element: cheap to count, and near enough.
    std::size_t elements = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and the brackets after it
            // stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth)
                    return Refuse(why, "nested more than " + std::to_string(maxDepth) + " levels deep");
                [[fallthrough]];
            case ',':
                // [1,2,3] counts one opening and two commas, so 3 elements, which a maxElements of
                // 3 still admits.
                if (++elements > maxElements)
                    return Refuse(why, "more than " + std::to_string(maxElements) + " elements");
                break;
            case ']':
            case '}':
                // Unbalanced closers are left to the parser; without the guard the unsigned depth
                // would wrap below zero.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace zubo
