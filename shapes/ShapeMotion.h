#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Vec3.h"

#include <vector>

namespace zubo {

class GameObject;
class RoutineScheduler;

// The timed slides and scalings of shapes and their cells, as routines a component runs: each
// moves one property of one object at an even pace from where it is when it starts to its end
// value, in game time, and ends early when the object goes.
class ShapeMotion {
public:
    enum class Property { Position, LocalPosition, LocalScale };

    static Routine To(Ref<GameObject> target, Property property, Vec3 end, float seconds);
    // Returns once none of these routines runs any more (at once when none does).
    static Routine AwaitAll(RoutineScheduler& routines, std::vector<RoutineHandle> handles);
    static bool AnyRunning(const RoutineScheduler& routines, const std::vector<RoutineHandle>& handles);

    static Vec3 Read(const GameObject& object, Property property);
    static void Write(GameObject& object, Property property, Vec3 value);
};

}  // namespace zubo
