#include "resources/PictureBank.h"

#include "platform/Resources.h"
#include "resources/AssetPaths.h"
#include "resources/BackgroundPainter.h"
#include "resources/BakedAssets.h"
#include "resources/BarPainter.h"
#include "resources/BoardPainter.h"
#include "resources/BonusPainter.h"
#include "resources/EffectPainter.h"
#include "resources/HomePainter.h"
#include "resources/HudPainter.h"
#include "resources/IconPainter.h"
#include "resources/MedalPainter.h"
#include "resources/Palette.h"
#include "resources/PanelPainter.h"
#include "resources/PanelPictures.h"
#include "resources/PosterPainter.h"
#include "resources/SkinPainter.h"
#include "resources/UiPainter.h"

#include <map>
#include <string>
#include <utility>

namespace zubo {

namespace {
// A board slot is 2.52 units apart; the slot tiles span exactly that.
constexpr float kSlotPixelsPerUnit = static_cast<float>(UiPainter::kSlotPixels) / 2.52f;
constexpr float kUiPixelsPerUnit = 100.0f;
// The board panel spans the five slots, a frame around them and room for its shadow.
constexpr float kBoardUnits = UiPainter::kBoardSideSlots * 2.52f;
constexpr float kCellUnits = static_cast<float>(SkinPainter::kCellPixels) / SkinPainter::kCellPixelsPerUnit;
// The hat lesson stretches its mask by 5 or 3 times 252/2006 x 10/3 over a board of 5 x 3 slots.
constexpr float kLessonMaskUnits = 6.6f;
// A tray's 2 x 2 block of cells, with a margin; trays stand 3.7 apart.
constexpr float kTrayUnits = 3.45f;
constexpr int kBannerHeight = 128;
constexpr int kTopPanelBorder = 48;
constexpr int kLargeMoldPixels = 192;
constexpr int kLargeMoldBorder = 64;
}  // namespace

std::string PictureBank::ScoreDigitPath(int digit) { return "Textures/Effects/score_" + std::to_string(digit); }

std::string PictureBank::MedalPath(int medal, bool earned) {
    return "Textures/Medal/medal_" + std::to_string(medal) + (earned ? "" : "_disable");
}

std::shared_ptr<const Sprite> PictureBank::Make(const std::string& path, Texture texture, float pixelsPerUnit) {
    return Make(path, std::make_shared<const Texture>(std::move(texture)), pixelsPerUnit);
}

std::shared_ptr<const Sprite> PictureBank::Make(const std::string& path, std::shared_ptr<const Texture> texture,
                                                float pixelsPerUnit, Sprite::Border border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path.substr(path.find_last_of('/') + 1);
    sprite->pixelSize = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    sprite->texture = std::move(texture);
    return sprite;
}

PictureBank::SpriteMap PictureBank::Draw() {
    SpriteMap out;
    DrawCellsAndSlots(out);
    DrawBoardPieces(out);
    DrawEffects(out);
    DrawHud(out);
    DrawPanels(out);
    DrawIcons(out);
    DrawPosters(out);
    for (auto& [path, texture] : HomePainter::All()) out[path] = Make(path, std::move(texture), kUiPixelsPerUnit);
    return out;
}

void PictureBank::DrawCellsAndSlots(SpriteMap& out) {
    auto add = [&out](const std::string& path, Texture t, float ppu) { out[path] = Make(path, std::move(t), ppu); };
    for (int skin = 1; skin <= 4; ++skin)
        for (int value = 0; value <= 6; ++value)
            add(AssetPaths::CellSprite(skin, value), SkinPainter::Cell(skin, value), SkinPainter::kCellPixelsPerUnit);
    // Tiles differ only by which outer corner they round and by the checker shade: draw each look once.
    std::map<int, std::shared_ptr<const Texture>> tiles;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const int corner = (i == 0 || i == 4) && (j == 0 || j == 4) ? 1 + (i / 4) + 2 * (j / 4) : 0;
            const int look = corner * 2 + (i + j) % 2;
            auto& texture = tiles[look];
            if (!texture) texture = std::make_shared<const Texture>(UiPainter::SlotTile(i, j));
            const std::string path = AssetPaths::SlotTile(i, j);
            out[path] = Make(path, texture, kSlotPixelsPerUnit);
        }
    }
    add(kEmptySlotPath, UiPainter::EmptySlot(SkinPainter::kCellPixels), SkinPainter::kCellPixelsPerUnit);
    add(kTransparentCellPath, BoardPainter::Transparent(8), 8.0f / kCellUnits);
}

void PictureBank::DrawBoardPieces(SpriteMap& out) {
    auto add = [&out](const std::string& path, Texture t, float ppu) { out[path] = Make(path, std::move(t), ppu); };
    // Sliced for the lessons' smaller boards: the border holds the shadow, the rim and the rounded corner.
    constexpr int kBoardPixels = 512;
    constexpr float kBoardBorder = 76.0f;
    out[kBoardPath] = Make(kBoardPath, std::make_shared<const Texture>(UiPainter::Board(kBoardPixels)),
                           kBoardPixels / kBoardUnits, {kBoardBorder, kBoardBorder, kBoardBorder, kBoardBorder});
    add(kBoardMaskPath, UiPainter::BoardMask(192), 192.0f / kBoardUnits);
    add(kInnerShadowPath, BoardPainter::InnerShadowMask(128), 128.0f / kLessonMaskUnits);
    // One slot's width, so the lesson's scale of (columns, rows) covers its slots.
    add(kFilledPath, BoardPainter::Filled(32), 32.0f / 2.52f);
    const float b = static_cast<float>(kLargeMoldBorder);
    out[kLargeMoldPath] = Make(
        kLargeMoldPath, std::make_shared<const Texture>(BoardPainter::LargeMold(kLargeMoldPixels, kLargeMoldBorder)),
        64.0f, {b, b, b, b});
    add(kBoardShadowPath, BoardPainter::BoardShadow(256, 64), 256.0f / 3.8f);
    // 1.6 units across: room for two digits a player reads at a glance.
    add(kCounterPath, BoardPainter::Counter(96, false), 60.0f);
    add(kCounterRedPath, BoardPainter::Counter(96, true), 60.0f);
    add(kTrayPath, BoardPainter::Tray(256), 256.0f / kTrayUnits);
}

void PictureBank::DrawEffects(SpriteMap& out) {
    auto add = [&out](const std::string& path, Texture t, float ppu) { out[path] = Make(path, std::move(t), ppu); };
    // A slot wide (2.52 board units at the board's scale) and a few slots long.
    add(kLightLinePath, EffectPainter::LightLine(112, 384), 64.0f);
    add(kSquarePath, EffectPainter::Square(48), 48.0f);
    add(kSparkPath, EffectPainter::Spark(64), 64.0f);
    add(kStarPath, EffectPainter::Star(64), 64.0f);
    // About half a board unit wide, the spacing of the sign's two parts.
    constexpr int kGlyphHeight = 112;
    constexpr float kGlyphPixelsPerUnit = 170.0f;
    add(kScorePlusPath, EffectPainter::ScoreGlyph(EffectPainter::kPlus, kGlyphHeight), kGlyphPixelsPerUnit);
    for (int d = 0; d <= 9; ++d)
        add(ScoreDigitPath(d), EffectPainter::ScoreGlyph(d, kGlyphHeight), kGlyphPixelsPerUnit);
    // One unit tall: the banner is drawn sliced at (screen width, 1).
    const float end = static_cast<float>(kBannerHeight) * 0.5f;
    out[kBannerPath] =
        Make(kBannerPath, std::make_shared<const Texture>(EffectPainter::Banner(kBannerHeight * 2, kBannerHeight)),
             static_cast<float>(kBannerHeight), {end, 0, end, 0});
    add(kGlowPath, UiPainter::Glow(256), kUiPixelsPerUnit);
    constexpr int kOverlaySize = 128;
    constexpr float kOverlayBorder = kOverlaySize * 0.45f;
    out[kLessonOverlayPath] =
        Make(kLessonOverlayPath, std::make_shared<const Texture>(UiPainter::LineOverlay(kOverlaySize)),
             kUiPixelsPerUnit, {kOverlayBorder, kOverlayBorder, kOverlayBorder, kOverlayBorder});
    add(kRaysPath, UiPainter::Rays(384), kUiPixelsPerUnit);
    add(BonusPainter::kCirclePath, BonusPainter::Circle(192), kUiPixelsPerUnit);
    add(BonusPainter::kBurstPath, BonusPainter::Burst(192), kUiPixelsPerUnit);
}

void PictureBank::DrawHud(SpriteMap& out) {
    auto add = [&out](const std::string& path, Texture t, float ppu) { out[path] = Make(path, std::move(t), ppu); };
    auto hand = std::make_shared<const Texture>(UiPainter::Hand(200));
    out[kHandPath] = Make(kHandPath, hand, kUiPixelsPerUnit);
    out[kLessonHandPath] = Make(kLessonHandPath, hand, kUiPixelsPerUnit);
    add(kLessonHandHoverPath, UiPainter::HandPressed(200), kUiPixelsPerUnit);
    add(kPauseButtonPath, UiPainter::PauseButton(192), kUiPixelsPerUnit);
    add(kHatButtonPath, UiPainter::HatButton(192), kUiPixelsPerUnit);
    add(kMagicHatPath, HudPainter::MagicHat(192), kUiPixelsPerUnit);
    add(kHatBadgePath, HudPainter::HatBadge(56), kUiPixelsPerUnit);
    const float b = static_cast<float>(kTopPanelBorder);
    out[kTopPanelPath] =
        Make(kTopPanelPath, std::make_shared<const Texture>(HudPainter::TopPanel(192, 140, kTopPanelBorder)),
             kUiPixelsPerUnit, {b, b, b, 0});
    add(kScorePanelPath, HudPainter::ScorePlate(240, 64, false), kUiPixelsPerUnit);
    add(kBestScorePanelPath, HudPainter::ScorePlate(240, 60, true), kUiPixelsPerUnit);
    for (int m = 0; m < kMedals; ++m) {
        Texture earned = MedalPainter::Earned(m, 128);
        add(MedalPath(m, false), MedalPainter::Greyed(earned), kUiPixelsPerUnit);
        add(MedalPath(m, true), std::move(earned), kUiPixelsPerUnit);
    }
}

void PictureBank::DrawPanels(SpriteMap& out) {
    using P = PanelPictures;
    using Tone = PanelPainter::Tone;
    auto sliced = [&out](const char* path, Texture t, Sprite::Border border) {
        out[path] = Make(path, std::make_shared<const Texture>(std::move(t)), kUiPixelsPerUnit, border);
    };
    auto add = [&out](const char* path, Texture t) { out[path] = Make(path, std::move(t), kUiPixelsPerUnit); };
    // The overlay and the flash are tinted and stretched over the screen: one small white square.
    auto white = std::make_shared<const Texture>(PanelPainter::White(16));
    out[P::kOverlay] = Make(P::kOverlay, white, kUiPixelsPerUnit);
    out[P::kFlash] = Make(P::kFlash, white, kUiPixelsPerUnit);
    const float box = PanelPainter::kBoxBorder;
    sliced(P::kBox, PanelPainter::Box(PanelPainter::kBoxSize), {box, box, box, box});
    const float header = PanelPainter::kHeaderBorder;
    sliced(P::kHeader, PanelPainter::Header(PanelPainter::kHeaderWidth, PanelPainter::kHeaderHeight),
           {header, 0, header, 0});
    const float inset = PanelPainter::kInsetBorder;
    sliced(P::kInset, PanelPainter::Inset(PanelPainter::kInsetSize), {inset, inset, inset, inset});
    const float pill = PanelPainter::kButtonBorder;
    for (const auto& [path, tone] : {std::pair{P::kButtonGreen, Tone::Green}, std::pair{P::kButtonOrange, Tone::Orange},
                                     std::pair{P::kButtonBlue, Tone::Blue}, std::pair{P::kButtonRed, Tone::Red},
                                     std::pair{P::kButtonGrey, Tone::Grey}})
        sliced(path, PanelPainter::Button(tone, PanelPainter::kButtonWidth, PanelPainter::kButtonHeight),
               {pill, 0, pill, 0});
    add(P::kButtonRound, PanelPainter::RoundButton(PanelPainter::kRoundSize));
    const float card = PanelPainter::kCardBorder;
    sliced(P::kShareCard, PanelPainter::ShareCard(PanelPainter::kCardSize), {card, card, card, card});
    add(P::kGiftBox, PanelPainter::GiftBox(PanelPainter::kGiftSize));
    // The rank bar's trough and fills share one size, so a fill laid over the trough sits in its groove.
    const float bar = BarPainter::kBorder;
    sliced(P::kRankBarBack, BarPainter::Back(BarPainter::kWidth, BarPainter::kHeight), {bar, 0, bar, 0});
    sliced(P::kRankBarFill, BarPainter::Fill(Palette::Gold(), BarPainter::kWidth, BarPainter::kHeight),
           {bar, 0, bar, 0});
    sliced(P::kRankBarFillSecond, BarPainter::Fill(Palette::Candy(1), BarPainter::kWidth, BarPainter::kHeight),
           {bar, 0, bar, 0});
    add(P::kRankBarLight, BarPainter::Light(BarPainter::kLightWidth, BarPainter::kLightHeight));
}

void PictureBank::DrawIcons(SpriteMap& out) {
    using P = PanelPictures;
    using G = IconPainter::Glyph;
    const std::pair<const char*, G> icons[] = {
        {P::kIconHome, G::Home},         {P::kIconRestart, G::Restart},   {P::kIconPlay, G::Play},
        {P::kIconClose, G::Close},       {P::kIconShare, G::Share},       {P::kIconVideo, G::Video},
        {P::kIconSkip, G::Skip},         {P::kIconSoundOn, G::SoundOn},   {P::kIconSoundOff, G::SoundOff},
        {P::kIconMusicOn, G::MusicOn},   {P::kIconMusicOff, G::MusicOff}, {P::kIconHelp, G::Help},
        {P::kIconStar, G::Star},         {P::kIconTrophy, G::Trophy},     {P::kIconCrown, G::Crown},
        {P::kIconGift, G::Gift},         {P::kIconCamera, G::Camera},     {P::kIconCheck, G::Check},
        {P::kIconSun, G::Sun},           {P::kIconMoon, G::Moon},         {P::kIconMore, G::More},
        {P::kIconFacebook, G::Facebook}, {P::kIconTwitter, G::Twitter},   {P::kIconBack, G::Back},
    };
    for (const auto& [path, glyph] : icons)
        out[path] = Make(path, IconPainter::Icon(glyph, IconPainter::kSize), kUiPixelsPerUnit);
}

void PictureBank::DrawPosters(SpriteMap& out) {
    using P = PanelPictures;
    // Half the screen's resolution, shown at full size: a poster's soft shapes lose nothing by it.
    constexpr int w = PosterPainter::kPosterWidth, h = PosterPainter::kPosterHeight;
    constexpr float posterPixelsPerUnit = kUiPixelsPerUnit * static_cast<float>(w) / 576.0f;
    out[P::kHousePosterSkins] = Make(P::kHousePosterSkins, PosterPainter::Skins(w, h), posterPixelsPerUnit);
    out[P::kHousePosterHat] = Make(P::kHousePosterHat, PosterPainter::Hat(w, h), posterPixelsPerUnit);
    out[P::kHousePosterRanking] = Make(P::kHousePosterRanking, PosterPainter::Ranking(w, h), posterPixelsPerUnit);
    const Sprite::Border ends{static_cast<float>(PosterPainter::kBannerLeft), 0,
                              static_cast<float>(PosterPainter::kBannerRight), 0};
    out[P::kAdBanner] = Make(P::kAdBanner,
                             std::make_shared<const Texture>(
                                 PosterPainter::Banner(PosterPainter::kBannerWidth, PosterPainter::kBannerHeight)),
                             kUiPixelsPerUnit, ends);
    constexpr float backgroundPixelsPerUnit = kUiPixelsPerUnit * BackgroundPainter::kWidth / 576.0f;
    out[P::kBackground] =
        Make(P::kBackground, BackgroundPainter::Background(BackgroundPainter::kWidth, BackgroundPainter::kHeight),
             backgroundPixelsPerUnit);
    out[P::kLeaves] = Make(P::kLeaves, BackgroundPainter::Leaves(BackgroundPainter::kLeafSize), kUiPixelsPerUnit);
}

const PictureBank::SpriteMap& PictureBank::Sprites() {
    if (BakedAssets::available()) return BakedAssets::AllSprites();
    static const SpriteMap sprites = Draw();
    return sprites;
}

void PictureBank::Register(Resources& resources) {
    if (BakedAssets::available()) {
        resources.SetSpriteSource(&BakedAssets::FindSprite);
        return;
    }
    for (const auto& [path, sprite] : Sprites()) resources.RegisterSprite(path, sprite);
}

}  // namespace zubo
