#include "resources/AssetPaths.h"
#include "resources/LazyPictures.h"
#include "resources/PictureBank.h"
#include "resources/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace zubo {
namespace {

using Clock = LazyPictures::Clock;

bool SameBorder(const Sprite::Border& a, const Sprite::Border& b) {
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

// Every picture looked up lazily has, before any painting, the size and slicing painting gives;
// painted on first draw it has the pixels of the full drawing, and pictures that share a texture
// there share one here.
TEST(LazyPictures, EveryPictureMatchesTheFullDrawingBeforeAndAfterPainting) {
    const PictureBank::SpriteMap& drawn = PictureBank::Sprites();
    LazyPictures lazy;
    std::set<std::string> catalogued;
    std::map<const Texture*, const Texture*> lazyOfDrawn;
    for (const PictureCatalogue::Entry& entry : PictureCatalogue::Entries()) {
        ASSERT_FALSE(entry.paths.empty());
        const Texture* shared = nullptr;
        for (const std::string& path : entry.paths) {
            SCOPED_TRACE(path);
            EXPECT_TRUE(catalogued.insert(path).second) << "one entry per path";
            const auto it = drawn.find(path);
            ASSERT_NE(it, drawn.end());
            const Sprite& want = *it->second;
            const auto got = lazy.FindSprite(path);
            ASSERT_TRUE(got && got->texture);
            EXPECT_EQ(got->name, want.name);
            EXPECT_EQ(got->pixelSize.x, want.pixelSize.x);
            EXPECT_EQ(got->pixelSize.y, want.pixelSize.y);
            EXPECT_EQ(got->pixelsPerUnit, want.pixelsPerUnit);
            EXPECT_EQ(got->pivot.x, want.pivot.x);
            EXPECT_EQ(got->pivot.y, want.pivot.y);
            EXPECT_TRUE(SameBorder(got->border, want.border));
            EXPECT_EQ(got->texture->width, want.texture->width);
            EXPECT_EQ(got->texture->height, want.texture->height);
            EXPECT_TRUE(got->texture->rgba.empty()) << "looked up, not painted";
            if (!shared) shared = got->texture.get();
            EXPECT_EQ(got->texture.get(), shared) << "the entry's paths share its texture";
            // The full drawing shares exactly where the catalogue does.
            EXPECT_EQ(lazyOfDrawn.emplace(want.texture.get(), got->texture.get()).first->second, got->texture.get());
        }
    }
    EXPECT_EQ(lazy.painted(), 0);
    EXPECT_EQ(catalogued.size(), drawn.size()) << "nothing drawn is missing from the catalogue";

    for (const auto& [path, want] : drawn) {
        SCOPED_TRACE(path);
        const auto got = lazy.FindSprite(path);
        ASSERT_TRUE(got && want->texture->EnsurePixels());
        ASSERT_TRUE(got->texture->EnsurePixels());
        EXPECT_TRUE(got->texture->rgba == want->texture->rgba);
        // A GPU that has its copy lets them go: painting again gives the same pixels.
        got->texture->ReleasePixels();
    }
    EXPECT_EQ(lazy.painted(), static_cast<int>(PictureCatalogue::Entries().size())) << "each painted once";
    EXPECT_EQ(lazy.FindSprite("Textures/none"), nullptr);
}

TEST(LazyPictures, PaintsThePlaySceneOfOneSkinAheadAndNothingElse) {
    LazyPictures lazy;
    const auto& entries = PictureCatalogue::Entries();
    constexpr int kSkin = 2;
    int play = 0;
    for (const PictureCatalogue::Entry& e : entries) play += e.playScene && (e.skin == 0 || e.skin == kSkin) ? 1 : 0;
    ASSERT_GT(play, 0);
    ASSERT_LT(play, static_cast<int>(entries.size()));

    // A deadline already past still paints one picture a call, so painting ahead always ends.
    const auto board = lazy.FindSprite(PictureBank::kBoardPath);
    ASSERT_TRUE(board->texture->EnsurePixels());
    int calls = 1;
    while (lazy.PaintAhead(Clock::now() - std::chrono::seconds(1), kSkin)) ++calls;
    EXPECT_EQ(calls, play - 1) << "the board was painted when drawn, and not again";
    EXPECT_EQ(lazy.painted(), play);
    EXPECT_FALSE(lazy.PaintAhead(Clock::now() + std::chrono::seconds(1), kSkin));

    // Looked up after painting ahead, a play scene picture has its pixels; other skins and other
    // scenes' pictures wait.
    const auto tray = lazy.FindSprite(PictureBank::kTrayPath);
    EXPECT_FALSE(tray->texture->rgba.empty());
    EXPECT_FALSE(lazy.FindSprite(AssetPaths::CellSprite(kSkin, 3))->texture->rgba.empty());
    for (const PictureCatalogue::Entry& e : entries)
        if (!e.playScene || (e.skin != 0 && e.skin != kSkin)) {
            const auto other = lazy.FindSprite(e.paths.front());
            EXPECT_TRUE(other->texture->rgba.empty()) << e.paths.front();
        }
    EXPECT_EQ(lazy.painted(), play);
}

}  // namespace
}  // namespace zubo
