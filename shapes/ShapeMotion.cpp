#include "shapes/ShapeMotion.h"

#include "platform/Engine.h"
#include "platform/RoutineScheduler.h"
#include "platform/RoutineWait.h"

namespace zubo {

namespace {
// A frame count that should land on the end time may fall a hair short of it in floats.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

Vec3 ShapeMotion::Read(const GameObject& object, Property property) {
    const Transform& t = object.transform();
    switch (property) {
        case Property::Position: return t.position();
        case Property::LocalPosition: return t.localPosition();
        case Property::LocalScale: return t.localScale();
    }
    return {};
}

void ShapeMotion::Write(GameObject& object, Property property, Vec3 value) {
    Transform& t = object.transform();
    switch (property) {
        case Property::Position: t.SetPosition(value); break;
        case Property::LocalPosition: t.SetLocalPosition(value); break;
        case Property::LocalScale: t.SetLocalScale(value); break;
    }
}

Routine ShapeMotion::To(Ref<GameObject> target, Property property, Vec3 end, float seconds) {
    if (!target) co_return;
    const Vec3 start = Read(*target, property);
    float elapsed = 0.0f;
    while (elapsed + kTimeSlack < seconds) {
        co_await NextFrame();
        if (!target) co_return;
        elapsed += target->engine().clock().deltaTime();
        const float t = elapsed + kTimeSlack >= seconds ? 1.0f : elapsed / seconds;
        Write(*target, property, Vec3::Lerp(start, end, t));
    }
    Write(*target, property, end);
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
