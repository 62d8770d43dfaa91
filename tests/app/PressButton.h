#pragma once

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

#include <string_view>

namespace zubo::test {

// Clicks the topmost live, interactable button with this operation, as a finger or a script would.
inline bool PressButton(Engine& engine, std::string_view operation) {
    for (Button* b : engine.input().ButtonsWithOperation(operation)) {
        if (!b->interactable || !b->gameObject().activeInHierarchy()) continue;
        b->Click();
        return true;
    }
    return false;
}

}  // namespace zubo::test
