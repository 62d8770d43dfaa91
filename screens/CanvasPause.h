#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"

#include <functional>

namespace zubo {

class Button;
class Resources;

// The play screen's pause: resume, restart, home and the sound, music and vibration switches.
// Made once with the play screen and kept: after its hide it waits off-screen for the next pause.
class CanvasPause : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasPause";
    static void RegisterTemplate(Resources& resources);

    // In each pair exactly one shows: the one for the stored setting.
    Ref<Button> buttonMusicOn, buttonMusicOff;
    Ref<Button> buttonSoundOn, buttonSoundOff;
    Ref<Button> buttonVibrateOn, buttonVibrateOff;

    void ShowPanelMain() override;
    void HidePanelMain() override;
    void HidePanelMainAfterTapOverlay();
    void HidePanelMainWhenRestart();
    void TapToHidePanel() override;
    void DidHidePanelMain() override;

    void ButtonBack();
    void ButtonResume();
    void ButtonRestart();
    void ButtonHome();
    void ButtonSoundOn();
    void ButtonSoundOff();
    void ButtonMusicOn();
    void ButtonMusicOff();
    void ButtonVibrateOn();
    void ButtonVibrateOff();
    void InitButton();
    // On the screen, or on its way there.
    bool isShown() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    void SlideOut(const std::function<void()>& endStep);
    void EndHide(const std::function<void()>& endStep);
    void SetOverlayTarget(bool on);
    static void ShowPair(Button* on, Button* off, bool isOn);
    bool shown_ = false;
};

}  // namespace zubo
