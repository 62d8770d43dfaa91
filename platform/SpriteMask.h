#pragma once

#include "platform/Component.h"
#include "platform/Sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace zubo {

class SortingLayers;

// A sprite-shaped stencil. Renderers that ask for it (SpriteMaskInteraction) show only inside or
// only outside it; with a custom range it acts only on renderers sorted after back and up to front.
class SpriteMask : public Cloneable<SpriteMask> {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    bool isCustomRangeActive() const { return isCustomRangeActive_; }
    void SetCustomRangeActive(bool active) { isCustomRangeActive_ = active; }
    const std::string& frontSortingLayerName() const { return frontSortingLayerName_; }
    void SetFrontSortingLayerName(std::string name) { frontSortingLayerName_ = std::move(name); }
    int frontSortingOrder() const { return frontSortingOrder_; }
    void SetFrontSortingOrder(int order) { frontSortingOrder_ = order; }
    const std::string& backSortingLayerName() const { return backSortingLayerName_; }
    void SetBackSortingLayerName(std::string name) { backSortingLayerName_ = std::move(name); }
    int backSortingOrder() const { return backSortingOrder_; }
    void SetBackSortingOrder(int order) { backSortingOrder_ = order; }

    // Whether a renderer at (layer, order) falls in this mask's range.
    bool Affects(std::string_view layer, int order, const SortingLayers& layers) const;

private:
    std::shared_ptr<const Sprite> sprite_;
    bool isCustomRangeActive_ = false;
    std::string frontSortingLayerName_ = "Default";
    int frontSortingOrder_ = 0;
    std::string backSortingLayerName_ = "Default";
    int backSortingOrder_ = 0;
};

}  // namespace zubo
