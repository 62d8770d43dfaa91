/*
 * Passes one Resources object to the panel classes in turn, and each registers its own templates
 * in it. Nothing is kept here and no result is checked. A panel class that is to be registered
 * here needs both its include and its call in Register.
 */
#include "screens/ScreenTemplates.h"

#include "screens/CanvasBonus.h"
#include "screens/CanvasBuyMagicHat.h"
#include "screens/CanvasGameover.h"
#include "screens/CanvasGameoverAds.h"
#include "screens/CanvasGameoverAsk.h"
#include "screens/CanvasGift.h"
#include "screens/CanvasLeaderboard.h"
#include "screens/CanvasMoregames.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasShareSocial.h"
#include "screens/CanvasShowNoti.h"
#include "screens/CanvasShowRanking.h"
#include "screens/CanvasSkin.h"
#include "screens/CanvasSocialGift.h"
#include "screens/CanvasYourRanking.h"
#include "screens/HouseAdsClient.h"

namespace zubo {

// RewardedVideoPanel is not called here: its RegisterTemplate also wants a path, which this method
// does not have.
void ScreenTemplates::Register(Resources& resources) {
    CanvasPause::RegisterTemplate(resources);
    CanvasGameoverAsk::RegisterTemplate(resources);
    CanvasGameoverAds::RegisterTemplate(resources);
    CanvasGameover::RegisterTemplate(resources);
    HouseAdsClient::RegisterTemplates(resources);
    CanvasShowRanking::RegisterTemplates(resources);
    CanvasShowNoti::RegisterTemplates(resources);
    CanvasYourRanking::RegisterTemplates(resources);
    CanvasBonus::RegisterTemplates(resources);
    CanvasSocialGift::RegisterTemplates(resources);
    CanvasGift::RegisterTemplates(resources);
    CanvasBuyMagicHat::RegisterTemplates(resources);
    CanvasShareSocial::RegisterTemplates(resources);
    CanvasLeaderboard::RegisterTemplates(resources);
    CanvasMoregames::RegisterTemplates(resources);
    CanvasSetting::RegisterTemplate(resources);
    CanvasSkin::RegisterTemplate(resources);
}

}  // namespace zubo
