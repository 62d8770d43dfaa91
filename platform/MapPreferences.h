#pragma once

#include "platform/Preferences.h"

#include <functional>
#include <map>

namespace zubo {

// The typed logic every store shares; a store only says how it writes (and loads, in its constructor).
class MapPreferences : public Preferences {
public:
    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0) const override;
    std::string GetString(std::string_view key, std::string def = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PreferenceEntry> Entries() const override;

    void Save() override;
    void Flush() override { Save(); }
    bool HasPendingChanges() const override { return changed_; }

protected:
    using Values = std::map<std::string, PreferenceValue, std::less<>>;

    const Values& values() const { return values_; }
    // What a store read at start-up; not a change, so it is not written back.
    void LoadValues(Values values) { values_ = std::move(values); }
    // Writes every value; false keeps the changes pending for the next Save or Flush.
    virtual bool Write() = 0;

private:
    void Set(std::string_view key, PreferenceValue value);

    Values values_;
    bool changed_ = false;
};

}  // namespace zubo
