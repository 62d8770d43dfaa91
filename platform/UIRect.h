#pragma once

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace zubo {

class GameObject;

// The rectangle of a UI element, in the units of its canvas (reference pixels).
// The object's Transform stays the one truth for where the element is: localPosition is the
// pivot's place in the parent's rectangle space (origin at the parent's pivot), so tweens that move
// it move the element. The anchored position is a view of it, relative to the anchors. When the
// parent's rectangle changes (a new screen size, a resized parent) the canvas moves the element
// along so its anchored position stays, which is what keeps a top bar at the top.
class UIRect : public Cloneable<UIRect> {
public:
    // The size where the anchors meet; where they are apart on an axis, what is added to the span
    // between them (0 fills it exactly, -20 leaves 10 on each side).
    Vec2 size{100.0f, 100.0f};
    // Whether the pointer hits this element. A target without a handler still blocks what is
    // below it; a pure layout container should clear this.
    bool raycastTarget = true;

    // 0..1 of the element's own rectangle; (0.5, 0.5) is the centre.
    Vec2 pivot() const { return pivot_; }
    // 0..1 of the parent's rectangle. These keep the anchored position, as a layout editor does.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetPivot(Vec2 pivot);
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);

    // The pivot's offset from the anchors' reference point (the anchor itself when min = max).
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The real size, with stretching anchors applied.
    Vec2 rectSize() const;
    // The rectangle in the element's own space (its pivot at the origin).
    Rect LocalRect() const;
    // The rectangle on the screen, in pixels from the bottom-left. Rotation is not followed: a
    // rotated element gives the box around its corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }
    // A screen point in the element's own space, as a drag inside an element wants it.
    Vec2 ScreenToLocalPoint(Vec2 screen) const;

    // The rectangle an object offers its children: a root canvas's screen, a UI element's own
    // rectangle, or an empty one at the origin for anything else.
    static Rect LocalRectOf(const GameObject& object);

    // Moves the element with its anchors' reference point if the parent's rectangle changed since
    // the last look. Canvas::Refresh calls this.
    void Relayout();

protected:
    void Awake() override;

private:
    Vec2 AnchorReference() const;
    Rect ParentRect() const;
    void Remember(Vec2 reference);
    bool DrivenByCanvas() const;

    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    // Where the anchors' reference point was when the position last matched the layout.
    bool remembered_ = false;
    Vec2 rememberedReference_{};
    Ref<GameObject> rememberedParent_;
};

}  // namespace zubo
