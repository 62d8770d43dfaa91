#pragma once

#include "platform/Graphic.h"
#include "platform/TextLayout.h"

#include <string>

namespace zubo {

// Text laid out in a UI rectangle.
class Text : public Cloneable<Text, Graphic> {
public:
    Text() : Cloneable<Text, Graphic>(Color(0.196f, 0.196f, 0.196f)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    // Where the block sits in the rectangle.
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    // A factor on the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bold_ = false;
    float lineSpacing_ = 1.0f;
};

}  // namespace zubo
