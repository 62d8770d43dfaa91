/*
 * Drives a lesson's screen frame by frame: fills in the localized texts once, lets a press confirm
 * the equation, then redraws from the lesson's current step. The lesson holds the progress and
 * this code only polls it, keeping two one-way flags of its own, for the texts and for the slide.
 * The press is handled before the drawing, so a step it changes at once shows in the same frame.
 */
#include "screens/TutorialScreen.h"

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/TweenEngine.h"
#include "platform/UIRect.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "services/Utilities.h"
#include "session/GameController.h"
#include "session/TutorialLesson.h"

namespace zubo {

namespace {

// What a line of the description holds at its size, in narrow characters.
constexpr int kDescriptionColumns = 34;
constexpr float kSlideSeconds = 0.25f;
constexpr float kRestingAlpha = 0.5f;
// Far enough to be off any screen the layout fits.
constexpr float kOffScreen = 700.0f;

// Moves a text sideways only: its height is read once and put back with every value of the tween.
// A text without a rect is left where it is.
void Slide(TweenEngine& tweens, Text& text, float from, float to) {
    UIRect* rect = text.gameObject().GetComponent<UIRect>();
    if (rect == nullptr) return;
    const Ref<UIRect> ref(rect);
    const float y = rect->anchoredPosition().y;
    // Placed at the start now, so it does not wait at its old position for the tween's first
    // value.
    rect->SetAnchoredPosition({from, y});
    tweens
        .Float(from, to, kSlideSeconds,
               [ref, y](float x) {
                   // The text may be destroyed while the tween runs, so the reference is looked up
                   // again for each value.
                   if (UIRect* r = ref.get()) r->SetAnchoredPosition({x, y});
               })
        .SetTarget(*rect);
}

}  // namespace

// Gives an empty string while there is no manager, so callers can set the result without a check.
std::string TutorialScreen::Localized(const char* key) const {
    const LocalizationManager* texts = LocalizationManager::instance.get();
    return texts ? texts->GetLocalizedValue(key) : std::string();
}

void TutorialScreen::Describe() {
    // The language table loads when its manager starts, which may come after this screen's start.
    const LocalizationManager* texts = LocalizationManager::instance.get();
    // Until the table is ready this returns without setting the flag, so the next frame tries
    // again. Once it has passed it never runs again, so captions have to be registered before
    // then.
    if (described_ || texts == nullptr || !texts->GetIsReady()) return;
    described_ = true;
    for (Captioned& caption : captions_)
        if (Text* label = caption.text.get()) label->SetText(texts->GetLocalizedValue(caption.key));
    Text* text = txtDescription.get();
    if (text == nullptr) return;
    text->SetText(Utilities::WrapText(texts->GetLocalizedValue(descriptionKey_), kDescriptionColumns));
    // A wobble draws the eye to it.
    engine().tweens().PunchRotation(text->transform(), 10.0f, 2.0f, 4, 1.0f);
}

// The key is kept as a bare pointer and read only when the table is ready, so it must live that
// long, as a string literal does. A button without a text registers nothing.
void TutorialScreen::Caption(Button& button, const char* key) {
    if (Text* label = button.gameObject().GetComponentInChildren<Text>(true))
        captions_.push_back({Ref<Text>(label), key});
}

void TutorialScreen::ShowStep() {
    const TutorialLesson* steps = lesson.get();
    if (steps == nullptr) return;
    const TutorialLesson::Step step = steps->step();
    // The card shows in every step but these two; the comparison with activeSelf below limits
    // SetActive to the frames where that changes.
    const bool explaining = step != TutorialLesson::Step::Dealing && step != TutorialLesson::Step::WaitingForMove;
    if (GameObject* card = panelEquation.get(); card && card->activeSelf() != explaining) card->SetActive(explaining);
    // Frozen once the slide has begun, so the sum that leaves is the one the player confirmed,
    // whatever the lesson builds next.
    if (Text* text = txtEquation.get(); text && !slid_) text->SetText(steps->EquationText());
    Text* prompt = txtConfirm.get();
    // A screen without a prompt ends here: its confirm button, its rule and the slide are not
    // touched.
    if (prompt == nullptr) return;
    if (Button* gotIt = buttonGotIt.get()) gotIt->gameObject().SetActive(step == TutorialLesson::Step::Confirming);
    if (step == TutorialLesson::Step::Confirming) {
        prompt->SetText(Localized("zubo_tut_confirm"));
    } else if (step == TutorialLesson::Step::Clearing || step == TutorialLesson::Step::Leaving) {
        // The rule gets its words before the slide starts, so it does not come in blank.
        if (Text* rule = txtRule.get())
            rule->SetText(Localized(steps->explainsRow() ? "zubo_tut2_noti" : "zubo_tut1_noti"));
        // Reached on each frame of these steps; the flag inside lets only the first call start the
        // tweens.
        SlideOut();
    } else {
        prompt->SetText("");
    }
}

// Once pressed, the sum gives way to the rule it showed, and the lesson's buttons rest.
void TutorialScreen::SlideOut() {
    if (slid_) return;
    slid_ = true;
    DisableButton();
    TweenEngine& tweens = engine().tweens();
    // All three move left by the same distance in the same time: the equation and prompt go from 0
    // to -700 while the rule goes from 700 to 0, so one seems to push the other out.
    if (Text* equation = txtEquation.get()) Slide(tweens, *equation, 0.0f, -kOffScreen);
    if (Text* prompt = txtConfirm.get()) Slide(tweens, *prompt, 0.0f, -kOffScreen);
    if (Text* rule = txtRule.get()) Slide(tweens, *rule, kOffScreen, 0.0f);
}

void TutorialScreen::Update() {
    Describe();
    ConfirmOnPress();
    ShowStep();
}

// A press anywhere confirms the equation, but a press on a button is that button's: skipping still
// works while the prompt waits.
void TutorialScreen::ConfirmOnPress() {
    // Outside the confirming step a press is ignored here, so it cannot confirm an equation still
    // being built.
    TutorialLesson* steps = lesson.get();
    if (steps == nullptr || steps->step() != TutorialLesson::Step::Confirming) return;
    const Input& input = engine().input();
    if (!input.GetMouseButtonDown(0)) return;
    const Vec2 at = input.mousePosition();
    for (const Ref<Button>& ref : buttons) {
        const Button* button = ref.get();
        const UIRect* rect = button ? button->gameObject().GetComponent<UIRect>() : nullptr;
        // Only visibility and position count, not whether the button is interactable, so a resting
        // button still keeps the press to itself. A hidden one does not.
        if (rect && button->gameObject().activeInHierarchy() && rect->ContainsScreenPoint(at)) return;
    }
    engine().log().Log("CLICK");
    steps->Confirm();
}

void TutorialScreen::Pressed() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
    // The hand belongs to the game session, which is reached through the lesson; with either one
    // gone only the sound plays.
    if (TutorialLesson* steps = lesson.get())
        if (GameController* gc = steps->session.get()) gc->DestroyHand();
}

void TutorialScreen::ConfirmPressed() {
    if (TutorialLesson* steps = lesson.get()) steps->Confirm();
}

// A resting button shows faded, so a press that does nothing is no surprise.
void TutorialScreen::SetButtonsOn(bool on) {
    for (Ref<Button>& ref : buttons) {
        Button* button = ref.get();
        if (button == nullptr) continue;
        button->interactable = on;
        CanvasGroup* group = button->gameObject().GetComponent<CanvasGroup>();
        // Added the first time a button is switched; later calls find this group and change its
        // alpha.
        if (group == nullptr) group = &button->gameObject().AddComponent<CanvasGroup>();
        group->SetAlpha(on ? 1.0f : kRestingAlpha);
    }
}

void TutorialScreen::DisableButton() { SetButtonsOn(false); }

void TutorialScreen::EnableButton() { SetButtonsOn(true); }

}  // namespace zubo
