/*
 * Flies a one-line banner in from the left, holds it at the centre and sends it out on the right.
 * ShowNotification logs the request, puts the banner back at the left, builds a list of legs for
 * its kind and hands it to Play, which turns the list into one tween sequence. Finish runs when
 * that sequence completes and tells the listener. The legs' handlers change the text, play sounds
 * and raise isClearAll on the way, and Finish reads and lowers that flag.
 */
#include "screens/NotificationBoardManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/ClearingEffects.h"
#include "board/SumLabels.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/TweenEngine.h"
#include "resources/PictureBank.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"

namespace zubo {

// Shared by all banners and zero until SetUpNotificationBoard has run; before that the left,
// centre and right places are the same point.
float NotificationBoardManager::width = 0.0f;

namespace {

using Type = ZuboConst::NotificationType;

}  // namespace

void NotificationBoardManager::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        auto& banner = root.AddComponent<SpriteRenderer>();
        banner.SetSprite(root.engine().resources().FindSprite(PictureBank::kBannerPath));
        banner.SetSortingLayerName("GamePlay");
        banner.SetSortingOrder(10);
        GameObject& text = root.engine().CreateObject("Text", &root);
        text.transform().SetLocalPosition({0, 0, -0.1f});
        auto& mesh = text.AddComponent<TextMesh>();
        mesh.SetAnchor(TextAnchor::MiddleCenter);
        mesh.SetAlignment(TextAlignment::Center);
        // With the small character size the banner sets, an em of about 0.85 units: bold in its strip.
        mesh.SetFontSize(600);
        mesh.SetBold(true);
        mesh.SetSortingLayerName("GamePlay");
        // One above the banner's 10 in the same layer, so the text is drawn over its strip.
        mesh.SetSortingOrder(11);
        // The text is wired here but the board is not; the code that uses the board checks for
        // null.
        root.AddComponent<NotificationBoardManager>().textMessage = &mesh;
    });
}

void NotificationBoardManager::Start() { SetUpNotificationBoard(); }

void NotificationBoardManager::SetUpNotificationBoard() {
    const float a = engine().screen().width() / engine().screen().height();
    const Camera* camera = Camera::Main();
    const float r = camera ? static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight()) : a;
    const float h = camera ? camera->orthographicSize : 10.0f;
    // Both the strip's length and the distance of the side places from the centre. At aspect 0.625
    // and orthographic size 5 it is 7, against a view 6.25 wide. At a side place the strip's near
    // edge is therefore 3.5 from the centre, just outside the view's half width of 3.125.
    width = a / 0.625f * 7.0f * (h / 5.0f);
    const float d = r < 0.7f ? 0.625f : 0.75f;
    const float textAspect = std::clamp(a, BoardLayout::kLayoutAspect, kWidestTextAspect);
    // On a 9:16 screen this gives 0.5625 / 0.625 * 0.016 = 0.0144, and on a 3:4 screen 0.75 / 0.75
    // * 0.016 = 0.016.
    if (TextMesh* text = textMessage.get()) text->SetCharacterSize(textAspect / d * 0.016f);
    if (auto* banner = gameObject().GetComponent<SpriteRenderer>()) {
        banner->SetDrawMode(SpriteDrawMode::Sliced);
        banner->SetSize({width, 1.0f});
    }
    // The left place depends on width, so the jump has to come after width is set.
    JumpLeft();
}

void NotificationBoardManager::JumpLeft() { transform().SetPosition(LeftPlace()); }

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
    // Without a localization manager the key itself becomes the text.
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

void NotificationBoardManager::PlaySound(bool streak) {
    AudioManager* audio = AudioManager::instance.get();
    if (audio) audio->PlayAudio(streak ? audio->audioCreateBlaster : audio->audioMultipleLine);
}

void NotificationBoardManager::PlayClearAllEffect() {
    if (Board* b = board.get()) b->effects().CreateEffectClearAll();
}

// The listener is called before Play kills a banner still in flight, so isShowing can still be
// true for the old one at that moment. isClearAll is left alone here; Finish lowers it.
void NotificationBoardManager::Begin() {
    if (onStarted) onStarted();
    JumpLeft();
}

// Adds three legs of kMoveSeconds each, 0.9 s in all. The second goes to the place the banner is
// already at, which makes it the pause for reading. onCentreStart hangs on the first leg, so it
// runs as the banner sets off for the centre, not when it arrives.
void NotificationBoardManager::AppendMessage(Flight& flight, std::function<void()> onCentreStart) {
    flight.push_back({CentrePlace(), Curve::OutBack, std::move(onCentreStart), {}});
    flight.push_back({CentrePlace(), Curve::Default, {}, {}});
    flight.push_back({RightPlace(), Curve::InBack, {}, {}});
}

// Needs a flight that already has a leg, because it hooks onto the last one. It replaces that
// leg's onComplete: the text may change only once the earlier message has left, and the jump makes
// the next leg start from the left.
void NotificationBoardManager::AppendClearAll(Flight& flight) {
    flight.back().onComplete = [this] {
        SetText(ClearAllText());
        JumpLeft();
    };
    AppendMessage(flight, [this] {
        PlayClearAllEffect();
        isClearAll = true;
    });
}

void NotificationBoardManager::Record(ZuboConst::NotificationType type, std::initializer_list<std::string> texts) {
    nlohmann::json line = {{"type", static_cast<int>(type)}, {"texts", texts}};
    engine().log().Log(line.dump(), kLogChannel);
}

void NotificationBoardManager::ShowPlacement(const PlacementScore::Texts& texts, ZuboConst::NotificationType notiType) {
    // The overload with two texts is chosen by the presence of the combo text alone, so notiType
    // has to be a kind that overload handles.
    if (texts.comboText)
        ShowNotification(texts.text, *texts.comboText, notiType, 0);
    else
        ShowNotification(texts.text, notiType, 0);
}

void NotificationBoardManager::ShowNotification(const std::string& textMsg, ZuboConst::NotificationType notiType,
                                                int /*tempScore*/) {
    Record(notiType, {textMsg});
    lastShown = notiType;
    Begin();
    Flight flight;
    // The kinds that carry two texts are not handled here; they reach the default and add no legs.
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
            // The flag is captured by value because the leg starts after this call has returned.
            AppendMessage(flight, [this, streak] { PlaySound(streak); });
            AppendClearAll(flight);
            break;
        }
        case Type::ClearAll:
            SetText(textMsg);
            // Here the clear-all is the first message, so the flag and the effect come at once
            // instead of waiting for a later leg.
            isClearAll = true;
            PlayClearAllEffect();
            AppendMessage(flight, {});
            break;
        default: break;
    }
    Play(std::move(flight));
}

void NotificationBoardManager::ShowNotification(const std::string& textMsgMultipleLine,
                                                const std::string& textMsgComboStreak,
                                                ZuboConst::NotificationType notiType, int /*tempScore*/) {
    Record(notiType, {textMsgMultipleLine, textMsgComboStreak});
    lastShown = notiType;
    Begin();
    Flight flight;
    // Two messages make six legs, 1.8 s; a clear-all after them makes nine, 2.7 s.
    if (notiType == Type::MultiLineWithComboStreak || notiType == Type::MultiLineComboStreakWithClearAll) {
        SetText(textMsgMultipleLine);
        AppendMessage(flight, [this] { PlaySound(false); });
        // The multi-line message leaves the way it came in.
        flight.back().ease = Curve::OutBack;
        // The banner is past the right edge by now, so the jump is not seen, and the streak's
        // message enters from the left like the first.
        flight.back().onComplete = [this] { JumpLeft(); };
        flight.push_back({CentrePlace(),
                          Curve::Default,
                          [this, textMsgComboStreak] {
                              // The text is held as a copy, since the parameter is only a
                              // reference and this runs several legs later.
                              SetText(textMsgComboStreak);
                              PlaySound(true);
                          },
                          {}});
        flight.push_back({CentrePlace(), Curve::Default, {}, {}});
        flight.push_back({RightPlace(), Curve::InBack, {}, [this] { JumpLeft(); }});
        // This overwrites the jump just set on the last leg; the handler put in its place changes
        // the text and jumps as well.
        if (notiType == Type::MultiLineComboStreakWithClearAll) AppendClearAll(flight);
    }
    Play(std::move(flight));
}

void NotificationBoardManager::Play(Flight flight) {
    TweenEngine& tweens = engine().tweens();
    // Banners do not queue: a new one starts from the left.
    tweens.Kill(kSequenceId);
    // The sequence's handlers hold this reference and test it before use, so they do nothing once
    // the component is gone.
    const Ref<NotificationBoardManager> self(this);
    Sequence& sequence = tweens.NewSequence();
    sequence.SetId(kSequenceId);
    sequence.SetTarget(gameObject());
    for (Move& move : flight) {
        Tween& leg = tweens.Move(transform(), move.to, kMoveSeconds);
        if (move.ease == Curve::OutBack) leg.SetEase(Ease::OutBack);
        if (move.ease == Curve::InBack) leg.SetEase(Ease::InBack);
        if (move.onStart) leg.OnStart(std::move(move.onStart));
        if (move.onComplete) leg.OnComplete(std::move(move.onComplete));
        sequence.Append(leg);
    }
    sequence.OnPlay([self] {
        if (Board* b = self ? self->board.get() : nullptr) b->labels().UpdateCounter();
    });
    sequence.OnComplete([self] {
        if (self) self->Finish();
    });
}

// The id is the same constant for every banner, so this asks about any sequence running under it,
// as the kill in Play does.
bool NotificationBoardManager::isShowing() const { return engine().tweens().IsTweening(kSequenceId); }

void NotificationBoardManager::Finish() {
    JumpLeft();
    // The flag is copied and lowered before the callback. A listener that shows a clear-all banner
    // from inside onFinished raises it again, and lowering it afterwards would lose that.
    const bool clearAll = isClearAll;
    isClearAll = false;
    if (onFinished) onFinished(clearAll);
}

}  // namespace zubo
