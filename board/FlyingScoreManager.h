#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class Resources;
class ScoreFlyingPooler;
class SpriteRenderer;

// A small score sign that rises and fades over a falling cell, then returns to its pool.
class FlyingScoreManager : public Cloneable<FlyingScoreManager> {
public:
    static constexpr Color defaultColor = Color::White();

    Ref<SpriteRenderer> character;  // template
    Ref<SpriteRenderer> number;     // template
    Ref<ScoreFlyingPooler> pool;    // set by the pool that made it

    static constexpr const char* kTemplatePath = "Prefabs/FlyingScore";
    static constexpr const char* kPoolTemplatePath = "Prefabs/ScoreFlyingPooler";
    static constexpr float kRise = 1.2f;
    static constexpr float kRiseSeconds = 1.2f;
    static constexpr float kFadeDelay = 0.8f;
    static constexpr float kFadeSeconds = 0.4f;

    // The sign ("+" and the cell points) and a pool of them.
    static void RegisterTemplates(Resources& resources);

protected:
    void OnEnable() override;

private:
    void FadeOut();
    void ReturnToPool();
};

}  // namespace zubo
