#pragma once

namespace zubo {

class Engine;

// The services every scene brings: the first copy of each stays for the whole run, so whichever
// scene comes first (home, a play scene, a lesson) makes them and the later copies leave at once.
class AppServices {
public:
    static void Build(Engine& engine);
};

}  // namespace zubo
