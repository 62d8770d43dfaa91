#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Tintable.h"

namespace zubo {

// Base of the screen-space drawables (images and texts). Whether pointer hits land on an element is
// its UIRect's raycastTarget.
class Graphic : public Component, public Tintable {
public:
    Color color() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

protected:
    explicit Graphic(Color color = Color::White()) : color_(color) {}

private:
    Color color_;
};

}  // namespace zubo
