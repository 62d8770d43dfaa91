/*
 * Picks the scene that follows a lesson and hands it to PanelServices. Leaving a lesson reads one
 * preference flag that counts as 0 while unset; the first pass stores 1 and then loads, so the
 * next pass takes the other branch. The way back from the help reads the scene history instead and
 * stores nothing.
 */
#include "screens/TutorialNavigation.h"

#include "platform/Engine.h"
#include "screens/PanelServices.h"
#include "services/PlayerPrefsKey.h"

#include <array>
#include <string_view>

namespace zubo {

namespace {

constexpr const char* kHome = "Home";
constexpr const char* kNormalGame = "MainGame";
constexpr const char* kFirstRotateGame = "MainGameRotate";
// The scenes a hat help can be opened from.
constexpr std::array<std::string_view, 3> kGames{"MainGame", "MainGameRotate", "MainGameRotateNewLogic"};

}  // namespace

void TutorialNavigation::Load(Engine& engine, const char* scene) { PanelServices::LoadScene(engine, scene); }

void TutorialNavigation::LeaveFirstLessons(Engine& engine) {
    Preferences& prefs = engine.preferences();
    if (prefs.GetInt(PlayerPrefsKey::KEY_FIRST_OPEN, 0) != 0) {
        Load(engine, kHome);
        return;
    }
    prefs.SetInt(PlayerPrefsKey::KEY_FIRST_OPEN, 1);
    Load(engine, kNormalGame);
}

void TutorialNavigation::LeaveRotationLesson(Engine& engine) {
    Preferences& prefs = engine.preferences();
    if (prefs.GetInt(PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, 0) != 0) {
        Load(engine, kHatLesson);
        return;
    }
    prefs.SetInt(PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, 1);
    Load(engine, kFirstRotateGame);
}

// Falls back to the normal game when the scene before is none of the known games: coming from
// "MainGameRotate" gives "MainGameRotate", coming from "Home" gives "MainGame".
std::string TutorialNavigation::GameLeftFor(Engine& engine) {
    const std::string& before = engine.scenes().previousScene();
    for (std::string_view game : kGames)
        if (before == game) return before;
    return kNormalGame;
}

void TutorialNavigation::ReturnToGame(Engine& engine) {
    const std::string game = GameLeftFor(engine);
    Load(engine, game.c_str());
}

}  // namespace zubo
