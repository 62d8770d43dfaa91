#pragma once

#include "platform/Component.h"

namespace zubo {

class Resources;

// The light that flares behind a medal when a rank is reached: a glow and slowly turning rays.
class LightEffect : public Cloneable<LightEffect> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/prefab_light_effect";
    // Edge of the light in reference pixels, for a medal of about 70.
    static constexpr float kSize = 170.0f;

    // Degrees per second the rays turn.
    float turnSpeed = 40.0f;

    static void RegisterTemplates(Resources& resources);

protected:
    void Update() override;
};

}  // namespace zubo
