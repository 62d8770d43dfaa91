/*
 * Describes code-drawn pictures as entries: paths, size, scale, slice borders and a function that
 * paints the pixels on demand. Build runs the Add functions in a fixed order on first use, and
 * Entries keeps the result. Find and SpriteOf answer from that data without painting, so declared
 * sizes have to agree with what the painters return. The paint functions run after the Add
 * functions have returned, so their lambdas capture by value or use constants. An entry is known
 * by its position, which is what Find returns.
 */
#include "resources/PictureCatalogue.h"

#include "resources/AssetPaths.h"
#include "resources/BackgroundPainter.h"
#include "resources/BarPainter.h"
#include "resources/BoardPainter.h"
#include "resources/BonusPainter.h"
#include "resources/EffectPainter.h"
#include "resources/HomePainter.h"
#include "resources/HomePictures.h"
#include "resources/HudPainter.h"
#include "resources/IconPainter.h"
#include "resources/MedalPainter.h"
#include "resources/Palette.h"
#include "resources/PanelPainter.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "resources/PosterPainter.h"
#include "resources/SkinPainter.h"
#include "resources/UiPainter.h"

#include <cmath>
#include <map>
#include <utility>

namespace zubo {

namespace {
using Entry = PictureCatalogue::Entry;
using Border = Sprite::Border;

// A board slot is 2.52 units apart; the slot tiles span exactly that.
constexpr float kSlotPixelsPerUnit = static_cast<float>(UiPainter::kSlotPixels) / 2.52f;
// At this scale a 192-pixel picture is 1.92 units wide. The poster and background scales are
// derived from it.
constexpr float kUiPixelsPerUnit = 100.0f;
// The board panel spans the five slots, a frame around them and room for its shadow.
constexpr float kBoardUnits = UiPainter::kBoardSideSlots * 2.52f;
// A cell's width in units, needed to give the 8-pixel transparent cell the same size as a painted
// one.
constexpr float kCellUnits = static_cast<float>(SkinPainter::kCellPixels) / SkinPainter::kCellPixelsPerUnit;
// The hat lesson stretches its mask by 5 or 3 times 252/2006 x 10/3 over a board of 5 x 3 slots.
constexpr float kLessonMaskUnits = 6.6f;
// A tray's 2 x 2 block of cells, with a margin; trays stand 3.7 apart.
constexpr float kTrayUnits = 3.45f;
constexpr int kBannerHeight = 128;
constexpr int kTopPanelBorder = 48;
constexpr int kLargeMoldPixels = 192;
constexpr int kLargeMoldBorder = 64;
// About half a board unit wide, the spacing of the score sign's two parts.
constexpr int kGlyphHeight = 112;
// Makes a 90 x 112 glyph about 0.53 units wide and 0.66 units tall.
constexpr float kGlyphPixelsPerUnit = 170.0f;
constexpr int kMedalPixels = 128;

Border Around(float b) { return {b, b, b, b}; }
// The zeros leave the height unsliced, so the fixed ends keep their shape only when the picture is
// stretched sideways.
Border Ends(float left, float right) { return {left, 0, right, 0}; }

// Appends an entry; `play` marks what the play scene shows.
struct Adder {
    // Being a reference, it lets the const call operators append; the vector must outlive the
    // adder.
    std::vector<Entry>& out;
    bool play = false;

    // Stores paint without calling it. Width and height must match the texture paint will return,
    // because SpriteOf reports them before a pixel exists. The skin stays 0 here; AddCellsAndSlots
    // sets it after the append.
    void operator()(std::vector<std::string> paths, int width, int height, float ppu, std::function<Texture()> paint,
                    Border border = {}) const {
        Entry e;
        e.paths = std::move(paths);
        e.width = width;
        e.height = height;
        e.pixelsPerUnit = ppu;
        e.border = border;
        e.playScene = play;
        e.paint = std::move(paint);
        out.push_back(std::move(e));
    }
    void Square(std::string path, int size, float ppu, std::function<Texture()> paint, Border border = {}) const {
        (*this)({std::move(path)}, size, size, ppu, std::move(paint), border);
    }
};

}  // namespace

const std::vector<PictureCatalogue::Entry>& PictureCatalogue::Entries() {
    // Built on the first call and not changed afterwards, so references to entries and the
    // positions held by Find stay valid.
    static const std::vector<Entry> entries = Build();
    return entries;
}

int PictureCatalogue::Find(std::string_view path) {
    // Built on the first lookup. std::less<> lets a string_view be looked up without making a
    // string of it. If two entries held the same path, emplace would keep the earlier one, whereas
    // PictureBank::Draw would end up with the later.
    static const std::map<std::string, int, std::less<>> index = [] {
        std::map<std::string, int, std::less<>> m;
        const auto& entries = Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (const std::string& p : entries[i].paths) m.emplace(p, static_cast<int>(i));
        return m;
    }();
    const auto it = index.find(path);
    return it != index.end() ? it->second : -1;
}

Sprite PictureCatalogue::SpriteOf(const Entry& entry, const std::string& path) {
    Sprite sprite;
    // "Textures/Panel/box" gives "box". A path without a slash gives the whole path, because npos
    // + 1 wraps to 0.
    sprite.name = path.substr(path.find_last_of('/') + 1);
    // The declared size, used while there is no texture to measure; PictureBank::Draw replaces it
    // with the painted one.
    sprite.pixelSize = {static_cast<float>(entry.width), static_cast<float>(entry.height)};
    sprite.pixelsPerUnit = entry.pixelsPerUnit;
    sprite.border = entry.border;
    return sprite;
}

// The play scene's pictures first, so painting ahead in catalogue order serves a tap on Play first.
std::vector<PictureCatalogue::Entry> PictureCatalogue::Build() {
    std::vector<Entry> out;
    // The first four groups set playScene and the last four do not. A new group for the play scene
    // belongs before AddPanels to keep its pictures ahead of the rest.
    AddCellsAndSlots(out);
    AddBoardPieces(out);
    AddEffects(out);
    AddHud(out);
    AddPanels(out);
    AddIcons(out);
    AddPosters(out);
    AddHome(out);
    return out;
}

void PictureCatalogue::AddCellsAndSlots(std::vector<Entry>& out) {
    const Adder add{out, true};
    constexpr int cell = SkinPainter::kCellPixels;
    for (int skin = 1; skin <= 4; ++skin)
        for (int value = 0; value <= 6; ++value) {
            add.Square(AssetPaths::CellSprite(skin, value), cell, SkinPainter::kCellPixelsPerUnit,
                       [skin, value] { return SkinPainter::Cell(skin, value); });
            // The adder has no parameter for the skin, so it is set on the entry just appended.
            // This must come before the next append.
            out.back().skin = skin;
        }
    // Tiles differ only by which outer corner they round and by the checker shade: each look is one
    // texture, painted from the first tile that has it.
    std::map<int, std::size_t> looks;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            // Corners are numbered 1 to 4: (0,0) is 1, (4,0) is 2, (0,4) is 3 and (4,4) is 4;
            // other tiles get 0. Integer division makes i / 4 and j / 4 either 0 or 1 here.
            const int corner = (i == 0 || i == 4) && (j == 0 || j == 4) ? 1 + (i / 4) + 2 * (j / 4) : 0;
            // Packs corner and checker shade into one key. The four corners have an even i + j, so
            // they give 2, 4, 6 and 8, and the other tiles give 0 or 1: the 25 tiles need six
            // textures. For example, (0,1) paints look 1 and (1,0) only adds its path to that
            // entry.
            const int look = corner * 2 + (i + j) % 2;
            const std::string path = AssetPaths::SlotTile(i, j);
            if (const auto it = looks.find(look); it != looks.end()) {
                // Reached by index, not by a kept pointer, because appending to the vector may
                // move its entries.
                out[it->second].paths.push_back(path);
                continue;
            }
            // Recorded before the append, when out.size() is still the position the new entry will
            // take.
            looks.emplace(look, out.size());
            add.Square(path, UiPainter::kSlotPixels, kSlotPixelsPerUnit, [i, j] { return UiPainter::SlotTile(i, j); });
        }
    }
    add.Square(PictureBank::kEmptySlotPath, cell, SkinPainter::kCellPixelsPerUnit,
               [] { return UiPainter::EmptySlot(SkinPainter::kCellPixels); });
    // Eight pixels are enough for a picture with nothing in it; the scale stretches them to a full
    // cell's width.
    add.Square(PictureBank::kTransparentCellPath, 8, 8.0f / kCellUnits, [] { return BoardPainter::Transparent(8); });
}

void PictureCatalogue::AddBoardPieces(std::vector<Entry>& out) {
    const Adder add{out, true};
    using P = PictureBank;
    // Sliced for the lessons' smaller boards: the border holds the shadow, the rim and the rounded corner.
    constexpr int kBoardPixels = 512;
    // The 76-pixel border leaves 360 of the 512 pixels to stretch. Dividing the pixels by
    // kBoardUnits fixes the panel's size in units whatever its resolution.
    add.Square(
        P::kBoardPath, kBoardPixels, kBoardPixels / kBoardUnits, [] { return UiPainter::Board(kBoardPixels); },
        Around(76.0f));
    // Coarser than the board but scaled by the same kBoardUnits, so panel and mask cover the same
    // area. Changing the pixel size of either keeps them aligned as long as its scale is derived
    // this way.
    add.Square(P::kBoardMaskPath, 192, 192.0f / kBoardUnits, [] { return UiPainter::BoardMask(192); });
    add.Square(P::kInnerShadowPath, 128, 128.0f / kLessonMaskUnits, [] { return BoardPainter::InnerShadowMask(128); });
    // One slot's width, so the lesson's scale of (columns, rows) covers its slots.
    add.Square(P::kFilledPath, 32, 32.0f / 2.52f, [] { return BoardPainter::Filled(32); });
    // At 64 pixels per unit the mold is 3 units across: a border of one unit on each side and a
    // middle of one unit that stretches. The painter gets the same border as the slicing, so the
    // two must change together.
    add.Square(
        P::kLargeMoldPath, kLargeMoldPixels, 64.0f,
        [] { return BoardPainter::LargeMold(kLargeMoldPixels, kLargeMoldBorder); },
        Around(static_cast<float>(kLargeMoldBorder)));
    // 3.8 units wide and 0.95 tall; one scale serves both directions, so the height follows from
    // the 256 x 64 shape.
    add({P::kBoardShadowPath}, 256, 64, 256.0f / 3.8f, [] { return BoardPainter::BoardShadow(256, 64); });
    // 1.6 units across: room for two digits a player reads at a glance.
    add.Square(P::kCounterPath, 96, 60.0f, [] { return BoardPainter::Counter(96, false); });
    add.Square(P::kCounterRedPath, 96, 60.0f, [] { return BoardPainter::Counter(96, true); });
    // At 3.45 units wide, trays standing 3.7 apart keep a gap of 0.25.
    add.Square(P::kTrayPath, 256, 256.0f / kTrayUnits, [] { return BoardPainter::Tray(256); });
}

void PictureCatalogue::AddEffects(std::vector<Entry>& out) {
    const Adder add{out, true};
    using P = PictureBank;
    // A slot wide (2.52 board units at the board's scale) and a few slots long.
    add({P::kLightLinePath}, 112, 384, 64.0f, [] { return EffectPainter::LightLine(112, 384); });
    // The square, the spark and the star each have as many pixels per unit as pixels, so they are
    // one unit across and an effect's scale is directly its size in units.
    add.Square(P::kSquarePath, 48, 48.0f, [] { return EffectPainter::Square(48); });
    add.Square(P::kSparkPath, 64, 64.0f, [] { return EffectPainter::Spark(64); });
    add.Square(P::kStarPath, 64, 64.0f, [] { return EffectPainter::Star(64); });
    // The glyphs' width follows from their height alone (EffectPainter::ScoreGlyph).
    const int glyphWidth = static_cast<int>(std::lround(static_cast<float>(kGlyphHeight) * 0.8f));
    add({P::kScorePlusPath}, glyphWidth, kGlyphHeight, kGlyphPixelsPerUnit,
        [] { return EffectPainter::ScoreGlyph(EffectPainter::kPlus, kGlyphHeight); });
    for (int d = 0; d <= 9; ++d)
        add({P::ScoreDigitPath(d)}, glyphWidth, kGlyphHeight, kGlyphPixelsPerUnit,
            [d] { return EffectPainter::ScoreGlyph(d, kGlyphHeight); });
    // One unit tall: the banner is drawn sliced at (screen width, 1).
    const float end = static_cast<float>(kBannerHeight) * 0.5f;
    // The picture is 256 x 128 pixels, or 2 x 1 units. Each end keeps 64 pixels, half the height,
    // and the 128 between them stretch.
    add(
        {P::kBannerPath}, kBannerHeight * 2, kBannerHeight, static_cast<float>(kBannerHeight),
        [] { return EffectPainter::Banner(kBannerHeight * 2, kBannerHeight); }, Ends(end, end));
    add.Square(P::kGlowPath, 256, kUiPixelsPerUnit, [] { return UiPainter::Glow(256); });
    constexpr int kOverlaySize = 128;
    // The border is 57.6 pixels a side, which leaves a strip of 12.8 pixels to stretch.
    add.Square(
        P::kLessonOverlayPath, kOverlaySize, kUiPixelsPerUnit, [] { return UiPainter::LineOverlay(kOverlaySize); },
        Around(kOverlaySize * 0.45f));
    add.Square(P::kRaysPath, 384, kUiPixelsPerUnit, [] { return UiPainter::Rays(384); });
    add.Square(BonusPainter::kCirclePath, 192, kUiPixelsPerUnit, [] { return BonusPainter::Circle(192); });
    add.Square(BonusPainter::kBurstPath, 192, kUiPixelsPerUnit, [] { return BonusPainter::Burst(192); });
}

void PictureCatalogue::AddHud(std::vector<Entry>& out) {
    const Adder add{out, true};
    using P = PictureBank;
    // One entry for two paths: Find gives the same position for both, and the hand is painted
    // once.
    add({P::kHandPath, P::kLessonHandPath}, 200, 200, kUiPixelsPerUnit, [] { return UiPainter::Hand(200); });
    add.Square(P::kLessonHandHoverPath, 200, kUiPixelsPerUnit, [] { return UiPainter::HandPressed(200); });
    add.Square(P::kPauseButtonPath, 192, kUiPixelsPerUnit, [] { return UiPainter::PauseButton(192); });
    add.Square(P::kHatButtonPath, 192, kUiPixelsPerUnit, [] { return UiPainter::HatButton(192); });
    add.Square(P::kMagicHatPath, 192, kUiPixelsPerUnit, [] { return HudPainter::MagicHat(192); });
    add.Square(P::kHatBadgePath, 56, kUiPixelsPerUnit, [] { return HudPainter::HatBadge(56); });
    const float b = static_cast<float>(kTopPanelBorder);
    // Three sides keep 48 pixels and the fourth none, so the part that stretches is 96 pixels wide
    // and 92 high. The painter takes the same border, so its fixed parts and the slicing come from
    // one number.
    add({P::kTopPanelPath}, 192, 140, kUiPixelsPerUnit, [] { return HudPainter::TopPanel(192, 140, kTopPanelBorder); },
        {b, b, b, 0});
    add({P::kScorePanelPath}, 240, 64, kUiPixelsPerUnit, [] { return HudPainter::ScorePlate(240, 64, false); });
    add({P::kBestScorePanelPath}, 240, 60, kUiPixelsPerUnit, [] { return HudPainter::ScorePlate(240, 60, true); });
    // A greyed medal is its earned one washed out: the same size, painted from it.
    for (int m = 0; m < P::kMedals; ++m) {
        // Greyed works on a freshly painted Earned medal, not on the other entry's texture, so
        // either one can be painted alone and in any order.
        add.Square(P::MedalPath(m, false), kMedalPixels, kUiPixelsPerUnit,
                   [m] { return MedalPainter::Greyed(MedalPainter::Earned(m, kMedalPixels)); });
        add.Square(P::MedalPath(m, true), kMedalPixels, kUiPixelsPerUnit,
                   [m] { return MedalPainter::Earned(m, kMedalPixels); });
    }
}

void PictureCatalogue::AddPanels(std::vector<Entry>& out) {
    using P = PanelPictures;
    using PP = PanelPainter;
    using Tone = PP::Tone;
    const Adder add{out, false};
    // The overlay and the flash are tinted and stretched over the screen: one small white square.
    add({P::kOverlay, P::kFlash}, 16, 16, kUiPixelsPerUnit, [] { return PP::White(16); });
    // Of the 192 pixels, 64 on each side stay fixed and the middle 64 stretch. The other sliced
    // panel pieces work alike: the inset keeps a middle of 48, the share card 48 and the title
    // ribbon 64 across.
    add.Square(
        P::kBox, PP::kBoxSize, kUiPixelsPerUnit, [] { return PP::Box(PP::kBoxSize); }, Around(PP::kBoxBorder));
    add(
        {P::kHeader}, PP::kHeaderWidth, PP::kHeaderHeight, kUiPixelsPerUnit,
        [] { return PP::Header(PP::kHeaderWidth, PP::kHeaderHeight); }, Ends(PP::kHeaderBorder, PP::kHeaderBorder));
    add.Square(
        P::kInset, PP::kInsetSize, kUiPixelsPerUnit, [] { return PP::Inset(PP::kInsetSize); },
        Around(PP::kInsetBorder));
    // The tone is copied into the lambda under its own name, since the list of pairs is gone by
    // the time the button is painted. Each button has 60 fixed pixels at either end and 40 between
    // them to stretch.
    for (const auto& [path, tone] : {std::pair{P::kButtonGreen, Tone::Green}, std::pair{P::kButtonOrange, Tone::Orange},
                                     std::pair{P::kButtonBlue, Tone::Blue}, std::pair{P::kButtonRed, Tone::Red},
                                     std::pair{P::kButtonGrey, Tone::Grey}})
        add(
            {path}, PP::kButtonWidth, PP::kButtonHeight, kUiPixelsPerUnit,
            [t = tone] { return PP::Button(t, PP::kButtonWidth, PP::kButtonHeight); },
            Ends(PP::kButtonBorder, PP::kButtonBorder));
    add.Square(P::kButtonRound, PP::kRoundSize, kUiPixelsPerUnit, [] { return PP::RoundButton(PP::kRoundSize); });
    add.Square(
        P::kShareCard, PP::kCardSize, kUiPixelsPerUnit, [] { return PP::ShareCard(PP::kCardSize); },
        Around(PP::kCardBorder));
    add.Square(P::kGiftBox, PP::kGiftSize, kUiPixelsPerUnit, [] { return PP::GiftBox(PP::kGiftSize); });
    // The rank bar's trough and fills share one size, so a fill laid over the trough sits in its groove.
    using B = BarPainter;
    const Border bar = Ends(B::kBorder, B::kBorder);
    add(
        {P::kRankBarBack}, B::kWidth, B::kHeight, kUiPixelsPerUnit, [] { return B::Back(B::kWidth, B::kHeight); }, bar);
    // The two fills differ only in colour, which is looked up when the bar is painted, not when
    // the catalogue is built.
    add(
        {P::kRankBarFill}, B::kWidth, B::kHeight, kUiPixelsPerUnit,
        [] { return B::Fill(Palette::Gold(), B::kWidth, B::kHeight); }, bar);
    add(
        {P::kRankBarFillSecond}, B::kWidth, B::kHeight, kUiPixelsPerUnit,
        [] { return B::Fill(Palette::Candy(1), B::kWidth, B::kHeight); }, bar);
    // Has its own size and no border, so it scales as a whole.
    add({P::kRankBarLight}, B::kLightWidth, B::kLightHeight, kUiPixelsPerUnit,
        [] { return B::Light(B::kLightWidth, B::kLightHeight); });
}

void PictureCatalogue::AddIcons(std::vector<Entry>& out) {
    using P = PanelPictures;
    using G = IconPainter::Glyph;
    // A path and its glyph are matched only by this table: a wrong pair still resolves but shows
    // another icon, and a path left out makes Find return -1.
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
    const Adder add{out, false};
    for (const auto& [path, glyph] : icons)
        add.Square(path, IconPainter::kSize, kUiPixelsPerUnit,
                   [g = glyph] { return IconPainter::Icon(g, IconPainter::kSize); });
}

void PictureCatalogue::AddPosters(std::vector<Entry>& out) {
    using P = PanelPictures;
    using PP = PosterPainter;
    using BP = BackgroundPainter;
    const Adder add{out, false};
    // Half the screen's resolution, shown at full size: a poster's soft shapes lose nothing by it.
    constexpr int w = PP::kPosterWidth, h = PP::kPosterHeight;
    // The poster's width cancels out: w pixels at 100 * w / 576 per unit are 5.76 units wide for
    // any w. At 288 pixels the scale is 50. The resolution can change without changing the size on
    // screen.
    constexpr float posterPixelsPerUnit = kUiPixelsPerUnit * static_cast<float>(w) / 576.0f;
    add({P::kHousePosterSkins}, w, h, posterPixelsPerUnit, [] { return PP::Skins(w, h); });
    add({P::kHousePosterHat}, w, h, posterPixelsPerUnit, [] { return PP::Hat(w, h); });
    add({P::kHousePosterRanking}, w, h, posterPixelsPerUnit, [] { return PP::Ranking(w, h); });
    // The two ends have their own widths, so the left and right borders are passed separately.
    add(
        {P::kAdBanner}, PP::kBannerWidth, PP::kBannerHeight, kUiPixelsPerUnit,
        [] { return PP::Banner(PP::kBannerWidth, PP::kBannerHeight); },
        Ends(static_cast<float>(PP::kBannerLeft), static_cast<float>(PP::kBannerRight)));
    // The same rule as for the posters: the background is 5.76 units wide at any resolution.
    constexpr float backgroundPixelsPerUnit = kUiPixelsPerUnit * BP::kWidth / 576.0f;
    add({P::kBackground}, BP::kWidth, BP::kHeight, backgroundPixelsPerUnit,
        [] { return BP::Background(BP::kWidth, BP::kHeight); });
    add.Square(P::kLeaves, BP::kLeafSize, kUiPixelsPerUnit, [] { return BP::Leaves(BP::kLeafSize); });
}

void PictureCatalogue::AddHome(std::vector<Entry>& out) {
    using H = HomePainter;
    using HP = HomePictures;
    const Adder add{out, false};
    // One hundredth of the glyph's side, the unit the shapes are built in. Shape and texture size
    // both come from kGlyphSize, so they grow together. It is not constexpr, so the lambdas below
    // have to capture it, and they do so by value because they outlive this function.
    const float u = static_cast<float>(H::kGlyphSize) / 100.0f;
    add({HP::kLogo}, H::kLogoWidth, H::kLogoHeight, kUiPixelsPerUnit,
        [] { return H::Logo(H::kLogoWidth, H::kLogoHeight); });
    add.Square(HP::kIconSettings, H::kGlyphSize, kUiPixelsPerUnit, [u] { return H::Glyph(H::Gear(u), H::kGlyphSize); });
    add.Square(HP::kIconSkins, H::kGlyphSize, kUiPixelsPerUnit,
               [u] { return H::Glyph(H::SkinPalette(u), H::kGlyphSize); });
    add.Square(HP::kIconRotate, H::kGlyphSize, kUiPixelsPerUnit, [u] { return H::Glyph(H::Rotate(u), H::kGlyphSize); });
    // The active and locked faces share one painter and one size, so swapping them does not shift
    // the layout.
    add.Square(HP::kGiftActive, H::kGiftFaceSize, kUiPixelsPerUnit, [] { return H::GiftFace(true, H::kGiftFaceSize); });
    add.Square(HP::kGiftLocked, H::kGiftFaceSize, kUiPixelsPerUnit,
               [] { return H::GiftFace(false, H::kGiftFaceSize); });
}

}  // namespace zubo
