#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class GameObject;

// The glow over the magic-hat button while a dragged shape hovers within reach.
class MagicHatEffectManager : public Component {
public:
    static Ref<MagicHatEffectManager> instance;

    void ShowEffect();
    void LoadEffect();
    void HideEffect();
    bool effectShown() const { return static_cast<bool>(lightHat); }

protected:
    void Start() override;

private:
    Ref<GameObject> lightHat;
};

}  // namespace zubo
