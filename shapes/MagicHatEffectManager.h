#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class GameObject;
class Resources;

// The glow over the magic-hat button while a dragged shape hovers within reach.
class MagicHatEffectManager : public Component {
public:
    static Ref<MagicHatEffectManager> instance;
    static constexpr const char* kLightHatPath = "Prefabs/LightHat";

    void ShowEffect();
    void LoadEffect();
    void HideEffect();
    bool effectShown() const { return static_cast<bool>(lightHat); }

    // The glow: a soft disc with a ray ring that spins.
    static void RegisterTemplates(Resources& resources);

protected:
    void Awake() override;

private:
    Ref<GameObject> lightHat;
};

}  // namespace zubo
