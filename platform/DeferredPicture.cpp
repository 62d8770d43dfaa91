/*
 * Copies a draw list with its textures so it can be rasterized later, independent of the scene.
 * The constructor redirects each textured batch to a copy this object owns, and Render() hands the
 * stored data to the renderer.
 */
#include "platform/DeferredPicture.h"

#include "platform/SoftwareRenderer.h"

#include <algorithm>
#include <utility>

namespace zubo {

DeferredPicture::DeferredPicture(const DrawList& list)
    : planned_(true),
      size_(list.targetSize()),
      clearColor_(list.clearColor()),
      vertices_(list.vertices()),
      batches_(list.batches()) {
    std::vector<std::pair<const Texture*, const Texture*>> copies;
    for (DrawBatch& batch : batches_) {
        if (batch.texture == nullptr) continue;
        const auto found =
            std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.first == batch.texture; });
        if (found != copies.end()) {
            batch.texture = found->second;
            continue;
        }
        // Held by pointer, so the copy's address stays valid as textures_ grows; batches sharing a
        // texture share one copy.
        textures_.push_back(std::make_unique<const Texture>(*batch.texture));
        copies.emplace_back(batch.texture, textures_.back().get());
        batch.texture = textures_.back().get();
    }
}

Texture DeferredPicture::Render(SoftwareRenderer& renderer) const {
    if (!planned_) return {};
    return renderer.Render(size_, clearColor_, vertices_, batches_);
}

}  // namespace zubo
