#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Vec3.h"

#include <string>
#include <vector>

namespace zubo {

class GameObject;
class RoutineScheduler;
class Tween;

// The timed slides and scalings of shapes and their cells, as routines a component runs so that
// steps can follow one another: each runs one tween (the tween service's default easing of the
// moment) of one property of one object and returns when it is over. Stopping the routine stops
// its tween; the object's going ends both.
class ShapeMotion {
public:
    enum class Property { Position, LocalPosition, LocalScale };

    static Routine To(Ref<GameObject> target, Property property, Vec3 end, float seconds, std::string id = {});
    // Returns once none of these routines runs any more (at once when none does).
    static Routine AwaitAll(RoutineScheduler& routines, std::vector<RoutineHandle> handles);
    static bool AnyRunning(const RoutineScheduler& routines, const std::vector<RoutineHandle>& handles);

private:
    // Ends the tween with the routine that waits for it.
    struct TweenGuard {
        Ref<Tween> tween;
        ~TweenGuard();
    };
};

}  // namespace zubo
