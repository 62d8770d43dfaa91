#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

#include <string>

namespace zubo {

class GameObject;
class RawImage;
class WWWImage;

// A button that promotes another game: its picture comes from the more-games cache or a download, and a
// press opens the game's store page.
class ButtonMoreGames : public Component {
public:
    // The promoted app's package identifier; empty until an entry gave one.
    std::string appID;
    // Where the promoted game's picture shows.
    Ref<RawImage> picture;
    // The picture's loader, on the picture's object.
    Ref<WWWImage> image;

    // A promotion button of `size` reference pixels at `position` under a UI `parent`, its operation
    // "ShowGame".
    static ButtonMoreGames& Build(GameObject& parent, const std::string& name, Vec2 size, Vec2 position);

    // One entry of the remote settings ("PICTURE_URL&PACKAGE_ID") for cache position `index`.
    void LoadData(const std::string& data, int index);
    // The cached picture of position `index`, if any, without an entry.
    void ShowCached(int index);
    // Opens the promoted app's store page and logs "button_moregame_" + appID with "." as "_".
    void ShowGame();
};

}  // namespace zubo
