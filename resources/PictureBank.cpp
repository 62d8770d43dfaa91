/*
 * Turns the picture catalogue into sprites by path and tells Resources where to look them up. Both
 * the full map and the registered source prefer the baked archive when there is one. Without it
 * the map paints the whole catalogue, while the source asks LazyPictures path by path.
 */
#include "resources/PictureBank.h"

#include "platform/Resources.h"
#include "resources/BakedAssets.h"
#include "resources/LazyPictures.h"
#include "resources/PictureCatalogue.h"

#include <string>
#include <utility>

namespace zubo {

std::string PictureBank::ScoreDigitPath(int digit) { return "Textures/Effects/score_" + std::to_string(digit); }

std::string PictureBank::MedalPath(int medal, bool earned) {
    return "Textures/Medal/medal_" + std::to_string(medal) + (earned ? "" : "_disable");
}

PictureBank::SpriteMap PictureBank::Draw() {
    SpriteMap out;
    for (const PictureCatalogue::Entry& entry : PictureCatalogue::Entries()) {
        // The sprite takes its size from what was painted, so a wrong declared size shows in the tests.
        auto texture = std::make_shared<const Texture>(entry.paint());
        // Paths that share an entry get a sprite each, named after their own path, but one
        // texture, so paint runs once per entry.
        for (const std::string& path : entry.paths) {
            auto sprite = std::make_shared<Sprite>(PictureCatalogue::SpriteOf(entry, path));
            sprite->pixelSize = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
            sprite->texture = texture;
            out[path] = std::move(sprite);
        }
    }
    return out;
}

const PictureBank::SpriteMap& PictureBank::Sprites() {
    if (BakedAssets::available()) return BakedAssets::AllSprites();
    // Painted once, on the first call that finds no archive, then kept.
    static const SpriteMap sprites = Draw();
    return sprites;
}

void PictureBank::Register(Resources& resources) {
    if (BakedAssets::available())
        resources.SetSpriteSource(&BakedAssets::FindSprite);
    else
        resources.SetSpriteSource([](std::string_view path) { return LazyPictures::Shared().FindSprite(path); });
}

}  // namespace zubo
