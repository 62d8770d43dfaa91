#pragma once

#include "platform/Ref.h"
#include "screens/TutorialScreen.h"

namespace zubo {

// The first lesson's screen: the column lesson's texts, and the skip and next buttons.
class CanvasTutorial1 : public TutorialScreen {
public:
    static Ref<CanvasTutorial1> instance;

    CanvasTutorial1() : TutorialScreen("zubo_tut1_descr") {}

    // Leaves the lessons: home for a player who has been through them, else the first game.
    void ButtonSkip();
    void ButtonNext();

protected:
    void Awake() override { instance = this; }
    void OnEnable() override { instance = this; }
};

}  // namespace zubo
