/*
 * Runs the button's operations on a pointer click while it is interactable.
 */
#include "platform/Button.h"

namespace zubo {

void Button::OnPointerClick() {
    if (interactable) Click();
}

}  // namespace zubo
