#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

#include <optional>

namespace zubo {

class GameObject;
class Resources;

// The glow over the magic-hat button while a dragged shape hovers within reach.
class MagicHatEffectManager : public Component {
public:
    static constexpr const char* kLightHatPath = "Prefabs/LightHat";

    // Over the hat button, where there is one.
    void ShowEffect(std::optional<Vec3> button);
    void LoadEffect(std::optional<Vec3> button);
    void HideEffect();
    bool effectShown() const { return static_cast<bool>(lightHat); }

    // The glow: a soft disc with a ray ring that spins.
    static void RegisterTemplates(Resources& resources);

private:
    Ref<GameObject> lightHat;
};

}  // namespace zubo
