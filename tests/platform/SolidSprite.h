#pragma once

#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <cstdint>
#include <memory>

namespace zubo {

// An opaque square of one colour, `side` pixels, `pixelsPerUnit` of them to a world unit.
inline std::shared_ptr<const Sprite> SolidSprite(Color c, int side, float pixelsPerUnit) {
    auto texture = std::make_shared<Texture>(side, side);
    for (std::size_t i = 0; i < texture->rgba.size(); i += 4) {
        texture->rgba[i] = static_cast<std::uint8_t>(c.r * 255);
        texture->rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255);
        texture->rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255);
        texture->rgba[i + 3] = 255;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelSize = {static_cast<float>(side), static_cast<float>(side)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = texture;
    return sprite;
}

}  // namespace zubo
