#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

#include <string_view>
#include <vector>

namespace zubo {

class ButtonMoreGames;
class Engine;
class GameObject;

// A row of more-games buttons, filled from the remote settings' "moreGamesData" list.
class MoreGamesContainer : public Component {
public:
    std::vector<Ref<ButtonMoreGames>> buttons;

    // A row of four buttons, `size` reference pixels wide and tall, at `position` under `parent`; the row's
    // area (the object shown or hidden) is the returned component's parent object.
    static MoreGamesContainer& Build(GameObject& parent, Vec2 size, Vec2 position);

    // The shared decision of the settings and final panels: whether the area shows, from the network state,
    // the remote list and the cached pictures (logged as the panels always logged it).
    static bool ShouldShow(Engine& engine);
    // The same, its lines led by `logPrefix` (the settings panel's are "_Online" ..., the final panel's
    // "Online" ...).
    static bool ShouldShow(Engine& engine, std::string_view logPrefix);

    void FetchData();

protected:
    void Start() override;
};

}  // namespace zubo
