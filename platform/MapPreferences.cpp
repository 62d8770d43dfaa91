/*
 * Holds the preferences in one map with a flag for unsaved changes. The setters share one path
 * that raises the flag only when the map really changes, as the deletes do. Saving calls the
 * store's own write and lowers the flag only if that succeeds.
 */
#include "platform/MapPreferences.h"

namespace zubo {

namespace {

template <class T, class Map>
const T* Typed(const Map& values, std::string_view key) {
    auto it = values.find(key);
    // get_if gives null for another type, so a key holding an int reads as the default through
    // GetFloat; nothing is converted.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int MapPreferences::GetInt(std::string_view key, int def) const {
    const int* v = Typed<int>(values_, key);
    return v ? *v : def;
}

float MapPreferences::GetFloat(std::string_view key, float def) const {
    const float* v = Typed<float>(values_, key);
    return v ? *v : def;
}

std::string MapPreferences::GetString(std::string_view key, std::string def) const {
    const std::string* v = Typed<std::string>(values_, key);
    return v ? *v : def;
}

void MapPreferences::SetInt(std::string_view key, int value) { Set(key, value); }
void MapPreferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void MapPreferences::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool MapPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MapPreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changed_ = true;
}

void MapPreferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed_ = true;
}

std::vector<PreferenceEntry> MapPreferences::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    // Copies in key order, so later changes to the map don't reach the result.
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

void MapPreferences::Save() {
    // With nothing changed Write is not called at all, and a failed one leaves the flag up for the
    // next try.
    if (changed_ && Write()) changed_ = false;
}

void MapPreferences::Set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;  // a game setting the same score every frame should not cause a write every frame
    } else {
        // Also reached when only the type differs: float 3.0 over int 3 compares unequal, and the
        // key then holds a float.
        it->second = std::move(value);
    }
    changed_ = true;
}

}  // namespace zubo
