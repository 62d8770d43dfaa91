#include "screens/ScreenTemplates.h"

#include "screens/CanvasGameover.h"
#include "screens/CanvasGameoverAds.h"
#include "screens/CanvasGameoverAsk.h"
#include "screens/CanvasPause.h"
#include "screens/HouseAdsClient.h"

namespace zubo {

void ScreenTemplates::Register(Resources& resources) {
    CanvasPause::RegisterTemplate(resources);
    CanvasGameoverAsk::RegisterTemplate(resources);
    CanvasGameoverAds::RegisterTemplate(resources);
    CanvasGameover::RegisterTemplate(resources);
    HouseAdsClient::RegisterTemplates(resources);
}

}  // namespace zubo
