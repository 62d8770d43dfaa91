#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace zubo {

class GameController;

class GameObject;
class Image;
class ProgressBarBehaviour;

// The rank bar under the score tab: the points of the current rank band fill the bar; the medals of
// this rank, the next one and the best one reached stand by it. Passing a threshold holds the bar
// full for a while, lights the medal reached, then starts the bar on the next band.
class RankBar : public Component {
public:
    Ref<ProgressBarBehaviour> progressBar;
    // Scene data: the session whose score the bar shows; a new best rank arms its turn's pop-up.
    Ref<GameController> session;
    Ref<Image> medalCurrent, medalNext, medalHighest;
    // The width in points of the band the main strip stands for, and the top of that band.
    float currentLevel = 0.0f;
    float currentLevel1 = 0.0f;
    // Medal pictures, earned and greyed, by medal 0..6.
    std::vector<std::shared_ptr<const Sprite>> listMedalEnable, listMedalDisable;

    void InitProgressBarValue(int score);
    void UpdateValueProgressBar(int _score);
    Routine WaitForProgressBarPaused(float surplus);
    std::vector<std::vector<std::string>> GetRankingsInfo() const;
    int GetScore(int score) const;
    int GetCurrentMedal() const;
    int GetNextMedal() const;
    int GetHighestMedal() const;
    float GetCurrentLevel(int score) const;
    float GetCurrentLevel1(int score) const;
    // Split: the next medal stands on the bar between this rank and the best one.
    bool IsRankBarSplit() const { return rankBarSplit; }

private:
    int SessionScore() const;
    int StoredBestScore() const;
    std::shared_ptr<const Sprite> MedalSprite(bool earned, int medal) const;
    void SetMedal(Image* image, bool earned, int medal) const;
    void LoadMedalListsIfMissing();
    void SetRankBarMode(bool split, int score);
    void PunchMedal(Image* medal, bool settle);
    void StopRankPassages();
    bool rankBarSplit = false;
    // Threshold passages still waiting to start the next band, and the light each one lit.
    std::vector<RoutineHandle> rankPassages;
    std::vector<Ref<GameObject>> rankLights;
};

}  // namespace zubo
