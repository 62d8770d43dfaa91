#pragma once

namespace zubo {

// How far the game-over chain has gone. The values are the ones the saved game keeps under
// "numofgameover" and a script's outcome reports as "gameover": never renumber them.
enum class GameOverStage : int { None = 0, HatOffer = 1, VideoOffer = 2, Final = 3 };

// One game over more; past the final panel the count goes on, and no panel answers it.
constexpr GameOverStage NextGameOverStage(GameOverStage stage) {
    return static_cast<GameOverStage>(static_cast<int>(stage) + 1);
}

}  // namespace zubo
