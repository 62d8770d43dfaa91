#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Tintable.h"

namespace zubo {

// Base of the screen-space drawables (images and texts): a tint and whether pointer hits may land on it.
class Graphic : public Component, public Tintable {
public:
    Color color() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

protected:
    explicit Graphic(Color color = Color::White()) : color_(color) {}

private:
    Color color_;
    bool raycastTarget_ = true;
};

}  // namespace zubo
