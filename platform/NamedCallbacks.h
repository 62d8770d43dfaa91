#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// An ordered list of callbacks, each under an operation name, so a script can tell a button
// by what it does ("Restart") rather than by where it sits.
class NamedCallbacks {
public:
    struct Entry {
        std::string name;
        std::function<void()> call;
    };

    void AddListener(std::string operationName, std::function<void()> call);
    void RemoveAllListeners() { entries_.clear(); }
    bool HasOperation(std::string_view operationName) const;
    std::vector<std::string> operationNames() const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Calls every entry in order. Works on a copy: a callback may change the list or destroy its owner.
    void Invoke() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace zubo
