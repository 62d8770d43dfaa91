/*
 * Flies a message banner in from the left, holds it at the centre, sends it out to the right, and
 * then decides how play goes on. ShowNotification turns touch off through Begin and builds a list
 * of legs with callbacks; Play hands the list to the Fly routine, which ends in Finish. The
 * isClearAll flag, set along the way, tells Finish which effect to ask for. Within this class
 * touch comes back only in the last branch of PlayEffect1000Score, so a flight has to reach its
 * end for play to resume.
 */
#include "session/NotificationBoardManager.h"

#include "board/Board.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RoutineScheduler.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "session/CanvasMainGame.h"
#include "session/GameController.h"

#include <algorithm>

namespace zubo {

Ref<NotificationBoardManager> NotificationBoardManager::instance;
float NotificationBoardManager::width = 0.0f;

namespace {

using Type = ZuboConst::NotificationType;

constexpr float kBackOvershoot = 1.70158f;

// Maps progress 0..1 to a share of the way. The back curves leave that range: at t = 0.5 out-back
// gives about 1.09, past the target, and in-back about -0.09, a step backwards first. The case
// numbers are the Ease values that Fly casts to int, so the two must stay in step.
float Eased(float t, int ease) {
    const float c3 = kBackOvershoot + 1.0f;
    switch (ease) {
        case 1: {  // out-back
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + kBackOvershoot * u * u;
        }
        case 2: return c3 * t * t * t - kBackOvershoot * t * t;  // in-back
        default: return 1.0f - (1.0f - t) * (1.0f - t);           // out-quad, the tweens' default
    }
}

GameController* Controller() {
    return GameController::instance.get();
}

}  // namespace

void NotificationBoardManager::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        auto& banner = root.AddComponent<SpriteRenderer>();
        banner.SetSortingLayerName("GamePlay");
        banner.SetSortingOrder(10);
        GameObject& text = root.engine().CreateObject("Text", &root);
        text.transform().SetLocalPosition({0, 0, -0.1f});
        auto& mesh = text.AddComponent<TextMesh>();
        mesh.SetAnchor(TextAnchor::MiddleCenter);
        mesh.SetAlignment(TextAlignment::Center);
        mesh.SetSortingLayerName("GamePlay");
        // One above the banner's order on the same layer, so the text is drawn over it.
        mesh.SetSortingOrder(11);
        root.AddComponent<NotificationBoardManager>().textMessage = &mesh;
    });
}

void NotificationBoardManager::Awake() {
    instance = this;
}

void NotificationBoardManager::Start() {
    instance = this;
    SetUpNotificationBoard();
}

void NotificationBoardManager::SetUpNotificationBoard() {
    const float a = engine().screen().width() / engine().screen().height();
    const Camera* camera = Camera::Main();
    const float r = camera ? static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight()) : a;
    const float h = camera ? camera->orthographicSize : 10.0f;
    // An aspect of 0.625 with an orthographic size of 5 gives a width of 7; a size of 10 doubles
    // it to 14.
    width = a / 0.625f * 7.0f * (h / 5.0f);
    // Picks the reference aspect for the text size. A narrow 0.5625 screen is measured against
    // 0.625 and gets 0.0144, while a 0.75 screen is measured against 0.75 and gets 0.016.
    const float d = r < 0.7f ? 0.625f : 0.75f;
    if (TextMesh* text = textMessage.get()) text->SetCharacterSize(a / d * 0.016f);
    if (auto* banner = gameObject().GetComponent<SpriteRenderer>()) {
        banner->SetDrawMode(SpriteDrawMode::Sliced);
        banner->SetSize({width, 1.0f});
    }
    JumpLeft();
}

void NotificationBoardManager::JumpLeft() {
    transform().SetPosition(LeftPlace());
}

void NotificationBoardManager::SetText(const std::string& text) {
    if (TextMesh* mesh = textMessage.get())
        mesh->SetText(text);
    else
        engine().log().Log("Notification banner has no text for " + text);
}

std::string NotificationBoardManager::ClearAllText() const {
    return Localized("zubo_bonus_clearall") + " +" + std::to_string(ZuboConst::clearAll);
}

std::string NotificationBoardManager::Localized(const char* key) const {
    const LocalizationManager* texts = LocalizationManager::instance.get();
    // Without a localization manager the key itself is shown.
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

void NotificationBoardManager::PlaySound(bool streak) {
    AudioManager* audio = AudioManager::instance.get();
    if (audio) audio->PlayAudio(streak ? audio->audioCreateBlaster : audio->audioMultipleLine);
}

void NotificationBoardManager::PlayClearAllEffect() {
    if (Board* board = Board::instance.get()) board->CreateEffectClearAll();
}

void NotificationBoardManager::Begin() {
    if (GameController* gc = Controller()) gc->DisableTouch();
    JumpLeft();
}

// Appends three legs of equal length: in, hold and out. The hold is a move to the place the banner
// is already at. The callback runs when the first leg sets off, not when the banner arrives.
void NotificationBoardManager::AppendMessage(Flight& flight, std::function<void()> onCentreStart) {
    flight.push_back({CentrePlace(), Ease::OutBack, std::move(onCentreStart), {}});
    flight.push_back({CentrePlace(), Ease::Default, {}, {}});
    flight.push_back({RightPlace(), Ease::InBack, {}, {}});
}

void NotificationBoardManager::AppendClearAll(Flight& flight) {
    // Hooks onto the last leg already in the list, so the flight must not be empty, and replaces
    // any onComplete that leg had. The text changes once the earlier message has left, and the
    // jump makes the next leg start from the left.
    flight.back().onComplete = [this] {
        SetText(ClearAllText());
        JumpLeft();
    };
    AppendMessage(flight, [this] {
        PlayClearAllEffect();
        isClearAll = true;
    });
}

void NotificationBoardManager::ShowNotification(const std::string& textMsg, ZuboConst::NotificationType notiType,
                                                int /*tempScore*/) {
    Begin();
    Flight flight;
    switch (notiType) {
        case Type::MultipleLine:
        case Type::ComboStreak:
            SetText(textMsg);
            PlaySound(notiType == Type::ComboStreak);
            AppendMessage(flight, {});
            break;
        case Type::MultipleLineWithClearAll:
        case Type::ComboStreakWithClearAll: {
            SetText(textMsg);
            const bool streak = notiType == Type::ComboStreakWithClearAll;
            AppendMessage(flight, [this, streak] { PlaySound(streak); });
            AppendClearAll(flight);
            break;
        }
        case Type::ClearAll:
            SetText(textMsg);
            // With no earlier message to wait for, the flag and the effect are set off at once
            // instead of in a callback.
            isClearAll = true;
            PlayClearAllEffect();
            AppendMessage(flight, {});
            break;
        // Types that need two texts add no legs here; Fly then goes straight to Finish, which
        // still settles how play goes on.
        default: break;
    }
    Play(std::move(flight));
}

void NotificationBoardManager::ShowNotification(const std::string& textMsgMultipleLine,
                                                const std::string& textMsgComboStreak,
                                                ZuboConst::NotificationType notiType, int /*tempScore*/) {
    Begin();
    Flight flight;
    // Gives six legs, or nine with the clear-all message. For any other type the flight stays
    // empty and only Finish has work to do.
    if (notiType == Type::MultiLineWithComboStreak || notiType == Type::MultiLineComboStreakWithClearAll) {
        SetText(textMsgMultipleLine);
        AppendMessage(flight, [this] { PlaySound(false); });
        // The multi-line message leaves the way it came in.
        flight.back().ease = Ease::OutBack;
        // Puts the banner back on the left, so the streak message enters from there too.
        flight.back().onComplete = [this] { JumpLeft(); };
        // The streak text is captured by value because this leg starts long after the caller's
        // string may be gone.
        flight.push_back({CentrePlace(), Ease::Default,
                          [this, textMsgComboStreak] {
                              SetText(textMsgComboStreak);
                              PlaySound(true);
                          },
                          {}});
        flight.push_back({CentrePlace(), Ease::Default, {}, {}});
        flight.push_back({RightPlace(), Ease::InBack, {}, [this] { JumpLeft(); }});
        if (notiType == Type::MultiLineComboStreakWithClearAll) AppendClearAll(flight);
    }
    Play(std::move(flight));
}

void NotificationBoardManager::Play(Flight flight) {
    // Banners do not queue: a new one starts from the left.
    StopRoutine(flight_);
    showing_ = true;
    flight_ = StartRoutine(Fly(std::move(flight)));
}

// Takes the flight by value so that the legs live in the coroutine's own frame; a reference would
// dangle once Play returned.
Routine NotificationBoardManager::Fly(Flight flight) {
    if (Board* board = Board::instance.get()) board->UpdateCounter();
    float clock = 0.0f;
    for (std::size_t i = 0; i < flight.size(); ++i) {
        const Move& move = flight[i];
        // Read after the previous leg's onComplete, so a JumpLeft made there is where this leg
        // starts.
        const Vec3 from = transform().position();
        if (move.onStart) move.onStart();
        // Leg 2 runs from two to three times kMoveSeconds. Whatever a frame overshoots in one leg
        // is already spent in the next.
        const float start = static_cast<float>(i) * kMoveSeconds;
        const float end = start + kMoveSeconds;
        // Time is counted over the whole flight, so the legs add up to their exact total.
        while (clock < end - 1e-4f) {
            co_await NextFrame();
            clock += engine().clock().deltaTime();
            const float t = std::clamp((clock - start) / kMoveSeconds, 0.0f, 1.0f);
            transform().SetPosition(Vec3::Lerp(from, move.to, Eased(t, static_cast<int>(move.ease))));
        }
        // One long frame can carry the clock past a whole leg. The loop is then skipped, but the
        // end place and both callbacks still happen, so no text change or effect is lost.
        transform().SetPosition(move.to);
        if (move.onComplete) move.onComplete();
    }
    // What follows may start another banner; this flight is no longer the one to stop.
    flight_ = RoutineHandle{};
    Finish();
}

void NotificationBoardManager::Finish() {
    showing_ = false;
    JumpLeft();
    PlayEffect1000Score();
    // Cleared only now, because PlayEffect1000Score has just read it; the next banner must not
    // inherit it.
    isClearAll = false;
}

// Takes the first case that fits: thousand-point effect, clear-all bonus, rank pop-up, game-over
// check, and last of all play going on. The earlier cases return without turning touch back on.
void NotificationBoardManager::PlayEffect1000Score() {
    GameController* gc = Controller();
    if (gc == nullptr) return;
    CanvasMainGame* hud = CanvasMainGame::instance.get();
    if (gc->canCallEffect1000Score) {
        if (hud) {
            if (isClearAll && gc->numOfMove > 1)
                hud->PlayEffectClearAllWith1000Score();
            else
                hud->PlayEffect1000Score();
        }
        return;
    }
    // A clear-all on the first move gets no bonus effect. It also skips the rank pop-up below and
    // goes on to the check whether the game can continue.
    if (isClearAll && gc->numOfMove > 1) {
        if (hud) hud->PlayEffectBonusClearAll();
        return;
    }
    if (!isClearAll && gc->canShowPopUpRanking) {
        if (gc->IsGameCanContinue()) {
            ShowYourRank();
            gc->DisableTouch();
            if (hud) hud->DisableButtonInteraction();
        } else {
            // No move is left, so the pop-up comes after half a second and the game-over check two
            // seconds after that, giving the player time to see the rank first.
            Invoke("ShowYourRank", 0.5f, [this] { ShowYourRank(); });
            Invoke("CallCheckGameContinue", 2.5f, [this] { CallCheckGameContinue(); });
        }
        return;
    }
    if (!gc->IsGameCanContinue()) {
        CallCheckGameContinue();
        return;
    }
    gc->EnableTouch();
    if (hud) hud->EnableButtonInteraction();
}

void NotificationBoardManager::ShowYourRank() {
    CanvasMainGame* hud = CanvasMainGame::instance.get();
    // The pop-up is placed beside the head-up display, under the same parent; without a display it
    // gets no parent.
    GameObject* parent = hud ? hud->gameObject().parent() : nullptr;
    engine().Instantiate("Prefab/Canvas/CanvasRankingCongrat", parent);
}

void NotificationBoardManager::CallCheckGameContinue() {
    if (GameController* gc = Controller()) gc->CheckGameCanContinue();
}

}  // namespace zubo
