/*
 * Derives the colour, size and world box a sprite is drawn with from the stored settings. bounds()
 * starts from drawnSize(), so both follow the same draw mode. Without a sprite the box shrinks to
 * the object's position.
 */
#include "platform/SpriteRenderer.h"

#include "platform/Transform.h"

#include <algorithm>
#include <utility>

namespace zubo {

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    // A null sprite leaves size_ as it was.
    if (sprite_ && drawMode_ == SpriteDrawMode::Simple) size_ = sprite_->boundsSize();
}

Color SpriteRenderer::drawColor() const {
    return {color_.r * materialColor_.r, color_.g * materialColor_.g, color_.b * materialColor_.b,
            color_.a * materialColor_.a};
}

Vec2 SpriteRenderer::drawnSize() const {
    if (!sprite_) return {};
    return drawMode_ == SpriteDrawMode::Simple ? sprite_->boundsSize() : size_;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return {transform().position().xy(), {}};
    const Vec2 s = drawnSize();
    // The pivot sits at the object's origin; flipping mirrors the picture about it.
    Vec2 lo{-sprite_->pivot.x * s.x, -sprite_->pivot.y * s.y};
    Vec2 hi = lo + s;
    // Negates and swaps the two edges so that lo stays the lower one: with pivot 0.25 and width 4,
    // -1 to 3 becomes -3 to 1.
    if (flipX_) lo.x = -std::exchange(hi.x, -lo.x);
    if (flipY_) lo.y = -std::exchange(hi.y, -lo.y);
    const Vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    Vec2 wMin = transform().TransformPoint(Vec3(corners[0])).xy();
    Vec2 wMax = wMin;
    for (const Vec2& c : corners) {
        const Vec2 w = transform().TransformPoint(Vec3(c)).xy();
        wMin = {std::min(wMin.x, w.x), std::min(wMin.y, w.y)};
        wMax = {std::max(wMax.x, w.x), std::max(wMax.y, w.y)};
    }
    return {(wMin + wMax) * 0.5f, wMax - wMin};
}

}  // namespace zubo
