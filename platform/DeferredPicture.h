#pragma once

#include "platform/Color.h"
#include "platform/DrawList.h"
#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <memory>
#include <vector>

namespace zubo {

class SoftwareRenderer;

// A picture of the scene planned now and rasterized only when someone asks for it. The draw list
// is kept with its own copy of every texture it reads, so the picture comes out as it would have
// at the time, whatever the scene does meanwhile.
class DeferredPicture {
public:
    DeferredPicture() = default;
    explicit DeferredPicture(const DrawList& list);

    bool empty() const { return !planned_; }
    Vec2 size() const { return size_; }
    Texture Render(SoftwareRenderer& renderer) const;

private:
    bool planned_ = false;
    Vec2 size_{};
    Color clearColor_ = Color::Black();
    std::vector<DrawVertex> vertices_;
    std::vector<DrawBatch> batches_;
    std::vector<std::unique_ptr<const Texture>> textures_;
};

}  // namespace zubo
