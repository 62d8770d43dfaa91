#pragma once

#include "platform/AnimationClip.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// Plays named clips on its object, one at a time, by game time.
class Animation : public Cloneable<Animation> {
public:
    Animation() = default;
    // A copy has the clips, not the playing state.
    Animation(const Animation& other);

    // Adds a clip, or replaces the one with the same name.
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    std::size_t clipCount() const { return clips_.size(); }

    // Stops whatever plays and starts the clip from 0; an unknown name is only logged. True when it started.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return current_ != nullptr; }
    // The clip playing, or empty.
    std::string currentClip() const { return current_ ? current_->name : std::string(); }
    // Seconds into the current clip (within the current loop).
    float time() const { return static_cast<float>(time_); }

protected:
    void Update() override;

private:
    using ClipPtr = std::shared_ptr<const AnimationClip>;

    const ClipPtr* Find(std::string_view name) const;
    // Advances the playing clip, samples it and fires the events it crossed.
    void Advance(float dt);
    // False when a callback stopped or replaced this play.
    bool FireEventsUpTo(const ClipPtr& clip, float t);

    std::vector<ClipPtr> clips_;
    ClipPtr current_;
    double time_ = 0.0;        // double, so a clip of whole frames ends on its last frame
    std::vector<bool> fired_;  // per event of the current clip, in this loop
    unsigned playSerial_ = 0;  // changes with every Play and Stop, so callbacks can tell they interrupted
};

}  // namespace zubo
