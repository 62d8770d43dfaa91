#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Tintable.h"

namespace zubo {

class GameObject;

// Fades and switches off a whole UI subtree. As a Tintable only the alpha counts, so a colour
// fade can fade the group.
class CanvasGroup : public Cloneable<CanvasGroup>, public Tintable {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

    Color color() const override { return Color::White().WithAlpha(alpha_); }
    void SetColor(Color color) override { SetAlpha(color.a); }

    // What the groups on an object and its ancestors add up to; inactive or disabled groups do not count.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace zubo
