#pragma once

namespace zubo {

// The home screen's own pictures (the rest it borrows from the panels and the head-up display).
// Laid out for a 576 x 1024 screen, shown at 100 pixels per unit; the glyphs are white on transparent,
// tinted by their Image, like the panels' icons.
struct HomePictures {
    // The title: the game's name on four tilted number cells, as if dealt onto the screen.
    static constexpr const char* kLogo = "Textures/Home/logo";
    static constexpr const char* kIconSettings = "Textures/Home/icon_settings";
    static constexpr const char* kIconSkins = "Textures/Home/icon_skins";
    static constexpr const char* kIconRotate = "Textures/Home/icon_rotate";
    // The gift button's face: a warm disc while a gift waits to be taken, a cool one with a clock while
    // the next one is counted down.
    static constexpr const char* kGiftActive = "Textures/Home/gift_active";
    static constexpr const char* kGiftLocked = "Textures/Home/gift_locked";
};

}  // namespace zubo
