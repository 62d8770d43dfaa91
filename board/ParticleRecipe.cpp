/*
 * Turns a recipe into a configured, one-shot particle system.
 */
#include "board/ParticleRecipe.h"

#include "platform/Engine.h"
#include "platform/ParticleSystem.h"

namespace zubo {

ParticleSystem& ParticleRecipe::AddTo(GameObject& root, const ParticleRecipe& recipe, const std::string& name) {
    GameObject& host = root.GetComponent<ParticleSystem>() ? root.engine().CreateObject(name, &root) : root;
    auto& ps = host.AddComponent<ParticleSystem>();
    ps.SetLoop(false);
    // The duration runs slightly past the burst so that the burst falls inside it.
    ps.SetDuration(recipe.burstTime + 0.05f);
    ps.SetStartLifetime(recipe.lifetime);
    ps.SetStartSpeedRange(recipe.speedMin, recipe.speedMax);
    ps.SetStartSize(recipe.size);
    ps.SetEndSizeFactor(recipe.endSize);
    ps.SetStartColor(recipe.color);
    // The end alpha is a share of the starting one: 0.8 with endAlpha 0.5 fades to 0.4.
    ps.SetColorOverLifetime(recipe.color.WithAlpha(recipe.color.a * recipe.endAlpha));
    ps.SetGravityModifier(recipe.gravity);
    // No steady emission, so the burst is the only source of particles.
    ps.SetRateOverTime(0.0f);
    ps.AddBurst(recipe.burstTime, recipe.count);
    if (recipe.sprite != nullptr) ps.SetSprite(root.engine().resources().FindSprite(recipe.sprite));
    ps.SetSortingLayerName(recipe.layer);
    ps.SetSortingOrder(recipe.order);
    return ps;
}

}  // namespace zubo
