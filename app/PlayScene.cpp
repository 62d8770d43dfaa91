#include "app/PlayScene.h"

#include "board/Board.h"
#include "board/FlyinScoreManager.h"
#include "board/LightLineManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PictureBank.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/CellMoldImageList.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LeaderboardManager.h"
#include "services/LocalizationManager.h"
#include "services/SkinManager.h"
#include "session/AnimationLabel.h"
#include "session/CanvasMainGame.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/MagicHatManager.h"
#include "session/NotificationBoardManager.h"
#include "session/ScoreLabel.h"
#include "shapes/MagicHatEffectManager.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <array>
#include <string>

namespace zubo {

namespace {

constexpr const char* kHandPath = "Prefab/Hand";
constexpr const char* kStarExplosionPath = "Prefabs/particle_star_explosion";
constexpr const char* kBestScoreParticlePath = "Prefabs/particle_best_score";
constexpr const char* kHatStarsPath = "Prefabs/particle_star_magichat";
// The trays sit below the board, one cell-width and a half apart, on a 9:16 screen.
constexpr std::array<Vec3, 3> kTrayPositions{{{-3.7f, -6.9f, 0}, {0, -6.9f, 0}, {3.7f, -6.9f, 0}}};
constexpr Vec3 kBoardParentPosition{0, 0.63f, 0};
// Reference pixels of the top bar (the canvas is 576 x 1024).
constexpr float kTopBarY = -70.0f;
constexpr float kDigitWidth = 26.0f;
constexpr float kDigitHeight = 40.0f;

void RegisterBurst(Resources& resources, const char* path, int count, float lifetime) {
    resources.RegisterTemplate(path, [count, lifetime](GameObject& root) {
        auto& ps = root.AddComponent<ParticleSystem>();
        ps.SetLoop(false);
        ps.SetDuration(0.5f);
        ps.SetStartLifetime(lifetime);
        ps.SetRateOverTime(0.0f);
        ps.AddBurst(0.0f, count);
    });
}

}  // namespace

void PlayScene::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kHandPath, [](GameObject& root) {
        GameObject& finger = root.engine().CreateObject("Finger", &root);
        auto& sprite = finger.AddComponent<SpriteRenderer>();
        sprite.SetSprite(root.engine().resources().FindSprite("Textures/hand"));
        sprite.SetSortingLayerName("UI");
    });
    RegisterBurst(resources, kStarExplosionPath, 24, 1.0f);
    RegisterBurst(resources, kBestScoreParticlePath, 30, 1.5f);
    RegisterBurst(resources, kHatStarsPath, 16, 1.0f);
}

void PlayScene::Build(Engine& engine, bool rotateMode) {
    BuildServices(engine);
    BuildCamera(engine);
    engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    BuildBoard(engine);
    BuildTrays(engine);
    engine.CreateObject("MagicHatEffectManager").AddComponent<MagicHatEffectManager>();
    engine.Instantiate(NotificationBoardManager::kTemplatePath);
    BuildHud(engine);
    GameController& gc = engine.CreateObject("GameController").AddComponent<GameController>();
    gc.isRotateMode = rotateMode;
    gc.tutorialMode = false;
}

void PlayScene::BuildServices(Engine& engine) {
    // Each scene brings its own copy; only the first one of the run stays.
    AudioManager::Create(engine);
    LocalizationManager::Create(engine);
    SkinManager::Create(engine);
    CellMoldImageList::Create(engine);
    MagicHatManager::Create(engine);
    FirebaseRemoteConfig::Create(engine);
    AdsControl::Create(engine);
    LeaderboardManager::Create(engine);
}

void PlayScene::BuildCamera(Engine& engine) {
    GameObject& object = engine.CreateObject("Main Camera");
    object.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
}

void PlayScene::BuildBoard(Engine& engine) {
    Resources& resources = engine.resources();
    GameObject& parent = engine.CreateObject("BoardParent");
    parent.transform().SetLocalPosition(kBoardParentPosition);
    GameObject& object = engine.CreateObject("Board", &parent);
    object.transform().SetLocalScale({kBoardScale, kBoardScale, kBoardScale});
    Board& board = object.AddComponent<Board>();
    board.UseRegisteredTemplates(resources);
    board._sprite = resources.FindSprite(PictureBank::kEmptySlotPath);
    board._spriteBoard = resources.FindSprite(PictureBank::kBoardPath);
    board._spriteBoard1 = resources.FindSprite(PictureBank::kBoardMaskPath);
    // The light lines and score signs of a clearing come from these pools.
    engine.Instantiate(LightLineManager::kPoolTemplatePath);
    engine.Instantiate(FlyinScoreManager::kPoolTemplatePath);
}

void PlayScene::BuildTrays(Engine& engine) {
    GameObject& object = engine.CreateObject("SpawnManager");
    SpawnManager& spawn = object.AddComponent<SpawnManager>();
    spawn.ShapePrefab = engine.resources().FindTemplate(Shape::kShapePath);
    for (std::size_t k = 0; k < kTrayPositions.size(); ++k) {
        GameObject& tray = engine.CreateObject("Mold" + std::to_string(k + 1), &object);
        tray.transform().SetPosition(kTrayPositions[k]);
        (k == 0 ? spawn.Mold1 : k == 1 ? spawn.Mold2 : spawn.Mold3) = &tray;
    }
}

GameObject& PlayScene::BuildButton(Engine& engine, GameObject& parent, const char* name, float x, float anchorX) {
    GameObject& object = engine.CreateObject(name, &parent);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.SetAnchors({anchorX, 1}, {anchorX, 1});
    rect.size = {96, 96};
    rect.SetAnchoredPosition({x, kTopBarY});
    Image& image = object.AddComponent<Image>();
    image.SetSprite(engine.resources().FindSprite(std::string("Textures/") + name));
    object.AddComponent<Button>();
    return object;
}

ScoreLabel& PlayScene::BuildScoreLabel(Engine& engine, GameObject& parent, const char* name, float y, int digits) {
    GameObject& row = engine.CreateObject(name, &parent);
    UIRect& rect = row.AddComponent<UIRect>();
    rect.raycastTarget = false;
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.size = {kDigitWidth * static_cast<float>(digits), kDigitHeight};
    rect.SetAnchoredPosition({0, y});
    ScoreLabel& label = row.AddComponent<ScoreLabel>();
    // labels[0] is the ones digit, drawn rightmost.
    for (int i = 0; i < digits; ++i) {
        GameObject& digit = engine.CreateObject("Digit" + std::to_string(i), &row);
        UIRect& cell = digit.AddComponent<UIRect>();
        cell.raycastTarget = false;
        cell.size = {kDigitWidth, kDigitHeight};
        cell.SetAnchoredPosition({kDigitWidth * (static_cast<float>(digits) / 2.0f - 0.5f - static_cast<float>(i)), 0});
        AnimationLabel& roll = digit.AddComponent<AnimationLabel>();
        for (const char* part : {"Root", "Clone"}) {
            GameObject& textObject = engine.CreateObject(part, &digit);
            UIRect& textRect = textObject.AddComponent<UIRect>();
            textRect.size = {kDigitWidth, kDigitHeight};
            textRect.raycastTarget = false;
            Text& text = textObject.AddComponent<Text>();
            text.SetFontSize(34);
            text.SetAlignment(TextAnchor::MiddleCenter);
            text.SetText("0");
            (std::string(part) == "Root" ? roll.rootLabel : roll.cloneLabel) = &text;
        }
        label.labels.push_back(Ref<AnimationLabel>(&roll));
    }
    return label;
}

void PlayScene::BuildHud(Engine& engine) {
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& object = engine.CreateObject("CanvasMainGame", &root);
    UIRect& full = object.AddComponent<UIRect>();
    full.SetAnchors({0, 0}, {1, 1});
    full.size = {0, 0};
    // The display covers the screen but must not stop touches meant for the board and trays.
    full.raycastTarget = false;
    CanvasMainGame& hud = object.AddComponent<CanvasMainGame>();

    GameObject& top = engine.CreateObject("ImgTopPanel", &object);
    UIRect& topRect = top.AddComponent<UIRect>();
    topRect.SetAnchors({0, 1}, {1, 1});
    topRect.size = {0, 140};
    topRect.raycastTarget = false;
    top.AddComponent<Image>();
    hud.imgTopPanel = &top;

    GameObject& hatButton = BuildButton(engine, object, "ButtonMagicHat", 70, 0);
    hud.buttonMagicHat = hatButton.GetComponent<Button>();
    hud.buttonMagicHat->AddListener("ButtonMagicHat", [&hud] { hud.ButtonMagicHat(); });
    GameObject& count = engine.CreateObject("TxtMagicHatQuantity", &hatButton);
    UIRect& countRect = count.AddComponent<UIRect>();
    countRect.size = {40, 40};
    countRect.SetAnchoredPosition({34, -34});
    Text& countText = count.AddComponent<Text>();
    countText.SetAlignment(TextAnchor::MiddleCenter);
    countText.SetFontSize(24);
    countRect.raycastTarget = false;
    hud.txtMagicHatQuantity = &countText;

    GameObject& pauseButton = BuildButton(engine, object, "ButtonPause", -70, 1);
    hud.buttonPause = pauseButton.GetComponent<Button>();
    hud.buttonPause->AddListener("ButtonPause", [&hud] { hud.ButtonPause(); });

    hud.labelBestScore = &BuildScoreLabel(engine, object, "LabelBestScore", -40, 5);
    hud.labelScore = &BuildScoreLabel(engine, object, "LabelScore", -95, 5);
}

}  // namespace zubo
