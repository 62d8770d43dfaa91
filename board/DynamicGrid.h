#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Vec2.h"

#include <memory>

namespace zubo {

// A stand-alone grid of plain slot pictures laid out under its own object, sized to fit gridSize.
// It is decoration: the board's rules never read these slots.
class DynamicGrid : public Component {
public:
    // Scene data
    int rows = 0;
    int cols = 0;
    Vec2 gridSize;
    std::shared_ptr<const Sprite> cellSprite;

    // Computed when the grid is built
    Vec2 cellSize;
    Vec2 cellScale;
    Vec2 gridOffset;

protected:
    void Awake() override;

private:
    void BuildGrid();
};

}  // namespace zubo
