#pragma once

#include "platform/DrawList.h"
#include "platform/DrawListOcclusion.h"
#include "platform/RenderBackend.h"
#include "platform/Texture.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace zubo {

class DebugLog;

// Draws lists on the CPU: the headless backend's pictures, and the reference a GPU backend must match.
// Pixel rules: a pixel is covered when its centre lies inside a triangle (a quad is the triangles 0-1-2
// and 0-2-3), corners snapped to 1/256 pixel, ties settled by a top-left rule where top is the top of
// the picture; uv interpolates affinely per triangle; texels are premultiplied, then filtered
// bilinearly with centres at (i + 0.5) / size and clamped at the edges; vertex colours are
// premultiplied, interpolated and multiplied in; blending works on premultiplied colour. Quads that
// change no pixel (DrawListOcclusion) are skipped.
class SoftwareRenderer : public RenderBackend {
public:
    // Larger targets render as an empty texture instead of taking gigabytes.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

    // Refused sizes and skipped batches go to the log, once per kind.
    explicit SoftwareRenderer(DebugLog* log = nullptr) : log_(log) {}

    Texture RenderToTexture(const DrawList& list) override;
    // The same for a frame given by its parts, as a list holds them (4 vertices per quad). A batch
    // that reaches past the vertices is skipped.
    Texture Render(Vec2 targetSize, Color clearColor, std::span<const DrawVertex> vertices,
                   std::span<const DrawBatch> batches);

    // On by default; off, every quad is drawn (pictures to compare against).
    void SetSkipHidden(bool on) { skipHidden_ = on; }
    // The quads the last call skipped.
    std::size_t skippedQuads() const { return skipHidden_ ? occlusion_.hiddenCount() : 0; }

private:
    // A premultiplied float copy of a texture, made once and refreshed when its revision changes.
    struct PremultipliedTexture {
        std::uint64_t uid = 0;
        std::uint32_t revision = 0;
        int width = 0;
        int height = 0;
        bool used = false;
        std::vector<float> texels;  // RGBA, rows from the top
    };

    enum Problem : std::uint8_t { kBadSize = 1, kBatchOutOfRange = 2, kTextureWithoutPixels = 4, kCornerNotFinite = 8 };

    // Without `clear` the pixels keep whatever they held: every one is drawn over.
    bool Prepare(Vec2 targetSize, Color clearColor, bool clear);
    bool Drawable(std::span<const DrawVertex> vertices, const DrawBatch& batch);
    void Report(Problem problem, const char* text);
    const PremultipliedTexture& Premultiplied(const Texture& texture);
    void DropUnusedTextures();
    Texture Resolve() const;

    DebugLog* log_;
    std::uint8_t reported_ = 0;  // the problems logged so far
    // Kept between calls, so a steady frame allocates only the picture it returns.
    int width_ = 0;
    int height_ = 0;
    std::vector<float> color_;           // premultiplied RGBA, rows from the bottom
    std::vector<std::uint8_t> stencil_;  // 1 where the mask is set
    std::vector<float> span_;            // one row's shaded colour before blending
    std::vector<int> columnTexels_;      // a rectangle's horizontal filter taps, per column
    std::vector<float> columnWeights_;
    std::vector<PremultipliedTexture> textures_;  // those drawn by the last call
    DrawListOcclusion occlusion_;
    std::vector<DrawListOcclusion::PixelBox> nearbyCovers_;
    std::vector<std::pair<int, int>> rowCovers_;
    bool skipHidden_ = true;
};

}  // namespace zubo
