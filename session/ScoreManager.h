#pragma once

namespace zubo {

class Preferences;

// The best score and the score of the saved running game, in the stored preferences.
class ScoreManager {
public:
    // The stored best never goes down.
    static void SaveBestScore(Preferences& prefs, int score);
    // A negative stored best reads as 0.
    static int LoadBestScore(const Preferences& prefs);
    // As stored, unclamped: what the screens show.
    static int GetBestScore(const Preferences& prefs);
    static void SaveScore(Preferences& prefs, int currentScore);
    // A negative stored score reads as 0.
    static int LoadScore(const Preferences& prefs);
};

}  // namespace zubo
