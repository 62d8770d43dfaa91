/*
 * Holds the quads' vertices and indices in GL buffers and draws ranges of them. Init comes first,
 * once and on a current context; Upload then replaces the vertices, and Draw may follow with
 * several ranges. Draw uses the index buffer that Upload left bound, and calls PointAt to move the
 * vertex attributes whenever a range lies in another window than window_ says.
 */
#include "platform/native/GlQuadBuffers.h"

#include "platform/native/GlProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>
#include <cstddef>

namespace zubo {

// The vertex tint is read as four normalised bytes in memory order: red must come first.
static_assert(std::endian::native == std::endian::little, "DrawVertex colours are packed red-first");
// Position and uv are two floats each and the colour four bytes: 8 + 8 + 4 = 20, with no padding.
static_assert(sizeof(DrawVertex) == 20, "DrawVertex is uploaded as it is laid out");

GlQuadBuffers::~GlQuadBuffers() {
    if (vertices_ != 0) glDeleteBuffers(1, &vertices_);
    if (indices_ != 0) glDeleteBuffers(1, &indices_);
}

void GlQuadBuffers::Init() {
    std::vector<GLushort> indices;
    indices.reserve(std::size_t{kQuadsPerWindow} * 6u);
    for (std::uint32_t q = 0; q < kQuadsPerWindow; ++q) {
        // The last quad, 16383, starts at vertex 65532 and ends at 65535, the largest value 16
        // bits hold; a larger window would wrap.
        const auto v = static_cast<GLushort>(q * 4u);
        // Quad 1 gives 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from its first to
        // its third corner.
        for (GLushort offset : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(v + offset));
    }
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertices_);
    glEnableVertexAttribArray(GlProgram::kPosition);
    glEnableVertexAttribArray(GlProgram::kUv);
    glEnableVertexAttribArray(GlProgram::kColor);
}

void GlQuadBuffers::Upload(const std::vector<DrawVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    // Replacing the whole store lets the driver hand out new memory instead of waiting for draws
    // that still read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // The attributes may have been pointed at another buffer since, so the next Draw must set them
    // again.
    window_ = kNoWindow;
}

void GlQuadBuffers::PointAt(std::uint32_t firstQuad) {
    const std::size_t base = static_cast<std::size_t>(firstQuad) * 4u * sizeof(DrawVertex);
    // With a vertex buffer bound, GL takes the pointer as a byte offset into it. For quad 16384
    // the base is 16384 * 4 * 20 = 1310720.
    const auto at = [base](std::size_t field) { return reinterpret_cast<const void*>(base + field); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, position)));
    glVertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, uv)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 arrives as 1.0.
    glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(DrawVertex, rgba)));
    window_ = firstQuad;
}

void GlQuadBuffers::Draw(std::uint32_t first, std::uint32_t count) {
    while (count > 0) {
        // Ten quads from 16380 take two rounds: four in window 0 at index offset 16380 * 12 =
        // 196560 bytes, then six in window 16384 at offset 0.
        const std::uint32_t window = first - first % kQuadsPerWindow;
        if (window != window_) PointAt(window);
        const std::uint32_t inWindow = std::min(count, window + kQuadsPerWindow - first);
        const std::size_t offset = static_cast<std::size_t>(first - window) * 6u * sizeof(GLushort);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(inWindow * 6u), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(offset));
        first += inWindow;
        count -= inWindow;
    }
}

}  // namespace zubo
