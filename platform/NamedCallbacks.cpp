/*
 * Keeps callbacks in the order they were added, found by a linear scan over names that may repeat.
 */
#include "platform/NamedCallbacks.h"

#include <algorithm>

namespace zubo {

void NamedCallbacks::AddListener(std::string operationName, std::function<void()> call) {
    entries_.push_back({std::move(operationName), std::move(call)});
}

bool NamedCallbacks::HasOperation(std::string_view operationName) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == operationName; });
}

std::vector<std::string> NamedCallbacks::operationNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) names.push_back(e.name);
    return names;
}

void NamedCallbacks::Invoke() const {
    // Entries that a callback adds or removes take effect from the next Invoke; this pass still
    // runs all it copied.
    const std::vector<Entry> calls = entries_;
    for (const Entry& e : calls)
        if (e.call) e.call();
}

}  // namespace zubo
