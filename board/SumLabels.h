#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"

#include <functional>
#include <vector>

namespace zubo {

class Board;
class RowColCounter;
class Template;

// The sum labels beside each row and above each column: made with the grid, rolled to a line's new
// sum, and their red backgrounds over the lines a held piece would change.
class SumLabels {
public:
    explicit SumLabels(Board& board) : board_(board) {}

    std::vector<Ref<RowColCounter>> listTextRowCounter;
    std::vector<Ref<RowColCounter>> listTextColumnCounter;
    // Whether the player holds a piece now; the scene that makes the board tells it. Unset: none held.
    std::function<bool()> shapeHeld;

    void DrawRowCounter();
    void DrawColumnCounter();
    void UpdateCounter();
    void UpdateColumnCounter();
    void UpdateRowCounter();
    Routine TextAnimation(Ref<RowColCounter> label, bool isCol);
    void HideRedBGOfAllCounter();
    void ShowRedBGOfPreviewedCounters();
    bool ShapeHeld() const { return shapeHeld && shapeHeld(); }

    // The line a label belongs to: its index in the row or the column list.
    bool FindLine(const RowColCounter& label, bool& isRow, int& index) const;
    // A line's sum with previews, and its previewed part alone.
    int LineValue(bool isRow, int index) const;
    int LinePreviewSum(bool isRow, int index) const;

private:
    RowColCounter* MakeLabel(Template* labelTemplate, Vec3 world, Vec3 offset);
    static std::vector<RowColCounter*> LiveLabels(const std::vector<Ref<RowColCounter>>& labels);

    Board& board_;
};

}  // namespace zubo
