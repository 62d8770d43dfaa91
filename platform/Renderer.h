#pragma once

#include "platform/Component.h"

#include <string>

namespace zubo {

// Base of the world-space drawables: where they sit in the draw order. A backend gathers every
// Renderer and sorts by (sorting layer index, sorting order).
class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

protected:
    Renderer() = default;

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace zubo
