#pragma once

namespace zubo {

class Preferences;

// The best score and the score of the saved running game, in the stored preferences. Each mode keeps
// its own pair: the normal game under the keys players' devices already hold, the rotate mode under
// keys of its own.
class ScoreManager {
public:
    // The stored best never goes down.
    static void SaveBestScore(Preferences& prefs, int score, bool isRotateMode = false);
    // A negative stored best reads as 0.
    static int LoadBestScore(const Preferences& prefs, bool isRotateMode = false);
    // As stored, unclamped: what the screens show.
    static int GetBestScore(const Preferences& prefs, bool isRotateMode = false);
    static void SaveScore(Preferences& prefs, int currentScore, bool isRotateMode = false);
    // A negative stored score reads as 0.
    static int LoadScore(const Preferences& prefs, bool isRotateMode = false);
};

}  // namespace zubo
