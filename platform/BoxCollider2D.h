#pragma once

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vec2.h"

namespace zubo {

// An axis-aligned box the pointer can hit. It follows the object's world position and lossy
// scale; the object's rotation is ignored, which suits the upright pieces it is used for.
class BoxCollider2D : public Cloneable<BoxCollider2D> {
public:
    Vec2 size{1.0f, 1.0f};  // local units, before scale
    Vec2 offset{};          // of the box centre from the object, local units

    Rect WorldBox() const;
    // False while the collider or its object is inactive.
    bool OverlapPoint(Vec2 world) const;
};

}  // namespace zubo
