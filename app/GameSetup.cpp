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
    scenes.Register(kTutorial2, [](Engine& e) { TutorialScene::BuildHat(e, false); });
    scenes.Register(kTutorial3, [](Engine& e) { TutorialScene::BuildHat(e, true); });
    scenes.Register(kTutorialRotate, TutorialScene::BuildRotation);
    scenes.Register(HomeScene::kName, HomeScene::Build);
}

bool GameSetup::Boot(Engine& engine, std::string_view scene) {
    if (scene != kLoadScene) LoadScene::BeginRun(engine);
    if (engine.scenes().LoadScene(scene)) return true;
    engine.log().Log("Unknown scene " + std::string(scene) + "; starting " + kNormalScene);
    return engine.scenes().LoadScene(kNormalScene);
}

}  // namespace zubo
