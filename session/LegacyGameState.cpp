/*
 * Turns the older keyed save file into a Result, or into nothing. Load opens the file and Read
 * takes score, shapes and board in that order, giving up with one log line at the first item that
 * fails. The Result is built only after every check has passed, so a caller never gets half a
 * game.
 */
#include "session/LegacyGameState.h"

#include "platform/DebugLog.h"
#include "session/SavedGameValidator.h"

#include <utility>

namespace zubo {

#if ZUBO_LEGACY_XML

namespace {

// Returning nullopt lets a caller log the problem and give up in a single return statement.
std::nullopt_t Ignore(DebugLog& log, const std::string& problem) {
    log.Log("Old saved game ignored: " + problem);
    return std::nullopt;
}

// The item when present and of kind T; else the reason, for the log.
template <class T>
std::optional<T> Item(const SaveData& data, const char* key, const char* kind, std::string& why) {
    // Asked first so that the log can tell a missing item from one of the wrong kind.
    if (!data.HasKey(key)) {
        why = std::string("item \"") + key + "\" is missing";
        return std::nullopt;
    }
    auto v = data.TryGetValue<T>(key);
    if (!v) why = std::string("item \"") + key + "\" is not " + kind;
    return v;
}

}  // namespace

std::optional<LegacyGameState::Result> LegacyGameState::Read(const SaveData& data, DebugLog& log) {
    std::string why;
    const auto score = Item<int>(data, kScoreKey, "an int", why);
    if (!score) return Ignore(log, why);

    std::array<ShapeInfo, 3> read;
    for (std::size_t i = 0; i < read.size(); ++i) {
        auto shape = Item<ShapeInfo>(data, kShapeKeys[i], "a shape record", why);
        if (!shape) return Ignore(log, why);
        if (!SavedGameValidator::ValidShape(*shape, &why)) return Ignore(log, std::string(kShapeKeys[i]) + ": " + why);
        read[i] = std::move(*shape);
    }
    // Must precede the move into the result, where each shape's index is used as an array
    // subscript.
    if (!SavedGameValidator::ValidTrio(read, &why)) return Ignore(log, "the shapes: " + why);

    auto columns = Item<CellMoldColumns>(data, kBoardKey, "a list of board columns", why);
    if (!columns) return Ignore(log, why);
    if (!SavedGameValidator::ValidBoard(*columns, &why)) return Ignore(log, std::string(kBoardKey) + ": " + why);

    Result result;
    result.currentScore = *score;
    // Each shape goes to the tray it was dealt to, whatever the order of the items.
    for (ShapeInfo& s : read) result.shapes[static_cast<std::size_t>(s.index)] = std::move(s);
    // Taken before the columns are moved away on the next line. Nine columns whose first holds ten
    // rows give (9, 10).
    result.boardSize = Vec2(static_cast<float>(columns->size()), static_cast<float>((*columns)[0].size()));
    result.listOfCellMold = std::move(*columns);
    return result;
}

std::optional<LegacyGameState::Result> LegacyGameState::Load(const std::string& path, DebugLog& log) {
    const auto data = SaveData::Load(path, log);
    if (!data) return std::nullopt;
    return Read(*data, log);
}

#else

std::optional<LegacyGameState::Result> LegacyGameState::Load(const std::string&, DebugLog& log) {
    static bool told = false;
    // exchange returns the old value: false on the first call, which logs, and true on later ones,
    // which stay silent.
    if (!std::exchange(told, true)) log.Log("Old saved games are not read in this build: no XML reader");
    return std::nullopt;
}

#endif

}  // namespace zubo
