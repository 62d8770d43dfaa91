#pragma once

#include "platform/Component.h"

namespace zubo {

// A scene control's handle on the touch-gesture UI-compatibility switch. The engine has no gesture
// recogniser yet, so the switch is only kept here for the one that will read it; no flow of the game sets it.
class UICompatibility : public Component {
public:
    void SetCompatibility(bool value) { compatibility_ = value; }
    static bool compatibility() { return compatibility_; }

private:
    static inline bool compatibility_ = false;
};

}  // namespace zubo
