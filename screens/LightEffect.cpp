/*
 * Builds a light from two tinted pictures and keeps it turning. The rays sit on the root and the
 * glow on a child, so turning the root each frame moves both.
 */
#include "screens/LightEffect.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/UIRect.h"
#include "resources/PictureBank.h"

namespace zubo {

namespace {

constexpr Color kRaysTint{1.0f, 0.93f, 0.6f, 0.85f};
constexpr Color kGlowTint{1.0f, 0.96f, 0.78f, 0.9f};

Image& AddPicture(GameObject& object, const char* path, float size, Color tint) {
    UIRect& rect = object.AddComponent<UIRect>();
    rect.size = {size, size};
    // The light only decorates; it must not catch touches meant for what it covers.
    rect.raycastTarget = false;
    Image& image = object.AddComponent<Image>();
    image.SetSprite(object.engine().resources().FindSprite(path));
    image.SetColor(tint);
    return image;
}

}  // namespace

void LightEffect::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        AddPicture(root, PictureBank::kRaysPath, kSize, kRaysTint);
        GameObject& glow = root.engine().CreateObject("Glow", &root);
        // Three quarters of 170 is 127.5, so the rays reach out beyond the glow.
        AddPicture(glow, PictureBank::kGlowPath, kSize * 0.75f, kGlowTint);
        root.AddComponent<LightEffect>();
    });
}

void LightEffect::Update() {
    // The glow turns with the rays; being round, it does not show it.
    Transform& t = transform();
    // Scaled by the frame time: at 40 degrees per second a 0.02 s frame adds 0.8 degrees, and a
    // full turn takes 9 seconds.
    t.SetLocalRotation(t.localRotation() + turnSpeed * engine().clock().deltaTime());
}

}  // namespace zubo
