#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zubo {

class GameObject;

// A named piece of animation: a sampler that poses the object at a time, and events along the way.
struct AnimationClip {
    struct Event {
        float time = 0.0f;  // seconds into the clip
        std::function<void()> call;
    };

    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    // Poses the object at `t` seconds into the clip (0..length).
    std::function<void(GameObject& object, float t)> sampler;
    std::vector<Event> events;

    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, bool loop_ = false,
                  std::function<void(GameObject&, float)> sampler_ = {})
        : name(std::move(name_)), length(length_), loop(loop_), sampler(std::move(sampler_)) {}
    AnimationClip& AddEvent(float time, std::function<void()> call) {
        events.push_back({time, std::move(call)});
        return *this;
    }
};

}  // namespace zubo
