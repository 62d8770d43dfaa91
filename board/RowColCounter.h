#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class SpriteRenderer;
class TextMesh;

// The sum label beside a row or above a column. Its number rolls through one of four animation clips,
// which swap the number midway through UpdateText.
class RowColCounter : public Component {
public:
    Ref<TextMesh> textNumber;    // template
    Ref<SpriteRenderer> RedBG;  // template

    void UpdateText();
    void SetText(int n);
    void ShowRed();
    void HideRed();
    void HideAllRed();
    void HideAllRed1();
    void WaitForHideAllRed();

    // The shown number, or nothing when the text is not a whole number.
    bool ShownNumber(int& out) const;
    bool redShown() const;

private:
    // The line this label belongs to: its index in the board's row or column list.
    bool FindLine(bool& isRow, int& index) const;
};

}  // namespace zubo
