/*
 * Shows where a dragged piece would land and turns that preview into filled slots on a drop. A
 * preview writes the piece's values and sprites into free slots without marking them filled, and
 * remembers those slots in two lists. Clearing uses the first list, filling the second, so a drop
 * needs a preview before it.
 */
#include "board/BoardPreview.h"

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardLayout.h"
#include "board/SumLabels.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zubo {

namespace {

// Converting a float beyond int's range is undefined, hence the clamp; the fraction is cut toward
// zero.
int Trunc(float f) { return static_cast<int>(std::clamp(f, -1.0e6f, 1.0e6f)); }

}  // namespace

void BoardPreview::PreviewShapeOnBoard(const Piece& piece) {
    // Asks whether the piece fits anywhere on the board, not under the pointer; if it does not,
    // the old preview is still cleared.
    const bool ok = CheckShapeCanFillInBoard(piece);
    ClearCellMoldShadow();
    if (ok) HighlightSelectedBlock(piece);
    board_.labels().UpdateCounter();
}

void BoardPreview::HighlightSelectedBlock(const Piece& piece) {
    // New lists forget the old slots, so an earlier preview must be cleared beforehand, or its
    // values would stay on the board.
    listCellShadow.emplace();
    listCellShadow2.emplace();
    CellMold* main = piece.mainCellWorld ? FindCellMoldOnBoardByPosition(*piece.mainCellWorld) : nullptr;
    if (main == nullptr) {
        ClearCellMoldShadow();
        return;
    }
    const auto slots = board_.Snapshot().HighlightSelectedBlock(main->position, piece.offsets);
    // Every cell needs its slot, or the drop would leave some cell without one.
    if (!slots || slots->size() != piece.cells.size()) {
        ClearCellMoldShadow();
        return;
    }
    for (std::size_t i = 0; i < slots->size(); ++i) {
        CellMold* slot = board_.SlotAt(Trunc((*slots)[i].x), Trunc((*slots)[i].y));
        const Piece::Cell& cell = piece.cells[i];
        if (slot == nullptr || !cell.present) {
            // Takes back the cells already shown, so a preview is whole or absent.
            ClearCellMoldShadow();
            return;
        }
        PutCellShadow(*slot, cell);
    }
}

void BoardPreview::PutCellShadow(CellMold& slot, const Piece::Cell& cell) {
    BoardLayout::SetSlotSprite(slot, cell.sprite);
    slot.value = cell.value;
    BoardLayout::SetSlotTint(slot, colorShadow);
    if (!listCellShadow) listCellShadow.emplace();
    if (!listCellShadow2) listCellShadow2.emplace();
    listCellShadow->emplace_back(slot);
    listCellShadow2->emplace_back(slot);
}

void BoardPreview::ClearCellMoldShadow() {
    if (!listCellShadow) return;
    for (Ref<CellMold>& ref : *listCellShadow) {
        CellMold* slot = ref.get();
        // After a drop this list still names the slots just filled; skipping them keeps the placed
        // cells.
        if (slot == nullptr || slot->IsFilledByCell) continue;
        BoardLayout::SetSlotSprite(*slot, board_._sprite);
        BoardLayout::SetSlotTint(*slot, Color::White());
        slot->value = 0;
    }
    Forget();
}

void BoardPreview::Forget() {
    listCellShadow.reset();
    listCellShadow2.reset();
}

CellMold* BoardPreview::FindCellMoldOnBoardByPosition(Vec3 worldPos) const {
    const float d = board_.distanceOf2CellsOnBoard;
    // Half the diagonal of one slot's square: a distance of 2 gives about 1.41, enough to reach
    // its corners. Where reaches overlap, the first free slot in column order is taken.
    const float reach = 0.5f * std::sqrt(2.0f * d * d);
    for (const auto& column : board_.cellsMold)
        for (const Ref<CellMold>& ref : column) {
            CellMold* slot = ref.get();
            if (slot == nullptr || slot->IsFilledByCell) continue;
            if (Vec2::Distance(slot->transform().position().xy(), worldPos.xy()) <= reach) return slot;
        }
    return nullptr;
}

bool BoardPreview::CheckShapeCanFillInBoard(const Piece& piece) const {
    return board_.Snapshot().CheckShapeCanFillInBoard(piece.count(), piece.angle, board_.RotateMode());
}

void BoardPreview::FillValueToCellMold(const Piece& piece) {
    if (!listCellShadow2) {
        board_.engine().log().Log("FillValueToCellMold without a preview");
        return;
    }
    const std::vector<Ref<CellMold>> slots = *listCellShadow2;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        CellMold* slot = slots[i].get();
        const Piece::Cell* cell = i < piece.cells.size() && piece.cells[i].present ? &piece.cells[i] : nullptr;
        if (slot == nullptr || cell == nullptr) {
            board_.engine().log().Log("Preview slot " + std::to_string(i) + " has no cell to take");
            continue;
        }
        slot->IsFilledByCell = true;
        slot->value = cell->value;
        if (auto sprite = board_.SkinSprite(cell->value))
            BoardLayout::SetSlotSprite(*slot, std::move(sprite));
        else if (cell->sprite)
            BoardLayout::SetSlotSprite(*slot, cell->sprite);
        BoardLayout::SetSlotTint(*slot, Color::White());
    }
    // Dropping only this list makes a second fill without a new preview stop at the check above.
    listCellShadow2.reset();
}

}  // namespace zubo
