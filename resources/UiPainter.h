#pragma once

#include "platform/Rect.h"
#include "platform/Texture.h"

namespace zubo {

class Canvas2D;

// The pictures around the cells: the board's slot tiles, the hat's glow and rays, the hint hand and
// the head-up display's buttons.
class UiPainter {
public:
    static constexpr int kSlotPixels = 232;  // exactly one slot spacing, so the 25 tiles join

    // Slot tile of column `column` and row `row` (0 = bottom) of the 5 x 5 board; outer corners round.
    static Texture SlotTile(int column, int row);
    // The panel behind the 5 x 5 slots with its frame and drop shadow, `size` pixels square and
    // kBoardSideSlots slot spacings across, and the mask of the same outline.
    static constexpr float kBoardSideSlots = 40.0f / 7.0f;
    static Texture Board(int size);
    static Texture BoardMask(int size);
    // Where that picture's panel lies, and the inside of its frame (the slot tiles exactly), in its
    // pixels (rows from the top).
    static Rect BoardPanel(int size);
    static Rect BoardInside(int size);
    static Texture EmptySlot(int size);
    static Texture Glow(int size);
    // A lesson's highlight around one line of the board: a soft golden rim on a faint fill, drawn sliced.
    static Texture LineOverlay(int size);
    static Texture Rays(int size);
    static Texture Hand(int size);
    // The same hand pressing: the finger a little shorter, rings spreading from its tip.
    static Texture HandPressed(int size);
    static Texture PauseButton(int size);
    static Texture HatButton(int size);

private:
    static void DrawHand(Canvas2D& c, float u, bool pressed);
    static void ButtonFace(Canvas2D& c, float size);
    static void SlotWell(Canvas2D& c, float cx, float cy, float half, float shade);
};

}  // namespace zubo
