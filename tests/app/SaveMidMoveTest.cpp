#include "SessionFixture.h"

#include "app/GameSetup.h"
#include "board/BoardLayout.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "screens/NotificationBoardManager.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

namespace zubo::test {
namespace {

// The game as a save at the end of one frame found it, and what that save stored.
struct Moment {
    int frame = 0;
    std::vector<PreferenceEntry> store;
    int score = 0;
    std::vector<CellMoldInfo> filled;                 // the board's filled slots
    std::array<std::optional<ShapeInfo>, 3> waiting;  // each tray's piece while it waits
    bool playerHasTurn = false;
};

// One move from a stored game: an optional turn of the tray's piece, then its drop.
struct MoveCase {
    const char* name;
    const char* scene;
    std::array<ShapeInfo, 3> trays;
    BoardInfoNew board;
    int score;
    int tray;                  // 1..3
    std::optional<Vec2> slot;  // none: wherever the piece fits first
    bool turnFirst;
    int scoreAfter;  // what the whole move ends with, so the case plays the way it says
};

// A placed piece's object goes this long after its landing.
constexpr float kPlacedPieceLifetime = 5.0f;

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

std::vector<CellMoldInfo> FilledSlots(const BoardInfoNew& b) {
    std::vector<CellMoldInfo> out;
    for (const CellMoldInfo& slot : b._cellInfo1DList)
        if (slot.IsFilledByCell) out.push_back(slot);
    return out;
}

// Empty slots that carry a number, as those under a held shape's preview do.
long Previewed(const BoardInfoNew& b) {
    return std::count_if(b._cellInfo1DList.begin(), b._cellInfo1DList.end(),
                         [](const CellMoldInfo& s) { return !s.IsFilledByCell && s.value != 0; });
}

std::string StoredString(const std::vector<PreferenceEntry>& store, std::string_view key) {
    for (const PreferenceEntry& entry : store)
        if (entry.key == key)
            if (const auto* text = std::get_if<std::string>(&entry.value)) return *text;
    return {};
}

std::vector<int> Values(const ShapeInfo& s) {
    std::vector<int> out;
    for (const CellInfo& c : s._cells) out.push_back(c.value);
    std::sort(out.begin(), out.end());
    return out;
}

void ReplaceStore(Preferences& p, const std::vector<PreferenceEntry>& entries) {
    p.DeleteAll();
    for (const PreferenceEntry& entry : entries)
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>)
                    p.SetInt(entry.key, v);
                else if constexpr (std::is_same_v<V, float>)
                    p.SetFloat(entry.key, v);
                else
                    p.SetString(entry.key, v);
            },
            entry.value);
}

bool AllPlaced(const Moment& m) {
    return std::none_of(m.waiting.begin(), m.waiting.end(), [](const auto& w) { return w.has_value(); });
}

class SaveMidMove : public PlaySession, public ::testing::WithParamInterface<MoveCase> {
protected:
    static bool RotateScene(const MoveCase& c) { return std::string(c.scene) != GameSetup::kNormalScene; }
    Moment Capture(int frame) {
        Moment m;
        m.frame = frame;
        m.store = prefs().Entries();
        m.score = gc().score;
        m.filled = FilledSlots(board().layout().GetBoardInfoNew());
        for (int k = 0; k < 3; ++k)
            if (Shape* s = trays().ShapeOfTray(k); s != nullptr && !s->filledOnBoard)
                m.waiting[static_cast<std::size_t>(k)] = s->GetShapeInfo();
        m.playerHasTurn = turn().AcceptsInput();
        return m;
    }

    bool Settled() {
        const NotificationBoardManager* banner = hud().banner.get();
        return turn().AcceptsInput() && !board().IsClearing() && !trays().IsSlidingIn() &&
               !(banner != nullptr && banner->isShowing());
    }

    // The app goes to the background (a save point) and comes back. The save is the first since the
    // game started: a key it leaves alone still holds what the stored game had.
    void SaveAsFirstSave(std::vector<Moment>& moments, int frame) {
        const std::vector<PreferenceEntry> unsaved = prefs().Entries();
        engine().ApplicationPause(true);
        moments.push_back(Capture(frame));
        engine().ApplicationPause(false);
        ReplaceStore(prefs(), unsaved);
    }

    // Plays the case's move with a save after every frame, and one more once the placed piece's
    // object is gone.
    std::vector<Moment> PlayMoveSavingEveryFrame(const MoveCase& c) {
        beforeStart = [&c](Engine& e) { StoreGame(e.preferences(), c.trays, c.board, c.score, 0, RotateScene(c)); };
        Launch(c.scene);
        std::vector<Moment> moments;
        if (!WaitForPlayer()) {
            ADD_FAILURE() << "the stored game never gave the turn";
            return moments;
        }
        moments.push_back(Capture(0));
        int frame = 0;
        engine().SetPresenter([&](Engine&) { SaveAsFirstSave(moments, ++frame); });
        if (c.turnFirst) {
            EXPECT_TRUE(finger().Tap(c.tray));
            EXPECT_TRUE(StepUntil([&] { return frame > 2 && Settled(); }));
        }
        Vec2 slot;
        if (c.slot)
            slot = *c.slot;
        else
            EXPECT_TRUE(FindFit(c.tray, slot));
        EXPECT_TRUE(finger().DropOnSlot(c.tray, slot));
        const int dropped = frame;
        EXPECT_TRUE(StepUntil([&] { return frame > dropped + 2 && Settled(); }));
        engine().SetPresenter({});
        EXPECT_EQ(gc().score, c.scoreAfter);
        const int frames = static_cast<int>((kPlacedPieceLifetime + 0.5f) / Clock::kFixedFrame);
        engine().StepFrames(frames);
        SaveAsFirstSave(moments, frame + frames);
        session->Quit();
        return moments;
    }

    // Presses the tray and drags toward the middle of the board, whatever the tray holds.
    void PressAndDragTray(int tray) {
        Camera* camera = Camera::Main();
        GameObject* mold = trays().Mold(tray - 1);
        Vec3 to;
        ASSERT_TRUE(camera != nullptr && mold != nullptr && Gestures::SlotWorld(engine(), {2, 2}, to));
        const Vec3 from = mold->transform().position();
        engine().input().QueuePointerDown(camera->WorldToScreenPoint(from));
        engine().Step();
        for (int i = 1; i <= 8; ++i) {
            engine().input().QueuePointerMove(camera->WorldToScreenPoint(Vec3::Lerp(from, to, i / 8.0f)));
            engine().Step();
        }
        engine().input().QueuePointerUp(camera->WorldToScreenPoint(to));
        engine().Step();
        RunFor(0.5f);
    }

    bool ButtonsAnswer() {
        const Button* pause = hud().buttonPause.get();
        const Button* hat = hud().buttonMagicHat.get();
        return pause != nullptr && pause->interactable && hat != nullptr && hat->interactable;
    }

    // The resumed game against the game as it was when the save was made.
    void ExpectResumedAs(const Moment& m, const std::array<std::vector<ShapeInfo>, 3>& restingPieces) {
        SCOPED_TRACE("saved after frame " + std::to_string(m.frame));
        EXPECT_EQ(gc().score, m.score);
        const BoardInfoNew live = board().layout().GetBoardInfoNew();
        EXPECT_EQ(FilledSlots(live), m.filled);
        EXPECT_EQ(Previewed(live), 0) << "empty slots that add to their lines' sums";

        if (AllPlaced(m)) {
            EXPECT_EQ(trays().numOfShapeOnMold, 3) << "a game with every tray placed is dealt a new set";
            for (int k = 0; k < 3; ++k) {
                const Shape* s = trays().ShapeOfTray(k);
                EXPECT_TRUE(s != nullptr && !s->filledOnBoard) << "tray " << k + 1;
            }
            return;
        }
        int waiting = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE("tray " + std::to_string(k + 1));
            Shape* s = trays().ShapeOfTray(static_cast<int>(k));
            ASSERT_NE(s, nullptr);
            if (!m.waiting[k]) {
                EXPECT_TRUE(s->filledOnBoard) << "a placed piece came back in its tray";
                continue;
            }
            ++waiting;
            ASSERT_FALSE(s->filledOnBoard) << "a waiting piece was lost";
            const ShapeInfo resumed = s->GetShapeInfo();
            EXPECT_EQ(Values(resumed), Values(*m.waiting[k])) << "another piece";
            const auto& rest = restingPieces[k];
            EXPECT_TRUE(std::find(rest.begin(), rest.end(), resumed) != rest.end())
                << "the piece comes back in a layout it never rested in: " << SavedGameCodec::ShapeToJson(resumed);
        }
        EXPECT_EQ(trays().numOfShapeOnMold, waiting);
    }

    // Empty trays ignore the finger, and a waiting piece can be put on the board.
    void ExpectPlayable(const Moment& m) {
        SCOPED_TRACE("saved after frame " + std::to_string(m.frame));
        const int moves = gc().numOfMove;
        const BoardInfoNew before = board().layout().GetBoardInfoNew();
        for (int tray = 1; tray <= 3; ++tray) {
            if (!trays().ShapeOfTray(tray - 1)->filledOnBoard) continue;
            PressAndDragTray(tray);
            EXPECT_EQ(gc().numOfMove, moves) << "tray " << tray;
            EXPECT_EQ(board().layout().GetBoardInfoNew(), before) << "tray " << tray;
        }
        for (int tray = 1; tray <= 3; ++tray) {
            Vec2 slot;
            if (trays().ShapeOfTray(tray - 1)->filledOnBoard || !FindFit(tray, slot)) continue;
            ASSERT_TRUE(finger().DropOnSlot(tray, slot));
            EXPECT_TRUE(WaitForPlayer());
            EXPECT_EQ(gc().numOfMove, moves + 1);
            return;
        }
        ADD_FAILURE() << "no waiting piece could be placed";
    }
};

TEST_P(SaveMidMove, EverySaveOfAMoveResumesAsAPlayableGameItPassedThrough) {
    const MoveCase& c = GetParam();
    const std::vector<Moment> moments = PlayMoveSavingEveryFrame(c);
    ASSERT_GT(moments.size(), 30u);

    // The layouts each tray's pieces rested in while the player had the turn.
    std::array<std::vector<ShapeInfo>, 3> resting;
    for (const Moment& m : moments)
        for (std::size_t k = 0; k < 3; ++k)
            if (m.playerHasTurn && m.waiting[k]) resting[k].push_back(*m.waiting[k]);

    // Frames whose saves stored the same resume the same way: each store is launched once.
    std::vector<std::vector<const Moment*>> byStore;
    for (const Moment& m : moments) {
        auto same = std::find_if(byStore.begin(), byStore.end(),
                                 [&](const auto& group) { return group.front()->store == m.store; });
        if (same == byStore.end())
            byStore.push_back({&m});
        else
            same->push_back(&m);
    }
    for (const auto& group : byStore) {
        const std::vector<PreferenceEntry>& store = group.front()->store;
        beforeStart = [&store](Engine& e) { ReplaceStore(e.preferences(), store); };
        const auto stored =
            SavedGameCodec::BoardFromJson(StoredString(store, GameStateManager::KeysOf(RotateScene(c)).board));
        ASSERT_TRUE(stored) << "the save after frame " << group.front()->frame << " stored no board";
        EXPECT_EQ(Previewed(*stored), 0) << "the save after frame " << group.front()->frame << " stored a preview";
        Launch(c.scene);
        ASSERT_TRUE(Logged("Has key")) << "the save after frame " << group.front()->frame << " was not resumed";
        EXPECT_TRUE(WaitForPlayer()) << "the save after frame " << group.front()->frame << " never gives the turn";
        EXPECT_TRUE(ButtonsAnswer()) << "the save after frame " << group.front()->frame;
        for (const Moment* m : group) ExpectResumedAs(*m, resting);
        ExpectPlayable(*group.front());
        session->Quit();
    }
}

// Row 0 holds 2, 4, 6 and column 0 the 2 and a 5: the 3 on (0, 2) clears the column, then the row.
const BoardInfoNew kStreakBoard = PlaySession::MakeBoard(5, 5, {{0, 0, 2}, {1, 0, 4}, {2, 0, 6}, {0, 1, 5}, {4, 4, 1}});

INSTANTIATE_TEST_SUITE_P(
    Moves, SaveMidMove,
    ::testing::Values(
        // The deal's last piece: two waves, the new deal sliding in under them, then the banner.
        MoveCase{"LastPieceClearsTwoWaves",
                 GameSetup::kNormalScene,
                 {PlaySession::Shape1(0, 1, true), PlaySession::Shape1(1, 2, true), PlaySession::Shape1(2, 3)},
                 kStreakBoard,
                 12,
                 3,
                 Vec2{0, 2},
                 false,
                 12 + 10 + 30},
        // A piece that leaves another waiting clears one line.
        MoveCase{"MiddlePieceClearsALine",
                 GameSetup::kNormalScene,
                 {PlaySession::Shape1(0, 4), PlaySession::Shape2(1, 1, 2), PlaySession::Shape1(2, 5, true)},
                 PlaySession::MakeBoard(5, 5, {{0, 1, 6}, {4, 4, 1}}),
                 12,
                 1,
                 Vec2{0, 0},
                 false,
                 12 + 4},
        // Rotate mode: the last piece is turned, then placed where it clears nothing.
        MoveCase{"TurnedLastPieceClearsNothing",
                 GameSetup::kRotateScene,
                 {PlaySession::Shape1(0, 1, true), PlaySession::Shape3(1, 1, 2, 3), PlaySession::Shape1(2, 2, true)},
                 PlaySession::MakeBoard(5, 5, {{4, 4, 1}}),
                 12,
                 2,
                 std::nullopt,
                 true,
                 12}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zubo::test
