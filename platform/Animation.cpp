/*
 * Plays one clip at a time: Play picks it by name and resets the clock, and each Update moves time
 * on, poses the object and fires the events passed. Samplers and event callbacks may stop, restart
 * or destroy the animation, so control returns to this code only after checking a weak self
 * reference and a serial that Play and Stop both change.
 */
#include "platform/Animation.h"

#include "platform/Engine.h"

#include <algorithm>

namespace zubo {

namespace {

// Frame lengths are floats; this close to the end counts as the end.
constexpr double kTimeSlack = 1e-5;

}  // namespace

Animation::Animation(const Animation& other) : Cloneable<Animation>(other), clips_(other.clips_) {}

void Animation::AddClip(AnimationClip clip) {
    // Events in time order, so one frame that crosses several fires them as they come.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
    // Clips are shared and constant, so copies of the component can use the same ones, and
    // replacing a clip in the list leaves a play of the old one running to its end.
    auto shared = std::make_shared<const AnimationClip>(std::move(clip));
    for (ClipPtr& c : clips_)
        if (c->name == shared->name) {
            c = std::move(shared);
            return;
        }
    clips_.push_back(std::move(shared));
}

const Animation::ClipPtr* Animation::Find(std::string_view name) const {
    for (const ClipPtr& c : clips_)
        if (c->name == name) return &c;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    const ClipPtr* clip = Find(name);
    if (!clip) {
        engine().log().Log("Animation: no clip '" + std::string(name) + "' on '" + gameObject().name() + "'");
        return false;
    }
    current_ = *clip;
    time_ = 0.0;
    fired_.assign(current_->events.size(), false);
    ++playSerial_;
    return true;
}

void Animation::Stop() {
    current_.reset();
    time_ = 0.0;
    fired_.clear();
    ++playSerial_;
}

bool Animation::IsPlaying(std::string_view name) const { return current_ && current_->name == name; }

void Animation::Update() { Advance(engine().clock().deltaTime()); }

void Animation::Advance(float dt) {
    if (!current_) return;
    const ClipPtr clip = current_;  // stays alive even if a callback replaces it
    const Ref<Animation> self(this);
    const unsigned serial = playSerial_;
    // The self reference is tested first, because the serial is a member and cannot be read once
    // the component is gone.
    auto interrupted = [&] { return !self || playSerial_ != serial; };
    auto sample = [&](float t) {
        if (clip->sampler) clip->sampler(gameObject(), t);
        return !interrupted();
    };

    time_ += dt;
    const double length = clip->length;
    // A looping clip wraps as often as the frame needs; each pass fires its events once.
    while (clip->loop && length > 0.0 && time_ >= length - kTimeSlack) {
        // With a length of 0.5 and a time of 1.2, this runs twice and leaves 0.2. Each pass fires
        // its remaining events before the flags are reset.
        if (!FireEventsUpTo(clip, clip->length)) return;
        time_ = std::max(0.0, time_ - length);
        fired_.assign(clip->events.size(), false);
    }
    if (time_ < length - kTimeSlack) {
        // The pose comes before the events, so callbacks see the object as it stands at this time.
        if (sample(static_cast<float>(time_))) FireEventsUpTo(clip, static_cast<float>(time_));
        return;
    }
    // The last frame is clamped to the exact length, so the final pose and any event at the very
    // end are reached before Stop clears the state.
    time_ = length;
    if (!sample(clip->length) || !FireEventsUpTo(clip, clip->length)) return;
    Stop();
}

bool Animation::FireEventsUpTo(const ClipPtr& clip, float t) {
    const Ref<Animation> self(this);
    const unsigned serial = playSerial_;
    for (std::size_t i = 0; i < clip->events.size(); ++i) {
        if (fired_[i] || clip->events[i].time > t) continue;
        // Marked before the call, since the callback may start another play and refill the flags
        // for that clip.
        fired_[i] = true;
        if (clip->events[i].call) clip->events[i].call();
        if (!self || playSerial_ != serial) return false;
    }
    return true;
}

}  // namespace zubo
