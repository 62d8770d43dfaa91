#pragma once

#include "platform/Color.h"

namespace zubo {

// Anything with a colour a tween can fade or blend: sprite renderers, UI images and texts, text meshes.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace zubo
