#pragma once

#include "platform/AudioClip.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zubo {

class DebugLog;

// Everything loaded by path: templates ("Prefab/...", "Prefabs/..."), sprites ("Textures/..."),
// text resources ("LocalizationData/...") and sound clips, all registered by code.
class Resources {
public:
    explicit Resources(DebugLog& log) : log_(&log) {}

    Template& RegisterTemplate(std::string path, Template::Builder builder);
    void RegisterSprite(std::string path, std::shared_ptr<const Sprite> sprite);
    void RegisterText(std::string path, std::string text);
    void RegisterClip(std::string path, std::shared_ptr<const AudioClip> clip);
    // Asked for a sprite path nothing registered; what it gives is kept as if registered.
    using SpriteSource = std::function<std::shared_ptr<const Sprite>(std::string_view path)>;
    void SetSpriteSource(SpriteSource source) { spriteSource_ = std::move(source); }

    // Each lookup returns null, and says so in the debug log, when nothing has the path.
    Template* FindTemplate(std::string_view path) const;
    std::shared_ptr<const Sprite> FindSprite(std::string_view path) const;
    const std::string* FindText(std::string_view path) const;
    std::shared_ptr<const AudioClip> FindClip(std::string_view path) const;

    bool HasTemplate(std::string_view path) const { return templates_.contains(std::string(path)); }
    // A build without that template, as tests of a fallback want it; live instances stay.
    void RemoveTemplate(std::string_view path) { templates_.erase(std::string(path)); }

private:
    void Missing(std::string_view kind, std::string_view path) const;

    DebugLog* log_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    mutable std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    SpriteSource spriteSource_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace zubo
