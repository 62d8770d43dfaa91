/*
 * Hands out named but empty clips at construction and later fills those same objects in recipe
 * order, so a pointer taken from the map early gains its samples in place. The cursor next_
 * survives between calls, so each call resumes where the last stopped.
 */
#include "resources/LazySounds.h"

#include <utility>

namespace zubo {

LazySounds::LazySounds() {
    for (const SoundBank::Recipe& recipe : SoundBank::Recipes()) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = recipe.name;
        toFill_.push_back(clip);
        clips_.emplace(recipe.name, std::move(clip));
    }
}

LazySounds& LazySounds::Shared() {
    static LazySounds shared;
    return shared;
}

bool LazySounds::MakeAhead(Clock::time_point deadline) {
    const auto recipes = SoundBank::Recipes();
    bool first = true;
    for (; next_ < toFill_.size(); ++next_) {
        if (!first && Clock::now() >= deadline) return true;
        first = false;
        // One index serves both lists, so Recipes() must keep the order the constructor saw.
        const std::shared_ptr<const AudioClip> made = recipes[next_].make();
        // Filled in place: every player already holds this clip.
        AudioClip& clip = *toFill_[next_];
        clip.sampleRate = made->sampleRate;
        clip.samples = made->samples;
        clip.length = made->length;
    }
    return false;
}

}  // namespace zubo
