/*
 * Makes a WebGL 1 context on a page element and keeps its drawing buffer at the CSS size times the
 * device's pixel ratio. Open returns an object only once the context is current, and fits it
 * before handing it out; the destructor destroys the context. Fit compares with the stored pixel
 * size, so it can be called every frame and resizes only on a change.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace zubo {

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas: the page behind never shows through, and the compositor skips a blend.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The browser may clear the buffer once it is composited, so a new frame must be drawn whole.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        error = "cannot make a WebGL 1 context on " + selector + " (error " + std::to_string(context) + ")";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error = "cannot make the WebGL context current";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, static_cast<int>(context)));
    canvas->Fit();
    return canvas;
}

WebCanvas::WebCanvas(std::string selector, int context) : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() { emscripten_webgl_destroy_context(context_); }

Vec2 WebCanvas::PixelsFor(Vec2 css, double ratio) {
    // A zero, negative, infinite or NaN ratio counts as 1. A side of 411 at ratio 2.625 is
    // 1078.875, rounded to 1079; a side of 0 gives 1.
    const double r = std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
    const auto side = [r](float c) { return static_cast<float>(std::max(1.0, std::round(c * r))); };
    return {side(css.x), side(css.y)};
}

bool WebCanvas::Fit() {
    double width = 0.0, height = 0.0;
    if (emscripten_get_element_css_size(selector_.c_str(), &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    const Vec2 css{static_cast<float>(width), static_cast<float>(height)};
    const Vec2 pixels = PixelsFor(css, emscripten_get_device_pixel_ratio());
    // Kept even when the pixels stay the same: page zoom can halve the CSS size while doubling the
    // ratio.
    css_ = css;
    if (pixels.x == pixels_.x && pixels.y == pixels_.y) return false;
    pixels_ = pixels;
    // Setting a canvas's size clears it, even to the same size, hence the comparison above.
    emscripten_set_canvas_element_size(selector_.c_str(), static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    return true;
}

}  // namespace zubo
