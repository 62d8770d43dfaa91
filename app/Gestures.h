#pragma once

#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace zubo {

class Engine;
class GameObject;
class Shape;

// A finger on the headless backend: presses, drags and releases through the engine's input
// queue, one frame at a time, exactly as a player's touch would arrive.
class Gestures {
public:
    explicit Gestures(Engine& engine) : engine_(engine) {}

    // Press on the tray's shape (1..3), drag until its main cell lies over the target, release.
    // False when the tray holds no shape that could be pressed.
    bool DropOnSlot(int tray, Vec2 slot);
    bool DropOnHat(int tray);
    bool DropAtWorld(int tray, Vec2 world);
    bool Tap(int tray);
    // Press and release at a screen point (a UI overlay, say).
    void TapScreen(Vec2 screen);

    // The world position of a board slot (column, row); none when the slot does not exist.
    static bool SlotWorld(const Engine& engine, Vec2 slot, Vec3& world);
    static Shape* TrayShape(const Engine& engine, int tray);

private:
    enum class Aim { MainCell, ShapeObject, Pointer };
    bool Drag(int tray, Vec3 target, Aim aim);
    Vec2 ToScreen(Vec3 world) const;
    Vec3 ToWorld(Vec2 screen) const;
    void Frame();
    Engine& engine_;
};

}  // namespace zubo
