/*
 * Turns layer names into positions in one ordered list, which Compare weighs before the orders
 * within a layer.
 */
#include "platform/SortingLayers.h"

#include <algorithm>

namespace zubo {

void SortingLayers::SetLayers(std::vector<std::string> names) {
    names_ = std::move(names);
    // IndexOf falls back on this entry, so the list must never lack it.
    if (!Contains(kDefault)) names_.insert(names_.begin(), std::string(kDefault));
}

bool SortingLayers::Contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayers::IndexOf(std::string_view name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    // With {"Back", "Default"} an unknown name gives 1.
    const auto fallback = std::find(names_.begin(), names_.end(), kDefault);
    return static_cast<int>(fallback - names_.begin());
}

int SortingLayers::FirstOverCanvases() const {
    // IndexOf would turn an unknown name into the position of "Default", so that case is settled
    // first.
    if (overCanvasesFrom_.empty() || !Contains(overCanvasesFrom_)) return static_cast<int>(names_.size());
    return IndexOf(overCanvasesFrom_);
}

int SortingLayers::Compare(std::string_view layerA, int orderA, std::string_view layerB, int orderB) const {
    const int a = IndexOf(layerA);
    const int b = IndexOf(layerB);
    if (a != b) return a < b ? -1 : 1;
    if (orderA != orderB) return orderA < orderB ? -1 : 1;
    return 0;
}

}  // namespace zubo
