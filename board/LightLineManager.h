#pragma once

#include "platform/Component.h"

namespace zubo {

// Marks the light-line template.
class LightLineManager : public Cloneable<LightLineManager> {};

}  // namespace zubo
