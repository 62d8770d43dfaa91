#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

#include <memory>

#include <vector>

namespace zubo {

class GameObject;
class Template;

// Objects made in advance and reused; the pool grows by one whenever all are in use.
class ObjectPooler : public Component {
public:
    Template* pooledObject = nullptr;  // scene data
    int pooledAmount = 0;              // scene data
    std::vector<Ref<GameObject>> pooledObjects;

    virtual GameObject* GetPooledObject();
    virtual bool IsAllObjectDisable() const;
    void SetSpriteAllGround(const std::shared_ptr<const Sprite>& sprite);

protected:
    void Awake() override;
    // Called for each object the pool makes, before it is first handed out.
    virtual void OnMade(GameObject&) {}

private:
    GameObject* MakeOne();
};

}  // namespace zubo
