#pragma once

#include "board/Piece.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

#include <optional>
#include <vector>

namespace zubo {

class Board;
class CellMold;

// The shadow a held piece casts on the free slots under it, the test whether a piece fits anywhere,
// and the fill of the previewed slots when the piece lands.
class BoardPreview {
public:
    explicit BoardPreview(Board& board) : board_(board) {}

    // Null when no preview exists (distinct from an empty list). The second list is what a landing fills.
    std::optional<std::vector<Ref<CellMold>>> listCellShadow;
    std::optional<std::vector<Ref<CellMold>>> listCellShadow2;
    Color colorShadow{0.5f, 0.5f, 0.5f, 0.6f};

    void PreviewShapeOnBoard(const Piece& piece);
    void HighlightSelectedBlock(const Piece& piece);
    void PutCellShadow(CellMold& slot, const Piece::Cell& cell);
    void ClearCellMoldShadow();
    CellMold* FindCellMoldOnBoardByPosition(Vec3 worldPos) const;
    bool CheckShapeCanFillInBoard(const Piece& piece) const;
    void FillValueToCellMold(const Piece& piece);
    // Drops both lists without touching the slots, for a grid that is rebuilt or emptied.
    void Forget();

private:
    Board& board_;
};

}  // namespace zubo
