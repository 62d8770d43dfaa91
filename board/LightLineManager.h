#pragma once

#include "platform/Component.h"

namespace zubo {

class Resources;

// Marks the light-line template.
class LightLineManager : public Cloneable<LightLineManager> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/LightLine";
    static constexpr const char* kPoolTemplatePath = "Prefabs/LightLinePooler";

    // The light line and a pool of them.
    static void RegisterTemplates(Resources& resources);
};

}  // namespace zubo
