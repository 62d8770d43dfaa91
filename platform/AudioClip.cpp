#include "platform/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace zubo {

std::int16_t AudioClip::ToSample(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace zubo
