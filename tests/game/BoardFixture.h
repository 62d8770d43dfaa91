#pragma once

#include "board/Board.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "board/FlyinScoreManager.h"
#include "board/LightLineManager.h"
#include "board/LightLinePooler.h"
#include "board/RowColCounter.h"
#include "board/ScoreFlyingPooler.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "session/GameController.h"
#include "session/NotificationBoardManager.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace zubo::test {

// A play scene cut down to what the board needs: camera, game controller, trays, the two pools,
// the banner and the board under its parent, built the way the game starts a new game.
class BoardScene : public ::testing::Test {
protected:
    explicit BoardScene(Vec2 size = {5, 5}, std::uint64_t seed = 7) : engine(Options(seed)) {
        Build(size);
    }

    static EngineOptions Options(std::uint64_t seed) {
        EngineOptions o;
        o.echoLog = false;
        o.seed = seed;
        return o;
    }

    void Build(Vec2 size) {
        Resources& res = engine.resources();
        Board::RegisterTemplates(res);
        NotificationBoardManager::RegisterTemplates(res);
        emptySprite = MakeSprite("empty");
        for (int v = 0; v <= 6; ++v) cellSprites.push_back(MakeSprite("cell_" + std::to_string(v)));

        GameObject& cam = engine.CreateObject("Main Camera");
        cam.transform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 10;

        gc = &engine.CreateObject("GameController").AddComponent<GameController>();
        // The board is driven by hand here: the controller must not start a game of its own.
        gc->SetEnabled(false);
        GameController::instance = gc;
        trays = &engine.CreateObject("SpawnManager").AddComponent<SpawnManager>();
        SpawnManager::instance = trays;
        trays->numOfShapeOnMold = 3;
        engine.Instantiate(LightLineManager::kPoolTemplatePath);
        engine.Instantiate(FlyinScoreManager::kPoolTemplatePath);
        noti = engine.Instantiate(NotificationBoardManager::kTemplatePath)->GetComponent<NotificationBoardManager>();

        GameObject& parent = engine.CreateObject("BoardParent");
        GameObject& boardObject = engine.CreateObject("Board", &parent);
        boardObject.transform().SetLocalScale({0.8f, 0.8f, 1});
        GameObject& shadow = engine.CreateObject("BoardShadow", &boardObject);
        {
            auto scope = engine.BeginConstruction();
            board = &boardObject.AddComponent<Board>();
            board->CellMoldPrefab = res.FindTemplate(CellMold::kTemplatePath);
            board->RowCounterPrefab = res.FindTemplate(RowColCounter::kRowTemplatePath);
            board->ColumnCounterPrefab = res.FindTemplate(RowColCounter::kColumnTemplatePath);
            board->ParticleClearBoard = res.FindTemplate(Board::kParticleClearBoardPath);
            board->ParticalSquarePrefab = res.FindTemplate(Board::kParticleSquarePath);
            board->boardShadow = &shadow;
            board->notiManager = noti;
            board->_sprite = emptySprite;
        }
        board->SetBoardScale();
        board->SetUpBoardPosition();
        board->boardSize = size;
        board->DrawCellMold();
        board->SetUpDistance();
        gc->isPlaying = true;
        gc->EnableTouch();
        engine.Step();
    }

    std::shared_ptr<const Sprite> MakeSprite(const std::string& name) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        return sprite;
    }

    CellMold& Slot(int x, int y) {
        CellMold* slot = board->SlotAt(x, y);
        EXPECT_NE(slot, nullptr) << x << "," << y;
        return *slot;
    }
    SpriteRenderer& Renderer(CellMold& slot) { return *slot.gameObject().GetComponent<SpriteRenderer>(); }
    Vec3 SlotWorld(int x, int y) { return Slot(x, y).transform().position(); }

    // Puts placed cells on the board the way a drop leaves them.
    void Fill(int x, int y, int value) {
        CellMold& slot = Slot(x, y);
        slot.IsFilledByCell = true;
        slot.value = value;
        Renderer(slot).SetSprite(cellSprites[static_cast<std::size_t>(value)]);
    }
    struct Placed {
        int x, y, value;
    };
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
        GameObject& object = engine.CreateObject("Shape");
        Shape& shape = object.AddComponent<Shape>();
        shape.rotationAngle = angle;
        for (std::size_t i = 0; i < values.size(); ++i) {
            GameObject& cellObject = engine.CreateObject("Cell", &object);
            cellObject.AddComponent<SpriteRenderer>().SetSprite(cellSprites[static_cast<std::size_t>(values[i])]);
            Cell& cell = cellObject.AddComponent<Cell>();
            cell.value = values[i];
            shape.cells.emplace_back(cell);
        }
        return shape;
    }
    // Drags the shape so its main cell is at a world point: one drag update of the real input path.
    void DragMainCellTo(Shape& shape, Vec3 world) {
        shape.transform().SetPosition(world);
        board->PutCellOnBoard1(shape);
        board->HideRedBGOfAllCounter1();
    }
    void StartClearing() {
        board->comboStreak = 0;
        board->StartRoutine(board->CanClearRowCol());
    }
    void RunFor(float seconds) { engine.AdvanceSeconds(seconds); }

    RowColCounter& RowLabel(int r) { return *board->listTextRowCounter[static_cast<std::size_t>(r)]; }
    RowColCounter& ColumnLabel(int c) { return *board->listTextColumnCounter[static_cast<std::size_t>(c)]; }
    std::string Shown(RowColCounter& label) { return label.textNumber->text(); }
    std::string BannerText() { return noti->textMessage->text(); }

    template <class T>
    int CountLive() {
        return static_cast<int>(engine.FindObjectsOfType<T>().size());
    }

    Engine engine;
    Camera* camera = nullptr;
    GameController* gc = nullptr;
    SpawnManager* trays = nullptr;
    NotificationBoardManager* noti = nullptr;
    Board* board = nullptr;
    std::shared_ptr<const Sprite> emptySprite;
    std::vector<std::shared_ptr<const Sprite>> cellSprites;
};

}  // namespace zubo::test
