#pragma once

#include "platform/Ref.h"
#include "screens/TutorialScreen.h"

namespace zubo {

class Button;
class GameObject;
class Text;

// The hat lesson's screen: its own hat button with the lesson's hat count, back and OK; opened from a
// game (the hat help), one OK that leads back to that game.
class CanvasTutorial2 : public TutorialScreen {
public:
    static Ref<CanvasTutorial2> instance;

    CanvasTutorial2() : TutorialScreen("zubo_tut2_descr") {}

    Ref<Text> textNumOfTutorial;
    Ref<Button> buttonBack;
    Ref<Button> buttonOk;
    Ref<Button> buttonOk2;
    Ref<GameObject> buttonMagicHat;
    bool isCallFromMainGame = false;  // scene data

    void ButtonBack();
    void ButtonOk();
    // The lesson's end: as OK.
    void CloseTutorial() { ButtonOk(); }

protected:
    void Awake() override { instance = this; }
    void OnEnable() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace zubo
