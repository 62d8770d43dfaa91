#pragma once

#include "platform/Component.h"

#include <string>

namespace zubo {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Base of the world-space drawables: where they sit in the draw order, and how they meet the sprite
// masks. A backend gathers every Renderer and sorts by (sorting layer index, sorting order).
class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

protected:
    Renderer() = default;

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace zubo
