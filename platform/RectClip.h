#pragma once

#include "platform/Component.h"

namespace zubo {

// Cuts what the UI below its object draws to its object's rectangle, as a rolling counter
// needs to show only the digit in its window.
class RectClip : public Cloneable<RectClip> {};

}  // namespace zubo
