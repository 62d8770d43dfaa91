/*
 * Registers how a bare slot object is built; picture, tint and slot state are left to whoever
 * instantiates it.
 */
#include "board/CellMold.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace zubo {

void CellMold::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        root.AddComponent<SpriteRenderer>();
        root.AddComponent<CellMold>();
    });
}

}  // namespace zubo
