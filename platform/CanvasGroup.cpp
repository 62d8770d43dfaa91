#include "platform/CanvasGroup.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

// Calls visit(group) for every live group from the object up to the root; stops when visit returns false.
// The drawer asks this of every element every frame: objects without a group (most) are passed on
// the object's remembered lookup rather than a cast per component.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->GetComponent<CanvasGroup>() == nullptr) continue;
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled())
                if (!visit(*g)) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.interactable(); });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts(); });
    return result;
}

}  // namespace zubo
