/*
 * Puts a picture on a button, from the stored cache or from a new download. A download ends in
 * Arrived, where the body has to pass the cache's SaveAndDecode before it becomes the texture.
 * When it fails, a picture already showing stays, and the face comes back only if there is none.
 */
#include "screens/WWWImage.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "services/MoreGamesImageCache.h"
#include "services/NetWorkState.h"

namespace zubo {

void WWWImage::LoadUrl(int index) {
    if (NetWorkState::IsOnline())
        Download(index);
    else
        LoadFromResources(index);
}

bool WWWImage::LoadFromResources(int index) {
    const MoreGamesImageCache cache(engine().files(), engine().log());
    auto picture = cache.LoadPicture(index);
    // A miss changes nothing: the texture and the face stay as they were, and the caller learns of
    // it from the result.
    if (!picture) return false;
    if (RawImage* image = Picture()) {
        image->SetTexture(std::move(picture));
        image->SetEnabled(true);
    }
    ShowFace(false);
    return true;
}

void WWWImage::Download(int index) {
    // Panels ask again each time they show the area; one answer at a time is enough.
    if (loading_ || url.empty()) return;
    // Set before the request goes out, so an answer that came during Get would still find it set
    // and clear it for good.
    loading_ = true;
    const RawImage* image = Picture();
    if (image == nullptr || !image->texture()) ShowFace(false);
    DownloadLimits limits;
    limits.timeoutSeconds = kTimeoutSeconds;
    limits.maxBytes = MoreGamesImageCache::kMaxBytes;
    const Ref<WWWImage> self(this);
    engine().downloads().Get(url, limits, [self, index](const DownloadResult& result) {
        // The button may have gone with its panel while the picture was on its way.
        if (WWWImage* alive = self.get()) alive->Arrived(index, result.ok, result.error, result.body);
    });
}

void WWWImage::Arrived(int index, bool ok, const std::string& error, const std::string& body) {
    // Cleared ahead of the early returns below, so a failed download can be asked for again.
    loading_ = false;
    RawImage* image = Picture();
    // Taken before the texture can change: both failure paths need to know what the player sees
    // now.
    const bool showsOne = image != nullptr && image->texture() != nullptr;
    if (!ok) {
        engine().log().Log("Error: " + error);
        ShowFace(!showsOne);
        return;
    }
    const MoreGamesImageCache cache(engine().files(), engine().log());
    auto picture = cache.SaveAndDecode(index, body);
    if (!picture) {
        ShowFace(!showsOne);
        return;
    }
    if (image != nullptr) {
        image->SetTexture(std::move(picture));
        image->SetEnabled(true);
    }
    ShowFace(false);
}

void WWWImage::ShowFace(bool on) {
    if (GameObject* f = face.get()) f->SetActive(on);
}

RawImage* WWWImage::Picture() { return gameObject().GetComponent<RawImage>(); }

}  // namespace zubo
