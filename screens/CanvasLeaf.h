#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class Engine;
class GameObject;
class Image;

// The leaves over the background's top corners, kept for the whole run like the background: made by the
// first scene, a later copy removes itself. They take the background's day or night colour.
class CanvasLeaf : public Component {
public:
    static Ref<CanvasLeaf> instance;
    static constexpr const char* kObjectName = "CanvasLeaf";
    // Over the background, still behind the world.
    static constexpr int kSortingOrder = -90;

    static GameObject& Create(Engine& engine);

    Ref<Image> leafLeft, leafRight;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace zubo
