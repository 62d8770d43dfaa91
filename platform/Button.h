#pragma once

#include "platform/Component.h"
#include "platform/NamedCallbacks.h"
#include "platform/PointerHandler.h"

#include <string_view>
#include <utility>

namespace zubo {

// A pressable UI element. A click is a release over the same button that took the press while
// the button is interactable; a non-interactable button still takes the press (nothing below it
// gets it) but neither clicks nor becomes selected.
class Button : public Cloneable<Button>, public PointerHandler {
public:
    bool interactable = true;
    // What a click does, in order, each under an operation name. A copied button keeps these,
    // and so still calls whatever the originals captured.
    NamedCallbacks onClick;

    void AddListener(std::string operationName, std::function<void()> call) {
        onClick.AddListener(std::move(operationName), std::move(call));
    }
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }
    bool HasOperation(std::string_view operationName) const { return onClick.HasOperation(operationName); }
    std::vector<std::string> operationNames() const { return onClick.operationNames(); }

    // Runs the click's operations now, interactable or not, as code or a script asks.
    void Click() { onClick.Invoke(); }

    void OnPointerClick() override;
};

}  // namespace zubo
