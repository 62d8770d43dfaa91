#pragma once

#include "app/Gestures.h"
#include "app/HeadlessSession.h"
#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardInfoNew.h"
#include "board/CellMold.h"
#include "platform/DataFolders.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "screens/CanvasMainGame.h"
#include "screens/RankBar.h"
#include "screens/ScoreLabel.h"
#include "services/PlayerPrefsKey.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/SavedGameCodec.h"
#include "session/ScoreManager.h"
#include "session/Turn.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace zubo::test {

// A filled slot of a stored board: column, row, number.
struct Slot {
    int x, y, value;
};

// One run of the whole game on a private data folder: the real play scene, the real store file,
// a finger for the trays. `beforeStart` runs after every launch, before the scene is built, so a
// test can put things in the store or register templates as a build that has them would.
class PlaySession : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<HeadlessSession> session;
    std::function<void(Engine&)> beforeStart;
    // The screen each launch starts on.
    Vec2 screen{1080, 1920};

    Engine& engine() { return session->engine(); }
    Preferences& prefs() { return engine().preferences(); }
    GameController* Session() { return SceneLookup::Find<GameController>(engine()); }
    GameController& gc() {
        GameController* c = Session();
        EXPECT_NE(c, nullptr) << "no play scene";
        return *c;
    }
    Turn& turn() {
        Turn* t = gc().turn.get();
        EXPECT_NE(t, nullptr) << "no turn";
        return *t;
    }
    Board& board() { return *gc().playBoard.get(); }
    SpawnManager& trays() { return *gc().spawnManager.get(); }
    CanvasMainGame& hud() { return *PlayScene::Display(engine()); }
    RankBar& rankBar() { return *hud().rankBar.get(); }
    Gestures finger() { return Gestures(engine()); }
    // The newest live panel of a kind, shown or not; null once it is destroyed.
    template <class T>
    T* LivePanel() {
        const std::vector<T*> found = engine().FindObjectsOfType<T>(true);
        return found.empty() ? nullptr : found.back();
    }

    void Launch(const std::string& scene = "MainGame") {
        ASSERT_FALSE(folder.path().empty());
        HeadlessSession::Setup setup;
        setup.scene = scene;
        setup.dataFolder = folder.path();
        setup.seed = 5;
        setup.screen = screen;
        session.reset();
        session = std::make_unique<HeadlessSession>(setup);
        Started();
    }
    void Relaunch() {
        session->Relaunch();
        Started();
    }

    // Steps until `done` holds; false when it never did within `frames`.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine().Step();
        }
        return done();
    }
    void RunFor(float seconds) { engine().AdvanceSeconds(seconds); }
    // Until the game hands touch to the player again.
    bool WaitForPlayer() {
        return StepUntil([this] {
            const GameController* c = Session();
            return c != nullptr && c->turn && c->turn->AcceptsInput();
        });
    }

    // Forgets everything stored, as a new install would have it (the engine must be gone).
    void ForgetStore() { std::remove((folder.path() + "/" + DataFolders::kPreferencesFile).c_str()); }

    bool Logged(const std::string& fragment) { return engine().log().Contains(fragment); }

    // The shapes waiting in the trays as the save would write them.
    std::array<ShapeInfo, 3> TrayInfos() {
        std::array<ShapeInfo, 3> out;
        for (int k = 0; k < 3; ++k)
            if (Shape* s = trays().ShapeOfTray(k)) out[static_cast<std::size_t>(k)] = s->GetShapeInfo();
        return out;
    }

    // A tray slot the shape of `tray` (1..3) fits on with its main cell, scanning columns then rows.
    bool FindFit(int tray, Vec2& slot) {
        Shape* shape = Gestures::TrayShape(engine(), tray);
        if (shape == nullptr) return false;
        std::vector<Vec2> offsets;
        if (shape->cellCount() > 1) {
            const auto n = shape->GetListCellNeighbour();
            if (!n) return false;
            offsets = *n;
        }
        const BoardGrid grid = board().Snapshot();
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                if (grid.HighlightSelectedBlock({float(x), float(y)}, offsets)) {
                    slot = {float(x), float(y)};
                    return true;
                }
        return false;
    }
    // Places the shape of `tray` where it fits first and waits for the turn to end.
    void PlaceSomewhere(int tray) {
        Vec2 slot;
        ASSERT_TRUE(FindFit(tray, slot)) << "tray " << tray;
        ASSERT_TRUE(finger().DropOnSlot(tray, slot));
        ASSERT_TRUE(WaitForPlayer());
    }

public:
    // ---- stored games ----

    static ShapeInfo Shape1(int index, int value, bool placed = false) {
        ShapeInfo s;
        s.SetShapeInfo({CellInfo({0, 0}, value)}, placed, index, 0);
        return s;
    }
    // Two cells side by side, as the deal lays them out.
    static ShapeInfo Shape2(int index, int a, int b) {
        ShapeInfo s;
        s.SetShapeInfo({CellInfo({-0.5f, 0.5f}, a), CellInfo({0.5f, 0.5f}, b)}, false, index, 0);
        return s;
    }
    static ShapeInfo Shape3(int index, int a, int b, int c) {
        ShapeInfo s;
        s.SetShapeInfo({CellInfo({1, 0}, a), CellInfo({0, 0}, b), CellInfo({0, 1}, c)}, false, index, 0);
        return s;
    }
    static BoardInfoNew MakeBoard(int width, int height, std::initializer_list<Slot> filled) {
        BoardInfoNew b;
        b.boardSize = {float(width), float(height)};
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) b._cellInfo1DList.emplace_back(false, Vec2(float(x), float(y)), 0);
        for (const Slot& s : filled) {
            CellMoldInfo& slot = b._cellInfo1DList[static_cast<std::size_t>(s.x * height + s.y)];
            slot.IsFilledByCell = true;
            slot.value = s.value;
        }
        return b;
    }
    // Every slot filled with `value` except the listed ones, which get their own number (-1: empty).
    static BoardInfoNew FilledBoard(int value, std::initializer_list<Slot> except) {
        BoardInfoNew b = MakeBoard(5, 5, {});
        for (CellMoldInfo& slot : b._cellInfo1DList) {
            slot.IsFilledByCell = true;
            slot.value = value;
        }
        for (const Slot& s : except) {
            CellMoldInfo& slot = b._cellInfo1DList[static_cast<std::size_t>(s.x * 5 + s.y)];
            slot.IsFilledByCell = s.value >= 0;
            slot.value = s.value >= 0 ? s.value : 0;
        }
        return b;
    }

    // What a save point of an earlier run leaves in the store, in that mode's keys.
    static void StoreGame(Preferences& p, const std::array<ShapeInfo, 3>& shapes, const BoardInfoNew& b, int score,
                          int moves = 0, bool rotateMode = false, int gameovers = 0) {
        const GameStateManager::Keys& keys = GameStateManager::KeysOf(rotateMode);
        p.SetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 1);
        for (const ShapeInfo& s : shapes)
            p.SetString(GameStateManager::ShapeKey(s.index, rotateMode), SavedGameCodec::ShapeToJson(s));
        p.SetString(keys.board, SavedGameCodec::BoardToJson(b));
        ScoreManager::SaveScore(p, score, rotateMode);
        p.SetInt(PlayerPrefsKey::NumOfMoveKey(rotateMode), moves);
        p.SetInt(keys.gameOverCount, gameovers);
    }

private:
    void Started() {
        if (beforeStart) beforeStart(engine());
        // The scene is built at the end of the first frame and the controller starts on the next.
        StepUntil([this] {
            const GameController* c = Session();
            return c != nullptr && (c->isPlaying || c->gameover > GameOverStage::None);
        });
    }
};

}  // namespace zubo::test
