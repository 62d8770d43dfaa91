#include "app/ScreenFollower.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "session/NotificationBoardManager.h"

namespace zubo {

float ScreenFollower::FittedSize(float base, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return base;
    const float a = screen.x / screen.y;
    const float k = a >= 0.6f ? 0.75f : 0.5625f;
    return k * base / a;
}

void ScreenFollower::Start() { seen_ = engine().screen().size(); }

void ScreenFollower::Update() {
    const Vec2 now = engine().screen().size();
    if (now == seen_ || now.x <= 0 || now.y <= 0) return;
    seen_ = now;
    if (Camera* camera = Camera::Main()) camera->orthographicSize = FittedSize(baseOrthographicSize, now);
    if (NotificationBoardManager* banner = NotificationBoardManager::instance.get()) banner->SetUpNotificationBoard();
}

}  // namespace zubo
