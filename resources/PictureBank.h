#pragma once

#include "platform/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace zubo {

class Resources;

// Every picture the play scene looks up by path ("Textures/ZUBO_Play/skin1/cell_0"), drawn by code
// (PictureCatalogue).
class PictureBank {
public:
    // Every path the play scene and its templates look up, beside the cell skins and the
    // slot tiles (AssetPaths).
    // The board's scene data: the panel, its mask, an empty slot, and the hat lesson's small board.
    static constexpr const char* kBoardPath = "Textures/ZUBO_Play/board/board";
    static constexpr const char* kBoardMaskPath = "Textures/ZUBO_Play/board/board_mask";
    static constexpr const char* kEmptySlotPath = "Textures/ZUBO_Play/board/slot_empty";
    static constexpr const char* kInnerShadowPath = "Textures/ZUBO_Play/board/inner_shadow";
    static constexpr const char* kFilledPath = "Textures/ZUBO_Play/board/filled";
    static constexpr const char* kLargeMoldPath = "Textures/ZUBO_Play/board/large_mold";
    static constexpr const char* kBoardShadowPath = "Textures/ZUBO_Play/board/board_shadow";
    // The sum labels' plates.
    static constexpr const char* kCounterPath = "Textures/ZUBO_Play/board/counter";
    static constexpr const char* kCounterRedPath = "Textures/ZUBO_Play/board/counter_red";
    // The trays and a used tray shape.
    static constexpr const char* kTrayPath = "Textures/ZUBO_Play/tray";
    static constexpr const char* kTransparentCellPath = "Textures/ZUBO_Play/cell_transparent";
    // Effects of a clearing, a cleared board and the hat; the score sign; the bonus banner.
    static constexpr const char* kLightLinePath = "Textures/Effects/light_line";
    static constexpr const char* kSquarePath = "Textures/Effects/square";
    static constexpr const char* kSparkPath = "Textures/Effects/spark";
    static constexpr const char* kStarPath = "Textures/Effects/star";
    static constexpr const char* kScorePlusPath = "Textures/Effects/score_plus";
    static constexpr const char* kBannerPath = "Textures/Notification/banner";
    // The hat's glow, the hint hand (and its pressing picture) and the head-up display.
    static constexpr const char* kGlowPath = "Textures/LightHat/glow";
    static constexpr const char* kRaysPath = "Textures/LightHat/rays";
    static constexpr const char* kHandPath = "Textures/hand";
    static constexpr const char* kLessonHandPath = "Textures/Velmora/Hand/ZUBOV2_Hand";
    static constexpr const char* kLessonHandHoverPath = "Textures/Velmora/Hand/ZUBOV2_HandHover";
    static constexpr const char* kLessonOverlayPath = "Textures/Tutorial/line_overlay";
    static constexpr const char* kPauseButtonPath = "Textures/ButtonPause";
    static constexpr const char* kHatButtonPath = "Textures/ButtonMagicHat";
    static constexpr const char* kMagicHatPath = "Textures/MagicHat/hat";
    static constexpr const char* kHatBadgePath = "Textures/HUD/hat_badge";
    static constexpr const char* kTopPanelPath = "Textures/HUD/top_panel";
    static constexpr const char* kScorePanelPath = "Textures/HUD/panel_score";
    static constexpr const char* kBestScorePanelPath = "Textures/HUD/panel_best_score";
    static constexpr int kMedals = 7;

    // The score sign's digit 0..9.
    static std::string ScoreDigitPath(int digit);
    // Medal 0..6 of the rank bar, in colour when earned, greyed when not.
    static std::string MedalPath(int medal, bool earned);

    using SpriteMap = std::map<std::string, std::shared_ptr<const Sprite>>;

    // Registers all pictures: the archive's when there is one, else painted when first drawn.
    static void Register(Resources& resources);
    // The shared pictures by resource path, all painted.
    static const SpriteMap& Sprites();
    // Paints every picture of the catalogue anew; the same pixels as Sprites() each time.
    static SpriteMap Draw();
};

}  // namespace zubo
