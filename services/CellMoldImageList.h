#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace zubo {

class Engine;
class GameObject;

// The 5 x 5 slot pictures the board uses when it rebuilds a saved board: listImage[i][j] is the resource
// ImagePath(i, j), "Textures/ZUBO_Play/cells/cell_i-j". One for the whole run; a copy that arrives with a
// later scene removes its own object.
class CellMoldImageList : public Component {
public:
    static constexpr int kSize = 5;
    static Ref<CellMoldImageList> instance;

    // The object "CellMoldImageList" carrying the list, as a scene holds it.
    static GameObject& Create(Engine& engine);
    static std::string ImagePath(int i, int j);

    std::vector<std::vector<std::shared_ptr<const Sprite>>> listImage;

    // Replaces listImage with the 25 resource pictures; a missing one stays null (the lookup logs it).
    void LoadFromResources();
    // Null outside 0..4 x 0..4.
    std::shared_ptr<const Sprite> GetImage(int i, int j) const;

protected:
    void Awake() override;
};

}  // namespace zubo
