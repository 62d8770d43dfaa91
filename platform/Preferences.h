#pragma once

#include "platform/PreferenceValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// Small values kept between runs, by key. A value keeps its type: reading it as another type gives the
// default, and setting a key with another type replaces the old value.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string def = "") const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every entry with its type, ordered by key.
    virtual std::vector<PreferenceEntry> Entries() const = 0;

    // Writes now if anything changed since the last write.
    virtual void Save() = 0;
    // The engine's hook at the end of every frame and at quit; writes only when something changed.
    virtual void Flush() = 0;
    // Blocks until what Flush handed over is written and durable; at once for a store that writes in Flush.
    virtual void WaitUntilWritten() {}
    // True while changes are not yet written (also after a failed write, until one succeeds).
    virtual bool HasPendingChanges() const = 0;
};

}  // namespace zubo
