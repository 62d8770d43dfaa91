/*
 * Builds a small play scene for board tests and gives them short calls to fill slots, drag and
 * drop shapes, let time pass and read the outcome. Build registers templates and pictures, creates
 * the services, then the controller, turn, trays, pools, banner and board, links them to one
 * another, and ends with a deal and the player's turn. From there a test either fills slots and
 * calls StartClearing itself or sends pointer input along the real path. Nothing moves until the
 * engine is stepped, so results are read after RunFor or Step.
 */
#pragma once

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardLayout.h"
#include "board/BoardPreview.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "board/ClearingEffects.h"
#include "board/FlyingScoreManager.h"
#include "board/LightLineManager.h"
#include "board/LightLinePooler.h"
#include "board/RowColCounter.h"
#include "board/ScoreFlyingPooler.h"
#include "board/SumLabels.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "resources/LocalizationTables.h"
#include "screens/NotificationBoardManager.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "services/SkinManager.h"
#include "session/GameController.h"
#include "session/SessionView.h"
#include "session/Turn.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace zubo::test {

// The play screen cut down to the banner over the board: the session's other requests show nothing.
class BannerView : public Component, public SessionView {
public:
    // Set by Build once the banner exists; ShowBanner checks it because a Ref can be empty.
    Ref<NotificationBoardManager> banner;

    void ShowScore(int, bool) override {}
    void ShowBestScore(int, bool) override {}
    void ShowMagicHatCount(int) override {}
    void StartRankBar(int) override {}
    void AddRankPoints(int) override {}
    void CelebrateBestScore() override {}
    void TakeBoardSnapshot() override {}
    void SetButtonsInteractable(bool) override {}
    Vec3 MagicHatButtonWorld() const override { return {}; }
    std::optional<Vec3> MagicHatButtonOnScreen() const override { return std::nullopt; }
    void HideHintHand() override {}
    // The result tells the caller whether a banner is really running. On false there will be no
    // onFinished call from it to hand the turn back.
    bool ShowBanner(const PlacementScore::Texts& texts, ZuboConst::NotificationType type) override {
        NotificationBoardManager* shown = banner.get();
        if (shown == nullptr) return false;
        shown->ShowPlacement(texts, type);
        return true;
    }
    void OpenBonusPanel(bool, int) override {}
    void OpenRankPopUp() override {}
    void OpenGameOverPanel(GameOverStage) override {}
};

// A placed cell: column, row, number.
struct Placed {
    int x, y, value;
};

// A play scene cut down to what the board needs: camera, game controller, trays, the two pools,
// the banner and the board under its parent, built the way the game starts a new game.
class BoardScene : public ::testing::Test {
protected:
    // The fixed seed makes the engine's random choices repeat from run to run; a derived fixture
    // can pass another seed or board size.
    explicit BoardScene(Vec2 size = {5, 5}, std::uint64_t seed = 7) : engine(Quiet(seed)) { Build(size); }

    // The order matters: templates before anything is instantiated from them, text tables before
    // the localization service, and pictures before the skin service, so each finds what it looks
    // up.
    void Build(Vec2 size) {
        Resources& res = engine.resources();
        Board::RegisterTemplates(res);
        NotificationBoardManager::RegisterTemplates(res);
        Shape::RegisterTemplates(res);
        RegisterLocalizationTables(res);
        LocalizationManager::Create(engine);
        AudioManager::Create(engine);
        emptySprite = MakeSprite("empty");
        // Sprites are added in value order, so the index into cellSprites and secondSkin is the
        // cell's number, which Fill and MakeShape rely on.
        for (int v = 0; v <= 6; ++v) {
            cellSprites.push_back(MakeSprite("cell_" + std::to_string(v)));
            secondSkin.push_back(MakeSprite("skin2_cell_" + std::to_string(v)));
            res.RegisterSprite(SkinManager::CellSpritePath(1, v), cellSprites.back());
            // The later skins share one picture per number, so a test can tell skin 1 from the
            // others, but not skin 2 from skin 3.
            for (int skin = 2; skin <= SkinManager::kSkinCount; ++skin)
                res.RegisterSprite(SkinManager::CellSpritePath(skin, v), secondSkin.back());
        }
        SkinManager::Create(engine);
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.transform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 10;

        // The controller's own start-up would build a board and deal; here the test does both, so the
        // controller stays asleep and serves only its fields and calls.
        GameObject& controller = engine.CreateObject("GameController");
        // Must come before AddComponent: on an active object the controller could wake and run its
        // own start-up.
        controller.SetActive(false);
        gc = &controller.AddComponent<GameController>();
        turn = &engine.CreateObject("Turn").AddComponent<Turn>();
        // Turn and controller need each other, so the links can be set only once both exist.
        gc->turn = turn;
        turn->session = gc;
        GameObject& spawnObject = engine.CreateObject("SpawnManager");
        trays = &spawnObject.AddComponent<SpawnManager>();
        trays->ShapePrefab = res.FindTemplate(Shape::kShapePath);
        const Vec3 trayPlaces[] = {{-3.7f, -6.9f, 0}, {0, -6.9f, 0}, {3.7f, -6.9f, 0}};
        for (int k = 0; k < 3; ++k) {
            GameObject& tray = engine.CreateObject("Mold" + std::to_string(k + 1), &spawnObject);
            tray.transform().SetPosition(trayPlaces[k]);
            (k == 0 ? trays->Mold1 : k == 1 ? trays->Mold2 : trays->Mold3) = &tray;
        }
        GameObject* lines = engine.Instantiate(LightLineManager::kPoolTemplatePath);
        GameObject* signs = engine.Instantiate(FlyingScoreManager::kPoolTemplatePath);
        noti = engine.Instantiate(NotificationBoardManager::kTemplatePath)->GetComponent<NotificationBoardManager>();
        // The callbacks capture the fixture and read turn when they fire. They are what gives the
        // turn back after a banner; without the second one, input would stay blocked.
        noti->onStarted = [this] { turn->BannerStarted(); };
        noti->onFinished = [this](bool clearAll) { turn->BannerFinished(clearAll); };
        gc->spawnManager = trays;
        gc->ConnectTrays(*trays);

        {
            // The board's fields are scene data: set before it wakes.
            auto scope = engine.BeginConstruction();
            GameObject& parent = engine.CreateObject("BoardParent");
            GameObject& boardObject = engine.CreateObject("Board", &parent);
            boardObject.transform().SetLocalScale({0.8f, 0.8f, 1});
            GameObject& shadow = engine.CreateObject("BoardShadow", &boardObject);
            board = &boardObject.AddComponent<Board>();
            board->UseRegisteredTemplates(res);
            board->boardShadow = &shadow;
            board->lightLinePool = lines->GetComponent<LightLinePooler>();
            board->scoreSignPool = signs->GetComponent<ScoreFlyingPooler>();
            // Asked anew on each call, so the labels follow the drag of the moment instead of a
            // state copied here.
            board->labels().shapeHeld = [this] { return trays->GetShapeOnDrag() != nullptr; };
            board->_sprite = emptySprite;
        }
        // The banner, trays and controller were made before the board, so they get their link to
        // it only now.
        noti->board = board;
        trays->board = board;
        gc->playBoard = board;
        gc->ConnectBoard(*board);
        view = &engine.CreateObject("View").AddComponent<BannerView>();
        view->banner = noti;
        gc->view = Ref<Component>(view);
        board->layout().SetBoardScale();
        board->layout().SetUpBoardPosition();
        // Has to be set before DrawCellMold, so that the slots are laid out for the size this test
        // asked for.
        board->boardSize = size;
        board->layout().DrawCellMold();
        board->layout().SetUpDistance();
        gc->isPlaying = true;
        // Lets the new components start before shapes are dealt into the trays.
        engine.Step();
        // One waiting single cell in each tray, so a board with room goes on after a move.
        DealSingles();
        // Comes last, after the deal has had its second to settle, so a test begins with the turn
        // open for input.
        turn->GameStarted(false);
    }

    // One cell at the shape's origin, which fits on any free slot; a single free slot is then
    // enough for the game to go on.
    static ShapeInfo Single(int index, int value = 1) {
        ShapeInfo info;
        info.SetShapeInfo({CellInfo({0, 0}, value)}, false, index, 0);
        return info;
    }
    void DealSingles() {
        trays->DrawShapePrefab(Single(0), Single(1), Single(2));
        RunFor(1.0f);
    }
    std::string Localized(const char* key) { return LocalizationManager::instance->GetLocalizedValue(key); }

    std::shared_ptr<const Sprite> MakeSprite(const std::string& name) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        return sprite;
    }

    // x is the column and y the row, both from 0, and they must lie on the board. The expectation
    // prints the coordinates when they don't.
    CellMold& Slot(int x, int y) {
        CellMold* slot = board->SlotAt(x, y);
        EXPECT_NE(slot, nullptr) << x << "," << y;
        return *slot;
    }
    SpriteRenderer& Renderer(CellMold& slot) { return *slot.gameObject().GetComponent<SpriteRenderer>(); }
    Vec3 SlotWorld(int x, int y) { return Slot(x, y).transform().position(); }
    Color Material(int x, int y) { return Renderer(Slot(x, y)).materialColor(); }

    // Puts placed cells on the board the way a drop leaves them.
    void Fill(int x, int y, int value) {
        // A failed ASSERT leaves only this function, not the test that called it. It also guards
        // the picture lookup below, whose index is the value.
        ASSERT_TRUE(value >= 0 && value <= 6) << "cells carry 0..6";
        CellMold& slot = Slot(x, y);
        // Flag, number and picture belong together and are set as one. The sum labels are not
        // refreshed here, so a test that reads them calls UpdateCounter first.
        slot.IsFilledByCell = true;
        slot.value = value;
        Renderer(slot).SetSprite(cellSprites[static_cast<std::size_t>(value)]);
    }
    void FillAll(std::initializer_list<Placed> cells) {
        for (const Placed& c : cells) Fill(c.x, c.y, c.value);
    }
    int FilledCount() {
        int n = 0;
        for (int x = 0; x < board->width(); ++x)
            for (int y = 0; y < board->height(); ++y) n += Slot(x, y).IsFilledByCell ? 1 : 0;
        return n;
    }

    // A tray shape of the given values (cell 0 is the main cell) at the given angle.
    Shape& MakeShape(std::vector<int> values, int angle = 0) {
        // The shape stands free in the scene and is in no tray until a test puts it there. Its
        // cells get no offsets of their own here.
        GameObject& object = engine.CreateObject("Shape");
        Shape& shape = object.AddComponent<Shape>();
        shape.rotationAngle = angle;
        for (std::size_t i = 0; i < values.size(); ++i) {
            GameObject& cellObject = engine.CreateObject("Cell", &object);
            cellObject.AddComponent<SpriteRenderer>().SetSprite(cellSprites[static_cast<std::size_t>(values[i])]);
            Cell& cell = cellObject.AddComponent<Cell>();
            cell.value = values[i];
            // Keeps the order of the values, so the first one becomes cells[0], the cell that
            // dragging aims with.
            shape.cells.emplace_back(cell);
        }
        return shape;
    }
    // Drags the shape so its main cell is at a world point: one drag update of the real input path.
    void DragMainCellTo(Shape& shape, Vec3 world) {
        // Moving the shape is enough, as its main cell sits at the shape's own origin. The preview
        // has to run before the labels, which colour the rows and columns it found.
        shape.transform().SetPosition(world);
        board->preview().PreviewShapeOnBoard(shape.AsPiece());
        board->labels().ShowRedBGOfPreviewedCounters();
    }
    // The real input path: press on a tray shape, drag its main cell over a slot, let go.
    Vec2 Screen(Vec3 world) const { return camera->WorldToScreenPoint(world); }
    void DropTrayShape(int tray, int column, int row) {
        // tray counts from 0 and must hold a shape, since the result is used at once.
        Shape& shape = *trays->ShapeOfTray(tray);
        engine.input().QueuePointerDown(Screen(shape.transform().position()));
        engine.Step();
        // Held shapes ride above the finger; aim so the main cell lands over the slot.
        for (int frame = 0; frame < 30; ++frame) {
            // Measures how far the main cell is from the finger and aims the finger that much
            // short of the slot: a cell 2 above the finger and a slot at y = 1 put the finger at y
            // = -1. The gap can change while the shape moves, so it is measured again each frame.
            const Vec3 offset = shape.cells[0]->transform().position() - PointerWorld();
            engine.input().QueuePointerMove(Screen(SlotWorld(column, row) - offset));
            engine.Step();
        }
        // Uses the gap as it stands after the last move, so the release aims at the same spot as
        // the drag.
        engine.input().QueuePointerUp(
            Screen(SlotWorld(column, row) - (shape.cells[0]->transform().position() - PointerWorld())));
        // Handles the release only; the landing takes further frames, so call RunFor before
        // checking the slots.
        engine.Step();
    }
    // Queued moves show here only after a step has handled them.
    Vec3 PointerWorld() { return camera->ScreenToWorldPoint(engine.input().mousePosition()); }
    void StartClearing() { gc->StartClearing(); }
    void RunFor(float seconds) { engine.AdvanceSeconds(seconds); }

    // Rows and columns count from 0, as in Slot.
    RowColCounter& RowLabel(int r) { return *board->labels().listTextRowCounter[static_cast<std::size_t>(r)]; }
    RowColCounter& ColumnLabel(int c) { return *board->labels().listTextColumnCounter[static_cast<std::size_t>(c)]; }
    std::string Shown(RowColCounter& label) { return label.textNumber->text(); }
    std::string BannerText() { return noti->textMessage->text(); }

    template <class T>
    int CountLive() {
        return static_cast<int>(engine.FindObjectsOfType<T>().size());
    }
    // Live particle effects: an effect may emit from its children too, so count the outermost systems.
    int CountLiveEffects() {
        int n = 0;
        for (ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>()) {
            // Looks one level up, which is enough: in a chain of emitting objects only the topmost
            // has no emitting parent, so each effect counts once.
            const GameObject* parent = ps->gameObject().parent();
            n += parent == nullptr || parent->GetComponent<ParticleSystem>() == nullptr ? 1 : 0;
        }
        return n;
    }

    // Owns the scene; the raw pointers below refer to objects living in it and must not be
    // deleted. All these members are initialized before the constructor body runs Build, so the
    // null defaults can't wipe out what Build sets.
    Engine engine;
    Camera* camera = nullptr;
    GameController* gc = nullptr;
    Turn* turn = nullptr;
    BannerView* view = nullptr;
    SpawnManager* trays = nullptr;
    NotificationBoardManager* noti = nullptr;
    Board* board = nullptr;
    std::shared_ptr<const Sprite> emptySprite;
    std::vector<std::shared_ptr<const Sprite>> cellSprites;  // skin 1
    std::vector<std::shared_ptr<const Sprite>> secondSkin;   // skins 2 to 4
};

}  // namespace zubo::test
