/*
 * Lays out a decorative grid when the object wakes. It prepares one inactive model slot, scales it
 * to the cell size, clones it for each row and column under this object, and then destroys the
 * model.
 */
#include "board/DynamicGrid.h"

#include "board/BoardGrid.h"
#include "board/CellMold.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

#include <string>

namespace zubo {

namespace {

// Each slot leaves a little gap around its picture.
constexpr float kGap = 1.05f;

}  // namespace

void DynamicGrid::Awake() { BuildGrid(); }

void DynamicGrid::BuildGrid() {
    if (rows <= 0 || cols <= 0) {
        engine().log().Log("DynamicGrid needs rows and columns");
        return;
    }
    GameObject& model = engine().CreateObject("cellmold");
    // Kept inactive so that the clones also start inactive and are switched on only once they are
    // named and placed.
    model.SetActive(false);
    model.AddComponent<SpriteRenderer>().SetSprite(cellSprite);
    model.AddComponent<CellMold>().value = 0;

    cellSize = {gridSize.x / static_cast<float>(cols), gridSize.y / static_cast<float>(rows)};
    const Vec2 bounds = cellSprite ? cellSprite->boundsSize() : Vec2{};
    // Guards the division below against a missing or zero-sized picture.
    if (bounds.x > 0 && bounds.y > 0) {
        // The gap factor shrinks the picture inside its cell: a cell 1.05 wide with a picture 0.5
        // wide gets scale 2 and is drawn 1.0 wide.
        cellScale = {cellSize.x / (kGap * bounds.x), cellSize.y / (kGap * bounds.y)};
    } else {
        engine().log().Log("DynamicGrid has no cell picture to size");
        cellScale = {1, 1};
    }
    model.transform().SetLocalScale({cellScale.x, cellScale.y, 0});
    gridOffset = BoardGrid::SlotOffset(0, 0, cols, rows);

    const Vec3 p = transform().position();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            GameObject& slot = engine().Instantiate(model, &gameObject());
            slot.SetName("cellmold_" + std::to_string(r) + "_" + std::to_string(c));
            // Row 0 is the top row; the board's own slot formula centres the grid on this object.
            const Vec2 offset = BoardGrid::SlotOffset(c, rows - 1 - r, cols, rows);
            slot.transform().SetPosition({offset.x + p.x, offset.y + p.y, p.z});
            slot.SetActive(true);
        }
    }
    engine().DestroyImmediate(model);
}

}  // namespace zubo
