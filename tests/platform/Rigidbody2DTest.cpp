/*
 * Drives a 2D physics body through a real engine and checks its motion against results worked out
 * by hand. Each test builds its own quiet engine, adds a body to a new object, sets it up and then
 * steps frames of 1/60 s. Positions and rotations are read back from the object's transform,
 * velocities from the body itself.
 */
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zubo {
namespace {

TEST(Rigidbody2D, FallsByHalfGTSquaredTimesGravityScale) {
    // A scale of 0 must leave the body where it is, and -1 must make it rise: after one second it
    // is at 10 + g/2 rather than 10 - g/2.
    const float scales[] = {1.0f, 0.5f, 2.0f, 0.0f, -1.0f};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        Engine engine(Quiet());
        GameObject& o = engine.CreateObject("shard");
        o.transform().SetPosition({1, 10, 5});
        auto& body = o.AddComponent<Rigidbody2D>();
        body.SetGravityScale(scale);
        engine.AdvanceSeconds(1.0f);
        const float g = Rigidbody2D::kGravity * scale;
        // Per-frame integration overshoots the exact ½gt² by at most g·t·dt.
        EXPECT_NEAR(o.transform().position().y, 10.0f - 0.5f * g, std::abs(g) / 60.0f + 1e-4f);
        EXPECT_NEAR(body.velocity().y, -g, 1e-3f);
        EXPECT_FLOAT_EQ(o.transform().position().x, 1.0f);
        EXPECT_FLOAT_EQ(o.transform().position().z, 5.0f);
    }
}

TEST(Rigidbody2D, ImpulseAndForceChangeVelocityByMass) {
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("o");
    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetMass(2.0f);
    body.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(body.velocity(), (Vec2{2, 0})) << "an impulse acts at once";
    body.AddForce({0, 120}, ForceMode2D::Force);
    EXPECT_EQ(body.velocity(), (Vec2{2, 0})) << "a force waits for the step";
    engine.Step();
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-5f) << "120 N on 2 kg for 1/60 s";
    engine.AdvanceSeconds(1.0f);
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-5f) << "forces last one step";
    // 61 frames have passed, the single step and then 60 more, at 2 units per second along x.
    EXPECT_NEAR(o.transform().position().x, 2.0f * 61.0f / 60.0f, 1e-3f);
}

TEST(Rigidbody2D, TorqueTurnsTheObjectInDegrees) {
    Engine engine(Quiet());
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetLocalRotation(30.0f);
    GameObject& o = engine.CreateObject("o", &parent);
    auto& body = o.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(0.0f);
    body.SetInertia(0.5f);
    // The impulse is divided by the inertia: 0.5π / 0.5 = π rad/s, which the body reports as 180
    // degrees per second.
    body.AddTorque(0.5f * std::numbers::pi_v<float>, ForceMode2D::Impulse);  // π rad/s
    EXPECT_NEAR(body.angularVelocity(), 180.0f, 1e-3f);
    engine.AdvanceSeconds(0.5f);
    // Half a second at 180 degrees per second adds 90 to the 30 inherited from the parent.
    EXPECT_NEAR(o.transform().rotation(), 30.0f + 90.0f, 1e-2f) << "world rotation, through the parent";
}

TEST(Rigidbody2D, DragSettlesAtTerminalVelocity) {
    Engine engine(Quiet());
    auto& body = engine.CreateObject("o").AddComponent<Rigidbody2D>();
    body.SetDrag(2.0f);
    body.SetAngularDrag(2.0f);
    body.SetAngularVelocity(100.0f);
    engine.AdvanceSeconds(10.0f);
    // The speed settles where drag cancels gravity: 2 * v = g, so v = g / 2 downwards.
    EXPECT_NEAR(body.velocity().y, -Rigidbody2D::kGravity / 2.0f, 0.01f);
    EXPECT_NEAR(body.angularVelocity(), 0.0f, 1e-3f);
}

TEST(Rigidbody2D, NotSimulatedNeitherMovesNorTakesForces) {
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("o");
    auto& body = o.AddComponent<Rigidbody2D>();
    // Still waiting for a step when simulation goes off. On a mass of 1 it would add 600 / 60 = 10
    // upwards, so the sign of the velocity at the end shows whether it was kept.
    body.AddForce({0, 600}, ForceMode2D::Force);
    body.SetSimulated(false);
    // A velocity set while simulation is off is stored but moves nothing until simulation comes
    // back.
    body.SetVelocity({3, 0});
    body.AddForce({5, 5}, ForceMode2D::Impulse);
    body.AddTorque(5, ForceMode2D::Impulse);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(o.transform().position(), (Vec3{}));
    EXPECT_EQ(body.velocity(), (Vec2{3, 0}));
    EXPECT_FLOAT_EQ(body.angularVelocity(), 0.0f);

    body.SetSimulated(true);
    engine.Step();
    EXPECT_LT(body.velocity().y, 0.0f) << "the force from before the switch was dropped";
    EXPECT_GT(o.transform().position().x, 0.0f);
}

TEST(Rigidbody2D, PausedGameTimeStopsMotion) {
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<Rigidbody2D>();
    // Gravity stays on, so a body that ignored the time scale would fall.
    engine.clock().SetTimeScale(0.0f);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(o.transform().position(), (Vec3{}));
}

}  // namespace
}  // namespace zubo
