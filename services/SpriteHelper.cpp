/*
 * Reads and changes what an object's sprite renderer shows; the public calls all go through one
 * lookup, so an object without a renderer costs a log line and is otherwise untouched.
 */
#include "services/SpriteHelper.h"

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace zubo {

// Logs on every miss, so calling a helper each frame on an object without a renderer fills the
// log.
SpriteRenderer* SpriteHelper::RendererOrLog(const GameObject& obj) {
    SpriteRenderer* renderer = obj.GetComponent<SpriteRenderer>();
    if (!renderer) obj.engine().log().Log("SpriteHelper: '" + obj.name() + "' has no sprite renderer");
    return renderer;
}

void SpriteHelper::ChangeSprite(GameObject& obj, std::shared_ptr<const Sprite> sprite) {
    if (SpriteRenderer* r = RendererOrLog(obj)) r->SetSprite(std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteHelper::GetSprite(const GameObject& obj) {
    SpriteRenderer* r = RendererOrLog(obj);
    return r ? r->sprite() : nullptr;
}

void SpriteHelper::SetColor(GameObject& obj, Color color) {
    if (SpriteRenderer* r = RendererOrLog(obj)) r->SetColor(color);
}

void SpriteHelper::SetMaterialColor(GameObject& obj, Color color) {
    if (SpriteRenderer* r = RendererOrLog(obj)) r->SetMaterialColor(color);
}

SpriteRenderer* SpriteHelper::GetRerender(const GameObject& obj) { return RendererOrLog(obj); }

}  // namespace zubo
