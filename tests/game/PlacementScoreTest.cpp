/*
 * Checks how one placement is turned into points, a notification and its texts. A score is built
 * from the number of clearing waves, the lines cleared, whether the board ended empty and,
 * optionally, the cells cleared. The first tests feed those numbers in from tables; the last two
 * play a small BoardGrid through ClearWaves and pass its result on, so they also pin how the two
 * classes fit together.
 */
#include "board/PlacementScore.h"

#include "board/BoardGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace zubo {
namespace {

using Type = ZuboConst::NotificationType;
using Part = PlacementScore::Part;

struct ScoreCase {
    int waves;
    int lines;
    bool empty;
    std::vector<PlacementScore::Step> steps;  // in the order they are added
    // Empty when the placement earns no notification.
    std::optional<Type> type;
};

TEST(PlacementScore, BonusAndNotificationByWavesLinesAndEmptyBoard) {
    // The combo amount follows the waves and the multi-line amount the lines, on one scale: 2
    // gives 30, 3 gives 60, 5 gives 150. The multi-line part appears only when there are more
    // lines than waves, so 2 waves with 2 lines earn the combo alone. An empty board earns nothing
    // unless something was cleared.
    const ScoreCase cases[] = {
        {0, 0, false, {}, std::nullopt},
        {0, 0, true, {}, std::nullopt},
        {1, 1, false, {}, std::nullopt},
        {1, 1, true, {{Part::ClearAll, 100}}, Type::ClearAll},
        {1, 2, false, {{Part::MultiLine, 30}}, Type::MultipleLine},
        {1, 3, false, {{Part::MultiLine, 60}}, Type::MultipleLine},
        {1, 2, true, {{Part::MultiLine, 30}, {Part::ClearAll, 100}}, Type::MultipleLineWithClearAll},
        {2, 2, false, {{Part::ComboStreak, 30}}, Type::ComboStreak},
        {3, 3, false, {{Part::ComboStreak, 60}}, Type::ComboStreak},
        {2, 2, true, {{Part::ComboStreak, 30}, {Part::ClearAll, 100}}, Type::ComboStreakWithClearAll},
        {2, 3, false, {{Part::ComboStreak, 30}, {Part::MultiLine, 60}}, Type::MultiLineWithComboStreak},
        {3, 5, false, {{Part::ComboStreak, 60}, {Part::MultiLine, 150}}, Type::MultiLineWithComboStreak},
        {2,
         3,
         true,
         {{Part::ComboStreak, 30}, {Part::ClearAll, 100}, {Part::MultiLine, 60}},
         Type::MultiLineComboStreakWithClearAll},
    };
    for (const ScoreCase& c : cases) {
        const PlacementScore score(c.waves, c.lines, c.empty);
        const auto steps = score.steps();
        // The order counts as well as the amounts: with all three parts, the clear-all bonus comes
        // between the combo and the lines.
        EXPECT_EQ(std::vector<PlacementScore::Step>(steps.begin(), steps.end()), c.steps)
            << c.waves << " waves, " << c.lines << " lines, empty " << c.empty;
        int sum = 0;
        for (const PlacementScore::Step& s : c.steps) sum += s.points;
        // For 2 waves, 3 lines and an empty board this is 30 + 100 + 60 = 190.
        EXPECT_EQ(score.bonus(), sum) << c.waves << " waves, " << c.lines << " lines";
        EXPECT_EQ(score.notification(), c.type) << c.waves << " waves, " << c.lines << " lines, empty " << c.empty;
        EXPECT_EQ(score.vibrates(), score.clearAllBonus() == 100);
    }
}

TEST(PlacementScore, CellPointsComeOnTop) {
    // Nine cells at 2 points each make 18, and the two lines in one wave add 30, hence 48.
    const PlacementScore score(1, 2, false, 9);
    EXPECT_EQ(score.cellPoints(), 18);
    EXPECT_EQ(score.total(), 48);
}

struct TextCase {
    int waves;
    int lines;
    bool empty;
    std::string text;
    // Set only when lines and combo are both announced; a combo on its own goes into the main
    // text.
    std::optional<std::string> comboText;
};

TEST(PlacementScore, NotificationTexts) {
    // The clear-all bonus is named only when it stands alone; beside lines or a combo the text
    // leaves its 100 points out. The spaces around the plus are compared literally.
    const TextCase cases[] = {
        {0, 0, false, "", std::nullopt},
        {1, 1, false, "", std::nullopt},
        {1, 1, true, "Clean +100", std::nullopt},
        {1, 2, false, "Lines +30", std::nullopt},
        // One wave keeps the tight plus even on an emptied board.
        {1, 3, true, "Lines +60", std::nullopt},
        {2, 2, false, "2 Combo +30", std::nullopt},
        {3, 3, true, "3 Combo +60", std::nullopt},
        {2, 3, false, "Lines +60", "2 Combo +30"},
        {2, 3, true, "Lines + 60", "2 Combo +30"},
        {4, 6, true, "Lines + 210", "4 Combo +100"},
    };
    for (const TextCase& c : cases) {
        const PlacementScore::Texts texts =
            PlacementScore(c.waves, c.lines, c.empty).NotificationTexts("Lines", "Combo", "Clean");
        EXPECT_EQ(texts.text, c.text) << c.waves << " waves, " << c.lines << " lines, empty " << c.empty;
        EXPECT_EQ(texts.comboText, c.comboText) << c.waves << " waves, " << c.lines << " lines, empty " << c.empty;
    }
}

TEST(PlacementScore, ColumnThenRowStreak) {
    // Row 0 holds 2, 4, 6; column 0 holds that 2 with 5 and 3 above it; a 1 stays in a corner.
    BoardGrid grid;
    grid.Set(0, 0, true, 2);
    grid.Set(1, 0, true, 4);
    grid.Set(2, 0, true, 6);
    grid.Set(0, 1, true, 5);
    grid.Set(0, 2, true, 3);
    grid.Set(4, 4, true, 1);

    // Column 0 adds up to 2 + 5 + 3 = 10 and goes first, taking the 2 out of row 0. That leaves 4
    // + 6 = 10, which clears as the second wave. Five cells at 2 points make 10, and the 1 in the
    // corner keeps the clear-all bonus away.
    const BoardGrid::ClearResult cleared = grid.ClearWaves();
    const PlacementScore score(cleared.waveCount(), cleared.lines, cleared.boardEmpty, cleared.clearedCells);
    EXPECT_EQ(score.waves(), 2);
    EXPECT_EQ(score.lines(), 2);
    EXPECT_EQ(score.cellPoints(), 10);
    EXPECT_EQ(score.bonus(), 30);
    EXPECT_EQ(score.notification(), Type::ComboStreak);
    EXPECT_EQ(score.NotificationTexts("Multi", "Combo", "All").text, "2 Combo +30");
}

TEST(PlacementScore, LastLineSweepsTheBoard) {
    BoardGrid grid;
    grid.Set(3, 1, true, 4);
    grid.Set(3, 3, true, 6);
    const BoardGrid::ClearResult cleared = grid.ClearWaves();
    const PlacementScore score(cleared.waveCount(), cleared.lines, cleared.boardEmpty, cleared.clearedCells);
    // Two cells at 2 points give the 4; a single line in a single wave adds no bonus of its own.
    EXPECT_EQ(score.total(), 4 + 100);
    EXPECT_EQ(score.notification(), Type::ClearAll);
    EXPECT_TRUE(score.vibrates());
}

}  // namespace
}  // namespace zubo
