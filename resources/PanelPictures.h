#pragma once

namespace zubo {

// The pictures every pop-up panel is built from, one palette and one hand for all of them. Panels
// are laid out in screen pixels for a 576 x 1024 screen; sizes below are the picture's own pixels.
// "Sliced" pictures carry a nine-slice border so a box, bar or button stretches to any size; the
// white glyphs are tinted by the Image that shows them.
struct PanelPictures {
    // Full-screen dimming overlay: plain white, tinted black by its Image.
    static constexpr const char* kOverlay = "Textures/Panel/overlay";
    // The panel body: a rounded cream card with a soft drop shadow (sliced).
    static constexpr const char* kBox = "Textures/Panel/box";
    // A ribbon for a panel's title (sliced left and right).
    static constexpr const char* kHeader = "Textures/Panel/header";
    // An inset well inside a box for a score or a message (sliced).
    static constexpr const char* kInset = "Textures/Panel/inset";
    // Rounded, glossy pill buttons (sliced), one per role.
    static constexpr const char* kButtonGreen = "Textures/Panel/button_green";    // go on, play, resume
    static constexpr const char* kButtonOrange = "Textures/Panel/button_orange";  // watch a video, claim
    static constexpr const char* kButtonBlue = "Textures/Panel/button_blue";      // share, ranking
    static constexpr const char* kButtonRed = "Textures/Panel/button_red";        // give up, close
    static constexpr const char* kButtonGrey = "Textures/Panel/button_grey";      // a button that cannot be pressed
    // A round base for icon buttons, white, tinted by its Image.
    static constexpr const char* kButtonRound = "Textures/Panel/button_round";
    // White glyphs on transparent, 96 x 96, drawn centred in their square.
    static constexpr const char* kIconHome = "Textures/Icons/home";
    static constexpr const char* kIconRestart = "Textures/Icons/restart";
    static constexpr const char* kIconPlay = "Textures/Icons/play";
    static constexpr const char* kIconBack = "Textures/Icons/back";
    static constexpr const char* kIconClose = "Textures/Icons/close";
    static constexpr const char* kIconShare = "Textures/Icons/share";
    static constexpr const char* kIconVideo = "Textures/Icons/video";
    static constexpr const char* kIconSkip = "Textures/Icons/skip";
    static constexpr const char* kIconSoundOn = "Textures/Icons/sound_on";
    static constexpr const char* kIconSoundOff = "Textures/Icons/sound_off";
    static constexpr const char* kIconMusicOn = "Textures/Icons/music_on";
    static constexpr const char* kIconMusicOff = "Textures/Icons/music_off";
    static constexpr const char* kIconHelp = "Textures/Icons/help";
    static constexpr const char* kIconStar = "Textures/Icons/star";
    static constexpr const char* kIconTrophy = "Textures/Icons/trophy";
    static constexpr const char* kIconCrown = "Textures/Icons/crown";
    static constexpr const char* kIconGift = "Textures/Icons/gift";
    static constexpr const char* kIconCamera = "Textures/Icons/camera";
    static constexpr const char* kIconCheck = "Textures/Icons/check";
    static constexpr const char* kIconSun = "Textures/Icons/sun";
    static constexpr const char* kIconMoon = "Textures/Icons/moon";
    static constexpr const char* kIconMore = "Textures/Icons/more";
    static constexpr const char* kIconFacebook = "Textures/Icons/facebook";
    static constexpr const char* kIconTwitter = "Textures/Icons/twitter";
    // The rank bar: a dark rounded trough, two fills (the best score and this game's), and a soft
    // streak of light drawn additively over the fill's end (all but the light are sliced).
    static constexpr const char* kRankBarBack = "Textures/Rank/bar_back";
    static constexpr const char* kRankBarFill = "Textures/Rank/bar_fill";
    static constexpr const char* kRankBarFillSecond = "Textures/Rank/bar_fill_second";
    static constexpr const char* kRankBarLight = "Textures/Rank/bar_light";
    // The sharing panel's score card background (sliced) and the white of its camera flash.
    static constexpr const char* kShareCard = "Textures/Share/card";
    static constexpr const char* kFlash = "Textures/Share/flash";
    // The gift panels' present.
    static constexpr const char* kGiftBox = "Textures/Panel/gift_box";
    // Our own advertising: full-screen house posters (portrait, 576 x 1024) for the game's own
    // features, and the strip at the bottom of the screen (sliced).
    static constexpr const char* kHousePosterSkins = "Textures/Ads/house_skins";
    static constexpr const char* kHousePosterHat = "Textures/Ads/house_hat";
    static constexpr const char* kHousePosterRanking = "Textures/Ads/house_ranking";
    static constexpr const char* kAdBanner = "Textures/Ads/banner";
    // The screen's background behind every scene and the leaves over its top corners, near white,
    // tinted by the day or night theme (portrait, stretched to cover the screen).
    static constexpr const char* kBackground = "Textures/Background/background";
    static constexpr const char* kLeaves = "Textures/Background/leaves";
};

}  // namespace zubo
