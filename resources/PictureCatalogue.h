#pragma once

#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// Every picture the game draws by code, known without painting it: the paths that share its
// texture, its size and slicing, and the painter that makes its pixels. The bake tool paints them
// all; the game paints each when it is first drawn.
class PictureCatalogue {
public:
    struct Entry {
        std::vector<std::string> paths;  // one texture for all of them
        int width = 0;
        int height = 0;
        float pixelsPerUnit = 100.0f;
        Sprite::Border border;
        // Shown by the play scene: worth painting ahead of a tap on Play.
        bool playScene = false;
        // The skin 1..4 a cell belongs to; 0 for every other picture.
        int skin = 0;
        std::function<Texture()> paint;
    };

    static const std::vector<Entry>& Entries();
    // The entry holding `path`, or -1.
    static int Find(std::string_view path);
    // A sprite of the entry without a texture; `path` must be one of its paths.
    static Sprite SpriteOf(const Entry& entry, const std::string& path);

private:
    static std::vector<Entry> Build();
    static void AddCellsAndSlots(std::vector<Entry>& out);
    static void AddBoardPieces(std::vector<Entry>& out);
    static void AddEffects(std::vector<Entry>& out);
    static void AddHud(std::vector<Entry>& out);
    static void AddPanels(std::vector<Entry>& out);
    static void AddIcons(std::vector<Entry>& out);
    static void AddPosters(std::vector<Entry>& out);
    static void AddHome(std::vector<Entry>& out);
};

}  // namespace zubo
