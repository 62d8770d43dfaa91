/*
 * Makes one square of a shape from a template, unrotated and placed on its parent, and returns
 * null with a log entry when the template has no Cell.
 */
#include "board/Cell.h"

#include "platform/Engine.h"

namespace zubo {

Cell* Cell::CreateCell(Template& cellTemplate, GameObject& parent, int /*value*/, SkinType /*skin*/) {
    cellTemplate.SetLocalScale({0.7f, 0.7f, 1.0f});
    GameObject& object = parent.engine().Instantiate(cellTemplate, &parent);
    object.transform().SetPosition(parent.transform().position());
    object.transform().SetRotation(0.0f);
    Cell* cell = object.GetComponent<Cell>();
    if (!cell) parent.engine().log().Log("Cell template " + cellTemplate.path() + " carries no Cell");
    return cell;
}

}  // namespace zubo
