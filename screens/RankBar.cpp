/*
 * Turns the session's score into a percentage of the current rank band for the main strip, and the
 * stored best score into one for the high-score strip. InitProgressBarValue must run first: it
 * picks split or plain mode, which fixes currentLevel, the divisor, and currentLevel1, the limit
 * for later gains. UpdateValueProgressBar then adds gains until the score passes that limit, where
 * it starts WaitForProgressBarPaused. That routine lights the medal reached, waits, and sets up
 * medals, mode and strips for the next band.
 */
#include "screens/RankBar.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "screens/LightEffect.h"
#include "screens/LoadListMedalSprite.h"
#include "screens/ProgressBarBehaviour.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/RankLadder.h"
#include "session/GameController.h"
#include "session/ScoreManager.h"
#include "session/Turn.h"

namespace zubo {

namespace {

// In split mode the points of the current band fill at most 80 % of the bar: the first 75 % stands
// for the band, the rest for the way on to the best rank.
constexpr float kSplitFactor = 1.25f;
constexpr float kSplitShare = 75.0f;
constexpr float kFull = 100.0f;
constexpr Color kNextMedalTint{0.75f, 0.75f, 0.75f, 1.0f};
constexpr float kMedalPunch = 1.1f;
// The light behind a medal of the bar, smaller than behind a panel's big medal.
constexpr float kBarLightScale = 0.7f;

void SetMain(ProgressBarBehaviour* bar, float percent) {
    if (bar) bar->SetFillerSizeAsPercentage(percent);
}
void RaiseMain(ProgressBarBehaviour* bar, float percent) {
    if (bar) bar->IncrementValue(percent);
}
void SetHigh(ProgressBarBehaviour* bar, float percent) {
    if (bar) bar->SetFillerSizeAsPercentageHighScore(percent);
}
void ShowHigh(ProgressBarBehaviour* bar, bool show) {
    if (bar == nullptr) return;
    if (show)
        bar->ShowHighScoreProgressbar();
    else
        bar->HideHighScoreProgressbar();
}
void SetActive(Image* image, bool active) {
    if (image) image->gameObject().SetActive(active);
}

}  // namespace

int RankBar::SessionScore() const {
    const GameController* gc = session.get();
    return gc ? gc->score : 0;
}

// Rotate mode has a best score of its own; without a session the normal one is read.
int RankBar::StoredBestScore() const {
    const GameController* gc = session.get();
    return ScoreManager::GetBestScore(engine().preferences(), gc != nullptr && gc->isRotateMode);
}

std::vector<std::vector<std::string>> RankBar::GetRankingsInfo() const {
    return RankLadder::Parse(FirebaseRemoteConfig::rankingsInfo);
}

int RankBar::GetScore(int score) const { return RankLadder::Current(&engine().log()).PointsInBand(score); }
int RankBar::GetCurrentMedal() const { return RankLadder::Current().MedalOf(SessionScore()); }
int RankBar::GetNextMedal() const { return RankLadder::Current().NextMedalOf(SessionScore()); }
int RankBar::GetHighestMedal() const { return RankLadder::Current().NextMedalOf(StoredBestScore()); }
// Stretched by 1.25 in either mode; SetRankBarMode divides the factor out again when the bar is
// plain.
float RankBar::GetCurrentLevel(int score) const { return kSplitFactor * RankLadder::Current().BandWidth(score); }
float RankBar::GetCurrentLevel1(int score) const { return kSplitFactor * RankLadder::Current().BandTop(score); }

std::shared_ptr<const Sprite> RankBar::MedalSprite(bool earned, int medal) const {
    const auto& list = earned ? listMedalEnable : listMedalDisable;
    if (medal < 0 || static_cast<std::size_t>(medal) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(medal)];
}

void RankBar::SetMedal(Image* image, bool earned, int medal) const {
    if (image) image->SetSprite(MedalSprite(earned, medal));
}

// Fills both lists from a temporary object when the earned one lacks the last medal. The copied
// shared pointers keep the pictures alive after the holder is destroyed.
void RankBar::LoadMedalListsIfMissing() {
    if (listMedalEnable.size() > static_cast<std::size_t>(RankLadder::kLastMedal)) return;
    GameObject* holder = engine().Instantiate(LoadListMedalSprite::kTemplatePath, &gameObject());
    if (holder == nullptr) return;
    if (const LoadListMedalSprite* lists = holder->GetComponent<LoadListMedalSprite>()) {
        listMedalEnable = lists->listMedalEnable;
        listMedalDisable = lists->listMedalDisable;
    }
    engine().Destroy(*holder);
}

// Sets the scale for the percentages that follow, so it must run before a strip is sized. For a
// band 200 points wide currentLevel is 200 in plain mode and 250 in split mode: 50 points fill 25
// % or 20 %.
void RankBar::SetRankBarMode(bool split, int score) {
    rankBarSplit = split;
    SetActive(medalNext.get(), split);
    const float factor = split ? 1.0f : kSplitFactor;
    currentLevel = GetCurrentLevel(score) / factor;
    currentLevel1 = GetCurrentLevel1(score) / factor;
}

// The callback of a settling punch holds the transform by reference, so the medal must outlive the
// punch.
void RankBar::PunchMedal(Image* medal, bool settle) {
    if (medal == nullptr) return;
    // A punch ends where it began: one started over another would leave the medal mid-swing.
    Transform& t = medal->transform();
    TweenEngine& tweens = engine().tweens();
    tweens.Kill(t);
    t.SetLocalScale({1, 1, 1});
    Tween& punch = tweens.PunchScale(t, {kMedalPunch, kMedalPunch, kMedalPunch}, 0.5f, 10, 0.5f);
    if (settle) punch.OnComplete([&tweens, &t] { tweens.Scale(t, 1.0f, 0.1f); });
}

void RankBar::StopRankPassages() {
    // A new game must not be handed the last game's band once a passage's wait ends.
    for (RoutineHandle passage : rankPassages) StopRoutine(passage);
    rankPassages.clear();
    // A stopped passage no longer reaches the step that removes its light, so that is done here.
    for (Ref<GameObject>& light : rankLights)
        if (GameObject* made = light.get()) engine().Destroy(*made);
    rankLights.clear();
}

// With a session, its score chooses medals and band while `score` only sizes the main strip;
// without one, `score` does both.
void RankBar::InitProgressBarValue(int score) {
    StopRankPassages();
    const GameController* gc = session.get();
    const int s = gc ? gc->score : score;
    const int b = StoredBestScore();
    const RankLadder ladder = RankLadder::Current(&engine().log());
    ProgressBarBehaviour* bar = progressBar.get();

    LoadMedalListsIfMissing();
    SetMedal(medalCurrent.get(), true, ladder.MedalOf(s));
    // Passing the last threshold may have left this medal hidden or shrunk to nothing in an
    // earlier game.
    if (Image* highest = medalHighest.get()) {
        highest->transform().SetLocalScale({1, 1, 1});
        highest->gameObject().SetActive(true);
    }
    PunchMedal(medalCurrent.get(), false);

    const int next = ladder.NextMedalOf(s);
    const int best = ladder.NextMedalOf(b);
    SetMedal(medalHighest.get(), false, s < b ? best : next);
    ShowHigh(bar, s < b);

    float high = 0.0f;
    // Split needs a stored best above the first threshold that differs from the score and has
    // another next medal.
    if (b > ladder.Threshold(0) && b != s) {
        SetRankBarMode(next != best, s);
        if (!rankBarSplit) high = static_cast<float>(ladder.PointsInBand(b)) * kFull / currentLevel;
        if (rankBarSplit)
            if (Image* medal = medalNext.get()) medal->SetColor(kNextMedalTint);
        SetMedal(medalNext.get(), true, next);
    } else {
        SetRankBarMode(false, s);
        high = static_cast<float>(ladder.PointsInBand(b)) * kFull / currentLevel;
    }
    const float bf = static_cast<float>(b);
    if (rankBarSplit) {
        // The plain band width again. If it is 200, a best of 150 stands at 150 / 200 * 75 =
        // 56.25; a best of 600 whose own band ends at 1000 stands at 600 / 1000 * 25 + 75 = 90.
        const float band = currentLevel / kSplitFactor;
        high = bf <= band ? bf / band * kSplitShare
                          : bf / (GetCurrentLevel1(b) / kSplitFactor) * (kFull - kSplitShare) + kSplitShare;
    } else if (currentLevel >= bf) {
        // In plain mode a best no larger than the band's width is drawn from its whole value; a
        // larger one keeps the in-band share set above.
        high = bf * kFull / currentLevel;
    }
    SetHigh(bar, high);
    SetMain(bar, static_cast<float>(ladder.PointsInBand(score)) * kFull / currentLevel);

    // Beyond the last threshold there is no band left to fill. The last picture set here is also
    // what UpdateValueProgressBar looks for before it starts a passage.
    if (s > ladder.Threshold(RankLadder::kRanks - 1)) {
        if (!listMedalEnable.empty())
            if (Image* current = medalCurrent.get()) current->SetSprite(listMedalEnable.back());
        SetActive(medalHighest.get(), false);
        SetMain(bar, kFull);
        ShowHigh(bar, false);
    }
}

// Expects the session's score to include the gain `_score` already: the limit is checked against
// the session, and the gain only moves the strip.
void RankBar::UpdateValueProgressBar(int _score) {
    // currentLevel is the divisor below and stays 0 until InitProgressBarValue has run.
    if (currentLevel <= 0.0f) {
        engine().log().Log("Rank bar updated before it was set up");
        return;
    }
    ProgressBarBehaviour* bar = progressBar.get();
    const int s = SessionScore();
    const float inc = static_cast<float>(_score) * kFull / currentLevel;
    // Without the split factor this is the band's real top in points; a score exactly on it still
    // belongs to the band.
    const float top = rankBarSplit ? currentLevel1 / kSplitFactor : currentLevel1;
    if (static_cast<float>(s) <= top) {
        RaiseMain(bar, inc);
        return;
    }
    const float surplus = static_cast<float>(GetScore(s));
    SetMain(bar, rankBarSplit ? kSplitShare : kFull);
    const Image* current = medalCurrent.get();
    const bool atLastMedal = current && !listMedalEnable.empty() && current->sprite() == listMedalEnable.back();
    // The handle lets a new set-up stop the wait. currentLevel1 keeps the old top until the wait
    // ends, so a further gain in that time starts another passage with its own surplus.
    if (!atLastMedal) rankPassages.push_back(StartRoutine(WaitForProgressBarPaused(surplus)));
}

// The part before the wait celebrates the medal of the old band; the part after it builds the next
// band from the score and best as they stand by then. Of the points, only `surplus` is carried
// across.
Routine RankBar::WaitForProgressBarPaused(float surplus) {
    const Template* lightTemplate = engine().resources().FindTemplate(LightEffect::kTemplatePath);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioNewBonus);
    Image* next = medalNext.get();
    // In plain mode medalNext is hidden, and medalHighest is the one reached.
    Image* reached = rankBarSplit ? next : medalHighest.get();
    GameObject* lightParent = next ? next->gameObject().parent() : nullptr;
    Ref<GameObject> light;
    if (reached) {
        PunchMedal(reached, true);
        if (rankBarSplit) {
            reached->SetColor(Color::White());
        } else {
            // The best medal lights up: the same medal, now in colour.
            const auto& greyed = listMedalDisable;
            for (std::size_t i = 0; i < greyed.size(); ++i)
                if (greyed[i] == reached->sprite()) reached->SetSprite(MedalSprite(true, static_cast<int>(i)));
        }
        if (lightTemplate && lightParent) {
            GameObject& made = engine().Instantiate(*lightTemplate, lightParent);
            made.transform().SetPosition(reached->transform().position());
            made.transform().SetLocalScale({kBarLightScale, kBarLightScale, kBarLightScale});
            // Behind the medals and the bar.
            made.SetSiblingIndex(0);
            light = Ref<GameObject>(&made);
            rankLights.push_back(light);
        }
    }
    // Only in plain mode is the medal reached the highest on show, so passing a medal on a split
    // bar does not count as a new best rank.
    if (!rankBarSplit) {
        if (Turn* turn = session ? session->turn.get() : nullptr) turn->RankReached();
        FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "show_cur_rank");
    }

    co_await WaitRealSeconds(1.5f);

    if (GameObject* made = light.get()) engine().Destroy(*made);
    ProgressBarBehaviour* bar = progressBar.get();
    const RankLadder ladder = RankLadder::Current(&engine().log());
    const int s = SessionScore();
    const int b = StoredBestScore();
    ShowHigh(bar, s < b);
    // Puts the target back to 0, so that the surplus is not added to the 75 or 100 held during the
    // wait.
    SetMain(bar, 0.0f);
    SetMedal(medalCurrent.get(), true, ladder.MedalOf(s));

    bool split = false;
    if (b > ladder.Threshold(0) && b != s) {
        split = ladder.NextMedalOf(s) != ladder.NextMedalOf(b);
        if (split)
            if (Image* medal = medalNext.get()) medal->SetColor(kNextMedalTint);
        SetMedal(medalNext.get(), true, ladder.NextMedalOf(s));
    }
    // Must come before the percentages below, which divide by the new band's currentLevel.
    SetRankBarMode(split, s);

    if (s > ladder.Threshold(RankLadder::kRanks - 1)) {
        SetMain(bar, kFull);
        if (Image* highest = medalHighest.get()) {
            engine().tweens().Scale(highest->transform(), 0.0f, 0.4f);
            // Has to take the picture before the last step of this method replaces it with a
            // greyed one.
            if (Image* current = medalCurrent.get()) current->SetSprite(highest->sprite());
        }
    } else {
        // A surplus of 30 in a band 300 wide gives 10 % in plain mode and, over 375, 8 % in split
        // mode.
        RaiseMain(bar, surplus * kFull / currentLevel);
        const float top = split ? currentLevel1 / kSplitFactor : currentLevel1;
        const float bf = static_cast<float>(b);
        float high = static_cast<float>(ladder.PointsInBand(b)) * kFull / currentLevel;
        // A best beyond this band's top fills the strip in plain mode and ends in the last quarter
        // in split mode: 900 in a band that ends at 1000 gives 0.9 * 25 + 75 = 97.5.
        if (top < bf)
            high = (split ? bf / (GetCurrentLevel1(b) / kSplitFactor) * (kFull - kSplitShare) : 0.0f) +
                   (split ? kSplitShare : kFull);
        SetHigh(bar, high);
    }
    SetMedal(medalHighest.get(), false, ladder.NextMedalOf(b));
}

}  // namespace zubo
