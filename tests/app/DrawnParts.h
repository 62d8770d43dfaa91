#pragma once

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/SceneDrawer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/UIRect.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zubo::testing {

// Where the parts of a frame land, measured on what is really drawn: the glyphs the font lays out,
// the opaque part of a picture.

// The screen rectangle (pixels from the bottom-left) the glyphs of one text cover in the next frame;
// nothing when it draws none. The other texts are left out of that one frame, so every quad of the
// font atlas is its own.
inline std::optional<Rect> InkBounds(Engine& engine, const Component& text) {
    std::vector<Component*> hidden;
    const auto leaveOut = [&](Component* c) {
        if (c != &text && c->enabled()) {
            c->SetEnabled(false);
            hidden.push_back(c);
        }
    };
    for (Text* t : engine.FindObjectsOfType<Text>()) leaveOut(t);
    for (TextMesh* t : engine.FindObjectsOfType<TextMesh>()) leaveOut(t);
    SceneDrawer& drawer = engine.graphics().drawer();
    DrawList list;
    drawer.Build(engine, list, {engine.screen().width(), engine.screen().height()});
    for (Component* c : hidden) c->SetEnabled(true);

    std::optional<Rect> ink;
    for (const DrawBatch& batch : list.batches()) {
        if (batch.texture != &drawer.fonts().texture()) continue;
        for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q)
            for (int corner = 0; corner < 4; ++corner) {
                const Vec2 p = list.vertices()[q * 4 + static_cast<std::uint32_t>(corner)].position;
                if (!ink) ink = Rect{p, p};
                ink->min = {std::min(ink->min.x, p.x), std::min(ink->min.y, p.y)};
                ink->max = {std::max(ink->max.x, p.x), std::max(ink->max.y, p.y)};
            }
    }
    return ink;
}

// The part of a picture that is opaque enough to be seen (alpha above one half), in its pixels from
// the bottom-left, measured along its middle row and column (the pictures are drawn symmetric).
inline Rect OpaquePixels(const Sprite& sprite) {
    const Texture& t = *sprite.texture;
    t.EnsurePixels();
    const auto opaque = [&t](int x, int y) {
        const std::size_t at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x);
        return t.rgba[at * 4 + 3] > 127;
    };
    const int midX = t.width / 2, midY = t.height / 2;
    int left = 0, right = t.width - 1, top = 0, bottom = t.height - 1;  // rows from the top
    while (left < midX && !opaque(left, midY)) ++left;
    while (right > midX && !opaque(right, midY)) --right;
    while (top < midY && !opaque(midX, top)) ++top;
    while (bottom > midY && !opaque(midX, bottom)) --bottom;
    return {{static_cast<float>(left), static_cast<float>(t.height - 1 - bottom)},
            {static_cast<float>(right + 1), static_cast<float>(t.height - top)}};
}

// The seen part of a sliced UI picture on the screen: its borders are drawn at their pixel size
// (times the canvas's scale), so the transparent margins keep their width however large it is.
inline Rect SeenScreenRect(const Image& image) {
    const UIRect& rect = *image.gameObject().GetComponent<UIRect>();
    const Rect screen = rect.ScreenRect();
    const Sprite& sprite = *image.sprite();
    const Rect opaque = OpaquePixels(sprite);
    const float pixel = screen.height() / rect.rectSize().y * (100.0f / sprite.pixelsPerUnit);
    return {{screen.min.x + opaque.min.x * pixel, screen.min.y + opaque.min.y * pixel},
            {screen.max.x - (sprite.pixelSize.x - opaque.max.x) * pixel,
             screen.max.y - (sprite.pixelSize.y - opaque.max.y) * pixel}};
}

// Whether one rectangle lies in another, give or take float rounding.
inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1e-4f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// Appended, not "(" + string: g++ 12 warns falsely of an overlap at -O3 for the latter.
inline std::string Show(const Rect& r) {
    return std::string("(")
        .append(std::to_string(r.min.x))
        .append(", ")
        .append(std::to_string(r.min.y))
        .append(") - (")
        .append(std::to_string(r.max.x))
        .append(", ")
        .append(std::to_string(r.max.y))
        .append(")");
}

}  // namespace zubo::testing
