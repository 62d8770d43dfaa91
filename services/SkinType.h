#pragma once

namespace zubo {

// The four cell skins by position; the stored skin number is value + 1.
enum class SkinType { SkinA = 0, SkinB = 1, SkinD = 2, SkinE = 3 };

}  // namespace zubo
