#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace zubo {

class Button;
class GameObject;
class Text;
class TutorialLesson;

// What every lesson's screen does: its description wobbling in once the language table is there,
// the equation under the board as the lesson builds it, the prompt that waits for a press, and, once
// pressed, the equation sliding away as the rule it showed slides in.
class TutorialScreen : public Component {
public:
    Ref<TutorialLesson> lesson;
    Ref<Text> txtDescription;
    // The card under the board that holds the equation, the prompt and the confirmation.
    Ref<GameObject> panelEquation;
    Ref<Text> txtEquation;
    Ref<Text> txtConfirm;
    // The rule the equation showed, sliding in as the equation and its prompt slide away.
    Ref<Text> txtRule;
    // The buttons that leave the lesson; held off while its end plays out.
    std::vector<Ref<Button>> buttons;
    // Shown while the equation waits for the player; a press anywhere does the same.
    Ref<Button> buttonGotIt;

    // The button's caption reads the language table's text for `key` once the table is there.
    void Caption(Button& button, const char* key);
    void DisableButton();
    void EnableButton();
    void ConfirmPressed();

protected:
    explicit TutorialScreen(const char* descriptionKey) : descriptionKey_(descriptionKey) {}
    void Update() override;
    // Every button's press: its sound, and the hand gone.
    void Pressed();
    std::string Localized(const char* key) const;

private:
    void SetButtonsOn(bool on);
    void Describe();
    void ConfirmOnPress();
    void ShowStep();
    void SlideOut();

    struct Captioned {
        Ref<Text> text;
        const char* key;
    };
    std::vector<Captioned> captions_;
    const char* descriptionKey_;
    bool described_ = false;
    bool slid_ = false;
};

}  // namespace zubo
