#include "app/PlayScene.h"

#include "app/AppServices.h"
#include "app/RankBarLayout.h"
#include "app/ScreenFollower.h"
#include "board/Board.h"
#include "board/FlyingScoreManager.h"
#include "board/LightLineManager.h"
#include "board/LightLinePooler.h"
#include "board/ParticleRecipe.h"
#include "board/ScoreFlyingPooler.h"
#include "board/SumLabels.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/RectClip.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PictureBank.h"
#include "screens/AnimationLabel.h"
#include "screens/CanvasMainGame.h"
#include "screens/NotificationBoardManager.h"
#include "screens/RankBar.h"
#include "screens/ScoreLabel.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/Turn.h"
#include "shapes/MagicHatEffectManager.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <array>
#include <memory>
#include <string>

namespace zubo {

namespace {

constexpr const char* kHandPath = "Prefab/Hand";
constexpr const char* kStarExplosionPath = "Prefabs/particle_star_explosion";
constexpr const char* kBestScoreParticlePath = "Prefabs/particle_best_score";
constexpr const char* kHatStarsPath = "Prefabs/particle_star_magichat";
// The trays sit below the board, one cell-width and a half apart, on a 9:16 screen.
constexpr std::array<Vec3, 3> kTrayPositions{{{-3.7f, -6.9f, 0}, {0, -6.9f, 0}, {3.7f, -6.9f, 0}}};
// Tray shapes stand a little above their tray's origin; the plate sits behind them.
constexpr Vec3 kTrayPlateOffset{0, 0.19f, 1.0f};
constexpr Vec3 kBoardParentPosition{0, 0.63f, 0};
// The sum labels stand right of and above the slots, so the board with its labels is centred, not
// the slots alone: in board units it spans -6.75..7.8 across.
constexpr float kBoardShiftX = -0.525f * PlayScene::kBoardScale;
// Where the hint hand's fingertip is in its picture, from the picture's centre, in units.
constexpr Vec3 kFingerOffset{0.12f, -0.9f, 0};
// Reference pixels of the top bar (the canvas is 576 x 1024).
constexpr float kTopBarY = -70.0f;
constexpr float kDigitWidth = 26.0f;
constexpr float kDigitHeight = 40.0f;
// Lifted 40 by the display, the top panel reaches below the score row.
constexpr float kTopPanelHeight = 180.0f;
constexpr float kTopPanelWidth = 300.0f;
constexpr Color kScoreInk{1.0f, 0.97f, 0.9f, 1.0f};
constexpr Color kBestScoreInk{1.0f, 0.84f, 0.36f, 1.0f};

ParticleRecipe Stars(int count, float lifetime, float speedMin, float speedMax, float size, float gravity) {
    ParticleRecipe stars;
    stars.sprite = PictureBank::kStarPath;
    stars.count = count;
    stars.lifetime = lifetime;
    stars.speedMin = speedMin;
    stars.speedMax = speedMax;
    stars.size = size;
    stars.endSize = 0.1f;
    stars.color = Color(1.0f, 0.86f, 0.35f, 1.0f);
    stars.gravity = gravity;
    stars.layer = "UI";
    stars.order = 5;
    return stars;
}

ParticleRecipe Sparks(int count, float lifetime, float speedMax, float size) {
    ParticleRecipe sparks;
    sparks.sprite = PictureBank::kSparkPath;
    sparks.count = count;
    sparks.lifetime = lifetime;
    sparks.speedMin = 0.5f;
    sparks.speedMax = speedMax;
    sparks.size = size;
    sparks.endSize = 0.2f;
    sparks.color = Color(1.0f, 0.95f, 0.75f, 0.9f);
    sparks.layer = "UI";
    sparks.order = 6;
    return sparks;
}

void RegisterEffects(Resources& resources) {
    // A hat spent: its ghost rises and fades while stars burst from the button.
    resources.RegisterTemplate(kStarExplosionPath, [](GameObject& root) {
        ParticleRecipe::AddTo(root, Stars(22, 1.0f, 2.0f, 6.0f, 0.6f, 0.3f), "Stars");
        ParticleRecipe::AddTo(root, Sparks(12, 0.6f, 3.0f, 1.2f), "Sparks");
        ParticleRecipe hat;
        hat.sprite = PictureBank::kMagicHatPath;
        hat.count = 1;
        hat.lifetime = 0.8f;
        hat.speedMin = hat.speedMax = 0.0f;
        hat.size = 1.6f;
        hat.endSize = 1.35f;
        hat.gravity = -0.25f;
        hat.layer = "UI";
        hat.order = 4;
        ParticleRecipe::AddTo(root, hat, "Hat");
    });
    resources.RegisterTemplate(kBestScoreParticlePath, [](GameObject& root) {
        ParticleRecipe::AddTo(root, Sparks(20, 1.2f, 4.0f, 0.7f), "Sparks");
        ParticleRecipe::AddTo(root, Stars(12, 1.4f, 1.5f, 4.5f, 0.5f, 0.5f), "Stars");
    });
    // Stars that drift up off the hat button.
    resources.RegisterTemplate(kHatStarsPath, [](GameObject& root) {
        ParticleRecipe::AddTo(root, Stars(14, 1.0f, 0.6f, 2.2f, 0.45f, -0.4f), "Stars");
    });
}

Image& AddImage(Engine& engine, GameObject& parent, const char* name, const char* sprite, Vec2 size, Vec2 anchor,
                Vec2 position) {
    GameObject& object = engine.CreateObject(name, &parent);
    UIRect& rect = object.AddComponent<UIRect>();
    rect.raycastTarget = false;
    rect.SetAnchors(anchor, anchor);
    rect.size = size;
    rect.SetAnchoredPosition(position);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(engine.resources().FindSprite(sprite));
    return image;
}

}  // namespace

void PlayScene::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kHandPath, [](GameObject& root) {
        GameObject& finger = root.engine().CreateObject("Finger", &root);
        // The fingertip, not the middle of the picture, is what points at the target.
        finger.transform().SetLocalPosition(kFingerOffset);
        auto& sprite = finger.AddComponent<SpriteRenderer>();
        sprite.SetSprite(root.engine().resources().FindSprite(PictureBank::kHandPath));
        sprite.SetSortingLayerName("UI");
        sprite.SetSortingOrder(10);
    });
    RegisterEffects(resources);
}

GameController& PlayScene::Build(Engine& engine, bool rotateMode) {
    AppServices::Build(engine);
    ScreenFollower& follower = BuildCamera(engine);
    GameStateManager& saves = engine.CreateObject("GameStateManager").AddComponent<GameStateManager>();
    Board& board = BuildBoard(engine);
    SpawnManager& trays = BuildTrays(engine);
    // The sum labels keep their red while the player holds a piece.
    board.labels().shapeHeld = [held = Ref<SpawnManager>(trays)] { return held && held->GetShapeOnDrag() != nullptr; };
    trays.board = &board;
    trays.hatEffects = &engine.CreateObject("MagicHatEffectManager").AddComponent<MagicHatEffectManager>();
    GameObject* bannerObject = engine.Instantiate(NotificationBoardManager::kTemplatePath);
    NotificationBoardManager* banner = bannerObject ? bannerObject->GetComponent<NotificationBoardManager>() : nullptr;
    CanvasMainGame& hud = BuildHud(engine);
    GameObject& session = engine.CreateObject("GameController");
    GameController& gc = session.AddComponent<GameController>();
    Turn& turn = session.AddComponent<Turn>();
    gc.view = Ref<Component>(&hud);
    gc.isRotateMode = rotateMode;
    gc.tutorialMode = false;
    gc.turn = &turn;
    gc.playBoard = &board;
    gc.spawnManager = &trays;
    gc.saves = &saves;
    turn.session = &gc;
    saves.session = &gc;
    hud.session = &gc;
    if (RankBar* bar = hud.rankBar.get()) bar->session = &gc;
    gc.ConnectTrays(trays);
    gc.ConnectBoard(board);
    if (banner) {
        banner->board = &board;
        hud.banner = banner;
        follower.banner = banner;
        const Ref<Turn> ref(&turn);
        banner->onStarted = [ref] {
            if (Turn* t = ref.get()) t->BannerStarted();
        };
        banner->onFinished = [ref](bool clearAll) {
            if (Turn* t = ref.get()) t->BannerFinished(clearAll);
        };
    }
    return gc;
}

CanvasMainGame* PlayScene::Display(const Engine& engine) { return engine.FindObjectOfType<CanvasMainGame>(); }

std::vector<std::string> PlayScene::LivePanels(const Engine& engine) {
    const CanvasMainGame* hud = Display(engine);
    return hud ? hud->LivePanels() : std::vector<std::string>{};
}

ScreenFollower& PlayScene::BuildCamera(Engine& engine) {
    GameObject& object = engine.CreateObject("Main Camera");
    object.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = kCameraSize;
    ScreenFollower& follower = object.AddComponent<ScreenFollower>();
    follower.baseOrthographicSize = kCameraSize;
    return follower;
}

Board& PlayScene::BuildBoard(Engine& engine) {
    Resources& resources = engine.resources();
    GameObject& parent = engine.CreateObject("BoardParent");
    parent.transform().SetLocalPosition(kBoardParentPosition);
    GameObject& object = engine.CreateObject("Board", &parent);
    object.transform().SetLocalPosition({kBoardShiftX, 0, 0});
    object.transform().SetLocalScale({kBoardScale, kBoardScale, kBoardScale});
    Board& board = object.AddComponent<Board>();
    board.UseRegisteredTemplates(resources);
    board._sprite = resources.FindSprite(PictureBank::kEmptySlotPath);
    board._spriteBoard = resources.FindSprite(PictureBank::kBoardPath);
    board._spriteBoard1 = resources.FindSprite(PictureBank::kBoardMaskPath);
    // Only the hat lesson's small board shows these; a lesson scene built from this one has them.
    board._spriteInnerShadow1 = resources.FindSprite(PictureBank::kInnerShadowPath);
    board._spriteFilled = resources.FindSprite(PictureBank::kFilledPath);
    board._spriteLargeMold = resources.FindSprite(PictureBank::kLargeMoldPath);
    board._spriteShadowOfBoard = resources.FindSprite(PictureBank::kBoardShadowPath);
    // The light lines and score signs of a clearing come from these pools.
    if (GameObject* lines = engine.Instantiate(LightLineManager::kPoolTemplatePath))
        board.lightLinePool = lines->GetComponent<LightLinePooler>();
    if (GameObject* signs = engine.Instantiate(FlyingScoreManager::kPoolTemplatePath))
        board.scoreSignPool = signs->GetComponent<ScoreFlyingPooler>();
    return board;
}

SpawnManager& PlayScene::BuildTrays(Engine& engine) {
    GameObject& object = engine.CreateObject("SpawnManager");
    SpawnManager& spawn = object.AddComponent<SpawnManager>();
    spawn.ShapePrefab = engine.resources().FindTemplate(Shape::kShapePath);
    for (std::size_t k = 0; k < kTrayPositions.size(); ++k) {
        GameObject& tray = engine.CreateObject("Mold" + std::to_string(k + 1), &object);
        tray.transform().SetPosition(kTrayPositions[k]);
        (k == 0 ? spawn.Mold1 : k == 1 ? spawn.Mold2 : spawn.Mold3) = &tray;
    }
    // The plates are no children of the trays: clearing a tray removes everything under it.
    GameObject& plates = engine.CreateObject("TrayPlates");
    const auto plate = engine.resources().FindSprite(PictureBank::kTrayPath);
    for (std::size_t k = 0; k < kTrayPositions.size(); ++k) {
        GameObject& piece = engine.CreateObject("TrayPlate" + std::to_string(k + 1), &plates);
        piece.transform().SetPosition(kTrayPositions[k] + kTrayPlateOffset);
        auto& renderer = piece.AddComponent<SpriteRenderer>();
        renderer.SetSprite(plate);
        renderer.SetSortingOrder(-1);
    }
    return spawn;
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

ScoreLabel& PlayScene::BuildScoreLabel(Engine& engine, GameObject& parent, const char* name, float y, int digits,
                                       Color ink) {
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
        // A rolling digit shows only in its own window.
        digit.AddComponent<RectClip>();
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
            text.SetColor(ink);
            (std::string(part) == "Root" ? roll.rootLabel : roll.cloneLabel) = &text;
        }
        label.labels.push_back(Ref<AnimationLabel>(&roll));
    }
    return label;
}

CanvasMainGame& PlayScene::BuildHud(Engine& engine) {
    GameObject& root = engine.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    // The controls and the panels fit the screen as the camera fits the world: the 9:16 layout
    // whole and centred, whatever the window's shape.
    canvas.scaleMode = Canvas::ScaleMode::FitWhole;
    GameObject& object = engine.CreateObject("CanvasMainGame", &root);
    // The layout's width, centred, and the screen's height: on a wide screen the corner buttons
    // stay beside the board, on a tall one the top bar still hangs from the top edge.
    UIRect& layout = object.AddComponent<UIRect>();
    layout.SetAnchors({0.5f, 0}, {0.5f, 1});
    layout.size = {canvas.referenceResolution.x, 0};
    // The display covers the layout but must not stop touches meant for the board and trays.
    layout.raycastTarget = false;
    CanvasMainGame& hud = object.AddComponent<CanvasMainGame>();

    // The display lifts the top panel by its local position, which counts from its parent's pivot:
    // a zero-height bar along the top edge is that parent.
    GameObject& topBar = engine.CreateObject("TopBar", &object);
    UIRect& barRect = topBar.AddComponent<UIRect>();
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.size = {0, 0};
    barRect.raycastTarget = false;
    // A tab behind the scores only: the buttons at the corners stay clear of it, so the hat's glow
    // and the hint hand that reach the hat button are not covered by a panel.
    GameObject& top = engine.CreateObject("ImgTopPanel", &topBar);
    UIRect& topRect = top.AddComponent<UIRect>();
    topRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    topRect.SetPivot({0.5f, 1});
    topRect.size = {kTopPanelWidth, kTopPanelHeight};
    topRect.raycastTarget = false;
    Image& topImage = top.AddComponent<Image>();
    topImage.SetSprite(engine.resources().FindSprite(PictureBank::kTopPanelPath));
    topImage.SetType(Image::Type::Sliced);
    hud.imgTopPanel = &top;

    GameObject& hatButton = BuildButton(engine, object, "ButtonMagicHat", 70, 0);
    hud.buttonMagicHat = hatButton.GetComponent<Button>();
    hud.buttonMagicHat->AddListener("ButtonMagicHat", [&hud] { hud.ButtonMagicHat(); });
    // The count stands on a red badge at the button's lower right.
    GameObject& badge = engine.CreateObject("ImgHatBadge", &hatButton);
    UIRect& badgeRect = badge.AddComponent<UIRect>();
    badgeRect.size = {44, 44};
    badgeRect.SetAnchoredPosition({34, -34});
    badgeRect.raycastTarget = false;
    badge.AddComponent<Image>().SetSprite(engine.resources().FindSprite(PictureBank::kHatBadgePath));
    GameObject& count = engine.CreateObject("TxtMagicHatQuantity", &hatButton);
    UIRect& countRect = count.AddComponent<UIRect>();
    countRect.size = {40, 40};
    countRect.SetAnchoredPosition({34, -34});
    Text& countText = count.AddComponent<Text>();
    countText.SetAlignment(TextAnchor::MiddleCenter);
    countText.SetFontSize(24);
    countText.SetColor(Color::White());
    countRect.raycastTarget = false;
    hud.txtMagicHatQuantity = &countText;

    GameObject& pauseButton = BuildButton(engine, object, "ButtonPause", -70, 1);
    hud.buttonPause = pauseButton.GetComponent<Button>();
    hud.buttonPause->AddListener("ButtonPause", [&hud] { hud.ButtonPause(); });

    // The plates go first, so the digits are drawn over them.
    AddImage(engine, object, "ImgBestScore", PictureBank::kBestScorePanelPath, {240, 60}, {0.5f, 1}, {0, -40});
    AddImage(engine, object, "ImgScore", PictureBank::kScorePanelPath, {240, 64}, {0.5f, 1}, {0, -95});
    hud.labelBestScore = &BuildScoreLabel(engine, object, "LabelBestScore", -40, 5, kBestScoreInk);
    hud.labelScore = &BuildScoreLabel(engine, object, "LabelScore", -95, 5, kScoreInk);
    // Holds the board's snapshot for the score card; never drawn itself.
    GameObject& snapshot = engine.CreateObject("TextImg", &object);
    UIRect& snapshotRect = snapshot.AddComponent<UIRect>();
    snapshotRect.size = {510, 510};
    snapshotRect.raycastTarget = false;
    hud.textImg = &snapshot.AddComponent<Image>();
    // Until a game has ended, a card would show the bare board.
    hud.textImg->SetSprite(engine.resources().FindSprite(PictureBank::kBoardPath));
    snapshot.SetActive(false);
    RankBar& rankBar = RankBarLayout::Build(engine, object);
    for (int medal = 0; medal < PictureBank::kMedals; ++medal) {
        rankBar.listMedalEnable.push_back(engine.resources().FindSprite(PictureBank::MedalPath(medal, true)));
        rankBar.listMedalDisable.push_back(engine.resources().FindSprite(PictureBank::MedalPath(medal, false)));
    }
    hud.rankBar = &rankBar;
    return hud;
}

}  // namespace zubo
