#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// The app's ordered sorting layers: a renderer on a later layer draws over one on an earlier layer,
// whatever their orders within the layer. There is always a "Default" layer.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    SortingLayers() : names_{std::string(kDefault)} {}

    // Replaces the list; "Default" goes first when the list lacks it.
    void SetLayers(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    bool Contains(std::string_view name) const;

    // The draw position of a layer; an unknown name sorts as "Default".
    int IndexOf(std::string_view name) const;
    // Negative when (layerA, orderA) draws before (layerB, orderB), zero when they tie.
    int Compare(std::string_view layerA, int orderA, std::string_view layerB, int orderB) const;

private:
    std::vector<std::string> names_;
};

}  // namespace zubo
