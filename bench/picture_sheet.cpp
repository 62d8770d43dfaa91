// Draws every picture of the game and writes them side by side, at real size, into one PNG, so the
// look can be checked by eye. Prints how long the drawing took. Optionally only the pictures whose
// path contains FILTER, enlarged ZOOM times (pixels repeated), to look at the edges closely.
// A sliced picture is followed by a copy stretched the way a panel stretches it, to show its seams.

#include "resources/PictureBank.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kGap = 12;
int kSheetWidth = 1800;
int zoom = 1;

struct Placed {
    const zubo::Texture* texture;
    int x, y;
};

// Where a stretched pixel comes from: the borders keep their pixels, the middle spreads over the rest.
int SourceOf(int d, int size, int stretched, int first, int last) {
    if (d < first) return d;
    if (d >= stretched - last) return size - (stretched - d);
    const int middle = std::max(size - first - last, 1), span = std::max(stretched - first - last, 1);
    return first + (d - first) * middle / span;
}

zubo::Texture Stretched(const zubo::Sprite& sprite) {
    const zubo::Texture& t = *sprite.texture;
    const auto& b = sprite.border;
    const bool wide = b.left + b.right > 0, tall = b.top + b.bottom > 0;
    const int w = wide ? t.width * 5 / 2 : t.width, h = tall ? t.height * 8 / 5 : t.height;
    zubo::Texture out(w, h);
    for (int y = 0; y < h; ++y) {
        const int sy = SourceOf(y, t.height, h, int(b.top), int(b.bottom));
        for (int x = 0; x < w; ++x) {
            const int sx = SourceOf(x, t.width, w, int(b.left), int(b.right));
            std::copy_n(t.Pixel(sx, sy), 4, out.Pixel(x, y));
        }
    }
    return out;
}

std::vector<Placed> Layout(const std::vector<std::pair<std::string, const zubo::Texture*>>& pictures, int& height) {
    std::vector<Placed> out;
    int x = kGap, y = kGap, rowHeight = 0;
    std::string group;
    for (const auto& [path, texture] : pictures) {
        const zubo::Texture& t = *texture;
        const int tw = t.width * zoom, th = t.height * zoom;
        const std::string prefix = path.substr(0, path.find_last_of('/'));
        // Each folder starts a new row, so the skins line up one under the other.
        if (x + tw + kGap > kSheetWidth || (prefix != group && x > kGap)) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        group = prefix;
        out.push_back({&t, x, y});
        x += tw + kGap;
        rowHeight = std::max(rowHeight, th);
    }
    height = y + rowHeight + kGap;
    return out;
}

void Compose(std::vector<unsigned char>& sheet, const Placed& p) {
    for (int y = 0; y < p.texture->height * zoom; ++y) {
        for (int x = 0; x < std::min(p.texture->width * zoom, kSheetWidth - p.x); ++x) {
            const std::uint8_t* s = p.texture->Pixel(x / zoom, y / zoom);
            unsigned char* d =
                &sheet[(static_cast<std::size_t>(p.y + y) * kSheetWidth + static_cast<std::size_t>(p.x + x)) * 3u];
            const int a = s[3];
            for (int k = 0; k < 3; ++k) d[k] = static_cast<unsigned char>((s[k] * a + d[k] * (255 - a)) / 255);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture_sheet OUTPUT.png [FILTER [ZOOM]]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    zubo::PictureBank::SpriteMap sprites = zubo::PictureBank::Draw();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu pictures drawn in %.1f ms\n", sprites.size(), ms);
    if (argc > 2)
        std::erase_if(sprites, [filter = std::string(argv[2])](const auto& entry) {
            return entry.first.find(filter) == std::string::npos;
        });
    if (argc > 3) zoom = std::clamp(std::atoi(argv[3]), 1, 16);
    std::vector<zubo::Texture> stretched;
    stretched.reserve(sprites.size());
    std::vector<std::pair<std::string, const zubo::Texture*>> pictures;
    for (const auto& [path, sprite] : sprites) {
        if (!sprite->texture) continue;
        pictures.emplace_back(path, sprite->texture.get());
        const auto& b = sprite->border;
        if (b.left + b.right + b.top + b.bottom <= 0) continue;
        stretched.push_back(Stretched(*sprite));
        pictures.emplace_back(path, &stretched.back());
    }
    for (const auto& [path, texture] : pictures) kSheetWidth = std::max(kSheetWidth, texture->width * zoom + 2 * kGap);

    int height = 0;
    const std::vector<Placed> placed = Layout(pictures, height);
    // A mid-tone backdrop like the play screen's, so both shadows and highlights show.
    std::vector<unsigned char> sheet(static_cast<std::size_t>(kSheetWidth) * static_cast<std::size_t>(height) * 3u);
    for (std::size_t i = 0; i < sheet.size(); i += 3) {
        sheet[i] = 0x8E;
        sheet[i + 1] = 0xA6;
        sheet[i + 2] = 0xC8;
    }
    for (const Placed& p : placed) Compose(sheet, p);
    if (stbi_write_png(argv[1], kSheetWidth, height, 3, sheet.data(), kSheetWidth * 3) == 0) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
