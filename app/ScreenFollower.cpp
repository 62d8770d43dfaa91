#include "app/ScreenFollower.h"

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "screens/NotificationBoardManager.h"

namespace zubo {

void ScreenFollower::Start() {
    seen_ = engine().screen().size();
    if (const Camera* camera = Camera::Main()) seenSize_ = camera->orthographicSize;
}

void ScreenFollower::Update() {
    Camera* camera = Camera::Main();
    const Vec2 now = engine().screen().size();
    const bool newScreen = now != seen_ && now.x > 0 && now.y > 0;
    if (newScreen) {
        seen_ = now;
        if (camera) camera->orthographicSize = BoardLayout::FitCameraSize(baseOrthographicSize, now);
    }
    // The banner measures itself by the screen and the camera, and the start of a game fits the
    // camera after the banner started.
    const float size = camera ? camera->orthographicSize : seenSize_;
    if (!newScreen && size == seenSize_) return;
    seenSize_ = size;
    if (NotificationBoardManager* shown = banner.get()) shown->SetUpNotificationBoard();
}

}  // namespace zubo
