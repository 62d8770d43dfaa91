#pragma once

#include "platform/Ref.h"
#include "screens/TutorialScreen.h"

namespace zubo {

// The rotation lesson's screen: back to the first lesson, next into the rotate game.
class CanvasTutorialRotate : public TutorialScreen {
public:
    static Ref<CanvasTutorialRotate> instance;

    CanvasTutorialRotate() : TutorialScreen("zubo_tutr_descr") {}

    void ButtonBack();
    void ButtonNext();

protected:
    void Awake() override { instance = this; }
    void OnEnable() override { instance = this; }
};

}  // namespace zubo
