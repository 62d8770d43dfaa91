#pragma once

#include "platform/Color.h"
#include "platform/DrawList.h"
#include "platform/Vec2.h"

#include <cstdint>
#include <vector>

namespace zubo {

// What the window shows now, kept so that a frame whose list would draw the same picture is not
// drawn again: same size and clear colour, the same vertices byte for byte, the same batches
// with the same textures at the same revisions. Textures are remembered by uid and revision,
// never by pointer, as the last frame's textures may be gone.
class PresentedFrame {
public:
    bool Shows(const DrawList& list) const;
    void Remember(const DrawList& list);
    void Forget() { known_ = false; }

private:
    struct Batch {
        std::uint64_t texture = 0;  // uid; 0 for plain colour
        std::uint32_t revision = 0;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        StencilMode stencil = StencilMode::Off;
        BlendMode blend = BlendMode::Alpha;
        bool operator==(const Batch&) const = default;
    };
    static Batch KeyOf(const DrawBatch& batch);

    bool known_ = false;
    Vec2 size_{};
    Color clear_{};
    std::vector<DrawVertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace zubo
