/*
 * Handles the first lesson's two buttons: both call Pressed, then leave through
 * TutorialNavigation, by skipping or by loading kHatLesson.
 */
#include "screens/CanvasTutorial1.h"

#include "screens/TutorialNavigation.h"

namespace zubo {

Ref<CanvasTutorial1> CanvasTutorial1::instance;

void CanvasTutorial1::ButtonSkip() {
    Pressed();
    TutorialNavigation::LeaveFirstLessons(engine());
}

void CanvasTutorial1::ButtonNext() {
    Pressed();
    TutorialNavigation::Load(engine(), TutorialNavigation::kHatLesson);
}

}  // namespace zubo
