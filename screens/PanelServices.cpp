/*
 * Gives the panels short static calls for sounds, texts, log events, ads and scene changes.
 * Nothing is kept between calls: the audio, text and ads services are looked up afresh each time,
 * so one that appears later is used from then on.
 */
#include "screens/PanelServices.h"

#include "platform/Engine.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "services/LocalizationManager.h"

namespace zubo {

void PanelServices::Click() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
}

void PanelServices::Whoosh() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioWhosh);
}

void PanelServices::Decline() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioUIDecline);
}

std::string PanelServices::Text(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::instance.get();
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

void PanelServices::Event(Engine& engine, std::string_view name) {
    FirebaseLogEvent::CallFirebaseLogEvent(engine.log(), name);
}

void PanelServices::InterstitialChance(Engine& engine, int percent) {
    // The percentage is passed on as it is; the draw happens inside the ads service.
    if (AdsControl* ads = AdsControl::Instance().get())
        ads->ShowAdsWithChance(percent);
    else
        engine.log().Log("No ads facade: no interstitial");
}

bool PanelServices::VideoReady() {
    // False both when there is no ads service and when it has no reward ready.
    const AdsControl* ads = AdsControl::Instance().get();
    return ads != nullptr && ads->GetRewardAvailable();
}

void PanelServices::LoadScene(Engine& engine, std::string_view scene) {
    // The scene is looked up before loading, so an unknown name leaves the current one running.
    if (engine.scenes().Has(scene)) {
        engine.scenes().LoadScene(scene);
        return;
    }
    engine.log().Log("Load scene " + std::string(scene) + ": not in this build, staying");
}

}  // namespace zubo
