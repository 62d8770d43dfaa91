#include "resources/PictureBank.h"

#include "platform/Resources.h"
#include "resources/BakedAssets.h"
#include "resources/SkinPainter.h"
#include "resources/UiPainter.h"
#include "services/CellMoldImageList.h"
#include "services/SkinManager.h"

#include <map>
#include <utility>

namespace zubo {

namespace {
// A board slot is 2.52 units apart; the slot tiles span exactly that.
constexpr float kSlotPixelsPerUnit = static_cast<float>(UiPainter::kSlotPixels) / 2.52f;
constexpr float kUiPixelsPerUnit = 100.0f;
// The board panel spans the five slots and a frame around them.
constexpr float kBoardUnits = 5 * 2.52f + 0.9f;
}  // namespace

std::shared_ptr<const Sprite> PictureBank::Make(const std::string& path, Texture texture, float pixelsPerUnit) {
    return Make(path, std::make_shared<const Texture>(std::move(texture)), pixelsPerUnit);
}

std::shared_ptr<const Sprite> PictureBank::Make(const std::string& path, std::shared_ptr<const Texture> texture,
                                                float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path.substr(path.find_last_of('/') + 1);
    sprite->pixelSize = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    return sprite;
}

PictureBank::SpriteMap PictureBank::Draw() {
    SpriteMap out;
    auto add = [&out](const std::string& path, Texture t, float ppu) { out[path] = Make(path, std::move(t), ppu); };
    for (int skin = 1; skin <= 4; ++skin)
        for (int value = 0; value <= 6; ++value)
            add(SkinManager::CellSpritePath(skin, value), SkinPainter::Cell(skin, value), SkinPainter::kCellPixelsPerUnit);
    // Tiles differ only by which outer corner they round and by the checker shade: draw each look once.
    std::map<int, std::shared_ptr<const Texture>> tiles;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const int corner = (i == 0 || i == 4) && (j == 0 || j == 4) ? 1 + (i / 4) + 2 * (j / 4) : 0;
            const int look = corner * 2 + (i + j) % 2;
            auto& texture = tiles[look];
            if (!texture) texture = std::make_shared<const Texture>(UiPainter::SlotTile(i, j));
            out[CellMoldImageList::ImagePath(i, j)] = Make(CellMoldImageList::ImagePath(i, j), texture, kSlotPixelsPerUnit);
        }
    }
    add(kBoardPath, UiPainter::Board(512), 512.0f / kBoardUnits);
    add(kBoardMaskPath, UiPainter::BoardMask(192), 192.0f / kBoardUnits);
    add(kEmptySlotPath, UiPainter::EmptySlot(SkinPainter::kCellPixels), SkinPainter::kCellPixelsPerUnit);
    add("Textures/LightHat/glow", UiPainter::Glow(256), kUiPixelsPerUnit);
    add("Textures/LightHat/rays", UiPainter::Rays(384), kUiPixelsPerUnit);
    add("Textures/hand", UiPainter::Hand(200), kUiPixelsPerUnit);
    add("Textures/ButtonPause", UiPainter::PauseButton(192), kUiPixelsPerUnit);
    add("Textures/ButtonMagicHat", UiPainter::HatButton(192), kUiPixelsPerUnit);
    return out;
}

const PictureBank::SpriteMap& PictureBank::Sprites() {
    if (const AssetArchive::Contents* baked = BakedAssets::Get()) return baked->sprites;
    static const SpriteMap sprites = Draw();
    return sprites;
}

void PictureBank::Register(Resources& resources) {
    for (const auto& [path, sprite] : Sprites()) resources.RegisterSprite(path, sprite);
}

}  // namespace zubo
