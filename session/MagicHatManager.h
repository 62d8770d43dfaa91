#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class Engine;
class GameObject;

// Owner of the stored magic-hat count. One for the whole run: a copy that arrives with a later
// scene removes its own object.
class MagicHatManager : public Component {
public:
    static Ref<MagicHatManager> instance;
    // What a player who never had a stored count owns.
    static constexpr int defaultValue = 3;

    // The object "MagicHatManager" carrying the manager, as a scene holds it.
    static GameObject& Create(Engine& engine);

    // Filled by LoadMagicHatInfo, written back by SaveMagicHatInfo.
    int numOfMagicHat = 0;

    // A negative stored count reads as 0.
    int GetNumOfMagicHat() const;
    void SetNumOfMagicHat(int quantity);
    // Both never store a negative count.
    void AddMagicHat(int number);
    void SubtractMagicHat(int number);
    void LoadMagicHatInfo();
    void SaveMagicHatInfo();

protected:
    void Awake() override;
};

}  // namespace zubo
