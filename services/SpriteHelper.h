#pragma once

#include "platform/Color.h"
#include "platform/Sprite.h"

#include <memory>

namespace zubo {

class GameObject;
class SpriteRenderer;

// Small changes to what a scene object's sprite renderer shows. An object without a renderer is
// logged and left alone; the getters then give null.
class SpriteHelper {
public:
    static void ChangeSprite(GameObject& obj, std::shared_ptr<const Sprite> sprite);
    static std::shared_ptr<const Sprite> GetSprite(const GameObject& obj);
    static void SetColor(GameObject& obj, Color color);
    static void SetMaterialColor(GameObject& obj, Color color);
    static SpriteRenderer* GetRerender(const GameObject& obj);

private:
    static SpriteRenderer* RendererOrLog(const GameObject& obj);
};

}  // namespace zubo
