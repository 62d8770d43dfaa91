/*
 * Keeps one map per kind of resource, keyed by path, where registering a path again replaces its
 * entry. A lookup searches its map and, on a miss, goes through Missing to log the path and return
 * null; sprites first try the sprite source. Sprites and clips are handed out with shared
 * ownership, while templates and texts are plain pointers to what the maps own.
 */
#include "platform/Resources.h"

#include "platform/DebugLog.h"

namespace zubo {

Template& Resources::RegisterTemplate(std::string path, Template::Builder builder) {
    auto t = std::make_unique<Template>(path, std::move(builder));
    // Taken before t is moved from; it stays good until the path is registered again or removed.
    Template& ref = *t;
    templates_[std::move(path)] = std::move(t);
    return ref;
}

void Resources::RegisterSprite(std::string path, std::shared_ptr<const Sprite> sprite) {
    sprites_[std::move(path)] = std::move(sprite);
}

void Resources::RegisterText(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }

void Resources::RegisterClip(std::string path, std::shared_ptr<const AudioClip> clip) {
    clips_[std::move(path)] = std::move(clip);
}

void Resources::Missing(std::string_view kind, std::string_view path) const {
    log_->Log(std::string("No ") + std::string(kind) + " at resource path " + std::string(path));
}

Template* Resources::FindTemplate(std::string_view path) const {
    const auto it = templates_.find(path);
    if (it != templates_.end()) return it->second.get();
    Missing("template", path);
    return nullptr;
}

std::shared_ptr<const Sprite> Resources::FindSprite(std::string_view path) const {
    const auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    if (spriteSource_) {
        // A null answer is not stored, so the source is asked again at the next lookup.
        if (std::shared_ptr<const Sprite> found = spriteSource_(path))
            return sprites_.emplace(std::string(path), found).first->second;
    }
    Missing("sprite", path);
    return nullptr;
}

const std::string* Resources::FindText(std::string_view path) const {
    const auto it = texts_.find(path);
    if (it != texts_.end()) return &it->second;
    Missing("text", path);
    return nullptr;
}

std::shared_ptr<const AudioClip> Resources::FindClip(std::string_view path) const {
    const auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    Missing("clip", path);
    return nullptr;
}

}  // namespace zubo
