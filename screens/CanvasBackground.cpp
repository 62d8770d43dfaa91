/*
 * Keeps one tinted picture behind the world, sized to cover the screen. Create builds the canvas
 * and its picture, Awake reads the stored theme, and Update fits the size again each frame. Day
 * and night differ only in the tint, which follows isDay, so whoever changes isDay must call
 * UpdateTheme as well.
 */
#include "screens/CanvasBackground.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/PanelServices.h"
#include "services/KeepFirstInstance.h"
#include "services/PlayerPrefsKey.h"

#include <algorithm>

namespace zubo {

Ref<CanvasBackground> CanvasBackground::instance;

GameObject& CanvasBackground::Create(Engine& engine) {
    return MakeServiceObject<CanvasBackground>(engine, kObjectName, [&engine](CanvasBackground& self) {
        GameObject& root = self.gameObject();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.behindWorld = true;
        canvas.sortingOrder = kSortingOrder;
        GameObject& picture = engine.CreateObject("Background", &root);
        UIRect& rect = picture.AddComponent<UIRect>();
        rect.raycastTarget = false;
        Image& image = picture.AddComponent<Image>();
        image.SetSprite(engine.resources().FindSprite(PanelPictures::kBackground));
        self.background = &image;
    });
}

void CanvasBackground::Awake() {
    // A later copy stops here, before it reads the preferences or touches a picture.
    if (!KeepFirstInstance(instance, *this)) return;
    // With nothing stored the default 0 means night.
    isDay = engine().preferences().GetInt(PlayerPrefsKey::KEY_THEME, 0) != 0;
    UpdateTheme();
    Cover();
}

// Checked each frame, so a resized window is followed without a resize event.
void CanvasBackground::Update() { Cover(); }

void CanvasBackground::UpdateTheme() {
    if (Image* image = background.get()) image->SetColor(CurrentColor());
}

void CanvasBackground::ToggleTheme() {
    isDay = !isDay;
    UpdateTheme();
    engine().preferences().SetInt(PlayerPrefsKey::KEY_THEME, isDay ? 1 : 0);
    PanelServices::Event(engine(), isDay ? "day_mode_enable" : "night_mode_enable");
}

void CanvasBackground::Cover() {
    Image* image = background.get();
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (image == nullptr || canvas == nullptr) return;
    UIRect* rect = image->gameObject().GetComponent<UIRect>();
    const Sprite* sprite = image->sprite().get();
    // The sizes are divisors below, so an empty sprite has to stop here.
    if (rect == nullptr || sprite == nullptr || sprite->pixelSize.x <= 0 || sprite->pixelSize.y <= 0) return;
    const Vec2 screen = canvas->canvasSize();
    // The larger ratio covers, the smaller would leave bars: a 100 x 100 sprite on a 1000 x 500
    // canvas has ratios 10 and 5, and becomes 1000 x 1000.
    const float scale = std::max(screen.x / sprite->pixelSize.x, screen.y / sprite->pixelSize.y);
    const Vec2 size = sprite->pixelSize * scale;
    // Only a changed size makes the canvas lay out again.
    if (rect->size.x != size.x || rect->size.y != size.y) rect->size = size;
}

}  // namespace zubo
