#pragma once

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/UIRect.h"
#include "platform/Vec2.h"

#include <cstdint>
#include <vector>

namespace zubo {

// The root of a screen-space UI, drawn over the world (or behind it: behindWorld). Its children are laid out in
// reference pixels: the canvas puts its object at the screen centre, scaled by scaleFactor(), so a child at local (0,0)
// sits at the screen centre and world positions below it are screen pixels. A canvas below another canvas only
// overrides the sorting order of its part of the tree.
class Canvas : public Cloneable<Canvas> {
public:
    // Higher orders are drawn over lower ones and hit first.
    int sortingOrder = 0;
    // A root canvas drawn before the world, over the camera's clear colour: scenery behind every
    // scene. It takes no pointer: whatever it shows lies under the world's colliders and the UI.
    bool behindWorld = false;
    Vec2 referenceResolution{576.0f, 1024.0f};
    enum class ScaleMode {
        // Follows the width, the height or a blend of the two (matchWidthOrHeight).
        MatchWidthOrHeight,
        // The whole reference rectangle as large as the screen holds it: the canvas is never
        // narrower nor shorter than the reference, whatever the screen's shape.
        FitWhole,
    };
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    // 0 fits the width, 1 the height; between, a logarithmic blend of the two.
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // The screen's size in reference pixels.
    Vec2 canvasSize() const;
    // The rectangle the canvas offers its children, in its own units, centred on its origin.
    Rect LocalRect() const;
    bool isRootCanvas() const;

    // Screen pixels to canvas units (origin at the centre of the screen) and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // Follows the screen: places and scales the canvas, then lets every UI rectangle below keep
    // its anchored position. Input does this at the start of every frame; call it after changing
    // the screen size or the layout mid-frame when the result is needed at once.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    // What the last layout was computed from; while none of it changed, a refresh has nothing to do.
    struct RectState {
        Ref<UIRect> rect;
        Vec2 size, anchorMin, anchorMax, pivot;
    };
    static RectState StateOf(UIRect& rect);
    bool LayoutUnchanged() const;
    std::uint64_t seenStructure_ = 0;  // of its own part of the scene: elsewhere nothing moves its rectangles
    bool seenAny_ = false;
    Vec2 seenScreen_, seenReference_;
    float seenMatch_ = 0.0f;
    ScaleMode seenMode_ = ScaleMode::MatchWidthOrHeight;
    std::vector<RectState> seen_;
};

}  // namespace zubo
