#include "screens/CanvasTutorial1.h"

#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"
#include "screens/PanelServices.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "services/PlayerPrefsKey.h"
#include "services/Utilities.h"
#include "session/GameController.h"
#include "session/TutorialLesson.h"

namespace zubo {

namespace {

// What a line of the description holds at its size, in narrow characters.
constexpr int kDescriptionColumns = 34;

}  // namespace

Ref<CanvasTutorial1> CanvasTutorial1::instance;

void CanvasTutorial1::Awake() { instance = this; }

std::string CanvasTutorial1::Localized(const char* key) const {
    const LocalizationManager* texts = LocalizationManager::instance.get();
    return texts ? texts->GetLocalizedValue(key) : std::string();
}

void CanvasTutorial1::OnEnable() { instance = this; }

void CanvasTutorial1::Describe() {
    // The language table loads when its manager starts, which may come after this screen's start.
    const LocalizationManager* texts = LocalizationManager::instance.get();
    if (described_ || texts == nullptr || !texts->GetIsReady()) return;
    described_ = true;
    Text* text = txtDescription.get();
    if (text == nullptr) return;
    text->SetText(Utilities::WrapText(texts->GetLocalizedValue("zubo_tut1_descr"), kDescriptionColumns));
    // A wobble draws the eye to it.
    engine().tweens().PunchRotation(text->transform(), 10.0f, 2.0f, 4, 1.0f);
}

void CanvasTutorial1::Update() {
    Describe();
    const TutorialLesson* steps = lesson.get();
    if (steps == nullptr) return;
    if (Text* text = txtEquation.get()) text->SetText(steps->EquationText());
    // The prompt waits for the press; once pressed, the rule it showed.
    const TutorialLesson::Step step = steps->step();
    if (Text* text = txtConfirm.get())
        text->SetText(step == TutorialLesson::Step::Confirming ? Localized("zubo_tut_confirm")
                      : step == TutorialLesson::Step::Clearing ? Localized("zubo_tut1_noti")
                                                               : "");
}

void CanvasTutorial1::ButtonSkip() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
    if (TutorialLesson* steps = lesson.get())
        if (GameController* gc = steps->session.get()) gc->DestroyHand();
    Preferences& prefs = engine().preferences();
    if (prefs.GetInt(PlayerPrefsKey::KEY_FIRST_OPEN, 0) != 0) {
        PanelServices::LoadScene(engine(), "Home");
        return;
    }
    prefs.SetInt(PlayerPrefsKey::KEY_FIRST_OPEN, 1);
    PanelServices::LoadScene(engine(), "MainGame");
}

void CanvasTutorial1::ButtonNext() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
    if (TutorialLesson* steps = lesson.get())
        if (GameController* gc = steps->session.get()) gc->DestroyHand();
    PanelServices::LoadScene(engine(), "Tutorial2");
}

}  // namespace zubo
