#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// The app's ordered sorting layers: a renderer on a later layer draws over one on an earlier layer,
// whatever their orders within the layer. There is always a "Default" layer. The last layers can be
// set to draw over the canvases too (a piece held over the head-up display); the rest draw under them.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    SortingLayers() : names_{std::string(kDefault)} {}

    // Replaces the list; "Default" goes first when the list lacks it.
    void SetLayers(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    bool Contains(std::string_view name) const;
    // This layer and the ones after it draw over the canvases; empty (the default) or a name not in
    // the list puts every layer under them.
    void SetOverCanvasesFrom(std::string name) { overCanvasesFrom_ = std::move(name); }
    // The draw position of the first layer over the canvases; the layer count when there is none.
    int FirstOverCanvases() const;

    // The draw position of a layer; an unknown name sorts as "Default".
    int IndexOf(std::string_view name) const;
    // Negative when (layerA, orderA) draws before (layerB, orderB), zero when they tie.
    int Compare(std::string_view layerA, int orderA, std::string_view layerB, int orderB) const;

private:
    std::vector<std::string> names_;
    std::string overCanvasesFrom_;
};

}  // namespace zubo
