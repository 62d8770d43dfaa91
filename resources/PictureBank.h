#pragma once

#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace zubo {

class Resources;

// Every picture the play scene looks up by path ("Textures/ZUBO_Play/skin1/cell_0"), drawn by code.
class PictureBank {
public:
    // Pictures the board's scene data takes: the panel, its mask and an empty slot.
    static constexpr const char* kBoardPath = "Textures/ZUBO_Play/board/board";
    static constexpr const char* kBoardMaskPath = "Textures/ZUBO_Play/board/board_mask";
    static constexpr const char* kEmptySlotPath = "Textures/ZUBO_Play/board/slot_empty";

    using SpriteMap = std::map<std::string, std::shared_ptr<const Sprite>>;

    // Registers all pictures. They are drawn once per process and shared by every engine.
    static void Register(Resources& resources);
    // The shared pictures by resource path.
    static const SpriteMap& Sprites();
    // Draws every picture anew; the same pixels as Sprites() each time.
    static SpriteMap Draw();

private:
    static std::shared_ptr<const Sprite> Make(const std::string& path, Texture texture, float pixelsPerUnit);
    static std::shared_ptr<const Sprite> Make(const std::string& path, std::shared_ptr<const Texture> texture,
                                              float pixelsPerUnit);
};

}  // namespace zubo
