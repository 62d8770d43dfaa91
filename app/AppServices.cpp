/*
 * Sets up the shared services on one engine in a fixed order, then adds the background and its
 * leaves if no background stands yet.
 */
#include "app/AppServices.h"

#include "platform/Engine.h"
#include "screens/CanvasBackground.h"
#include "screens/CanvasLeaf.h"
#include "screens/HouseAdsClient.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/CellMoldImageList.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LeaderboardManager.h"
#include "services/LocalizationManager.h"
#include "services/SkinManager.h"
#include "session/MagicHatManager.h"

#include <memory>

namespace zubo {

void AppServices::Build(Engine& engine) {
    AudioManager::Create(engine);
    LocalizationManager::Create(engine);
    SkinManager::Create(engine);
    CellMoldImageList::Create(engine);
    MagicHatManager::Create(engine);
    FirebaseRemoteConfig::Create(engine);
    // The client is moved in, so AdsControl holds it from here on; the bot reaches it again
    // through client() and a cast to HouseAdsClient.
    AdsControl::Create(engine, std::make_unique<HouseAdsClient>(engine));
    LeaderboardManager::Create(engine);
    // The loading scene makes the background once a run; a scene started directly makes its own.
    if (!CanvasBackground::instance) {
        // The background's instance answers for both: the leaves have no test of their own.
        CanvasBackground::Create(engine);
        CanvasLeaf::Create(engine);
    }
}

}  // namespace zubo
