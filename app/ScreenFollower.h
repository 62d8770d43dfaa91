#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace zubo {

class NotificationBoardManager;

// Keeps the play scene fitted to a window the player resizes: on a new screen size the camera is
// fitted again from the scene's own size, as the game fits it at the start, and the banner takes
// its measure anew, as it does after that first fit. The UI follows by itself through its canvas.
class ScreenFollower : public Cloneable<ScreenFollower> {
public:
    // The camera's size as the scene sets it, before any fit.
    float baseOrthographicSize = 10.0f;
    // The banner over the board, set where the scene is made up.
    Ref<NotificationBoardManager> banner;

protected:
    void Start() override;
    void Update() override;

private:
    Vec2 seen_;
    float seenSize_ = 0.0f;
};

}  // namespace zubo
