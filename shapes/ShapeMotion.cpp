/*
 * Wraps a tween in a coroutine: To starts it and yields frame by frame until the tween's Ref goes
 * empty, and AwaitAll polls a group of routines in the same way.
 */
#include "shapes/ShapeMotion.h"

#include "platform/Engine.h"
#include "platform/RoutineScheduler.h"
#include "platform/RoutineWait.h"
#include "platform/TweenEngine.h"

namespace zubo {

Routine ShapeMotion::To(Ref<GameObject> target, Property property, Vec3 end, float seconds, std::string id) {
    if (!target) co_return;
    TweenEngine& tweens = target->engine().tweens();
    Transform& t = target->transform();
    Tween& tween = property == Property::Position        ? tweens.Move(t, end, seconds)
                   : property == Property::LocalPosition ? tweens.LocalMove(t, end, seconds)
                                                         : tweens.Scale(t, end, seconds);
    if (!id.empty()) tween.SetId(std::move(id));
    // Lives in the coroutine's frame, so stopping the routine destroys it and the tween with it.
    const TweenGuard guard{Ref<Tween>(tween)};
    while (guard.tween) co_await NextFrame();
}

ShapeMotion::TweenGuard::~TweenGuard() {
    // The wait loop leaves only on an empty Ref, so Kill is reached only when the routine is cut
    // short.
    if (tween) tween->Kill();
}

Routine ShapeMotion::AwaitAll(RoutineScheduler& routines, std::vector<RoutineHandle> handles) {
    while (AnyRunning(routines, handles)) co_await NextFrame();
}

bool ShapeMotion::AnyRunning(const RoutineScheduler& routines, const std::vector<RoutineHandle>& handles) {
    for (const RoutineHandle& h : handles)
        if (routines.IsRunning(h)) return true;
    return false;
}

}  // namespace zubo
