#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"
#include "services/ShowResult.h"

#include <functional>
#include <string>

namespace zubo {

class Button;
class Image;
class Resources;
class Text;

// The rewarded video: a full-screen feature reel with a count-down. Watched to its end it has
// finished; the skip button ends it early, without the reward.
class RewardedVideoPanel : public CanvasGame {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static void RegisterTemplate(Resources& resources, const std::string& path);

    Ref<Image> imgReel;
    Ref<Image> imgProgress;
    Ref<Text> txtCountDown;
    Ref<Button> buttonSkip;
    // Told once, with how the video ended.
    std::function<void(ShowResult)> onEnded;

    void ButtonSkipVideo();
    void TapToHidePanel() override;
    float secondsLeft() const { return left_; }

protected:
    void Start() override;
    void Update() override;

private:
    void End(ShowResult result);
    void ShowLeft();
    float left_ = kVideoSeconds;
    bool ended_ = false;
};

}  // namespace zubo
