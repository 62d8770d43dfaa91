#pragma once

#include "platform/DebugLog.h"
#include "platform/DrawList.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zubo::testing {

// A hidden window and a renderer on its context. The tests need a display: without one they fail.
struct GlSession {
    DebugLog log;
    std::string error;
    std::unique_ptr<NativeWindow> window;
    std::unique_ptr<GlRenderer> renderer;

    explicit GlSession(Vec2 size = {64, 64}) {
        log.SetEcho(false);
        WindowOptions options;
        options.size = size;
        options.visible = false;
        window = NativeWindow::Open(options, error);
        if (window) renderer = GlRenderer::Create(log, error);
    }
};

inline std::uint32_t Rgba(int r, int g, int b, int a = 255) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

// An axis-aligned quad from (x0, y0) to (x1, y1) in target pixels from the bottom-left, showing
// the whole texture the right way up.
inline DrawList::Quad Rect(float x0, float y0, float x1, float y1, std::uint32_t rgba = 0xffffffffu) {
    return {{{{x0, y0}, {0, 1}, rgba}, {{x1, y0}, {1, 1}, rgba}, {{x1, y1}, {1, 0}, rgba}, {{x0, y1}, {0, 0}, rgba}}};
}

// A picture's pixel, addressed like the target: y counts from the bottom.
inline std::array<int, 4> PixelAt(const Texture& picture, int x, int y) {
    const std::uint8_t* p = picture.Pixel(x, picture.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

inline bool Near(const std::array<int, 4>& a, const std::array<int, 4>& b, int tolerance) {
    for (std::size_t i = 0; i < 4; ++i)
        if (a[i] - b[i] > tolerance || b[i] - a[i] > tolerance) return false;
    return true;
}

// Built by appending: g++ 12 at -O3 warns falsely about "(" + std::string.
inline std::string Show(const std::array<int, 4>& c) {
    std::string out(1, '(');
    for (std::size_t i = 0; i < 4; ++i) out.append(i > 0 ? "," : "").append(std::to_string(c[i]));
    return out.append(")");
}

}  // namespace zubo::testing
