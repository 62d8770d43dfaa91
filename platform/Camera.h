#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace zubo {

// An orthographic camera looking along +z at the 2D world, filling the whole screen. The view is
// centred on the camera object's world x,y; the camera's rotation is not applied.
class Camera : public Cloneable<Camera> {
public:
    // Half the visible height, in world units.
    float orthographicSize = 5.0f;
    // What the frame is cleared to before anything is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Becomes the main camera whenever it is enabled.
    bool isMain = true;

    // The main camera; reads absent once it is destroyed. When it is disabled another enabled
    // main camera takes over, if there is one.
    static Ref<Camera> main;
    static Camera* Main() { return main.get(); }

    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the screen.
    float aspect() const;
    // The visible area's width and height in world units.
    Vec2 viewSize() const;

    // Screen pixels (origin bottom-left) to the world point at the camera's own z.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 ScreenSize() const;
};

}  // namespace zubo
