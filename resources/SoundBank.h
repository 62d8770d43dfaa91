#pragma once

#include "platform/AudioClip.h"

#include <map>
#include <memory>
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
};

}  // namespace zubo
