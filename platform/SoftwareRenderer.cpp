#include "platform/SoftwareRenderer.h"

#include "platform/DebugLog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>

namespace zubo {

namespace {

constexpr std::int64_t kSub = 256;  // sub-pixel steps per pixel
constexpr std::int64_t kHalf = kSub / 2;
// Corners farther out are pulled in to here; it keeps every edge product within 64 bits.
constexpr float kGuardPixels = 2097152.0f;

constexpr std::array<float, 256> MakeUnitTable() {
    std::array<float, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<float>(i) / 255.0f;
    return table;
}
constexpr std::array<float, 256> kUnit = MakeUnitTable();

// Premultiplied r, g, b, a: four lanes, so the compiler keeps a colour in one register.
typedef float Float4 __attribute__((vector_size(16)));

inline Float4 Load(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }
inline Float4 Lerp(Float4 x, Float4 y, float t) { return x + (y - x) * t; }

Float4 PremultipliedTint(std::uint32_t rgba) {
    const float a = kUnit[rgba >> 24];
    return Float4{kUnit[rgba & 0xffu] * a, kUnit[(rgba >> 8) & 0xffu] * a, kUnit[(rgba >> 16) & 0xffu] * a, a};
}

float Unit(float c) { return c > 0.0f ? (c < 1.0f ? c : 1.0f) : 0.0f; }  // NaN reads as 0

Float4 PremultipliedClear(Color c) {
    const float a = Unit(c.a);
    return Float4{Unit(c.r) * a, Unit(c.g) * a, Unit(c.b) * a, a};
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {  // d > 0
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return -FloorDiv(-n, d); }

// The premultiplied texture of a batch; without one every texel is opaque white.
struct TexelSource {
    const float* texels = nullptr;
    int width = 0;
    int height = 0;
};

// Where a texture coordinate falls between two texel centres, clamped to the edge.
struct Tap {
    int first = 0;
    int second = 0;
    float weight = 0.0f;  // of the second
};

// `s` counts texels, texel i's centre at i.
inline Tap MakeTap(float s, int size) {
    s = s > -1.0f ? s : -1.0f;  // also catches NaN
    s = s < static_cast<float>(size) ? s : static_cast<float>(size);
    const int whole = static_cast<int>(s + 1.0f) - 1;  // floor, as s + 1 >= 0
    return {std::clamp(whole, 0, size - 1), std::clamp(whole + 1, 0, size - 1), s - static_cast<float>(whole)};
}

inline Float4 Texel(const TexelSource& source, int x, int y) {
    return Load(source.texels +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) + static_cast<std::size_t>(x)) *
                    4u);
}

inline Float4 Sample(const TexelSource& source, const Tap& across, const Tap& down) {
    const Float4 upper =
        Lerp(Texel(source, across.first, down.first), Texel(source, across.second, down.first), across.weight);
    const Float4 lower =
        Lerp(Texel(source, across.first, down.second), Texel(source, across.second, down.second), across.weight);
    return Lerp(upper, lower, down.weight);
}

// The renderer's storage for one call, plus the state of the batch being drawn.
struct Frame {
    int width = 0;
    int height = 0;
    float* color = nullptr;
    std::uint8_t* stencil = nullptr;
    float* span = nullptr;
    int* columnTexels = nullptr;
    float* columnWeights = nullptr;
    TexelSource texels;
    bool columnsExact = false;  // the rectangle being drawn hits texel centres across
    StencilMode stencilMode = StencilMode::Off;
    BlendMode blend = BlendMode::Alpha;
    // Opaque rectangles drawn after the current quad: a rectangle leaves out the pixels they cover.
    std::span<const DrawListOcclusion::PixelBox> covers;
    std::vector<DrawListOcclusion::PixelBox>* nearby = nullptr;  // those of `covers` a rectangle meets
    std::vector<std::pair<int, int>>* rowCovers = nullptr;       // their columns on one row
};

struct Span {  // covered pixels x0..x1 of row y, both included
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};

struct Point {  // in sub-pixel steps
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct Corner {
    Point p;
    float u = 0.0f;
    float v = 0.0f;
    Float4 tint{};
};

// An edge function stepped per pixel: covered where origin + x * stepX + y * stepY >= 0.
struct Edge {
    std::int64_t stepX = 0;
    std::int64_t stepY = 0;
    std::int64_t origin = 0;
};

// An attribute as a function of the pixel index: origin + x * dx + y * dy, sampled at the centre.
struct Plane {
    double dx = 0.0;
    double dy = 0.0;
    double origin = 0.0;
};

struct Triangle {
    std::array<Edge, 3> edges;
    int minX = 0;
    int maxX = -1;
    int minY = 0;
    int maxY = -1;
    Plane u;
    Plane v;
    std::array<Plane, 4> tint;  // r, g, b, a
    bool flatTint = true;
    Float4 flat{};
};

// An unrotated quad whose u follows x and v follows y: its filter taps are shared by whole columns and rows.
struct Rectangle {
    int minX = 0;
    int maxX = -1;
    int minY = 0;
    int maxY = -1;
    double uOrigin = 0.0;
    double uStep = 0.0;
    double vOrigin = 0.0;
    double vStep = 0.0;
    Float4 tint{};
};

// Interior on the left of a to b, the triangle being counter-clockwise with y up. A centre exactly on
// an edge counts for left edges and for top edges (interior below), so neighbours never share a pixel.
Edge MakeEdge(Point a, Point b) {
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
    return {-dy * kSub, dx * kSub, dx * (kHalf - a.y) - dy * (kHalf - a.x) - (topLeft ? 0 : 1)};
}

// Narrows x0..x1 to where the edge covers row y; returns false when nothing of the row is left.
bool ClipToEdge(const Edge& e, int y, std::int64_t& x0, std::int64_t& x1) {
    const std::int64_t row = e.origin + static_cast<std::int64_t>(y) * e.stepY;
    if (e.stepX > 0) {
        x0 = std::max(x0, -FloorDiv(row, e.stepX));
    } else if (e.stepX < 0) {
        x1 = std::min(x1, FloorDiv(row, -e.stepX));
    } else if (row < 0) {
        return false;
    }
    return x0 <= x1;
}

Plane MakePlane(const std::array<Corner, 3>& c, double area2, float a0, float a1, float a2) {
    const double x0 = static_cast<double>(c[0].p.x) / kSub;
    const double y0 = static_cast<double>(c[0].p.y) / kSub;
    const double x10 = static_cast<double>(c[1].p.x - c[0].p.x) / kSub;
    const double y10 = static_cast<double>(c[1].p.y - c[0].p.y) / kSub;
    const double x20 = static_cast<double>(c[2].p.x - c[0].p.x) / kSub;
    const double y20 = static_cast<double>(c[2].p.y - c[0].p.y) / kSub;
    const double d1 = static_cast<double>(a1) - a0;
    const double d2 = static_cast<double>(a2) - a0;
    Plane plane;
    plane.dx = (d1 * y20 - d2 * y10) / area2;
    plane.dy = (d2 * x10 - d1 * x20) / area2;
    plane.origin = a0 + plane.dx * (0.5 - x0) + plane.dy * (0.5 - y0);
    return plane;
}

bool SameTint(Float4 x, Float4 y) { return x[0] == y[0] && x[1] == y[1] && x[2] == y[2] && x[3] == y[3]; }

void SetBounds(const Frame& f, std::int64_t minX, std::int64_t maxX, std::int64_t minY, std::int64_t maxY, int& x0,
               int& x1, int& y0, int& y1) {
    x0 = static_cast<int>(std::max<std::int64_t>(minX, 0));
    x1 = static_cast<int>(std::min<std::int64_t>(maxX, f.width - 1));
    y0 = static_cast<int>(std::max<std::int64_t>(minY, 0));
    y1 = static_cast<int>(std::min<std::int64_t>(maxY, f.height - 1));
}

// Returns false for a triangle without area.
bool SetUpTriangle(const Frame& f, std::array<Corner, 3> c, Triangle& t) {
    const std::int64_t area =
        (c[1].p.x - c[0].p.x) * (c[2].p.y - c[0].p.y) - (c[2].p.x - c[0].p.x) * (c[1].p.y - c[0].p.y);
    if (area == 0) return false;
    if (area < 0) std::swap(c[1], c[2]);
    t.edges = {MakeEdge(c[0].p, c[1].p), MakeEdge(c[1].p, c[2].p), MakeEdge(c[2].p, c[0].p)};
    const auto [minX, maxX] = std::minmax({c[0].p.x, c[1].p.x, c[2].p.x});
    const auto [minY, maxY] = std::minmax({c[0].p.y, c[1].p.y, c[2].p.y});
    SetBounds(f, FloorDiv(minX, kSub), FloorDiv(maxX, kSub), FloorDiv(minY, kSub), FloorDiv(maxY, kSub), t.minX, t.maxX,
              t.minY, t.maxY);
    const double area2 = static_cast<double>(area < 0 ? -area : area) / static_cast<double>(kSub * kSub);
    t.u = MakePlane(c, area2, c[0].u, c[1].u, c[2].u);
    t.v = MakePlane(c, area2, c[0].v, c[1].v, c[2].v);
    t.flatTint = SameTint(c[0].tint, c[1].tint) && SameTint(c[0].tint, c[2].tint);
    t.flat = c[0].tint;
    for (int k = 0; k < 4; ++k)
        t.tint[static_cast<std::size_t>(k)] = MakePlane(c, area2, c[0].tint[k], c[1].tint[k], c[2].tint[k]);
    return true;
}

float StartOf(const Plane& p, const Span& s) { return static_cast<float>(p.origin + p.dx * s.x0 + p.dy * s.y); }

// The tint along a span: its value at the first pixel and its step per pixel.
void TintAlong(const Triangle& t, const Span& s, Float4& start, Float4& step) {
    if (t.flatTint) {
        start = t.flat;
        step = Float4{0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    for (int k = 0; k < 4; ++k) {
        start[k] = StartOf(t.tint[static_cast<std::size_t>(k)], s);
        step[k] = static_cast<float>(t.tint[static_cast<std::size_t>(k)].dx);
    }
}

// Bilinear filtering where all four taps are known to lie inside the texture.
inline Float4 SampleInside(const TexelSource& source, float s, float t) {
    const int i = static_cast<int>(s);
    const int j = static_cast<int>(t);
    const std::size_t stride = static_cast<std::size_t>(source.width) * 4u;
    const float* p = source.texels + static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(i) * 4u;
    const float fx = s - static_cast<float>(i);
    const Float4 upper = Lerp(Load(p), Load(p + 4), fx);
    const Float4 lower = Lerp(Load(p + stride), Load(p + stride + 4), fx);
    return Lerp(upper, lower, t - static_cast<float>(j));
}

// Whether a texel coordinate keeps both taps inside, so the clamps can go.
inline bool TapsInside(float s, int size) { return s >= 0.0f && s < static_cast<float>(size - 1); }

void ShadeTriangleSpan(Frame& f, const Triangle& t, const Span& s) {
    const int n = s.x1 - s.x0 + 1;
    Float4 tint0;
    Float4 tintStep;
    TintAlong(t, s, tint0, tintStep);
    if (f.texels.texels == nullptr) {
        for (std::ptrdiff_t i = 0; i < n; ++i) Store(f.span + i * 4, tint0 + tintStep * static_cast<float>(i));
        return;
    }
    // Texel coordinates along the span, where texel i's centre is at i.
    const auto w = static_cast<float>(f.texels.width);
    const auto h = static_cast<float>(f.texels.height);
    const float across0 = StartOf(t.u, s) * w - 0.5f;
    const float down0 = StartOf(t.v, s) * h - 0.5f;
    const float acrossStep = static_cast<float>(t.u.dx) * w;
    const float downStep = static_cast<float>(t.v.dx) * h;
    float k = 0.0f;
    for (std::ptrdiff_t i = 0; i < n; ++i, k += 1.0f) {
        const float across = across0 + acrossStep * k;
        const float down = down0 + downStep * k;
        // Inside the texture, the clamps are not needed; that is most pixels.
        const Float4 texel = TapsInside(across, f.texels.width) && TapsInside(down, f.texels.height)
                                 ? SampleInside(f.texels, across, down)
                                 : Sample(f.texels, MakeTap(across, f.texels.width), MakeTap(down, f.texels.height));
        Store(f.span + i * 4, t.flatTint ? texel * tint0 : texel * (tint0 + tintStep * k));
    }
}

void ShadeRectangleSpan(Frame& f, const Rectangle& r, const Span& s) {
    const int n = s.x1 - s.x0 + 1;
    if (f.texels.texels == nullptr) {
        for (std::ptrdiff_t i = 0; i < n; ++i) Store(f.span + i * 4, r.tint);
        return;
    }
    const Tap down = MakeTap(static_cast<float>(r.vOrigin + r.vStep * s.y) * static_cast<float>(f.texels.height) - 0.5f,
                             f.texels.height);
    const int* taps = f.columnTexels + static_cast<std::ptrdiff_t>(s.x0 - r.minX) * 2;
    const float* weights = f.columnWeights + (s.x0 - r.minX);
    if (f.columnsExact && down.weight == 0.0f) {  // texel for texel: the filter would weigh one texel only
        const float* row =
            f.texels.texels + static_cast<std::size_t>(down.first) * static_cast<std::size_t>(f.texels.width) * 4u;
        for (std::ptrdiff_t i = 0; i < n; ++i)
            Store(f.span + i * 4, Load(row + static_cast<std::size_t>(taps[i * 2]) * 4u) * r.tint);
        return;
    }
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const Tap across{taps[i * 2], taps[i * 2 + 1], weights[i]};
        Store(f.span + i * 4, Sample(f.texels, across, down) * r.tint);
    }
}

void WriteMaskSpan(Frame& f, const Span& s, std::size_t first) {
    const int n = s.x1 - s.x0 + 1;
    for (int i = 0; i < n; ++i) {
        if (f.span[i * 4 + 3] > 0.5f) f.stencil[first + static_cast<std::size_t>(i)] = 1;
    }
}

// Blends n shaded pixels over the target; with a mask, only where it reads `wanted`.
template <bool kAdditive, bool kMasked>
void BlendSpan(float* dst, const float* src, const std::uint8_t* mask, std::uint8_t wanted, int n) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (kMasked && mask[i] != wanted) continue;
        const Float4 s = Load(src + i * 4);
        Float4 d = Load(dst + i * 4);
        if (kAdditive) {
            d += s;
            for (int k = 0; k < 4; ++k) d[k] = std::min(d[k], 1.0f);
        } else {
            d = s + d * (1.0f - s[3]);
        }
        Store(dst + i * 4, d);
    }
}

// An opaque span replaces the target, as blending it would.
template <bool kMasked>
void ReplaceSpan(float* dst, const float* src, const std::uint8_t* mask, std::uint8_t wanted, int n) {
    if (!kMasked) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * 4u * sizeof(float));
        return;
    }
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (mask[i] == wanted) Store(dst + i * 4, Load(src + i * 4));
}

void WriteSpan(Frame& f, const Span& s) {
    const std::size_t first =
        static_cast<std::size_t>(s.y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(s.x0);
    if (f.stencilMode == StencilMode::WriteMask) {
        WriteMaskSpan(f, s, first);
        return;
    }
    const int n = s.x1 - s.x0 + 1;
    float* dst = f.color + first * 4u;
    const std::uint8_t* mask = f.stencil + first;
    const std::uint8_t wanted = f.stencilMode == StencilMode::Inside ? 1 : 0;
    const bool masked = f.stencilMode != StencilMode::Off;
    if (f.blend == BlendMode::Opaque) {
        masked ? ReplaceSpan<true>(dst, f.span, mask, wanted, n) : ReplaceSpan<false>(dst, f.span, mask, wanted, n);
    } else if (f.blend == BlendMode::Additive) {
        masked ? BlendSpan<true, true>(dst, f.span, mask, wanted, n)
               : BlendSpan<true, false>(dst, f.span, mask, wanted, n);
    } else {
        masked ? BlendSpan<false, true>(dst, f.span, mask, wanted, n)
               : BlendSpan<false, false>(dst, f.span, mask, wanted, n);
    }
}

void DrawTriangle(Frame& f, const std::array<Corner, 3>& corners) {
    Triangle t;
    if (!SetUpTriangle(f, corners, t)) return;
    for (int y = t.minY; y <= t.maxY; ++y) {
        std::int64_t x0 = t.minX;
        std::int64_t x1 = t.maxX;
        if (!ClipToEdge(t.edges[0], y, x0, x1) || !ClipToEdge(t.edges[1], y, x0, x1) ||
            !ClipToEdge(t.edges[2], y, x0, x1)) {
            continue;
        }
        const Span s{y, static_cast<int>(x0), static_cast<int>(x1)};
        ShadeTriangleSpan(f, t, s);
        WriteSpan(f, s);
    }
}

void PrepareColumns(Frame& f, const Rectangle& r) {
    f.columnsExact = true;
    if (f.texels.texels == nullptr) return;
    for (int x = r.minX; x <= r.maxX; ++x) {
        const Tap tap = MakeTap(static_cast<float>(r.uOrigin + r.uStep * x) * static_cast<float>(f.texels.width) - 0.5f,
                                f.texels.width);
        const std::ptrdiff_t i = x - r.minX;
        f.columnTexels[i * 2] = tap.first;
        f.columnTexels[i * 2 + 1] = tap.second;
        f.columnWeights[i] = tap.weight;
        f.columnsExact = f.columnsExact && tap.weight == 0.0f;
    }
}

// The covers that meet the rectangle; false when none does, or when the rectangle writes a mask,
// which no later colour replaces.
bool GatherCovers(Frame& f, const Rectangle& r) {
    if (f.covers.empty() || f.stencilMode == StencilMode::WriteMask) return false;
    f.nearby->clear();
    for (const DrawListOcclusion::PixelBox& c : f.covers)
        if (c.x0 <= r.maxX && c.x1 >= r.minX && c.y0 <= r.maxY && c.y1 >= r.minY) f.nearby->push_back(c);
    return !f.nearby->empty();
}

void DrawRectangleSpan(Frame& f, const Rectangle& r, const Span& s) {
    ShadeRectangleSpan(f, r, s);
    WriteSpan(f, s);
}

// The row's pixels outside the covers. A rectangle's filter taps belong to its columns, so a part
// of a row shades exactly as the whole row would.
void DrawUncoveredSpan(Frame& f, const Rectangle& r, const Span& s) {
    std::vector<std::pair<int, int>>& row = *f.rowCovers;
    row.clear();
    for (const DrawListOcclusion::PixelBox& c : *f.nearby)
        if (c.y0 <= s.y && s.y <= c.y1) row.emplace_back(c.x0, c.x1);
    std::sort(row.begin(), row.end());
    int x = s.x0;
    for (const auto& [from, to] : row) {
        if (from > x) DrawRectangleSpan(f, r, {s.y, x, std::min(from - 1, s.x1)});
        x = std::max(x, to + 1);
        if (x > s.x1) return;
    }
    DrawRectangleSpan(f, r, {s.y, x, s.x1});
}

void DrawRectangle(Frame& f, const Rectangle& r) {
    if (r.minX > r.maxX) return;
    PrepareColumns(f, r);
    const bool cut = GatherCovers(f, r);
    for (int y = r.minY; y <= r.maxY; ++y) {
        const Span s{y, r.minX, r.maxX};
        if (cut)
            DrawUncoveredSpan(f, r, s);
        else
            DrawRectangleSpan(f, r, s);
    }
}

// A quad with its corners on two rows and two columns and its uv lined up with them.
bool IsRectangle(const std::array<Corner, 4>& c) {
    return c[0].p.y == c[1].p.y && c[2].p.y == c[3].p.y && c[0].p.x == c[3].p.x && c[1].p.x == c[2].p.x &&
           c[0].p.x != c[1].p.x && c[0].p.y != c[3].p.y && c[0].v == c[1].v && c[2].v == c[3].v && c[0].u == c[3].u &&
           c[1].u == c[2].u && SameTint(c[0].tint, c[1].tint) && SameTint(c[0].tint, c[2].tint) &&
           SameTint(c[0].tint, c[3].tint);
}

// The two triangles' pixels: centres on the left and top sides are in, on the right and bottom out.
Rectangle MakeRectangle(const Frame& f, const std::array<Corner, 4>& c) {
    Rectangle r;
    const auto [left, right] = std::minmax(c[0].p.x, c[1].p.x);
    const auto [bottom, top] = std::minmax(c[0].p.y, c[3].p.y);
    SetBounds(f, CeilDiv(left - kHalf, kSub), CeilDiv(right - kHalf, kSub) - 1, FloorDiv(bottom - kHalf, kSub) + 1,
              FloorDiv(top - kHalf, kSub), r.minX, r.maxX, r.minY, r.maxY);
    if (r.minY > r.maxY) r.maxX = r.minX - 1;
    const double x0 = static_cast<double>(c[0].p.x) / kSub;
    const double y0 = static_cast<double>(c[0].p.y) / kSub;
    r.uStep = (static_cast<double>(c[1].u) - c[0].u) / (static_cast<double>(c[1].p.x) / kSub - x0);
    r.uOrigin = c[0].u + r.uStep * (0.5 - x0);
    r.vStep = (static_cast<double>(c[3].v) - c[0].v) / (static_cast<double>(c[3].p.y) / kSub - y0);
    r.vOrigin = c[0].v + r.vStep * (0.5 - y0);
    r.tint = c[0].tint;
    return r;
}

std::int64_t Snap(float pixels) {
    return std::lround(std::clamp(pixels, -kGuardPixels, kGuardPixels) * static_cast<float>(kSub));
}

// Returns false for a quad skipped because a corner is not a finite position.
bool DrawQuad(Frame& f, const DrawList::Quad& quad) {
    std::array<Corner, 4> c;
    for (std::size_t i = 0; i < 4; ++i) {
        const DrawVertex& v = quad[i];
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
        c[i] = {{Snap(v.position.x), Snap(v.position.y)}, v.uv.x, v.uv.y, PremultipliedTint(v.rgba)};
    }
    if (IsRectangle(c)) {
        DrawRectangle(f, MakeRectangle(f, c));
        return true;
    }
    DrawTriangle(f, {c[0], c[1], c[2]});
    DrawTriangle(f, {c[0], c[2], c[3]});
    return true;
}

bool UsableTexture(const Texture* texture) {
    if (texture == nullptr) return true;
    texture->EnsurePixels();
    return texture->width > 0 && texture->height > 0 &&
           texture->rgba.size() >=
               static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4u;
}

bool InRange(std::span<const DrawVertex> vertices, const DrawBatch& batch) {
    return static_cast<std::uint64_t>(batch.firstQuad) + batch.quadCount <= vertices.size() / 4u;
}

// Returns false when some quad had to be skipped.
bool RenderBatch(Frame& f, std::span<const DrawVertex> vertices, const DrawBatch& batch,
                 const DrawListOcclusion* occlusion) {
    f.stencilMode = batch.stencil;
    f.blend = batch.blend;
    const std::uint64_t end = static_cast<std::uint64_t>(batch.firstQuad) + batch.quadCount;
    bool all = true;
    for (std::uint64_t q = batch.firstQuad; q < end; ++q) {
        if (occlusion != nullptr && occlusion->Hidden(q)) continue;
        if (occlusion != nullptr) f.covers = occlusion->CoversAfter(static_cast<std::size_t>(q));
        const DrawVertex* v = vertices.data() + q * 4u;
        all = DrawQuad(f, {v[0], v[1], v[2], v[3]}) && all;
    }
    return all;
}

// Half up, in double: in float, 0.49999997 + 0.5 would round to 1.
std::uint8_t ToByte(float c) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a float of 0 or more, widened to double, gains 0.5 exactly
    return static_cast<std::uint8_t>(static_cast<double>(Unit(c) * 255.0f) + 0.5);
}

}  // namespace

Texture SoftwareRenderer::RenderToTexture(const DrawList& list) {
    return Render(list.targetSize(), list.clearColor(), list.vertices(), list.batches());
}

Texture SoftwareRenderer::Render(Vec2 targetSize, Color clearColor, std::span<const DrawVertex> vertices,
                                 std::span<const DrawBatch> batches) {
    const DrawListOcclusion* occlusion = nullptr;
    if (skipHidden_) {
        occlusion_.Find(targetSize, vertices, batches);
        occlusion = &occlusion_;
    }
    if (!Prepare(targetSize, clearColor, occlusion == nullptr || !occlusion->coversTarget())) {
        Report(kBadSize, "SoftwareRenderer: the target size is empty or too large; nothing is drawn");
        return {};
    }
    Frame f;
    f.width = width_;
    f.height = height_;
    f.color = color_.data();
    f.stencil = stencil_.data();
    f.span = span_.data();
    f.columnTexels = columnTexels_.data();
    f.columnWeights = columnWeights_.data();
    f.nearby = &nearbyCovers_;
    f.rowCovers = &rowCovers_;
    bool building = false;  // the last batch wrote the mask
    for (const DrawBatch& batch : batches) {
        const bool writes = batch.stencil == StencilMode::WriteMask;
        if (writes && !building) std::fill(stencil_.begin(), stencil_.end(), std::uint8_t{0});
        building = writes;
        if (!Drawable(vertices, batch)) continue;
        if (occlusion != nullptr && occlusion->AllHidden(batch)) continue;
        f.texels = TexelSource{};
        if (batch.texture != nullptr) {
            const PremultipliedTexture& t = Premultiplied(*batch.texture);
            f.texels = TexelSource{t.texels.data(), t.width, t.height};
        }
        if (!RenderBatch(f, vertices, batch, occlusion)) {
            Report(kCornerNotFinite, "SoftwareRenderer: a quad's corner is not a finite position; skipped");
        }
    }
    DropUnusedTextures();
    return Resolve();
}

bool SoftwareRenderer::Drawable(std::span<const DrawVertex> vertices, const DrawBatch& batch) {
    if (!InRange(vertices, batch)) {
        Report(kBatchOutOfRange, "SoftwareRenderer: a batch reaches past the list's quads; skipped");
        return false;
    }
    if (!UsableTexture(batch.texture)) {
        Report(kTextureWithoutPixels, "SoftwareRenderer: a batch's texture lacks pixels; skipped");
        return false;
    }
    return true;
}

void SoftwareRenderer::Report(Problem problem, const char* text) {
    if (log_ == nullptr || (reported_ & problem) != 0) return;
    reported_ = static_cast<std::uint8_t>(reported_ | problem);
    log_->Log(text);
}

bool SoftwareRenderer::Prepare(Vec2 size, Color clearColor, bool clear) {
    const auto acceptable = [](float side) { return side >= 0.5f && side < static_cast<float>(kMaxSide) + 0.5f; };
    if (!acceptable(size.x) || !acceptable(size.y)) return false;
    const int w = static_cast<int>(std::lround(size.x));
    const int h = static_cast<int>(std::lround(size.y));
    if (static_cast<std::int64_t>(w) * h > kMaxPixels) return false;
    width_ = w;
    height_ = h;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const Float4 clearTo = PremultipliedClear(clearColor);
    // One huge frame should not pin its storage for the rest of the run.
    if (color_.capacity() > pixels * 16u) {
        color_ = {};
        stencil_ = {};
    }
    color_.resize(pixels * 4u);
    if (clear)
        for (std::size_t i = 0; i < pixels; ++i) Store(&color_[i * 4u], clearTo);
    stencil_.assign(pixels, 0);
    span_.resize(static_cast<std::size_t>(w) * 4u);
    columnTexels_.resize(static_cast<std::size_t>(w) * 2u);
    columnWeights_.resize(static_cast<std::size_t>(w));
    return true;
}

const SoftwareRenderer::PremultipliedTexture& SoftwareRenderer::Premultiplied(const Texture& texture) {
    auto found = std::find_if(textures_.begin(), textures_.end(),
                              [&](const PremultipliedTexture& t) { return t.uid == texture.uid(); });
    if (found == textures_.end()) {
        textures_.emplace_back();
        found = textures_.end() - 1;
        found->uid = texture.uid();
    } else if (found->revision == texture.revision && found->width == texture.width &&
               found->height == texture.height) {
        found->used = true;
        return *found;
    }
    found->revision = texture.revision;
    found->width = texture.width;
    found->height = texture.height;
    found->used = true;
    const std::size_t texels = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height);
    found->texels.resize(texels * 4u);
    for (std::size_t i = 0; i < texels; ++i) {
        const std::uint8_t* p = &texture.rgba[i * 4u];
        const float a = kUnit[p[3]];
        Store(&found->texels[i * 4u], Float4{kUnit[p[0]] * a, kUnit[p[1]] * a, kUnit[p[2]] * a, a});
    }
    return *found;
}

void SoftwareRenderer::DropUnusedTextures() {
    std::erase_if(textures_, [](const PremultipliedTexture& t) { return !t.used; });
    for (PremultipliedTexture& t : textures_) t.used = false;
}

Texture SoftwareRenderer::Resolve() const {
    Texture out(width_, height_);
    for (int row = 0; row < height_; ++row) {
        const float* src =
            color_.data() + static_cast<std::size_t>(height_ - 1 - row) * static_cast<std::size_t>(width_) * 4u;
        std::uint8_t* dst = out.Pixel(0, row);
        for (int x = 0; x < width_; ++x, src += 4, dst += 4) {
            const Float4 c = Load(src);
            const float a = c[3];
            Float4 straight = c * (a > 0.0f ? 1.0f / a : 0.0f);
            straight[3] = a;
            for (int k = 0; k < 4; ++k) dst[k] = ToByte(straight[k]);
        }
    }
    return out;
}

}  // namespace zubo
