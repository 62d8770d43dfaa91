#pragma once

#include "board/CellMoldInfo.h"
#include "platform/Component.h"
#include "shapes/ShapeInfo.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace zubo {

class DebugLog;

// A board's slots: outer list by column, inner list by row.
using CellMoldColumns = std::vector<std::vector<CellMoldInfo>>;

// The kinds of value the keyed save file can hold.
using SaveValue = std::variant<int, ShapeInfo, CellMoldColumns>;

// A keyed store of typed values kept in one XML file, the way older versions of the game kept the running game.
// The layout is the one those versions wrote, so their files read back and our files read in them.
class SaveData {
public:
    static constexpr std::string_view extension = ".uml";

    SaveData() = default;
    explicit SaveData(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& fileName() const { return fileName_; }

    // Stores or replaces; a replaced item keeps its place in the file.
    void Set(std::string key, SaveValue value);

    // A scene component is a live object, not data: refused where the call is written.
    template <class T>
    requires std::derived_from<std::remove_pointer_t<std::remove_cvref_t<T>>, Component>
    void Set(const std::string&, T&&) {
        static_assert(!std::is_same_v<T, T>, "Cannot serialize classes derived from Component!");
    }

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t size() const { return items_.size(); }
    std::optional<SaveValue> TryGetValue(std::string_view key) const;

    // The value when the key is present and holds exactly a T.
    template <class T>
    std::optional<T> TryGetValue(std::string_view key) const {
        const SaveValue* v = Find(key);
        if (v == nullptr || !std::holds_alternative<T>(*v)) return std::nullopt;
        return std::get<T>(*v);
    }

    // The whole file as text, items in the order they were first set.
    std::string ToText() const;
    bool Save(const std::string& path) const;

    // None, silently, when there is no file or its extension is not exactly ".uml"; none and one log line when
    // the file cannot be read or holds anything this store cannot take.
    static std::optional<SaveData> Load(const std::string& path, DebugLog& log);
    static std::optional<SaveData> LoadFromText(std::string_view text, DebugLog& log);

private:
    static std::optional<SaveData> Parse(std::string_view text, const std::string& source, DebugLog& log);
    const SaveValue* Find(std::string_view key) const;

    std::string fileName_ = "SavedData";
    std::vector<std::pair<std::string, SaveValue>> items_;
};

}  // namespace zubo
