/*
 * Turns rectangles, nine-slice sprites, partly filled images and text into quads for a DrawList.
 * Each shape is worked out in local coordinates, and Vertex maps the corners through the frame
 * last, so rotation and scale need no special handling. The shapes end in AddRect or AddTriangle,
 * which pass on the paint's texture, stencil and blend. Local y grows upwards.
 */
#include "platform/QuadGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo {

namespace {

DrawVertex Vertex(const Affine2& frame, Vec2 local, Vec2 uv, std::uint32_t rgba) {
    return {frame.Map(local), uv, rgba};
}

// Where a ray from the centre at `degrees` leaves the unit square -1..1.
Vec2 SquareBoundary(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component pushes the point out to the square: 45 degrees gives (1,
    // 1), and 30 degrees gives about (1, 0.577).
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
}

float StartAngle(int origin) {
    switch (origin) {
        case Image::RadialRight: return 0.0f;
        case Image::RadialTop: return 90.0f;
        case Image::RadialLeft: return 180.0f;
        default: return 270.0f;
    }
}

}  // namespace

// Interpolates texture coordinates by where p lies in the rectangle; a side without length yields
// uv.min on that axis instead of dividing by zero.
Vec2 QuadGeometry::UvAt(Rect local, const UvRect& uv, Vec2 p) {
    const float tx = local.width() > 0 ? (p.x - local.min.x) / local.width() : 0.0f;
    const float ty = local.height() > 0 ? (p.y - local.min.y) / local.height() : 0.0f;
    return {uv.min.x + (uv.max.x - uv.min.x) * tx, uv.min.y + (uv.max.y - uv.min.y) * ty};
}

void QuadGeometry::AddRect(DrawList& out, const Paint& paint, const Affine2& frame, Rect local) {
    AddRect(out, paint, frame, local, UvRect{});
}

void QuadGeometry::AddRect(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, UvRect uv) {
    const DrawList::Quad quad{
        Vertex(frame, local.min, uv.min, paint.rgba),
        Vertex(frame, {local.max.x, local.min.y}, {uv.max.x, uv.min.y}, paint.rgba),
        Vertex(frame, local.max, uv.max, paint.rgba),
        Vertex(frame, {local.min.x, local.max.y}, {uv.min.x, uv.max.y}, paint.rgba),
    };
    out.AddQuad(paint.texture, quad, paint.stencil, paint.blend);
}

void QuadGeometry::AddSliced(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const Sprite& sprite,
                             float unitsPerPixel) {
    const Sprite::Border& b = sprite.border;
    const Vec2 px = sprite.pixelSize;
    if (px.x <= 0 || px.y <= 0) return;
    // Borders shrink together when the rectangle is smaller than the two corners.
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float bottom = b.bottom * unitsPerPixel, top = b.top * unitsPerPixel;
    // With borders of 10 and 10 in a width of 10 the factor is 0.5, so each becomes 5 and the
    // middle column vanishes.
    const float fitX = left + right > local.width() && left + right > 0 ? local.width() / (left + right) : 1.0f;
    const float fitY = bottom + top > local.height() && bottom + top > 0 ? local.height() / (bottom + top) : 1.0f;
    left *= fitX, right *= fitX, bottom *= fitY, top *= fitY;
    const float xs[4] = {local.min.x, local.min.x + left, local.max.x - right, local.max.x};
    const float ys[4] = {local.min.y, local.min.y + bottom, local.max.y - top, local.max.y};
    // Texture cuts use the unshrunk borders, so a shrunk corner is squeezed, not cropped. A left
    // border of 8 in a 32 pixel sprite cuts at 0.25.
    const float us[4] = {0.0f, b.left / px.x, 1.0f - b.right / px.x, 1.0f};
    // v runs against y: the bottom edge takes 1 and the top edge 0.
    const float vs[4] = {1.0f, 1.0f - b.bottom / px.y, b.top / px.y, 0.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as those of a zero border.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            AddRect(out, paint, frame, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}},
                    {{us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
        }
}

void QuadGeometry::AddFilled(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const Image& image) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) return;
    const UvRect full;
    if (image.fillMethod() == Image::FillMethod::Radial360) {
        if (amount >= 1.0f)
            AddRect(out, paint, frame, local, full);
        else
            AddRadial(out, paint, frame, local, image);
        return;
    }
    // Any method other than Radial360 and Horizontal fills vertically. A width of 100 at 0.25 from
    // the right keeps the last 25 units.
    Rect part = local;
    if (image.fillMethod() == Image::FillMethod::Horizontal) {
        const float w = local.width() * amount;
        if (image.fillOrigin() == Image::Right)
            part.min.x = local.max.x - w;
        else
            part.max.x = local.min.x + w;
    } else {
        const float h = local.height() * amount;
        if (image.fillOrigin() == Image::Top)
            part.min.y = local.max.y - h;
        else
            part.max.y = local.min.y + h;
    }
    // The texture is cut in the same proportion as the rectangle, so filling reveals the picture
    // instead of stretching it.
    AddRect(out, paint, frame, part, {UvAt(local, full, part.min), UvAt(local, full, part.max)});
}

void QuadGeometry::AddRadial(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const Image& image) {
    const float start = StartAngle(image.fillOrigin());
    const float sweep = std::clamp(image.fillAmount(), 0.0f, 1.0f) * 360.0f * (image.fillClockwise() ? -1.0f : 1.0f);
    const Vec2 centre = local.center();
    const Vec2 half = local.size() * 0.5f;
    const UvRect full;
    // Angles are measured on the square and then stretched, so 45 degrees meets the rectangle's
    // corner whatever its proportions.
    auto boundary = [&](float degrees) {
        const Vec2 s = SquareBoundary(degrees);
        return Vec2{centre.x + s.x * half.x, centre.y + s.y * half.y};
    };
    // Between two corners of the square the boundary is one straight edge, so each slice is one triangle.
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    float from = start;
    const float end = start + sweep;
    while ((end - from) * dir > 1e-4f) {
        // Finds the next corner, at 45 degrees plus a multiple of 90. A clockwise quarter from the
        // top runs 90 to 45, then aims for -45 and is cut to 0: two triangles. The small offset
        // keeps rounding from picking the corner just reached again.
        float next = dir > 0 ? (std::floor((from - 45.0f) / 90.0f + 1e-4f) + 1.0f) * 90.0f + 45.0f
                             : (std::ceil((from - 45.0f) / 90.0f - 1e-4f) - 1.0f) * 90.0f + 45.0f;
        if ((next - end) * dir > 0) next = end;
        AddTriangle(out, paint, frame, local, full, centre, boundary(from), boundary(next));
        from = next;
    }
}

// The last corner is given twice, so whichever way the quad is split, one half is the triangle and
// the other has no area.
void QuadGeometry::AddTriangle(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const UvRect& uv,
                               Vec2 a, Vec2 b, Vec2 c) {
    const DrawList::Quad quad{
        Vertex(frame, a, UvAt(local, uv, a), paint.rgba),
        Vertex(frame, b, UvAt(local, uv, b), paint.rgba),
        Vertex(frame, c, UvAt(local, uv, c), paint.rgba),
        Vertex(frame, c, UvAt(local, uv, c), paint.rgba),
    };
    out.AddQuad(paint.texture, quad, paint.stencil, paint.blend);
}

void QuadGeometry::AddText(DrawList& out, const Paint& paint, const Affine2& frame, const TextBlock& block,
                           Vec2 topLeft, float unitsPerPixel) {
    for (const GlyphQuad& g : block.glyphs) {
        const Rect box{topLeft + g.box.min * unitsPerPixel, topLeft + g.box.max * unitsPerPixel};
        // The v values are swapped because AddRect pairs the first uv corner with the box's
        // minimum, the same direction AddSliced uses.
        AddRect(out, paint, frame, box, {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}});
    }
}

}  // namespace zubo
