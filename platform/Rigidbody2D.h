#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace zubo {

// Force: spread over the next step (units of mass × acceleration). Impulse: a change of momentum now.
enum class ForceMode2D { Force, Impulse };

// Simple 2D motion: gravity, forces and damping move the object's world position and rotation
// every frame by game time. Nothing collides.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    static constexpr float kGravity = 9.81f;  // units/s², downwards

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Moment of inertia for torques (mass × units²).
    float inertia() const { return inertia_; }
    void SetInertia(float inertia);
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    bool simulated() const { return simulated_; }
    // Switching simulation off also drops the forces waiting for the next step.
    void SetSimulated(bool simulated);

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    // Degrees per second, counter-clockwise.
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Torque in mass × units² × radians/s²; the body's angular velocity stays in degrees.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Advances the motion by dt seconds; Update calls it with the frame's game delta.
    void Simulate(float dt);

protected:
    void Update() override;

private:
    float mass_ = 1.0f;
    float inertia_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool simulated_ = true;
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    Vec2 pendingForce_;
    float pendingTorque_ = 0.0f;
};

}  // namespace zubo
