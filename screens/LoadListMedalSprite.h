#pragma once

#include "platform/Component.h"
#include "platform/Sprite.h"

#include <memory>
#include <vector>

namespace zubo {

class Resources;

// Carries the medal pictures, earned and not yet earned, indexed by medal 0..6, for whoever needs a
// full set (the head-up display when its scene gave it none).
class LoadListMedalSprite : public Cloneable<LoadListMedalSprite> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/prefab_listmedal";

    std::vector<std::shared_ptr<const Sprite>> listMedalEnable, listMedalDisable;

    static void RegisterTemplates(Resources& resources);
    // Both lists, read from the picture bank.
    void Fill(const Resources& resources);
};

}  // namespace zubo
