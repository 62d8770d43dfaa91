/*
 * Places a rectangle relative to its parent's: the anchors are fractions of the parent's rect, the
 * pivot a fraction of its own. The position itself is kept in the transform, and the anchored
 * position is worked out from it and the anchor reference. Remember stores the reference last
 * used, so that Relayout can move the transform by the change. On a root canvas the Canvas
 * supplies the rect instead.
 */
#include "platform/UIRect.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace zubo {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// Asking for a parent's rect climbs the hierarchy through LocalRect and rectSize until a root
// canvas, or an object with neither component, ends it.
Rect UIRect::LocalRectOf(const GameObject& object) {
    if (const Canvas* c = object.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->LocalRect();
    if (const UIRect* r = object.GetComponent<UIRect>()) return r->LocalRect();
    return {};
}

bool UIRect::DrivenByCanvas() const {
    const Canvas* c = gameObject().GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

Rect UIRect::ParentRect() const {
    const GameObject* p = gameObject().parent();
    return p ? LocalRectOf(*p) : Rect{};
}

// In the parent's local space. For a parent from (-100, -50) to (100, 50), anchors (0, 0) and (1,
// 0) and pivot (0.5, 0), the result is (0, -50).
Vec2 UIRect::AnchorReference() const {
    const Rect p = ParentRect();
    const Vec2 lo = p.min + Mul(p.size(), anchorMin_);
    const Vec2 hi = p.min + Mul(p.size(), anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

Vec2 UIRect::rectSize() const {
    if (DrivenByCanvas()) return gameObject().GetComponent<Canvas>()->canvasSize();
    // `size` is added to the anchored span: a parent 200 wide, anchors 0 to 1 and size -20 give
    // 180.
    return Mul(ParentRect().size(), anchorMax_ - anchorMin_) + size;
}

Rect UIRect::LocalRect() const {
    if (DrivenByCanvas()) return gameObject().GetComponent<Canvas>()->LocalRect();
    const Vec2 s = rectSize();
    // Puts the pivot at the local origin.
    const Vec2 lo = -Mul(pivot_, s);
    return {lo, lo + s};
}

Rect UIRect::ScreenRect() const {
    const Rect r = LocalRect();
    const Transform& t = transform();
    const Vec2 a = t.TransformPoint(Vec3(r.min)).xy();
    const Vec2 b = t.TransformPoint(Vec3(r.max)).xy();
    // All four corners are needed: under a 45 degree turn, two opposite corners of a square can
    // line up and give no width.
    const Vec2 c = t.TransformPoint(Vec3(r.min.x, r.max.y)).xy();
    const Vec2 d = t.TransformPoint(Vec3(r.max.x, r.min.y)).xy();
    const Rect ab = Rect::Spanning(a, b);
    const Rect cd = Rect::Spanning(c, d);
    return {{std::min(ab.min.x, cd.min.x), std::min(ab.min.y, cd.min.y)},
            {std::max(ab.max.x, cd.max.x), std::max(ab.max.y, cd.max.y)}};
}

Vec2 UIRect::ScreenToLocalPoint(Vec2 screen) const { return transform().InverseTransformPoint(Vec3(screen)).xy(); }

Vec2 UIRect::anchoredPosition() const { return transform().localPosition().xy() - AnchorReference(); }

void UIRect::SetAnchoredPosition(Vec2 position) {
    const Vec2 reference = AnchorReference();
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition({reference.x + position.x, reference.y + position.y, p.z});
    Remember(reference);
}

void UIRect::SetPivot(Vec2 pivot) {
    // Read before pivot_ changes, since the reference depends on it.
    const Vec2 kept = anchoredPosition();
    pivot_ = pivot;
    SetAnchoredPosition(kept);
}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    const Vec2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(kept);
}

void UIRect::Remember(Vec2 reference) {
    remembered_ = true;
    rememberedReference_ = reference;
    rememberedParent_ = Ref<GameObject>(gameObject().parent());
}

void UIRect::Relayout() {
    if (DrivenByCanvas()) return;
    const Vec2 reference = AnchorReference();
    // Under a new parent the old reference means nothing: the element stays where it was put.
    if (remembered_ && rememberedParent_.get() == gameObject().parent()) {
        // If the reference goes from (0, -50) to (0, -60), the element moves down 10 and its
        // anchored position stays the same.
        const Vec2 d = reference - rememberedReference_;
        if (d.x != 0.0f || d.y != 0.0f) {
            const Vec3 p = transform().localPosition();
            transform().SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
        }
    }
    Remember(reference);
}

void UIRect::Awake() {
    // Keeps a reference already stored by SetAnchoredPosition, so Relayout still sees any change
    // since then.
    if (!remembered_) Remember(AnchorReference());
}

}  // namespace zubo
