#pragma once

#include "platform/Component.h"

namespace zubo {

// Spins its object clockwise as seen by the camera, 1000 degrees a second.
class AutoRotate : public Cloneable<AutoRotate> {
protected:
    void Update() override;
};

}  // namespace zubo
