/*
 * Joins fixed folder and file prefixes with the caller's numbers or name, without range checks:
 * skin 5 and value 2 give "Textures/ZUBO_Play/skin5/cell_2".
 */
#include "resources/AssetPaths.h"

namespace zubo {

std::string AssetPaths::CellSprite(int skinNumber, int value) {
    return "Textures/ZUBO_Play/skin" + std::to_string(skinNumber) + "/cell_" + std::to_string(value);
}

std::string AssetPaths::SlotTile(int i, int j) {
    return "Textures/ZUBO_Play/cells/cell_" + std::to_string(i) + "-" + std::to_string(j);
}

std::string AssetPaths::Clip(std::string_view clipField) { return "Sounds/" + std::string(clipField); }

}  // namespace zubo
