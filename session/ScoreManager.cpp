/*
 * Reads and writes each score as one integer in Preferences, choosing the key by mode on every
 * call. Nothing is cached here, so a save shows in the next load, and 0 is passed as the fallback
 * for a key with no value.
 */
#include "session/ScoreManager.h"

#include "platform/Preferences.h"
#include "services/PlayerPrefsKey.h"

#include <algorithm>
#include <string_view>

namespace zubo {

namespace {

std::string_view BestKey(bool isRotateMode) {
    return isRotateMode ? PlayerPrefsKey::KEY_ROTATE_BEST_SCORE : PlayerPrefsKey::KEY_BEST_SCORE;
}

std::string_view ScoreKey(bool isRotateMode) {
    return isRotateMode ? PlayerPrefsKey::KEY_ROTATE_CURRENT_SCORE : PlayerPrefsKey::KEY_CURRENT_SCORE;
}

}  // namespace

void ScoreManager::SaveBestScore(Preferences& prefs, int score, bool isRotateMode) {
    // With 120 stored, a score of 90 writes 120 back. The comparison uses the clamped load, so a
    // stored -5 and a score of -1 write 0.
    prefs.SetInt(BestKey(isRotateMode), std::max(LoadBestScore(prefs, isRotateMode), score));
}

int ScoreManager::LoadBestScore(const Preferences& prefs, bool isRotateMode) {
    return std::max(0, prefs.GetInt(BestKey(isRotateMode), 0));
}

int ScoreManager::GetBestScore(const Preferences& prefs, bool isRotateMode) {
    return prefs.GetInt(BestKey(isRotateMode), 0);
}

void ScoreManager::SaveScore(Preferences& prefs, int currentScore, bool isRotateMode) {
    prefs.SetInt(ScoreKey(isRotateMode), currentScore);
}

int ScoreManager::LoadScore(const Preferences& prefs, bool isRotateMode) {
    return std::max(0, prefs.GetInt(ScoreKey(isRotateMode), 0));
}

}  // namespace zubo
