/*
 * Holds the current skin number and hands out the cell pictures that belong to it. Awake restores
 * the stored number and fills the lists for skin 1 and the current skin; the others are filled by
 * ListOf when first asked for. Both SetSkin overloads change currentSkin, but only the one taking
 * an int writes the preference. CellSprite then picks from a list by cell value.
 */
#include "services/SkinManager.h"

#include "platform/Engine.h"
#include "resources/AssetPaths.h"
#include "services/KeepFirstInstance.h"
#include "services/PlayerPrefsKey.h"

#include <algorithm>
#include <cctype>

namespace zubo {

Ref<SkinManager> SkinManager::instance;

GameObject& SkinManager::Create(Engine& engine) { return MakeServiceObject<SkinManager>(engine, "SkinManager"); }

std::string SkinManager::CellSpritePath(int skinNumber, int value) { return AssetPaths::CellSprite(skinNumber, value); }

std::string_view SkinManager::SkinName(SkinStyle name) {
    switch (name) {
        case SkinStyle::Wooden: return "Wooden";
        case SkinStyle::Color: return "Color";
        case SkinStyle::Engraving: return "Engraving";
        case SkinStyle::Leather: return "Leather";
    }
    // Reached only by a value cast from outside the four enumerators.
    return "Wooden";
}

std::string SkinManager::SkinEventName(SkinStyle name) {
    std::string text(SkinName(name));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void SkinManager::Awake() {
    // A later copy stops here, before it reads the preferences or looks up pictures.
    if (!KeepFirstInstance(instance, *this)) return;
    LoadLastPlayedSkin();
    // The lessons show skin 1 whatever the player chose.
    Fill(skin1, 1);
    // Called only for its filling of the list, and after the load above so that currentSkin is
    // already the restored one.
    ListOf(currentSkin);
}

void SkinManager::Fill(SpriteList& list, int skinNumber) const {
    // A list with entries is kept as it is, even if it holds fewer than kCellValueCount pictures.
    if (!list.empty()) return;
    for (int value = 0; value < kCellValueCount; ++value)
        list.push_back(engine().resources().FindSprite(CellSpritePath(skinNumber, value)));
}

const SkinManager::SpriteList& SkinManager::ListOf(int skinNumber) const {
    SpriteList* lists[] = {&skin1, &skin2, &skin3, &skin4};
    // The lists count from 0 and skins from 1: skin 3 uses lists[2], while 0 or 5 becomes skin 1
    // and uses lists[0].
    const int number = IsSkinNumber(skinNumber) ? skinNumber : 1;
    SpriteList& list = *lists[number - 1];
    Fill(list, number);
    return list;
}

void SkinManager::LoadLastPlayedSkin() {
    const int stored = engine().preferences().GetInt(PlayerPrefsKey::KEY_SKIN_NUMBER, 1);
    if (IsSkinNumber(stored)) {
        currentSkin = stored;
        return;
    }
    engine().log().Log("SkinManager: stored skin number " + std::to_string(stored) + " is no skin; skin 1 is used");
    // Only the running value is corrected; the stored number stays until SetSkin(int) writes a new
    // one.
    currentSkin = 1;
}

void SkinManager::SetSkin(int number) {
    if (!IsSkinNumber(number)) {
        engine().log().Log("SkinManager: skin number " + std::to_string(number) + " is no skin; nothing changes");
        return;
    }
    currentSkin = number;
    engine().preferences().SetInt(PlayerPrefsKey::KEY_SKIN_NUMBER, number);
}

const SkinManager::SpriteList* SkinManager::SetSkin(SkinType type) {
    // SkinType counts from 0, so a value of 1 selects skin 2 and returns skin2.
    const int number = static_cast<int>(type) + 1;
    if (!IsSkinNumber(number)) return nullptr;
    currentSkin = number;
    return &ListOf(number);
}

const SkinManager::SpriteList& SkinManager::GetCurrentSkin() const { return ListOf(currentSkin); }

SkinType SkinManager::GetCurrentSkinType() const {
    // currentSkin is public and may be out of range; such a number gives SkinA, as skin 1 does.
    // Skin 3 gives the type with value 2.
    return currentSkin >= 2 && currentSkin <= kSkinCount ? static_cast<SkinType>(currentSkin - 1) : SkinType::SkinA;
}

SkinStyle SkinManager::GetCurrentSkinName() const {
    return currentSkin >= 2 && currentSkin <= kSkinCount ? static_cast<SkinStyle>(currentSkin - 1) : SkinStyle::Wooden;
}

std::shared_ptr<const Sprite> SkinManager::CellSprite(int value) const { return CellSprite(GetCurrentSkin(), value); }

std::shared_ptr<const Sprite> SkinManager::CellSprite(const SpriteList& list, int value) const {
    // The bound is the list's own size, not kCellValueCount, because scene data may supply a
    // shorter list.
    if (value >= 0 && static_cast<std::size_t>(value) < list.size()) return list[static_cast<std::size_t>(value)];
    engine().log().Log("SkinManager: no cell picture for value " + std::to_string(value));
    return nullptr;
}

}  // namespace zubo
