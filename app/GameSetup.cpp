#include "app/GameSetup.h"

#include "app/HomeScene.h"
#include "app/LoadScene.h"
#include "app/PlayScene.h"
#include "app/TutorialScene.h"
#include "board/Board.h"
#include "platform/Engine.h"
#include "resources/BakedAssets.h"
#include "resources/LocalizationTables.h"
#include "resources/PictureBank.h"
#include "resources/SoundBank.h"
#include "screens/LightEffect.h"
#include "screens/LoadListMedalSprite.h"
#include "screens/NotificationBoardManager.h"
#include "screens/ScreenTemplates.h"
#include "services/PlayerPrefsKey.h"
#include "shapes/MagicHatEffectManager.h"
#include "shapes/Shape.h"

namespace zubo {

namespace {

// Until the lessons are built, each of their scenes goes at once where the lesson's end goes, and sets
// what that end sets.
void LeaveLesson(Engine& engine, const char* lesson, const char* next) {
    engine.log().Log(std::string(lesson) + " is not built yet; going to " + next);
    engine.scenes().LoadScene(next);
}

// The second lesson ends as its skip does: home for a player who has been through it, else the first game.
void Tutorial2(Engine& engine) {
    Preferences& prefs = engine.preferences();
    if (prefs.GetInt(PlayerPrefsKey::KEY_FIRST_OPEN, 0) == 1) {
        LeaveLesson(engine, GameSetup::kTutorial2, GameSetup::kHomeScene);
        return;
    }
    prefs.SetInt(PlayerPrefsKey::KEY_FIRST_OPEN, 1);
    LeaveLesson(engine, GameSetup::kTutorial2, GameSetup::kNormalScene);
}

// Opened from a game, the hat lesson goes back to it and leaves the first-open flag as it is.
void Tutorial3(Engine& engine) { LeaveLesson(engine, GameSetup::kTutorial3, GameSetup::kNormalScene); }

void TutorialRotate(Engine& engine) {
    Preferences& prefs = engine.preferences();
    if (prefs.GetInt(PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, 0) == 1) {
        LeaveLesson(engine, GameSetup::kTutorialRotate, GameSetup::kTutorial2);
        return;
    }
    prefs.SetInt(PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, 1);
    LeaveLesson(engine, GameSetup::kTutorialRotate, GameSetup::kOldRotateScene);
}

}  // namespace

void GameSetup::Register(Engine& engine) {
    Resources& resources = engine.resources();
    Board::RegisterTemplates(resources);
    Shape::RegisterTemplates(resources);
    MagicHatEffectManager::RegisterTemplates(resources);
    NotificationBoardManager::RegisterTemplates(resources);
    LightEffect::RegisterTemplates(resources);
    LoadListMedalSprite::RegisterTemplates(resources);
    PlayScene::RegisterTemplates(resources);
    ScreenTemplates::Register(resources);
    RegisterLocalizationTables(resources);
    if (!BakedAssets::problem().empty()) engine.log().Warn(BakedAssets::problem());
    SoundBank::Register(resources);
    PictureBank::Register(resources);
    // Board and trays, then what plays over them, then the hint hand and the hat's glow; the held shape
    // over the head-up display too, so the player sees what a drop on the hat button would change.
    engine.sortingLayers().SetLayers({"Default", "GamePlay", "UI", Shape::kHeldLayer});
    engine.sortingLayers().SetOverCanvasesFrom(Shape::kHeldLayer);

    SceneManager& scenes = engine.scenes();
    scenes.Register(kNormalScene, [](Engine& e) { PlayScene::Build(e, false); });
    scenes.Register(kRotateScene, [](Engine& e) { PlayScene::Build(e, true); });
    // The first rotate-mode scene plays by the same rules as its successor.
    scenes.Register(kOldRotateScene, [](Engine& e) { PlayScene::Build(e, true); });
    scenes.Register(kLoadScene, LoadScene::Build);
    scenes.Register(kTutorial1, TutorialScene::BuildFirst);
    scenes.Register(kTutorial2, Tutorial2);
    scenes.Register(kTutorial3, Tutorial3);
    scenes.Register(kTutorialRotate, TutorialRotate);
    scenes.Register(HomeScene::kName, HomeScene::Build);
}

bool GameSetup::Boot(Engine& engine, std::string_view scene) {
    if (scene != kLoadScene) LoadScene::BeginRun(engine);
    if (engine.scenes().LoadScene(scene)) return true;
    engine.log().Log("Unknown scene " + std::string(scene) + "; starting " + kNormalScene);
    return engine.scenes().LoadScene(kNormalScene);
}

}  // namespace zubo
