#include "screens/CanvasTutorial2.h"

#include "platform/Engine.h"
#include "platform/Text.h"
#include "screens/TutorialNavigation.h"
#include "services/PlayerPrefsKey.h"
#include "session/TutorialLesson.h"

#include <string>

namespace zubo {

Ref<CanvasTutorial2> CanvasTutorial2::instance;

void CanvasTutorial2::Start() {
    // Opened from a game, the screen has one way out: back to it.
    buttons.clear();
    if (isCallFromMainGame)
        buttons.emplace_back(buttonOk2);
    else
        buttons = {buttonBack, buttonOk};
    if (Text* count = textNumOfTutorial.get()) count->SetText("1");
}

void CanvasTutorial2::Update() {
    TutorialScreen::Update();
    const TutorialLesson* steps = lesson.get();
    if (Text* count = textNumOfTutorial.get(); count && steps) count->SetText(std::to_string(steps->hatsLeft()));
}

void CanvasTutorial2::ButtonBack() {
    Pressed();
    TutorialNavigation::Load(engine(), TutorialNavigation::kFirstLesson);
}

void CanvasTutorial2::ButtonOk() {
    Pressed();
    if (isCallFromMainGame) {
        TutorialNavigation::ReturnToGame(engine());
        return;
    }
    TutorialNavigation::LeaveFirstLessons(engine());
}

// The game reopens its hat panel when it starts again from here, but not after the app was closed.
void CanvasTutorial2::OnApplicationPause(bool paused) {
    if (isCallFromMainGame) engine().preferences().SetInt(PlayerPrefsKey::KEY_REOPEN, paused ? 0 : 1);
}

void CanvasTutorial2::OnApplicationQuit() {
    if (isCallFromMainGame) engine().preferences().SetInt(PlayerPrefsKey::KEY_REOPEN, 0);
}

}  // namespace zubo
