#pragma once

namespace zubo {

// The skins' names, by the same positions as SkinType; lower-cased they are the names analytics events carry.
enum class SkinStyle { Wooden = 0, Color = 1, Engraving = 2, Leather = 3 };

}  // namespace zubo
