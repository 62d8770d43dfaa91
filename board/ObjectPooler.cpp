/*
 * Keeps a stock of inactive objects under the pool and hands them out again once they are
 * inactive.
 */
#include "board/ObjectPooler.h"

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace zubo {

void ObjectPooler::Awake() {
    for (int i = 0; i < pooledAmount; ++i) MakeOne();
}

GameObject* ObjectPooler::MakeOne() {
    if (pooledObject == nullptr) {
        engine().log().Log("Pool " + gameObject().name() + " has no template");
        return nullptr;
    }
    // Built inside one construction scope so the object is inactive before anything on it wakes.
    auto scope = engine().BeginConstruction();
    GameObject& object = engine().Instantiate(*pooledObject, &gameObject());
    object.SetActive(false);
    pooledObjects.emplace_back(object);
    OnMade(object);
    return &object;
}

// The object is returned still inactive, and being inactive is what marks it as free. A caller
// must enable it before asking again, or it gets the same one twice. With ten objects all active,
// an eleventh is made.
GameObject* ObjectPooler::GetPooledObject() {
    for (const Ref<GameObject>& ref : pooledObjects)
        if (GameObject* object = ref.get(); object && !object->activeInHierarchy()) return object;
    GameObject* made = MakeOne();
    if (made) ++pooledAmount;
    return made;
}

bool ObjectPooler::IsAllObjectDisable() const {
    for (const Ref<GameObject>& ref : pooledObjects)
        if (GameObject* object = ref.get(); object && object->activeInHierarchy()) return false;
    return true;
}

// Reaches only current children; objects moved to another parent while in use keep their picture.
void ObjectPooler::SetSpriteAllGround(const std::shared_ptr<const Sprite>& sprite) {
    for (GameObject* child : gameObject().children())
        if (auto* renderer = child->GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
}

}  // namespace zubo
