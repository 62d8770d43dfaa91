#pragma once

namespace zubo {

class GameObject;

// Moving pooled objects in and out of use: switch on and re-parent, or re-parent and switch off,
// keeping the world position.
class ExtensionMethod {
public:
    static void EnableAndSetParent(GameObject& object, GameObject* parent);
    static void DisableAndSetParent(GameObject& object, GameObject* parent);
};

}  // namespace zubo
