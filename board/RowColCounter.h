#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class Board;
class Resources;
class SpriteRenderer;
class TextMesh;

// The sum label beside a row or above a column. Its number rolls through one of four animation clips,
// which swap the number midway through UpdateText.
class RowColCounter : public Component {
public:
    static constexpr const char* kRowTemplatePath = "Prefabs/RowCounter";
    static constexpr const char* kColumnTemplatePath = "Prefabs/ColumnCounter";
    static constexpr const char* kColumnRollUp = "RowCounterAnimationMoveToFromMidToTop";
    static constexpr const char* kRowRollUp = "RowCounterAnimationMoveToFromMidToTop1";
    static constexpr const char* kColumnRollDown = "RowCounterAnimationMoveFromMidToBottm";
    static constexpr const char* kRowRollDown = "RowCounterAnimationMoveFromMidToBottm1";
    // Length of one roll; the number is swapped halfway.
    static constexpr float kRollSeconds = 0.24f;
    static constexpr Color kRedHidden{1.0f, 1.0f, 1.0f, 0.0f};

    // The row and column labels: a red background, the number, and the four rolling clips.
    static void RegisterTemplates(Resources& resources);

    Ref<TextMesh> textNumber;   // template
    Ref<SpriteRenderer> RedBG;  // template
    Ref<Board> board;           // the board that made the label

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
