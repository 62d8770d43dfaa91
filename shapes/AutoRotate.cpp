/*
 * Turns its object each frame in proportion to elapsed time, 20 degrees for 0.02 seconds.
 */
#include "shapes/AutoRotate.h"

#include "platform/Engine.h"

namespace zubo {

void AutoRotate::Update() {
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() - 1000.0f * engine().clock().deltaTime());
}

}  // namespace zubo
