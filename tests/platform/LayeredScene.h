#pragma once

#include "platform/DrawList.h"

#include <cmath>
#include <cstdint>
#include <deque>

namespace zubo::testing {

// A frame drawn the way the game's are, on 96 x 160: an opaque backdrop, opaque tiles with soft
// sprites between and over them, a masked group, added light, a rotated and a fading picture, and a
// full opaque panel part-way up the order, so some quads are hidden and some are drawn opaque.
// The textures go into `textures`, which must outlive the list.
inline void BuildLayeredScene(DrawList& list, std::deque<Texture>& textures) {
    const auto texture = [&](int w, int h, bool soft) -> const Texture* {
        Texture& t = textures.emplace_back(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = t.Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(40 + x * 200 / w);
                p[1] = static_cast<std::uint8_t>(30 + y * 200 / h);
                p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
                p[3] = soft ? static_cast<std::uint8_t>(std::fmax(0.0f, 255.0f - std::sqrt(dx * dx + dy * dy) * 510.0f))
                            : 255;
            }
        return &t;
    };
    const auto box = [](float x0, float y0, float x1, float y1, std::uint32_t rgba = 0xffffffffu) {
        return DrawList::Quad{DrawVertex{{x0, y0}, {0, 1}, rgba}, DrawVertex{{x1, y0}, {1, 1}, rgba},
                              DrawVertex{{x1, y1}, {1, 0}, rgba}, DrawVertex{{x0, y1}, {0, 0}, rgba}};
    };
    const Texture* backdrop = texture(24, 40, false);
    const Texture* tile = texture(8, 8, false);
    const Texture* soft = texture(16, 16, true);
    list.Reset({96, 160}, Color{0.2f, 0.1f, 0.3f, 1.0f});
    // Under the panel: all hidden.
    list.AddQuad(backdrop, box(0, 0, 96, 160));
    list.AddQuad(soft, box(10, 10, 50, 50));
    list.AddQuad(nullptr, box(5, 5, 90, 150, 0x80ff0000u));
    list.AddQuad(nullptr, box(0, 0, 96, 160, 0xff102030u));  // the panel
    list.AddQuad(backdrop, box(0.25f, 0.5f, 95.75f, 159.5f, 0xffc0e0ffu));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 6; ++j) {
            const float x = 6.0f + static_cast<float>(i) * 21.3f, y = 8.0f + static_cast<float>(j) * 24.1f;
            list.AddQuad(soft, box(x + 2, y + 2, x + 12, y + 12));  // some under the next tile
            list.AddQuad(tile, box(x, y, x + 19.5f, y + 22.25f), StencilMode::Off);
        }
    list.AddQuad(soft, box(30, 40, 70, 90, 0xa0ffffffu));  // fading
    const float c = std::cos(0.5f) * 14.0f, s = std::sin(0.5f) * 14.0f;
    list.AddQuad(tile, {DrawVertex{{50 - c + s, 100 - s - c}, {0, 1}, 0xffffffffu},
                        DrawVertex{{50 + c + s, 100 + s - c}, {1, 1}, 0xffffffffu},
                        DrawVertex{{50 + c - s, 100 + s + c}, {1, 0}, 0xffffffffu},
                        DrawVertex{{50 - c - s, 100 - s + c}, {0, 0}, 0xffffffffu}});
    list.AddQuad(soft, box(20, 110, 60, 150), StencilMode::WriteMask);
    list.AddQuad(tile, box(10, 100, 70, 155), StencilMode::Inside);
    list.AddQuad(tile, box(60, 100, 90, 130), StencilMode::Outside);
    list.AddQuad(tile, box(40, 120, 52, 135));  // hides part of the masked tile only
    list.AddQuad(soft, box(5, 60, 45, 100, 0xff80ff80u), StencilMode::Off, BlendMode::Additive);
    list.AddQuad(tile, box(8, 62, 20, 74));  // over the light
}

}  // namespace zubo::testing
