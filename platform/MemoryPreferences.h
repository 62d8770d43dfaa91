#pragma once

#include "platform/MapPreferences.h"

namespace zubo {

// A store that lives as long as the engine: for tests, and where nothing may be written.
class MemoryPreferences final : public MapPreferences {
private:
    bool Write() override;
};

}  // namespace zubo
