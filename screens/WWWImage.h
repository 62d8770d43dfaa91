#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace zubo {

class GameObject;
class RawImage;

// The picture of a more-games button: shown from the cache, refreshed by a download that is checked and
// cached before it shows. Sits on the button's picture object, whose raw image stays off until it has a
// picture; the button's face is its sibling.
class WWWImage : public Component {
public:
    // A download gives up after this long.
    static constexpr double kTimeoutSeconds = 10.0;

    // The address of the picture to show.
    std::string url;
    // Hidden while a download runs and nothing is shown yet, shown again when no picture came.
    Ref<GameObject> face;

    // Online: downloads `url` for cache position `index`; offline: shows the cached picture.
    void LoadUrl(int index);
    // Shows the cached picture of `index`; false when there is none that decodes.
    bool LoadFromResources(int index);
    // A download has been asked for and its answer has not come yet.
    bool loading() const { return loading_; }

private:
    void Download(int index);
    void Arrived(int index, bool ok, const std::string& error, const std::string& body);
    void ShowFace(bool on);
    RawImage* Picture();

    bool loading_ = false;
};

}  // namespace zubo
