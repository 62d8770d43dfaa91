#pragma once

#include "board/CellMoldInfo.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace zubo {

class Resources;

// One slot of the board grid. An empty slot that shows a preview holds the previewed value.
class CellMold : public Cloneable<CellMold> {
public:
    bool IsFilledByCell = false;
    Vec2 position;  // (column, row)
    int value = 0;

    const CellMoldInfo& GetCellMoldInfo() {
        cellMoldInfo = CellMoldInfo(IsFilledByCell, position, value);
        return cellMoldInfo;
    }
    int column() const { return static_cast<int>(position.x); }
    int row() const { return static_cast<int>(position.y); }

    static constexpr const char* kTemplatePath = "Prefabs/CellMold";
    // A slot: a sprite renderer and this component. The board also uses it for its background pieces.
    static void RegisterTemplates(Resources& resources);

private:
    CellMoldInfo cellMoldInfo;
};

}  // namespace zubo
