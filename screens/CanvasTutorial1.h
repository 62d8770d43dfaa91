#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace zubo {

class Text;
class TutorialLesson;

// The first lesson's screen: its description, the equation under the board as the lesson builds it,
// the prompt that waits for a press, and the skip and next buttons.
class CanvasTutorial1 : public Component {
public:
    static Ref<CanvasTutorial1> instance;

    Ref<TutorialLesson> lesson;
    Ref<Text> txtDescription;
    Ref<Text> txtEquation;
    Ref<Text> txtConfirm;

    // Leaves the lesson: home for a player who has been through it, else the first game.
    void ButtonSkip();
    void ButtonNext();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::string Localized(const char* key) const;
    void Describe();
    bool described_ = false;
};

}  // namespace zubo
