#pragma once

#include "platform/Graphic.h"
#include "platform/Texture.h"

#include <memory>

namespace zubo {

// A texture, or a part of it, stretched over a UI rectangle.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    // The part of the texture shown, in 0..1 texture coordinates from the bottom left.
    struct UvRect {
        float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
        constexpr bool operator==(const UvRect&) const = default;
    };

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    UvRect uvRect() const { return uvRect_; }
    void SetUvRect(UvRect rect) { uvRect_ = rect; }

private:
    std::shared_ptr<const Texture> texture_;
    UvRect uvRect_;
};

}  // namespace zubo
