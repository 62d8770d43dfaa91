/*
 * Scales and centres a UI tree on the screen and lays its rectangles out again only when an input
 * to the layout has changed. scaleFactor() drives canvasSize() and a root canvas's point
 * conversions. Refresh() places a root canvas first, then compares the current inputs with the
 * recorded ones, and on a difference calls Relayout() on the rectangles it finds and records the
 * new state.
 */
#include "platform/Canvas.h"

#include "platform/Engine.h"
#include "platform/UIRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zubo {

float Canvas::scaleFactor() const {
    const Vec2 s = engine().screen().size();
    const Vec2 r = referenceResolution;
    // The fallback of 1 keeps the logarithms finite and spares callers that divide by the result a
    // zero.
    if (s.x <= 0.0f || s.y <= 0.0f || r.x <= 0.0f || r.y <= 0.0f) return 1.0f;
    if (scaleMode == ScaleMode::FitWhole) return std::min(s.x / r.x, s.y / r.y);
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(s.x / r.x);
    const float logHeight = std::log2(s.y / r.y);
    // With the 576x1024 reference and t 0.5, a 1152x1024 screen gives logs 1 and 0, so the scale
    // is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

Vec2 Canvas::canvasSize() const { return engine().screen().size() / scaleFactor(); }

Rect Canvas::LocalRect() const { return Rect::FromCenter({}, canvasSize()); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    // For a root canvas this uses the screen alone, so it holds even before Refresh() has moved
    // the transform.
    if (isRootCanvas()) return (screen - engine().screen().size() * 0.5f) / scaleFactor();
    return transform().InverseTransformPoint(Vec3(screen)).xy();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    if (isRootCanvas()) return canvasPoint * scaleFactor() + engine().screen().size() * 0.5f;
    return transform().TransformPoint(Vec3(canvasPoint)).xy();
}

void Canvas::Refresh() {
    if (isRootCanvas()) {
        Transform& t = transform();
        const float k = scaleFactor();
        const Transform* p = t.parent();
        const Vec3 ps = p ? p->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        t.SetRotation(0.0f);
        // Dividing out the parent's scale leaves the canvas at k overall: k 2 under a parent of
        // scale 4 gives a local scale of 0.5.
        t.SetLocalScale({div(k, ps.x), div(k, ps.y), 1.0f});
        t.SetPosition(Vec3(engine().screen().size() * 0.5f));
    }
    if (LayoutUnchanged()) return;
    std::vector<UIRect*> rects;
    gameObject().GetComponentsInChildren(rects, true);
    for (UIRect* r : rects) r->Relayout();
    seenAny_ = true;
    seenStructure_ = gameObject().subtreeVersion();
    seenScreen_ = engine().screen().size();
    seenReference_ = referenceResolution;
    seenMatch_ = matchWidthOrHeight;
    seenMode_ = scaleMode;
    seen_.clear();
    // Taken after the relayout, so changes the relayout makes itself do not count as new ones next
    // time.
    for (UIRect* r : rects) seen_.push_back(StateOf(*r));
}

Canvas::RectState Canvas::StateOf(UIRect& rect) {
    return {Ref<UIRect>(&rect), rect.size, rect.anchorMin(), rect.anchorMax(), rect.pivot()};
}

bool Canvas::LayoutUnchanged() const {
    if (!seenAny_ || seenStructure_ != gameObject().subtreeVersion() || seenScreen_ != engine().screen().size() ||
        seenReference_ != referenceResolution || seenMatch_ != matchWidthOrHeight || seenMode_ != scaleMode)
        return false;
    // Field by field: comparing whole states would look each handle up twice more.
    for (const RectState& state : seen_) {
        const UIRect* rect = state.rect.get();
        if (rect == nullptr || rect->size != state.size || rect->anchorMin() != state.anchorMin ||
            rect->anchorMax() != state.anchorMax || rect->pivot() != state.pivot)
            return false;
    }
    return true;
}

}  // namespace zubo
