/*
 * Settles which copy is the one instance; waking does nothing further, so the result of
 * KeepFirstInstance goes unused.
 */
#include "services/LeaderboardManager.h"

#include "services/KeepFirstInstance.h"

namespace zubo {

Ref<LeaderboardManager> LeaderboardManager::instance;

GameObject& LeaderboardManager::Create(Engine& engine) {
    return MakeServiceObject<LeaderboardManager>(engine, "LeaderboardManager");
}

void LeaderboardManager::Awake() { KeepFirstInstance(instance, *this); }

}  // namespace zubo
