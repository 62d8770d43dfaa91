#pragma once

namespace zubo {

class Engine;
class GameObject;
class RankBar;

// The head-up display's rank bar under the score tab: the medal of this rank at the left, the best
// medal at the right, the two-strip bar between them and the next medal standing on the bar.
class RankBarLayout {
public:
    // Reference pixels from the top edge of the screen to the middle of the bar: in the gap between
    // the score tab and the column sums.
    static constexpr float kTopY = -151.0f;
    static constexpr float kBarWidth = 300.0f;
    static constexpr float kBarHeight = 16.0f;
    // The strips sit inside the trough by this much on every side.
    static constexpr float kInset = 3.0f;
    static constexpr float kMedalSize = 42.0f;
    static constexpr float kNextMedalSize = 30.0f;
    // Where the next medal stands on the bar: the end of this rank's share in split mode.
    static constexpr float kNextMedalAt = 0.75f;

    // The bar's objects under the display, and the rank bar that drives them.
    static RankBar& Build(Engine& engine, GameObject& hudObject);
};

}  // namespace zubo
