/*
 * Builds the row and column sum labels and keeps their numbers and red plates in step with the
 * board. A label's place in its list doubles as its line number, so the lists tie labels to grid
 * sums in both directions. An update compares shown text with a fresh grid snapshot and starts a
 * routine for each label that differs; the routine picks a roll clip, and that clip later calls
 * back into the label, which reads its sum through LineValue. The labels are held by Ref and
 * checked before use, since their objects can be destroyed while still listed.
 */
#include "board/SumLabels.h"

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardLayout.h"
#include "board/RowColCounter.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/TextMesh.h"

#include <algorithm>
#include <string>

namespace zubo {

RowColCounter* SumLabels::MakeLabel(Template* labelTemplate, Vec3 world, Vec3 offset) {
    if (labelTemplate == nullptr) return nullptr;
    Engine& engine = board_.engine();
    GameObject& parent = board_.layout().LabelParent();
    GameObject& object = engine.Instantiate(*labelTemplate, &parent);
    // The world position goes in first, so that the offset below is added in the parent's local
    // space. The local z is then fixed at -0.5, whatever depth the slot had.
    object.transform().SetPosition(world);
    object.transform().SetRotation(0.0f);
    RowColCounter* label = object.GetComponent<RowColCounter>();
    if (label == nullptr) {
        engine.log().Log("Label template " + labelTemplate->path() + " carries no counter");
        engine.Destroy(object);
        return nullptr;
    }
    label->board = &board_;
    // Starts from a parsable number: TextAnimation needs one to choose the direction of the first
    // roll.
    label->SetText(0);
    const Vec3 local = object.transform().localPosition() + offset;
    object.transform().SetLocalPosition({local.x, local.y, -0.5f});
    object.transform().SetLocalScale(Vec3::One());
    return label;
}

// Remakes the labels from scratch, taking positions from the slots of the last column and shifting
// each label 2.3 local units along x. The old objects are destroyed before the list that refers to
// them is cleared.
void SumLabels::DrawRowCounter() {
    for (Ref<RowColCounter>& old : listTextRowCounter)
        if (RowColCounter* label = old.get()) board_.engine().Destroy(label->gameObject());
    listTextRowCounter.clear();
    for (CellMold* slot : board_.SlotsOfColumn(board_.width() - 1)) {
        if (slot == nullptr) continue;
        if (RowColCounter* label = MakeLabel(board_.RowCounterPrefab, slot->transform().position(), {2.3f, 0, 0}))
            listTextRowCounter.emplace_back(label);
    }
}

void SumLabels::DrawColumnCounter() {
    for (Ref<RowColCounter>& old : listTextColumnCounter)
        if (RowColCounter* label = old.get()) board_.engine().Destroy(label->gameObject());
    listTextColumnCounter.clear();
    for (int c = 0; c < board_.width(); ++c) {
        // The slot with the highest row index anchors the column's label, which then sits 2.4
        // local units further along y.
        const CellMold* top = board_.SlotAt(c, board_.height() - 1);
        if (top == nullptr) continue;
        if (RowColCounter* label = MakeLabel(board_.ColumnCounterPrefab, top->transform().position(), {0, 2.4f, 0}))
            listTextColumnCounter.emplace_back(label);
    }
}

void SumLabels::UpdateCounter() {
    if (!listTextColumnCounter.empty()) UpdateColumnCounter();
    if (!listTextRowCounter.empty()) UpdateRowCounter();
}

void SumLabels::UpdateColumnCounter() {
    const BoardGrid grid = board_.Snapshot();
    for (std::size_t c = 0; c < listTextColumnCounter.size(); ++c) {
        RowColCounter* label = listTextColumnCounter[c].get();
        const TextMesh* text = label ? label->textNumber.get() : nullptr;
        // Compared as text, so a label whose text is not a number also counts as different;
        // TextAnimation then logs it and leaves it alone.
        if (text && text->text() != std::to_string(grid.GetColumnValue(static_cast<int>(c))))
            board_.StartRoutine(TextAnimation(label, true));
    }
}

void SumLabels::UpdateRowCounter() {
    const BoardGrid grid = board_.Snapshot();
    for (std::size_t r = 0; r < listTextRowCounter.size(); ++r) {
        RowColCounter* label = listTextRowCounter[r].get();
        const TextMesh* text = label ? label->textNumber.get() : nullptr;
        if (text && text->text() != std::to_string(grid.GetRowValue(static_cast<int>(r))))
            board_.StartRoutine(TextAnimation(label, false));
    }
}

// Chooses the roll for one label and starts it, without ever suspending. The line number and the
// sum are looked up again here rather than passed in, so a label no longer in its list is dropped.
// The number itself is not changed here: the clip swaps it halfway through.
Routine SumLabels::TextAnimation(Ref<RowColCounter> label, bool isCol) {
    RowColCounter* counter = label.get();
    if (counter == nullptr) co_return;
    const auto& list = isCol ? listTextColumnCounter : listTextRowCounter;
    const auto it = std::find(list.begin(), list.end(), label);
    if (it == list.end()) co_return;
    const int line = static_cast<int>(it - list.begin());
    int shown = 0;
    if (!counter->ShownNumber(shown)) {
        board_.engine().log().Log("Label of line " + std::to_string(line) + " shows no number");
        co_return;
    }
    // LineValue asks for a row where this routine is told about a column, hence the negation.
    const int v = LineValue(!isCol, line);
    const char* clip = nullptr;
    // A label showing 5 for a sum of 8 rolls up, and one showing 8 for a sum of 5 rolls down.
    // Equal numbers leave the clip null and nothing plays.
    if (shown < v) clip = isCol ? RowColCounter::kColumnRollUp : RowColCounter::kRowRollUp;
    if (v < shown) clip = isCol ? RowColCounter::kColumnRollDown : RowColCounter::kRowRollDown;
    Animation* animation = counter->gameObject().GetComponent<Animation>();
    // A roll already under way toward the same side carries on; it swaps in the sum it finds then.
    if (clip && animation && !animation->IsPlaying(clip)) animation->Play(clip);
}

// Collects plain pointers to the labels that still exist. They are meant for immediate use, as
// they do not notice a label being destroyed.
std::vector<RowColCounter*> SumLabels::LiveLabels(const std::vector<Ref<RowColCounter>>& labels) {
    std::vector<RowColCounter*> live;
    for (const Ref<RowColCounter>& ref : labels)
        if (RowColCounter* label = ref.get()) live.push_back(label);
    return live;
}

void SumLabels::HideRedBGOfAllCounter() {
    for (RowColCounter* label : LiveLabels(listTextRowCounter)) label->HideRed();
    for (RowColCounter* label : LiveLabels(listTextColumnCounter)) label->HideRed();
}

void SumLabels::ShowRedBGOfPreviewedCounters() {
    const BoardGrid grid = board_.Snapshot();
    // A label that already shows the filled sum has no preview to mark, so its red is hidden. With
    // 6 filled and 3 previewed, a label showing 9 goes to ShowRed, which still checks for a
    // nonzero preview sum and otherwise leaves the plate as it was.
    auto apply = [](RowColCounter& label, int filledSum) {
        int shown = 0;
        if (label.ShownNumber(shown) && shown == filledSum)
            label.HideRed();
        else
            label.ShowRed();
    };
    for (std::size_t r = 0; r < listTextRowCounter.size(); ++r)
        if (RowColCounter* label = listTextRowCounter[r].get())
            apply(*label, grid.GetRowFilledSum(static_cast<int>(r)));
    for (std::size_t c = 0; c < listTextColumnCounter.size(); ++c)
        if (RowColCounter* label = listTextColumnCounter[c].get())
            apply(*label, grid.GetColumnFilledSum(static_cast<int>(c)));
}

// Matches by address, rows first. When the label is in neither list, the result is false and both
// outputs keep their old values.
bool SumLabels::FindLine(const RowColCounter& label, bool& isRow, int& index) const {
    for (std::size_t i = 0; i < listTextRowCounter.size(); ++i)
        if (listTextRowCounter[i].get() == &label) {
            isRow = true;
            index = static_cast<int>(i);
            return true;
        }
    for (std::size_t i = 0; i < listTextColumnCounter.size(); ++i)
        if (listTextColumnCounter[i].get() == &label) {
            isRow = false;
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

int SumLabels::LineValue(bool isRow, int index) const {
    // A new snapshot on each call, so a roll's halfway swap gets the sum of that moment, not of
    // when the roll began.
    const BoardGrid grid = board_.Snapshot();
    return isRow ? grid.GetRowValue(index) : grid.GetColumnValue(index);
}

int SumLabels::LinePreviewSum(bool isRow, int index) const {
    const BoardGrid grid = board_.Snapshot();
    return isRow ? grid.GetRowPreviewSum(index) : grid.GetColumnPreviewSum(index);
}

}  // namespace zubo
