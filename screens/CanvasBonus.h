#pragma once

#include "screens/CanvasGame.h"

#include "platform/Ref.h"
#include "platform/Vec3.h"

#include <vector>

namespace zubo {

class GameObject;
class Resources;
class Transform;

// Celebrates the hats a 1000-point milestone or a cleared board earned: a hat spins, bounces and
// flies to the hat button, where a circle and a burst pop. Both at once play it twice. It closes
// only by itself and then hands the move back to the turn, so what follows always comes.
class CanvasBonus : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/Bonus/CanvasBonus";
    static constexpr const char* kLightPath = "Prefab/Canvas/Bonus/Light";
    static constexpr const char* kParticleStarPath = "Prefab/Canvas/Bonus/ParticleStar";
    static constexpr const char* kBadgePath = "Prefab/Canvas/Bonus/Bonus";
    static constexpr const char* kHatPath = "Prefab/Canvas/Bonus/Hat";
    static constexpr const char* kCirclePath = "Prefab/Canvas/Bonus/Circle";
    static constexpr const char* kBombPath = "Prefab/Canvas/Bonus/Bomb";
    // One pass of the animation, in seconds.
    static constexpr float kPassSeconds = 2.8f;
    static constexpr float kHideSeconds = 0.1f;

    // Where the hat flies to: laid over the display's hat button.
    Ref<GameObject> btn;
    // Set by the opener when a clear-all and a milestone come together: two passes.
    bool isClearAll = false;
    // Passes started so far.
    int passes = 0;

    static void RegisterTemplates(Resources& resources);

    void PlayAnimation();
    void HidePanelMain() override;
    void TapToHidePanel() override;

protected:
    void Start() override;

private:
    struct Pieces {
        Ref<GameObject> light, stars, badge, hat, circle, bomb;
    };
    Pieces MakePieces();
    void PlayPass(const Pieces& pieces, Vec3 target);
    // What starts with each step of a pass, beside the hat's own motion.
    void Appear(const Pieces& pieces, Transform& hat);
    void Bounce(const Pieces& pieces);
    void TakeOff(const Pieces& pieces);
    void Pop(const Pieces& pieces);
    void PassDone();
    void HandBack();
    std::vector<Ref<GameObject>> made_;
};

}  // namespace zubo
