#pragma once

#include "platform/Vec2.h"

#include <memory>
#include <string>

namespace zubo {

// The page's canvas with a WebGL 1 context (no alpha, an 8-bit stencil), current on the main
// thread. Its drawing buffer follows its CSS size times the device's pixel ratio, so the game
// draws one texel per device pixel however the page is laid out or turned.
class WebCanvas {
public:
    // Null, with the reason, when the page has no such canvas or the browser no WebGL.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Resizes the drawing buffer when the CSS size or the pixel ratio changed; true when it did.
    bool Fit();
    // Drawing-buffer pixels.
    Vec2 pixelSize() const { return pixels_; }
    // CSS pixels, in which pointer events arrive.
    Vec2 cssSize() const { return css_; }
    // Pixels of the pixel size for the given CSS size and ratio: at least one, rounded.
    static Vec2 PixelsFor(Vec2 css, double ratio);
    const std::string& selector() const { return selector_; }

private:
    WebCanvas(std::string selector, int context);

    std::string selector_;
    int context_;
    Vec2 css_{};
    Vec2 pixels_{};
};

}  // namespace zubo
