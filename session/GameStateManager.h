#pragma once

#include "board/CellMoldInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "shapes/ShapeInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace zubo {

class GameController;

// Writes the running game to the stored preferences at the save points and reads it back when the
// play scene starts; once, after an update, from the legacy XML file instead.
class GameStateManager : public Component {
public:
    static constexpr const char* fileName = "ZUBOGAMEDATA";
    // The debug-log channel of the settle saves and clearings, for tools that follow a run's saves.
    static constexpr const char* kLogChannel = "save";

    // Scene data: the session whose game is stored (its board and trays with it).
    Ref<GameController> session;
    std::string filePath;
    int currentScore = 0;
    ShapeInfo shape1, shape2, shape3;
    std::vector<std::vector<CellMoldInfo>> listOfCellMold;

    void SaveGameStateNew();
    void ClearGameStateNew();
    // The board size of the stored game, or (-1, -1) when it is missing or damaged.
    Vec2 LoadGameStateNew();
    std::optional<ShapeInfo> LoadShape(int index);
    std::optional<struct BoardInfoNew> LoadBoardInfo();
    Vec2 LoadGameState();

    static const char* ShapeKey(int index);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    void SaveSettledGame();

    void Discard(const char* key, const std::string& why);

    bool touchWasOn_ = false;
};

}  // namespace zubo
