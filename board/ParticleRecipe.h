#pragma once

#include "platform/Color.h"

#include <string>

namespace zubo {

class GameObject;
class ParticleSystem;

// One layer of a particle effect: what it emits, how many, how fast and how it fades. Several layers
// on one object (the first on the object, the rest on children) give a burst depth: quick bright
// sparks over slower, heavier pieces. Every layer fires once, as a burst.
struct ParticleRecipe {
    const char* sprite = nullptr;  // resource path of the picture
    int count = 10;
    float burstTime = 0.0f;
    float lifetime = 1.0f;
    float speedMin = 1.0f, speedMax = 3.0f;
    float size = 0.3f;
    float endSize = 0.0f;  // share of `size` left at the end of a life
    Color color = Color::White();
    float endAlpha = 0.0f;  // share of the colour's alpha left at the end
    float gravity = 0.0f;
    const char* layer = "GamePlay";
    int order = 3;

    // Adds the layer to `root` (or to a new child "name" when root already emits) and returns it.
    static ParticleSystem& AddTo(GameObject& root, const ParticleRecipe& recipe, const std::string& name);
};

}  // namespace zubo
