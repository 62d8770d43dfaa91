/*
 * Converts between screen pixels and world points for an unrotated orthographic view, and
 * maintains the shared main camera. Both conversions read the screen size afresh, so a resize
 * takes effect on the next call. Enabling an isMain camera claims main; disabling the main one
 * hands it on.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"

#include <cmath>

namespace zubo {

Ref<Camera> Camera::main;

Vec2 Camera::ScreenSize() const { return engine().screen().size(); }

int Camera::pixelWidth() const { return static_cast<int>(std::lround(ScreenSize().x)); }

int Camera::pixelHeight() const { return static_cast<int>(std::lround(ScreenSize().y)); }

float Camera::aspect() const {
    const Vec2 s = ScreenSize();
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

Vec2 Camera::viewSize() const { return {2.0f * orthographicSize * aspect(), 2.0f * orthographicSize}; }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec3 eye = transform().position();
    const Vec2 s = ScreenSize();
    if (s.x <= 0.0f || s.y <= 0.0f) return eye;
    const Vec2 view = viewSize();
    // At 800x600 with orthographicSize 5 the view is 13.33 by 10, so pixel (800, 300) lies 6.67
    // right of the camera.
    return {eye.x + (screen.x / s.x - 0.5f) * view.x, eye.y + (screen.y / s.y - 0.5f) * view.y, eye.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const Vec2 s = ScreenSize();
    const Vec2 view = viewSize();
    if (view.x == 0.0f || view.y == 0.0f) return s * 0.5f;
    return {((world.x - eye.x) / view.x + 0.5f) * s.x, ((world.y - eye.y) / view.y + 0.5f) * s.y};
}

void Camera::OnEnable() {
    if (isMain) main = this;
}

void Camera::OnDisable() {
    if (main.get() != this) return;
    main.Reset();
    // The loop does not stop at a match: the last eligible camera wins.
    for (Camera* c : engine().FindObjectsOfType<Camera>())
        if (c != this && c->isMain && c->isActiveAndEnabled()) main = c;
}

}  // namespace zubo
