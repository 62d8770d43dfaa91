#pragma once

#include "platform/Vec2.h"
#include "session/SaveData.h"
#include "shapes/ShapeInfo.h"

#include <array>
#include <optional>
#include <string>

namespace zubo {

class DebugLog;

// The running game as older versions of the game kept it, in the keyed save file "ZUBOGAMEDATA.uml".
// It is only read, once, to carry an old game over to the current stored form.
class LegacyGameState {
public:
    static constexpr const char* fileName = "ZUBOGAMEDATA";
    static constexpr const char* kScoreKey = "zubo_current_score";
    static constexpr const char* kShapeKeys[3] = {"zubo_shape_one", "zubo_shape_two", "zubo_shape_three"};
    static constexpr const char* kBoardKey = "zubo_cellsmold";

    struct Result {
        int currentScore = 0;
        std::array<ShapeInfo, 3> shapes;  // by tray index
        CellMoldColumns listOfCellMold;   // outer by column, inner by row
        Vec2 boardSize;                   // (columns, rows of column 0)
    };

#if ZUBO_LEGACY_XML
    // None and one log line when an item is missing, of the wrong kind or breaks the rules of a stored game:
    // the caller then starts a fresh game.
    static std::optional<Result> Read(const SaveData& data, DebugLog& log);
#endif
    // None without a line when there is no such file; a file that cannot be read is logged. A build
    // without the XML reader finds none, and says so the first time.
    static std::optional<Result> Load(const std::string& path, DebugLog& log);
};

}  // namespace zubo
