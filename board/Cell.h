#pragma once

#include "board/CellInfo.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace zubo {

class GameObject;
class Template;
enum class SkinType;

// One numbered square of a shape. Its value is the number shown, the amount it adds to line sums,
// and the index of its picture in the current skin.
class Cell : public Cloneable<Cell> {
public:
    int value = 0;
    Vec2 position;  // grid offset inside the shape

    CellInfo cellInfo() const { return {position, value}; }
    void SetCell(const CellInfo& info) {
        value = info.value;
        position = info.position;
    }

    // Sets the template's own scale to 0.7, then makes an instance at the parent's world position,
    // as its child. Value and picture are the caller's to set.
    static Cell* CreateCell(Template& cellTemplate, GameObject& parent, int value, SkinType skin);
};

}  // namespace zubo
