#pragma once

namespace zubo {

class GameObject;

// Taking a pooled object out and putting it back, each in one step.
class ExtensionMethod {
public:
    // Attaches first, then deactivates: the object never shows under its new parent.
    static void DisableAndSetParent(GameObject& object, GameObject* parent);
    // Activates first, then attaches.
    static void EnableAndSetParent(GameObject& object, GameObject* parent);
};

}  // namespace zubo
