/*
 * Keeps the magic-hat count in the preferences; get, set, add and subtract work on the store
 * directly. The numOfMagicHat field is a separate working copy that meets the store only through
 * the load and save calls.
 */
#include "session/MagicHatManager.h"

#include "platform/Engine.h"
#include "services/KeepFirstInstance.h"
#include "services/PlayerPrefsKey.h"

#include <algorithm>
#include <limits>

namespace zubo {

Ref<MagicHatManager> MagicHatManager::instance;

GameObject& MagicHatManager::Create(Engine& engine) {
    return MakeServiceObject<MagicHatManager>(engine, "MagicHatManager");
}

void MagicHatManager::Awake() { KeepFirstInstance(instance, *this); }

int MagicHatManager::GetNumOfMagicHat() const {
    return std::max(0, engine().preferences().GetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, defaultValue));
}

void MagicHatManager::SetNumOfMagicHat(int quantity) {
    engine().preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, quantity);
}

// Sums in long long: a count near INT_MAX plus a reward must not wrap into a negative store.
void MagicHatManager::AddMagicHat(int number) {
    const long long sum = static_cast<long long>(GetNumOfMagicHat()) + number;
    SetNumOfMagicHat(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

void MagicHatManager::SubtractMagicHat(int number) {
    // Taking 5 from 2 gives -3, which is stored as 0. A negative number adds instead, capped at
    // the largest int.
    const long long difference = static_cast<long long>(GetNumOfMagicHat()) - number;
    SetNumOfMagicHat(static_cast<int>(std::clamp<long long>(difference, 0, std::numeric_limits<int>::max())));
}

void MagicHatManager::LoadMagicHatInfo() { numOfMagicHat = GetNumOfMagicHat(); }

// Overwrites the store with the field, so any add or subtract made since the last LoadMagicHatInfo
// is lost.
void MagicHatManager::SaveMagicHatInfo() { SetNumOfMagicHat(numOfMagicHat); }

}  // namespace zubo
