/*
 * Checks that a saved game in the old XML layout becomes a game state, and that damaged ones are
 * refused. The load tests go through a scratch file, while the damage table parses the fixture,
 * spoils one item in memory and calls Read directly. A damaged save must give no game and exactly
 * one log line, so a check that logs twice fails here too. The validator tests then call
 * SavedGameValidator by itself, to pin down the limits on shapes, tray indexes, boards and
 * positions.
 */
#include "session/LegacyGameState.h"

#include "platform/DebugLog.h"
#include "session/SavedGameValidator.h"
#include "tests/game/LegacySaveFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <functional>
#include <limits>
#include <vector>

namespace zubo {
namespace {

using testing_fixture::kLegacySaveText;
using testing_fixture::ReplaceOnce;
using testing_fixture::ScratchDir;

// Lines are still collected with the echo off, and the tests count them.
DebugLog QuietLog() {
    DebugLog log;
    log.SetEcho(false);
    return log;
}

// Only the cells and the tray index vary between cases; the other two arguments stay fixed so that
// they cannot be the reason for a refusal.
ShapeInfo Shape(std::vector<CellInfo> cells, int index) {
    ShapeInfo s;
    s.SetShapeInfo(std::move(cells), false, index, 0);
    return s;
}

// Parses afresh on each call, so one case's damage cannot reach the next. ASSERT_TRUE cannot be
// used in a function that returns a value, hence the EXPECT and the empty SaveData as a fallback.
SaveData Fixture() {
    DebugLog log = QuietLog();
    auto data = SaveData::LoadFromText(kLegacySaveText, log);
    EXPECT_TRUE(data);
    return data ? *data : SaveData();
}

TEST(LegacyGameState, OldFileGivesScoreShapesByTrayAndBoard) {
    ScratchDir dir;
    DebugLog log = QuietLog();
    const auto game = LegacyGameState::Load(dir.Write("ZUBOGAMEDATA.uml", kLegacySaveText), log);
    // The log may be empty even when the load fails, so lines()[0] is read only after that check.
    ASSERT_TRUE(game) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(game->currentScore, 1234);
    // Item "zubo_shape_two" was dealt to tray 0 and "zubo_shape_one" to tray 1.
    EXPECT_EQ(game->shapes[0]._cells, (std::vector<CellInfo>{CellInfo({0, 0}, 6)}));
    EXPECT_TRUE(game->shapes[0].filledOnBoard);
    // The cell counts tell the records apart: two cells for "zubo_shape_one", three for
    // "zubo_shape_three".
    EXPECT_EQ(game->shapes[1]._cells.size(), 2u);
    EXPECT_EQ(game->shapes[1].rotationAngle, 90);
    EXPECT_EQ(game->shapes[2]._cells.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game->shapes[static_cast<std::size_t>(i)].index, i);
    // The size is columns by rows: three columns of two slots give (3, 2).
    EXPECT_EQ(game->boardSize, Vec2(3, 2));
    ASSERT_EQ(game->listOfCellMold.size(), 3u);
    // Indexed column first, so [2][1] is the last slot in the text: filled, at (2, 1), holding 6.
    EXPECT_EQ(game->listOfCellMold[2][1], CellMoldInfo(true, {2, 1}, 6));
}

// Having no file differs from having a damaged one: both give no game, but this one must stay
// silent. Path only names the file, so nothing is there to load.
TEST(LegacyGameState, NoFileIsNoGameAndNoLogLine) {
    ScratchDir dir;
    DebugLog log = QuietLog();
    EXPECT_FALSE(LegacyGameState::Load(dir.Path("ZUBOGAMEDATA.uml"), log));
    EXPECT_TRUE(log.lines().empty());
}

TEST(LegacyGameState, AFileThatDoesNotParseIsNoGameWithOneLine) {
    ScratchDir dir;
    DebugLog log = QuietLog();
    // The root element closes at the very end of the text, so half of it cannot be well formed and
    // the parse fails before any item is looked at.
    const std::string text(kLegacySaveText.substr(0, kLegacySaveText.size() / 2));  // cut off mid-write
    EXPECT_FALSE(LegacyGameState::Load(dir.Write("ZUBOGAMEDATA.uml", text), log));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("not well-formed XML"));
}

// Each case starts from a good save and brings in one fault, so the single line logged must be
// about that fault.
TEST(LegacyGameState, AMissingOrBrokenItemIsNoGameWithOneLineNamingIt) {
    const struct {
        const char* fragment;
        std::function<void(SaveData&)> spoil;
    } cases[] = {
        {"item \"zubo_current_score\" is not an int", [](SaveData& d) { d.Set("zubo_current_score", ShapeInfo{}); }},
        {"item \"zubo_shape_two\" is not a shape record", [](SaveData& d) { d.Set("zubo_shape_two", 3); }},
        {"item \"zubo_cellsmold\" is not a list of board columns",
         [](SaveData& d) {
             // A whole shape record where the columns belong: the type of the item is wrong here,
             // not the content of a board.
             d.Set("zubo_cellsmold", Shape({CellInfo({0, 0}, 1)}, 0));
         }},
        {"zubo_cellsmold: column 1 has 1 rows, column 0 has 2",
         [](SaveData& d) {
             // The dereference copies the board, so the change has no effect until Set stores it
             // back. Dropping a slot leaves column 1 with one row against two in column 0.
             auto board = *d.TryGetValue<CellMoldColumns>("zubo_cellsmold");
             board[1].pop_back();
             d.Set("zubo_cellsmold", board);
         }},
        {"zubo_cellsmold: column 2, row 0 holds 7",
         [](SaveData& d) {
             auto board = *d.TryGetValue<CellMoldColumns>("zubo_cellsmold");
             // This slot holds 0 in the fixture; 7 is one above the highest value allowed.
             board[2][0].value = 7;
             d.Set("zubo_cellsmold", board);
         }},
        {"zubo_cellsmold: the board has 0 columns", [](SaveData& d) { d.Set("zubo_cellsmold", CellMoldColumns{}); }},
        {"zubo_cellsmold: the board has 6 columns",
         [](SaveData& d) { d.Set("zubo_cellsmold", CellMoldColumns(6, {CellMoldInfo()})); }},
        {"zubo_cellsmold: the board has 6 rows",
         [](SaveData& d) { d.Set("zubo_cellsmold", CellMoldColumns(2, std::vector<CellMoldInfo>(6))); }},
        {"zubo_shape_one: cell 1 of the shape holds 7",
         [](SaveData& d) {
             // Cell 0 is valid, so the message has to count on to cell 1.
             d.Set("zubo_shape_one", Shape({CellInfo({0, 0}, 1), CellInfo({0, 1}, 7)}, 1));
         }},
        {"zubo_shape_three: the shape has 0 cells", [](SaveData& d) { d.Set("zubo_shape_three", Shape({}, 2)); }},
        {"the shapes: tray index 0 is used twice",
         [](SaveData& d) {
             // "zubo_shape_two" already has tray 0, so this makes a duplicate and leaves tray 2
             // without a shape.
             d.Set("zubo_shape_three", Shape({CellInfo({0, 0}, 1)}, 0));
         }},
        {"the shapes: a shape has tray index 3",
         [](SaveData& d) {
             // With the other two shapes in trays 1 and 0 there is no duplicate, only an index out
             // of range.
             d.Set("zubo_shape_three", Shape({CellInfo({0, 0}, 1)}, 3));
         }},
    };
    for (const auto& c : cases) {
        SaveData data = Fixture();
        c.spoil(data);
        DebugLog log = QuietLog();
        EXPECT_FALSE(LegacyGameState::Read(data, log)) << c.fragment;
        // Stops the test if nothing was logged, since the next line reads lines()[0] for its
        // message.
        ASSERT_EQ(log.lines().size(), 1u) << c.fragment;
        EXPECT_TRUE(log.Contains(c.fragment)) << log.lines()[0];
    }

    // An item the file does not hold at all.
    for (const char* key : {"zubo_current_score", "zubo_shape_three", "zubo_cellsmold"}) {
        // Renaming the key keeps the XML well formed, so the parse must succeed and Read alone has
        // to notice the gap.
        const std::string text =
            ReplaceOnce(kLegacySaveText, std::string("<key>") + key + "</key>", "<key>other</key>");
        DebugLog log = QuietLog();
        const auto data = SaveData::LoadFromText(text, log);
        ASSERT_TRUE(data);
        EXPECT_FALSE(LegacyGameState::Read(*data, log));
        ASSERT_EQ(log.lines().size(), 1u) << key;
        EXPECT_TRUE(log.Contains(std::string("item \"") + key + "\" is missing")) << log.lines()[0];
    }
}

TEST(SavedGameValidator, ShapesHoldOneToFourCellsOfZeroToSix) {
    const struct {
        std::vector<int> values;
        bool valid;
    } cases[] = {
        {{0}, true}, {{6, 6, 6, 6}, true}, {{}, false}, {{1, 1, 1, 1, 1}, false}, {{1, -1}, false}, {{7}, false},
    };
    for (const auto& c : cases) {
        std::vector<CellInfo> cells;
        // The size is taken before the new cell is added, so the cells stack at (0, 0), (0, 1),
        // (0, 2) and so on. No two share a position, which leaves the count and the values as the
        // only possible faults.
        for (int v : c.values) cells.emplace_back(Vec2(0, float(cells.size())), v);
        std::string why;
        EXPECT_EQ(SavedGameValidator::ValidShape(Shape(cells, 0), &why), c.valid) << c.values.size();
        EXPECT_EQ(why.empty(), c.valid);
        // The reason is optional: passing null must give the same verdict.
        EXPECT_EQ(SavedGameValidator::ValidShape(Shape(cells, 0), nullptr), c.valid);
    }
}

// Order is free, but the three indexes must be exactly 0, 1 and 2. A list of two or four fails
// even when the indexes in it are in range.
TEST(SavedGameValidator, TrayIndexesAreZeroOneTwoOnceEach) {
    const struct {
        std::vector<int> indexes;
        bool valid;
    } cases[] = {
        {{0, 1, 2}, true},   {{2, 0, 1}, true}, {{0, 0, 2}, false},    {{0, 1, 3}, false},
        {{-1, 1, 2}, false}, {{0, 1}, false},   {{0, 1, 2, 2}, false},
    };
    for (const auto& c : cases) {
        std::vector<ShapeInfo> shapes;
        for (int i : c.indexes) shapes.push_back(Shape({CellInfo({0, 0}, 1)}, i));
        EXPECT_EQ(SavedGameValidator::ValidTrio(shapes, nullptr), c.valid) << ::testing::PrintToString(c.indexes);
    }
}

TEST(SavedGameValidator, AFlatBoardMatchesItsWholeSize) {
    // Size and slot count are set separately so that they can disagree. The filled flag follows
    // the value, which keeps the two consistent.
    const auto board = [](Vec2 size, std::size_t slots, int value) {
        BoardInfoNew b;
        b.boardSize = size;
        b._cellInfo1DList.assign(slots, CellMoldInfo(value != 0, {0, 0}, value));
        return b;
    };
    // A 5 by 5 board needs 25 slots, so 24 is refused for its count. The sizes 0 by 0 and 6 by 5
    // come with matching counts, 0 and 30, so the size itself must be what is refused. The case of
    // 2.5 by 2 has to be reported as a bad size, not as a bad count.
    const struct {
        BoardInfoNew board;
        const char* fragment;  // empty: valid
    } cases[] = {
        {board({5, 5}, 25, 6), ""},
        {board({1, 3}, 3, 0), ""},
        {board({5, 5}, 24, 0), "lists 24 slots, its size needs 25"},
        {board({2, 3}, 5, 0), "lists 5 slots, its size needs 6"},
        {board({2.5f, 2}, 4, 0), "is not whole"},
        {board({0, 0}, 0, 0), "is not whole"},
        {board({6, 5}, 30, 0), "is not whole"},
        {board({std::numeric_limits<float>::quiet_NaN(), 5}, 25, 0), "is not whole"},
        {board({2, 2}, 4, 7), "slot 0 holds 7"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(SavedGameValidator::ValidBoardInfo(c.board, &why), *c.fragment == '\0') << c.fragment;
        // Searching for an empty fragment succeeds at position 0, so for valid boards this line
        // adds nothing to the check above.
        EXPECT_NE(why.find(c.fragment), std::string::npos) << why;
    }
}

// A position that is not finite, or far off the board, is damage whether in a shape or on the board.
TEST(SavedGameValidator, PositionsAreFiniteAndNearTheBoard) {
    const float inf = std::numeric_limits<float>::infinity();
    // The limit itself is allowed; nextafter gives the very next float beyond it, which must
    // already fail.
    const float limit = SavedGameValidator::kMaxCoordinate;
    const struct {
        Vec2 position;
        bool valid;
    } cases[] = {
        {{0, 0}, true},
        {{limit, -limit}, true},
        {{std::nextafter(limit, inf), 0}, false},
        {{0, -std::nextafter(limit, inf)}, false},
        {{inf, 0}, false},
        {{0, -inf}, false},
        {{std::numeric_limits<float>::quiet_NaN(), 0}, false},
        {{std::numeric_limits<float>::max(), 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.position.x, c.position.y}));
        std::string why;
        EXPECT_EQ(SavedGameValidator::ValidShape(Shape({CellInfo(c.position, 1)}, 0), &why), c.valid) << why;
        BoardInfoNew board;
        board.boardSize = {1, 1};
        // One slot on a 1 by 1 board satisfies the size rule, so the position alone decides the
        // result.
        board._cellInfo1DList.assign(1, CellMoldInfo(true, c.position, 1));
        EXPECT_EQ(SavedGameValidator::ValidBoardInfo(board, &why), c.valid) << why;
        if (!c.valid) {
            EXPECT_NE(why.find("slot 0 is at"), std::string::npos) << why;
        }
        // The same slot as a board of one column and one row, so that both board layouts are held
        // to the same rule.
        const CellMoldColumns columns{{CellMoldInfo(true, c.position, 1)}};
        EXPECT_EQ(SavedGameValidator::ValidBoard(columns, nullptr), c.valid);
    }
}

}  // namespace
}  // namespace zubo
