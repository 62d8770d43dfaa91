#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class Engine;
class GameObject;
class Image;

// The screen's background behind every scene, day or night; the choice is stored. One for the whole run:
// it is made in the loading scene and kept, and a later copy removes itself.
class CanvasBackground : public Component {
public:
    static constexpr Color day{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color night{0.12156863f, 0.15294118f, 0.21176471f, 1.0f};

    static Ref<CanvasBackground> instance;
    static constexpr const char* kObjectName = "CanvasBackground";
    // Below every other canvas behind the world.
    static constexpr int kSortingOrder = -100;

    // The root "CanvasBackground": a canvas drawn behind the world holding the full-screen picture.
    // Made once per run by the first scene; a later copy removes itself.
    static GameObject& Create(Engine& engine);

    Ref<Image> background;
    bool isDay = false;

    void UpdateTheme();
    // Flips the theme, stores it and logs "day_mode_enable" or "night_mode_enable".
    void ToggleTheme();
    // The colour the background shows now.
    Color CurrentColor() const { return isDay ? day : night; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Keeps the picture covering the screen at its own shape, whatever the screen's shape.
    void Cover();
};

}  // namespace zubo
