#pragma once

#include "board/BoardInfo.h"
#include "board/BoardInfoNew.h"
#include "board/CellMoldInfo.h"
#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

#include <memory>
#include <vector>

namespace zubo {

class Board;
class CellMold;
class GameObject;
class Tween;

// Where the board's slots and pictures go: it builds the slot grid (new or from the stored form), the
// background behind it, places the board and fits the camera, and gives the board in its stored form.
class BoardLayout {
public:
    explicit BoardLayout(Board& board) : board_(board) {}

    // The layout is the view a 9:16 screen gives at the camera size `size`. A taller screen keeps
    // its width and shows more above and below; a wider one keeps its height and shows more at the
    // sides. Either way it stays whole and centred, the background filling the rest.
    static constexpr float kLayoutAspect = 9.0f / 16.0f;
    static float FitCameraSize(float size, Vec2 screen);
    // Where slot (x, y) of a grid of `columns` x `rows` lies under the board, centred on its origin.
    static Vec3 SlotLocalPosition(int x, int y, int columns, int rows);

    void DrawCellMold();
    void SetBoardInfo(const BoardInfo& info);
    BoardInfoNew GetBoardInfoNew() const;
    std::vector<std::vector<CellMoldInfo>> ConvertCellsMoldToCellsMoldInfo() const;
    void ConvertCellsMoldInfoToCellMold(const BoardInfo& info);
    void DrawBoard();
    void SetUpBoardPosition();
    // Fits the main camera so the play scene's 9:16 layout shows whole on any screen.
    void SetBoardScale();
    void SetUpDistance();
    // A restart: every slot empties and drops a copy of what it showed.
    void ClearBoard();
    // What the labels and the pictures hang from: the board's shadow, else the board.
    GameObject& LabelParent();

    // How a slot shows: its picture, its tint, and a tween of its material's colour.
    static void SetSlotSprite(CellMold& slot, std::shared_ptr<const Sprite> sprite);
    static void SetSlotTint(CellMold& slot, Color tint);
    static Tween* TintSlotMaterial(CellMold& slot, Color color, float seconds);
    void ShowSlotSprite(CellMold& slot, int value);

private:
    CellMold* MakeSlot(Vec2 position, Vec3 localPosition);
    GameObject* MakeDecoration(Vec3 localPosition, std::shared_ptr<const Sprite> sprite);
    void RemoveGrid();
    void RemoveDecorations(std::vector<Ref<GameObject>>& pieces);
    void AddDecoration(GameObject* piece);
    void DrawPlayBackground(Vec2 centre);
    void DrawSecondTutorialBackground(Vec2 centre);

    Board& board_;
    std::vector<Ref<GameObject>> decorations_;  // the background drawn by DrawBoard
    std::vector<Ref<GameObject>> tiles_;        // the slot pictures under a rebuilt board
};

}  // namespace zubo
