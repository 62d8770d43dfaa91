#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"

namespace zubo {

class GameObject;

// The timed slides and scalings of shapes and their cells, as routines a component runs: each
// moves one property of one object at an even pace from where it is when it starts to its end
// value, in game time, and ends early when the object goes.
class ShapeMotion {
public:
    enum class Property { Position, LocalPosition, LocalScale };

    static Routine To(Ref<GameObject> target, Property property, Vec3 end, float seconds);
    // A pause that lasts like a motion.
    static Routine Pause(float seconds, Ref<GameObject> clockOwner);

    static Vec3 Read(const GameObject& object, Property property);
    static void Write(GameObject& object, Property property, Vec3 value);
};

}  // namespace zubo
