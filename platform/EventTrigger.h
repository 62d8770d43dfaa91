#pragma once

#include "platform/Component.h"
#include "platform/NamedCallbacks.h"
#include "platform/PointerHandler.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace zubo {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, Select };

// Named callbacks for pointer events on an element without writing a component for it.
// Pressing an object with a trigger selects it (see Input::currentSelected), firing Select.
class EventTrigger : public Cloneable<EventTrigger>, public PointerHandler {
public:
    void AddListener(EventTriggerType type, std::string operationName, std::function<void()> call) {
        entry(type).AddListener(std::move(operationName), std::move(call));
    }
    NamedCallbacks& entry(EventTriggerType type) { return entries_[Index(type)]; }
    const NamedCallbacks& entry(EventTriggerType type) const { return entries_[Index(type)]; }
    bool HasEntry(EventTriggerType type) const { return !entry(type).empty(); }
    void RemoveAllListeners();
    void Invoke(EventTriggerType type) const { entry(type).Invoke(); }

    void OnPointerDown() override { Invoke(EventTriggerType::PointerDown); }
    void OnPointerUp() override { Invoke(EventTriggerType::PointerUp); }
    void OnPointerClick() override { Invoke(EventTriggerType::PointerClick); }

private:
    static std::size_t Index(EventTriggerType type) { return static_cast<std::size_t>(type); }

    std::array<NamedCallbacks, 4> entries_;
};

}  // namespace zubo
