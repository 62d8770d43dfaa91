#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "services/SkinStyle.h"
#include "services/SkinType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class Engine;
class GameObject;

// The current cell skin and its pictures: element v of a skin's list is the picture of a cell showing v.
// One for the whole run; a copy that arrives with a later scene removes its own object.
//
// A list the scene data left empty is filled from the resources CellSpritePath(skin, 0..6),
// "Textures/ZUBO_Play/skin1/cell_0" ... "Textures/ZUBO_Play/skin4/cell_6".
class SkinManager : public Component {
public:
    using SpriteList = std::vector<std::shared_ptr<const Sprite>>;

    static Ref<SkinManager> instance;
    static constexpr int kSkinCount = 4;
    static constexpr int kCellValueCount = 7;  // cells show 0..6

    // The object "SkinManager" carrying the manager, as a scene holds it.
    static GameObject& Create(Engine& engine);
    static std::string CellSpritePath(int skinNumber, int value);
    // "Wooden", "Color", "Engraving", "Leather".
    static std::string_view SkinName(SkinStyle name);
    // The lower-cased name analytics events carry: "wooden" ... "leather".
    static std::string SkinEventName(SkinStyle name);

    // Scene data may fill them; an empty list is filled from the registered pictures on first use,
    // so a run reads the pictures of the skins it shows and no others.
    mutable SpriteList skin1, skin2, skin3, skin4;
    int currentSkin = 1;  // 1..4

    // The stored skin number; one outside 1..4 (a damaged or foreign store) is logged and reads as 1.
    void LoadLastPlayedSkin();
    // Makes skin 1..4 current and stores it; any other number is logged and changes nothing.
    void SetSkin(int number);
    // Makes the skin current for this run only (not stored) and returns its list; null, and no change,
    // for a value that is no skin.
    const SpriteList* SetSkin(SkinType type);
    // The current skin's list; skin 1's if currentSkin was set outside 1..4.
    const SpriteList& GetCurrentSkin() const;
    SkinType GetCurrentSkinType() const;
    SkinStyle GetCurrentSkinName() const;
    // The picture of a cell showing `value` in the current skin; null (logged) for a value without one.
    std::shared_ptr<const Sprite> CellSprite(int value) const;
    // The same from a given list, e.g. skin1 for a tutorial.
    std::shared_ptr<const Sprite> CellSprite(const SpriteList& list, int value) const;

protected:
    void Awake() override;

private:
    static bool IsSkinNumber(int number) { return number >= 1 && number <= kSkinCount; }
    // Skin 1's list for a number outside 1..4.
    const SpriteList& ListOf(int skinNumber) const;
    void Fill(SpriteList& list, int skinNumber) const;
};

}  // namespace zubo
