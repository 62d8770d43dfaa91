/*
 * Forces and torques add up in the pending fields until Simulate turns them into velocity, moves
 * the transform and clears them, while impulses change velocity at once. Both are ignored while
 * the body is not simulated.
 */
#include "platform/Rigidbody2D.h"

#include "platform/Engine.h"

#include <numbers>

namespace zubo {

namespace {

constexpr float kMinMass = 0.0001f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

}  // namespace

// The floor keeps later divisions by mass finite: 0 or a negative mass becomes 0.0001.
void Rigidbody2D::SetMass(float mass) { mass_ = mass < kMinMass ? kMinMass : mass; }

void Rigidbody2D::SetInertia(float inertia) { inertia_ = inertia < kMinMass ? kMinMass : inertia; }

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (!simulated_) {
        pendingForce_ = {};
        pendingTorque_ = 0.0f;
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!simulated_) return;
    if (mode == ForceMode2D::Impulse)
        velocity_ += force / mass_;
    else
        pendingForce_ += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!simulated_) return;
    if (mode == ForceMode2D::Impulse)
        angularVelocity_ += torque / inertia_ * kDegreesPerRadian;
    else
        pendingTorque_ += torque;
}

void Rigidbody2D::Update() { Simulate(engine().clock().deltaTime()); }

void Rigidbody2D::Simulate(float dt) {
    // A zero dt returns before the pending forces are cleared, so they wait for the next step that
    // advances time.
    if (!simulated_ || dt <= 0.0f) return;
    // Semi-implicit Euler: new velocity first, then move by it. Damping as 1/(1 + c·dt) stays stable at any dt.
    const Vec2 acceleration = Vec2{0.0f, -kGravity * gravityScale_} + pendingForce_ / mass_;
    // With drag 1 and dt 0.1 the speed is divided by 1.1, so 11 becomes 10.
    velocity_ = (velocity_ + acceleration * dt) * (1.0f / (1.0f + drag_ * dt));
    angularVelocity_ =
        (angularVelocity_ + pendingTorque_ / inertia_ * kDegreesPerRadian * dt) * (1.0f / (1.0f + angularDrag_ * dt));
    // Each force lasts one step; a steady push must be added again every frame.
    pendingForce_ = {};
    pendingTorque_ = 0.0f;

    Transform& t = transform();
    const Vec3 p = t.position();
    t.SetPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, p.z});
    t.SetRotation(t.rotation() + angularVelocity_ * dt);
}

}  // namespace zubo
