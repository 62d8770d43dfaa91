#include "resources/LazyPictures.h"

#include "resources/PictureCatalogue.h"

#include <map>
#include <string>
#include <vector>

namespace zubo {

struct LazyPictures::State {
    std::vector<std::shared_ptr<const Texture>> textures;  // made so far, by entry
    std::vector<bool> painted;                             // by entry
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::size_t aheadAt = 0;  // where painting ahead goes on
    int paintedCount = 0;
};

LazyPictures::LazyPictures() : state_(std::make_shared<State>()) {
    state_->textures.resize(PictureCatalogue::Entries().size());
    state_->painted.resize(PictureCatalogue::Entries().size(), false);
}

LazyPictures& LazyPictures::Shared() {
    static LazyPictures shared;
    return shared;
}

// The texture has its size from the catalogue and paints its pixels when a renderer first asks.
// A GPU that let them go after its upload has them painted again only if it asks again.
const std::shared_ptr<const Texture>& LazyPictures::TextureOf(std::size_t entry) {
    std::shared_ptr<const Texture>& texture = state_->textures[entry];
    if (texture) return texture;
    const PictureCatalogue::Entry& e = PictureCatalogue::Entries()[entry];
    auto made = std::make_shared<Texture>();
    made->width = e.width;
    made->height = e.height;
    // Weak: the state holds the texture.
    made->SetPixelSource([weak = std::weak_ptr<State>(state_), entry](std::vector<std::uint8_t>& rgba) {
        const std::shared_ptr<State> s = weak.lock();
        if (!s) return false;
        const PictureCatalogue::Entry& picture = PictureCatalogue::Entries()[entry];
        Texture painted = picture.paint();
        if (!s->painted[entry]) {
            s->painted[entry] = true;
            ++s->paintedCount;
        }
        // A painter that disagrees with its declared size would be drawn stretched: no pixels,
        // and the renderer logs a plain-colour stand-in instead.
        if (painted.width != picture.width || painted.height != picture.height) return false;
        rgba = std::move(painted.rgba);
        return true;
    });
    texture = std::move(made);
    return texture;
}

std::shared_ptr<const Sprite> LazyPictures::FindSprite(std::string_view wanted) {
    State& s = *state_;
    if (const auto it = s.sprites.find(wanted); it != s.sprites.end()) return it->second;
    const int entry = PictureCatalogue::Find(wanted);
    if (entry < 0) return nullptr;
    const auto at = static_cast<std::size_t>(entry);
    const std::string path(wanted);
    auto sprite = std::make_shared<Sprite>(PictureCatalogue::SpriteOf(PictureCatalogue::Entries()[at], path));
    sprite->texture = TextureOf(at);
    return s.sprites.emplace(path, std::move(sprite)).first->second;
}

bool LazyPictures::PaintAhead(Clock::time_point deadline, int skin) {
    State& s = *state_;
    const auto& entries = PictureCatalogue::Entries();
    bool first = true;
    for (; s.aheadAt < entries.size(); ++s.aheadAt) {
        const std::size_t i = s.aheadAt;
        const PictureCatalogue::Entry& e = entries[i];
        if (!e.playScene || s.painted[i] || (e.skin != 0 && e.skin != skin)) continue;
        if (!first && Clock::now() >= deadline) return true;
        first = false;
        TextureOf(i)->EnsurePixels();
    }
    return false;
}

int LazyPictures::painted() const { return state_->paintedCount; }

}  // namespace zubo
