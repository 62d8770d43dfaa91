#pragma once

#include "board/CellMoldInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "shapes/ShapeInfo.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class GameController;

// Writes the running game to the stored preferences at the save points and reads it back when the
// play scene starts; once, after an update, from the legacy XML file instead. Each mode has a saved
// game of its own: the normal game under the keys of every older version, the rotate mode apart.
class GameStateManager : public Component {
public:
    // Where one mode's saved game lives in the store.
    struct Keys {
        std::array<std::string_view, 3> shapes;  // by tray index
        std::string_view board;
        std::string_view gameOverCount;
    };
    static const Keys& KeysOf(bool isRotateMode);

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

    // The key of the tray shape of that index (0..2) in that mode; empty for any other index.
    static std::string_view ShapeKey(int index, bool isRotateMode = false);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    void SaveSettledGame();
    bool RotateMode() const;
    const Keys& MyKeys() const { return KeysOf(RotateMode()); }

    void Discard(std::string_view key, const std::string& why);

    bool touchWasOn_ = false;
};

}  // namespace zubo
