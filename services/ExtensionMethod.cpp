/*
 * Moves an object between parents while switching it on or off; the two helpers run their calls in
 * opposite order.
 */
#include "services/ExtensionMethod.h"

#include "platform/GameObject.h"

namespace zubo {

void ExtensionMethod::DisableAndSetParent(GameObject& object, GameObject* parent) {
    object.SetParent(parent);
    object.SetActive(false);
}

void ExtensionMethod::EnableAndSetParent(GameObject& object, GameObject* parent) {
    object.SetActive(true);
    object.SetParent(parent);
}

}  // namespace zubo
