/*
 * Converts points, positions, rotations and scales between a transform's own space and world space
 * by recursing through parent(). Nothing is cached, so a change to a parent shows in the next
 * call. The world setters store a local value worked out against the current parent.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"

#include <cmath>
#include <numbers>

namespace zubo {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 s = Vec3::Scale(local, localScale_);
    // Scale comes first, then rotation, then translation; InverseTransformPoint() undoes them in
    // the reverse order.
    const Vec2 r = Rotate(s.xy(), localRotation_);
    const Vec3 inParent{r.x + localPosition_.x, r.y + localPosition_.y, s.z + localPosition_.z};
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vec3 d = inParent - localPosition_;
    const Vec2 r = Rotate(d.xy(), -localRotation_);
    // A zero scale flattens its axis and cannot be undone, so that coordinate becomes 0 instead of
    // a division by zero.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(d.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    // With parents adding up to 30, a world angle of 90 is stored as 60; angles are not wrapped at
    // 360.
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

}  // namespace zubo
