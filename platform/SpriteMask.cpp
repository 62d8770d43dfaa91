/*
 * Decides by draw order whether a mask acts on a renderer.
 */
#include "platform/SpriteMask.h"

#include "platform/SortingLayers.h"

namespace zubo {

bool SpriteMask::Affects(std::string_view layer, int order, const SortingLayers& layers) const {
    if (!isCustomRangeActive_) return true;
    // Back is exclusive, front inclusive: within one layer, back 0 and front 2 take in orders 1
    // and 2.
    return layers.Compare(layer, order, backSortingLayerName_, backSortingOrder_) > 0 &&
           layers.Compare(layer, order, frontSortingLayerName_, frontSortingOrder_) <= 0;
}

}  // namespace zubo
