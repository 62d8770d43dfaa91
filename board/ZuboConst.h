#pragma once

namespace zubo {

// The rule constants of the game.
struct ZuboConst {
    static constexpr float cellDistanceOnBoard = 2.52f;
    static constexpr int scorePerCell = 2;
    static constexpr int clearAll = 100;
    static constexpr int bonusScore = 10;

    // What a clearing achieved, as the notification banner announces it.
    enum class NotificationType {
        MultipleLine = 1,
        MultipleLineWithClearAll = 2,
        ComboStreak = 3,
        ComboStreakWithClearAll = 4,
        ClearAll = 5,
        MultiLineWithComboStreak = 6,
        MultiLineComboStreakWithClearAll = 7,
    };

    // The triangular number n(n+1)/2 behind the multi-line and streak bonuses; 0 for n < 1.
    static constexpr int Triangular(int n) { return n < 1 ? 0 : n * (n + 1) / 2; }
};

}  // namespace zubo
