/*
 * Both buttons call Pressed() first and then hand the engine to TutorialNavigation, so the screen
 * names no scene itself.
 */
#include "screens/CanvasTutorialRotate.h"

#include "screens/TutorialNavigation.h"

namespace zubo {

Ref<CanvasTutorialRotate> CanvasTutorialRotate::instance;

void CanvasTutorialRotate::ButtonBack() {
    Pressed();
    TutorialNavigation::Load(engine(), TutorialNavigation::kFirstLesson);
}

void CanvasTutorialRotate::ButtonNext() {
    Pressed();
    TutorialNavigation::LeaveRotationLesson(engine());
}

}  // namespace zubo
