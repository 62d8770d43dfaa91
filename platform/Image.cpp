#include "platform/Image.h"

#include <algorithm>
#include <cmath>

namespace zubo {

void Image::SetFillAmount(float amount) {
    // NaN would poison every later draw; treat it as empty.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace zubo
