#pragma once

#include "platform/Color.h"

#include <string>
#include <vector>

namespace zubo {

class Board;
class GameController;
class CanvasMainGame;
class ScreenFollower;
class SpawnManager;

class Engine;
class GameObject;
class Resources;
class ScoreLabel;
class ScreenFollower;
class SpawnManager;

// The make-up of a play scene: the camera, the services that outlast it, the board, the trays,
// the banner, the head-up display and the session, where a 9:16 phone screen wants them.
class PlayScene {
public:
    static constexpr float kCameraSize = 10.0f;
    // Small enough that the row labels right of the slots stay on a 9:16 screen.
    static constexpr float kBoardScale = 0.74f;

    static void RegisterTemplates(Resources& resources);
    // The scene's session, for a lesson to set up as its own.
    static GameController& Build(Engine& engine, bool rotateMode);
    // The scene's head-up display; null outside a play scene.
    static CanvasMainGame* Display(const Engine& engine);
    // The names of the panels open over the display, bottom to top; none outside a play scene.
    static std::vector<std::string> LivePanels(const Engine& engine);

private:
    static ScreenFollower& BuildCamera(Engine& engine);
    static Board& BuildBoard(Engine& engine);
    static SpawnManager& BuildTrays(Engine& engine);
    static CanvasMainGame& BuildHud(Engine& engine);
    static ScoreLabel& BuildScoreLabel(Engine& engine, GameObject& parent, const char* name, float y, int digits,
                                       Color ink);
    static GameObject& BuildButton(Engine& engine, GameObject& parent, const char* name, float x, float anchorX);
};

}  // namespace zubo
