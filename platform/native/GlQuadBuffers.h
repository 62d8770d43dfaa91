#pragma once

#include "platform/DrawList.h"

#include <cstdint>
#include <vector>

namespace zubo {

// The vertex buffer a frame's quads are copied into and the fixed index buffer that makes two
// triangles of every four vertices. Indices are 16-bit (all that ES 2.0 promises), so one draw
// reaches at most kQuadsPerWindow quads from where the vertex attributes point: a draw list is
// walked in windows of that many quads.
class GlQuadBuffers {
public:
    static constexpr std::uint32_t kQuadsPerWindow = 16384;

    GlQuadBuffers() = default;
    ~GlQuadBuffers();
    GlQuadBuffers(const GlQuadBuffers&) = delete;
    GlQuadBuffers& operator=(const GlQuadBuffers&) = delete;

    void Init();
    void Upload(const std::vector<DrawVertex>& vertices);
    // Draws quads [first, first + count) of the uploaded list; the count may cross windows.
    void Draw(std::uint32_t first, std::uint32_t count);

private:
    static constexpr std::uint32_t kNoWindow = 0xffffffffu;
    void PointAt(std::uint32_t firstQuad);

    unsigned int vertices_ = 0;
    unsigned int indices_ = 0;
    std::uint32_t window_ = kNoWindow;
};

}  // namespace zubo
