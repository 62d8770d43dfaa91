#pragma once

namespace zubo {

// Where one turn of the game stands, from the deal to the player's next move. The player may touch
// the trays only while the game waits for a move or a shape is held.
enum class TurnState {
    Dealing,     // new shapes slide into their trays
    Waiting,     // the player's move
    Holding,     // a shape is picked up and dragged
    Reshaping,   // a shape turns in its tray, or a hat changes it and it flies back
    Landing,     // a dropped shape settles onto its slots
    Clearing,    // full lines fall in waves and are scored
    Announcing,  // the banner flies across the board
    Bonus,       // the bonus panel plays
    RankPopUp,   // the pop-up of a new rank is up, or about to open
    GameOver,    // the game-over chain: offers, the final panel, a rescue
    Paused,      // a panel opened by a display button (pause, magic hats) covers the game
};

constexpr const char* TurnStateName(TurnState state) {
    switch (state) {
        case TurnState::Dealing: return "Dealing";
        case TurnState::Waiting: return "Waiting";
        case TurnState::Holding: return "Holding";
        case TurnState::Reshaping: return "Reshaping";
        case TurnState::Landing: return "Landing";
        case TurnState::Clearing: return "Clearing";
        case TurnState::Announcing: return "Announcing";
        case TurnState::Bonus: return "Bonus";
        case TurnState::RankPopUp: return "RankPopUp";
        case TurnState::GameOver: return "GameOver";
        case TurnState::Paused: return "Paused";
    }
    return "?";
}

}  // namespace zubo
