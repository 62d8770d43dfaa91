#pragma once

#include <string>
#include <string_view>

namespace zubo {

// The resource paths of the pictures and sounds that are named by a number or a field rather than
// listed one by one: the code that makes them registers them here, the services look them up here.
class AssetPaths {
public:
    // "Textures/ZUBO_Play/skin1/cell_0" ... "Textures/ZUBO_Play/skin4/cell_6".
    static std::string CellSprite(int skinNumber, int value);
    // The slot tile of column i, row j: "Textures/ZUBO_Play/cells/cell_i-j".
    static std::string SlotTile(int i, int j);
    // "Sounds/clipWhosh" for the clip field "clipWhosh".
    static std::string Clip(std::string_view clipField);
};

}  // namespace zubo
