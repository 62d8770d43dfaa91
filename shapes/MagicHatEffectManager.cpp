/*
 * Puts a glow over the hat button and takes it away again. ShowEffect may be called repeatedly, as
 * it loads a glow only while lightHat is empty, and HideEffect empties it. RegisterTemplates has
 * to run before the first show, because the glow is made from that template.
 */
#include "shapes/MagicHatEffectManager.h"

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "resources/PictureBank.h"
#include "shapes/AutoRotate.h"

namespace zubo {

void MagicHatEffectManager::ShowEffect(std::optional<Vec3> button) {
    if (!lightHat) LoadEffect(button);
}

void MagicHatEffectManager::LoadEffect(std::optional<Vec3> button) {
    if (!button) {
        engine().log().Log("MagicHatEffectManager: no magic-hat button to glow over");
        return;
    }
    GameObject* glow = engine().Instantiate(kLightHatPath, &gameObject());
    // lightHat stays empty here, so the next ShowEffect tries again.
    if (!glow) return;
    glow->transform().SetPosition({button->x, button->y, 0.0f});
    glow->transform().SetRotation(0.0f);
    lightHat = glow;
}

void MagicHatEffectManager::HideEffect() {
    // At once, so a glow asked for again in the same frame is never the second one.
    if (lightHat) engine().DestroyImmediate(*lightHat);
    lightHat.Reset();
}

void MagicHatEffectManager::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kLightHatPath, [](GameObject& root) {
        Resources& res = root.engine().resources();
        auto& glow = root.AddComponent<SpriteRenderer>();
        glow.SetSprite(res.FindSprite(PictureBank::kGlowPath));
        glow.SetSortingLayerName("UI");
        GameObject& rays = root.engine().CreateObject("Rays", &root);
        auto& ring = rays.AddComponent<SpriteRenderer>();
        ring.SetSprite(res.FindSprite(PictureBank::kRaysPath));
        ring.SetSortingLayerName("UI");
        ring.SetSortingOrder(1);
        // Only the child carrying the rays spins; the disc on the root stays still.
        rays.AddComponent<AutoRotate>();
    });
}

}  // namespace zubo
