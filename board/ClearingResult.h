#pragma once

namespace zubo {

// What the clearing after one placement did, reported by the board once its last wave is over.
class ClearingResult {
public:
    // Waves that cleared lines; 0 when the placement filled no line.
    int waves = 0;
    // Lines cleared over all waves.
    int lines = 0;
    // The cell points of every wave.
    int streakPoints = 0;
    // No filled slot left afterwards.
    bool boardCleared = false;
};

}  // namespace zubo
