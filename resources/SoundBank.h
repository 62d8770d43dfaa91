#pragma once

#include "platform/AudioClip.h"

#include <map>
#include <memory>
#include <span>
#include <string>

namespace zubo {

class Resources;

// Every sound effect and bird call of the game, synthesized by code and registered where the audio
// player looks for it ("Sounds/clipWhosh").
class SoundBank {
public:
    using ClipMap = std::map<std::string, std::shared_ptr<const AudioClip>>;

    // Registers all clips. They are made once per process and shared by every engine.
    static void Register(Resources& resources);
    // The shared clips by field name ("clipWhosh").
    static const ClipMap& Clips();
    // Makes every clip anew; the same samples as Clips() each time.
    static ClipMap Synthesize();

    // Each clip's field name and the code that makes it.
    struct Recipe {
        const char* name;
        std::shared_ptr<const AudioClip> (*make)();
    };
    static std::span<const Recipe> Recipes();

    // Without an archive, Clips() hands out the clips of LazySounds::Shared(), silent until made,
    // for a program that cannot spend the time to make them all before its first frame (the page).
    // Call before Clips() or Register.
    static void MakeLater();

private:
    static inline bool makeLater_ = false;
};

}  // namespace zubo
