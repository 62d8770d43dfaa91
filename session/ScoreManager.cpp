#include "session/ScoreManager.h"

#include "platform/Preferences.h"
#include "services/PlayerPrefsKey.h"

#include <algorithm>

namespace zubo {

void ScoreManager::SaveBestScore(Preferences& prefs, int score) {
    prefs.SetInt(PlayerPrefsKey::KEY_BEST_SCORE, std::max(LoadBestScore(prefs), score));
}

int ScoreManager::LoadBestScore(const Preferences& prefs) {
    return std::max(0, prefs.GetInt(PlayerPrefsKey::KEY_BEST_SCORE, 0));
}

int ScoreManager::GetBestScore(const Preferences& prefs) { return prefs.GetInt(PlayerPrefsKey::KEY_BEST_SCORE, 0); }

void ScoreManager::SaveScore(Preferences& prefs, int currentScore) {
    prefs.SetInt(PlayerPrefsKey::KEY_CURRENT_SCORE, currentScore);
}

int ScoreManager::LoadScore(const Preferences& prefs) {
    return std::max(0, prefs.GetInt(PlayerPrefsKey::KEY_CURRENT_SCORE, 0));
}

}  // namespace zubo
