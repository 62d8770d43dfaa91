#pragma once

namespace zubo {

// The width range a bar's strip is drawn in.
struct FillerProperty {
    float MaxWidth = 0.0f;
    float MinWidth = 0.0f;

    FillerProperty() = default;
    FillerProperty(float min, float max) : MaxWidth(max), MinWidth(min) {}
};

}  // namespace zubo
