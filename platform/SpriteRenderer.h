#pragma once

#include "platform/Bounds.h"
#include "platform/Color.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Tintable.h"
#include "platform/Vec2.h"

#include <memory>

namespace zubo {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite at its object's transform. The drawn colour is color × materialColor.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer>, public Tintable {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // In simple mode the size follows the sprite, so switching to sliced starts from it.
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    Color color() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    Color materialColor() const { return materialColor_; }
    void SetMaterialColor(Color color) { materialColor_ = color; }
    Color drawColor() const;

    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // World units at scale 1; used by sliced and tiled drawing.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The size in world units at scale 1: the sprite's in simple mode, `size` otherwise; zero without a sprite.
    Vec2 drawnSize() const;
    // World-space box around what is drawn, through the object's transform (rotation widens it).
    Bounds bounds() const;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    Color materialColor_ = Color::White();
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1.0f, 1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace zubo
