#pragma once

#include "platform/Color.h"
#include "platform/Renderer.h"
#include "platform/TextLayout.h"
#include "platform/Tintable.h"

#include <string>

namespace zubo {

// Text drawn in the world at its object's transform.
class TextMesh : public Cloneable<TextMesh, Renderer>, public Tintable {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Points; 0 means the font's own size.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    // World units per font unit, a scale on top of the transform's.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }

    Color color() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

private:
    std::string text_;
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    bool bold_ = false;
    Color color_ = Color::White();
};

}  // namespace zubo
