/*
 * Works out the collider's world rectangle afresh on each call.
 */
#include "platform/BoxCollider2D.h"

#include "platform/Transform.h"

#include <cmath>

namespace zubo {

Rect BoxCollider2D::WorldBox() const {
    const Vec3 s = transform().lossyScale();
    const Vec2 centre = transform().position().xy() + Vec2{offset.x * s.x, offset.y * s.y};
    // Mirroring makes the scale negative: the size drops the sign, the offset keeps it.
    return Rect::FromCenter(centre, {std::fabs(size.x * s.x), std::fabs(size.y * s.y)});
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const { return isActiveAndEnabled() && WorldBox().Contains(world); }

}  // namespace zubo
