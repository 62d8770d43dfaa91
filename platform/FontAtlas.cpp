/*
 * Turns UTF-8 text into positioned quads over one shared texture of glyph bitmaps, filled as
 * characters are first met. Layout walks the text; Find caches what the faces say of a character,
 * and Place and Rasterize give its ink room and pixels. When room runs out the texture doubles up
 * to its largest size, and past that it is cleared and refilled at most once between two
 * BeginFrame calls. Growing or clearing makes earlier texture coordinates stale, which the
 * generation counter reports, while the texture's revision also counts plain pixel changes.
 */
#include "platform/FontAtlas.h"

#include "platform/DebugLog.h"
#include "platform/FontFace.h"
#include "platform/GlyphPacker.h"
#include "platform/Utf8Decoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace zubo {

namespace {

// Glyphs are rasterized at the first of these at or above the asked size and drawn scaled, so
// texts at many sizes (and sizes in a tween) share a few bitmaps.
constexpr std::array<int, 11> kBucketSizes = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
// Small at first: a play screen needs well under a quarter of it, and every byte is held twice
// (here and on the GPU). It doubles as the glyphs need room.
constexpr int kAtlasStartSize = 512;
// Two doublings from the start size (512, 1024, 2048); at four bytes a texel the largest takes 16
// MiB.
constexpr int kAtlasMaxSize = 2048;
// Transparent texels around each glyph, so bilinear sampling never reaches a neighbour.
constexpr int kPadding = 1;

// The styles index Impl::styles and also go into the glyph key.
constexpr int kRegular = 0;
constexpr int kBold = 1;

float BucketPixels(int bucket) { return static_cast<float>(kBucketSizes[static_cast<std::size_t>(bucket)]); }

// 18 gives bucket 2 (20 pixels), drawn at 0.9 of its size. Above 128 the last bucket serves, so
// 200 is drawn enlarged about 1.56 times.
int BucketFor(float pixelSize) {
    for (std::size_t i = 0; i < kBucketSizes.size(); ++i)
        if (static_cast<float>(kBucketSizes[i]) >= pixelSize) return static_cast<int>(i);
    return static_cast<int>(kBucketSizes.size()) - 1;
}

// The codepoint takes the low 21 bits, enough for all of Unicode, the bucket the next four and the
// style the bit above. Bold 'A' in bucket 2 is 65 + 2 × 2^21 + 2^25 = 37748801. More than 16
// buckets would run into the style bit.
std::uint32_t GlyphKey(char32_t codepoint, int bucket, int style) {
    return static_cast<std::uint32_t>(codepoint) | (static_cast<std::uint32_t>(bucket) << 21) |
           (static_cast<std::uint32_t>(style) << 25);
}

// Glyph indices get 20 bits each, so pairs cannot collide while indices stay below 2^20. The order
// of left and right matters.
std::uint64_t PairKey(int face, int left, int right) {
    return (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(left) << 20) |
           static_cast<std::uint64_t>(right);
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The colour stays white even where nothing is drawn, so bilinear sampling at a glyph's edge
// blends only alpha and leaves no dark fringe.
void FillTransparentWhite(std::vector<std::uint8_t>& rgba, std::size_t pixels) {
    rgba.assign(pixels * 4u, 255);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
}

}  // namespace

struct FontAtlas::Impl {
    // A cached answer for one character at one bucket and style. A character that no face has is
    // kept too, with face -1, so the faces are not searched for it again.
    struct Glyph {
        int face = -1;  // -1: no face has the character
        int index = 0;
        int advance = 0;    // font units
        FontFace::Box ink;  // bucket pixels, y down from the baseline
        int atlasX = -1;    // the ink's top-left texel; -1 while it has no room
        int atlasY = -1;

        int width() const { return ink.x1 - ink.x0; }
        int height() const { return ink.y1 - ink.y0; }
        bool HasInk() const { return width() > 0 && height() > 0; }
        bool placed() const { return atlasX >= 0; }
    };
    // A line's quads run up to the next line's first; characters without ink have no quad, so this
    // is not a character index.
    struct Line {
        std::size_t first = 0;  // index of its first quad
        float width = 0.0f;
    };
    struct Request {
        float pixelSize = 0.0f;
        int bucket = 0;
        int style = kRegular;
        float lineSpacing = 1.0f;
    };

    explicit Impl(DebugLog* debugLog) : log(debugLog) {}

    // Indices stay good because faces are only appended, until Forget drops them along with
    // everything that refers to them.
    const FontFace& Face(int index) const { return *faces[static_cast<std::size_t>(index)]; }
    const std::vector<int>& Style(int style) const { return styles[static_cast<std::size_t>(style)]; }
    int StyleFor(bool bold) const;
    void Forget();
    void LoadList(const std::vector<std::string>& paths, int style, std::string& failures);
    void ResetAtlas(int size);

    Glyph& Find(char32_t codepoint, int bucket, int style);
    void Describe(Glyph& glyph, char32_t codepoint, int bucket, int style) const;
    // False when even the largest atlas has no room left for it.
    bool Place(Glyph& glyph, int bucket);
    void Rasterize(const Glyph& glyph, int bucket);
    void Grow();
    void StartOver();
    int Kerning(int face, int left, int right);

    static GlyphQuad QuadFor(const Glyph& glyph, float pen, float baseline, float toAsked);
    void LayOut(std::string_view utf8, const Request& request, TextBlock& out);
    void AlignLines(TextAlignment alignment, TextBlock& out) const;
    void NormalizeUvs(TextBlock& out) const;

    DebugLog* log;
    std::vector<std::unique_ptr<FontFace>> faces;
    std::array<std::vector<int>, 2> styles;  // indices into faces, in the order they are tried
    bool loadTried = false;

    Texture atlas;
    GlyphPacker packer;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, int> kerning;  // font units, by face and glyph pair
    std::vector<unsigned char> coverage;             // one glyph's bitmap on its way to the atlas
    std::vector<Line> lines;
    bool full = false;
    bool startedOver = false;  // since the last BeginFrame
    bool loggedStartOver = false;
    std::uint32_t generation = 0;
};

// Falls back to the other weight when the wanted one has no face; -1 means neither has any, and
// Layout then returns an empty block.
int FontAtlas::Impl::StyleFor(bool bold) const {
    const int wanted = bold ? kBold : kRegular;
    if (!Style(wanted).empty()) return wanted;
    const int other = bold ? kRegular : kBold;
    if (!Style(other).empty()) return other;
    return -1;
}

// Cached glyphs and kerning pairs hold face indices, so they must go together with the faces. The
// texture is left alone; LoadFiles resets it once a face has loaded.
void FontAtlas::Impl::Forget() {
    faces.clear();
    for (auto& style : styles) style.clear();
    glyphs.clear();
    kerning.clear();
    full = false;
}

// The order of the paths is the order in which faces are tried for a character. A file that fails
// is noted in `failures` and the others still load.
void FontAtlas::Impl::LoadList(const std::vector<std::string>& paths, int style, std::string& failures) {
    for (const std::string& path : paths) {
        auto face = std::make_unique<FontFace>();
        std::string error;
        if (!face->Load(path, error)) {
            failures.append(failures.empty() ? "" : ", ").append(path).append(" (").append(error).append(")");
            continue;
        }
        // The size before the push is the index the new face is about to get, so this must come
        // before the move below.
        styles[static_cast<std::size_t>(style)].push_back(static_cast<int>(faces.size()));
        faces.push_back(std::move(face));
    }
}

void FontAtlas::Impl::ResetAtlas(int size) {
    atlas.width = size;
    atlas.height = size;
    atlas.whiteWithAlpha = true;
    FillTransparentWhite(atlas.rgba, static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    ++atlas.revision;
    ++generation;
    packer.Reset(size, size);
    glyphs.clear();
    full = false;
}

// Returns the glyph even when it could not be placed, so its advance still counts. The reference
// holds only until the glyph map is next cleared, which a later Find may do.
FontAtlas::Impl::Glyph& FontAtlas::Impl::Find(char32_t codepoint, int bucket, int style) {
    const std::uint32_t key = GlyphKey(codepoint, bucket, style);
    auto [it, inserted] = glyphs.try_emplace(key);
    if (inserted) Describe(it->second, codepoint, bucket, style);
    Glyph* glyph = &it->second;
    if (!glyph->HasInk() || glyph->placed() || full) return *glyph;
    if (Place(*glyph, bucket)) return *glyph;
    if (startedOver) {
        // Once a frame: a frame that needs more than the largest atlas holds would start over forever.
        full = true;
        return *glyph;
    }
    // Copied by value because StartOver clears the map that holds the glyph. The failed Place left
    // its position at -1, so the copy goes back in as unplaced, without asking the faces again.
    const Glyph described = *glyph;
    StartOver();
    glyph = &glyphs.try_emplace(key, described).first->second;
    if (!Place(*glyph, bucket)) full = true;
    return *glyph;
}

// The first face of the style with the character wins; index 0 is how a face says it lacks it.
// With no match the glyph keeps face -1 and has no ink.
void FontAtlas::Impl::Describe(Glyph& glyph, char32_t codepoint, int bucket, int style) const {
    for (int f : Style(style)) {
        const int index = Face(f).FindGlyph(codepoint);
        if (index == 0) continue;
        glyph.face = f;
        glyph.index = index;
        break;
    }
    if (glyph.face < 0) return;
    const FontFace& face = Face(glyph.face);
    glyph.advance = face.Advance(glyph.index);
    glyph.ink = face.InkBox(glyph.index, face.emScale() * BucketPixels(bucket));
    // A glyph larger than the whole atlas could never be placed; it advances without ink.
    const int largest = kAtlasMaxSize - 2 * kPadding;
    if (glyph.width() > largest || glyph.height() > largest) glyph.ink = {};
}

// Ink of 10 × 14 asks for a 12 × 16 slot and starts one texel in from its corner. The position is
// set only on success, so a failure leaves the glyph unplaced.
bool FontAtlas::Impl::Place(Glyph& glyph, int bucket) {
    const int w = glyph.width() + 2 * kPadding;
    const int h = glyph.height() + 2 * kPadding;
    auto slot = packer.Insert(w, h);
    while (!slot && atlas.width < kAtlasMaxSize) {
        Grow();
        slot = packer.Insert(w, h);
    }
    if (!slot) return false;
    glyph.atlasX = slot->x + kPadding;
    glyph.atlasY = slot->y + kPadding;
    Rasterize(glyph, bucket);
    return true;
}

// Needs a placed glyph with ink. Only the alpha bytes are written, since the colour is already
// white, and only the revision moves, because quads made earlier still point at the right texels.
void FontAtlas::Impl::Rasterize(const Glyph& glyph, int bucket) {
    const FontFace& face = Face(glyph.face);
    const int w = glyph.width();
    const int h = glyph.height();
    coverage.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    face.Render(glyph.index, face.emScale() * BucketPixels(bucket), coverage.data(), w, h, w);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = &coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        std::uint8_t* texel = atlas.Pixel(glyph.atlasX, glyph.atlasY + y);
        for (int x = 0; x < w; ++x) texel[x * 4 + 3] = row[x];
    }
    ++atlas.revision;
}

// The old picture stays in the top-left corner, so texel positions remain valid, but coordinates
// divided by the old size do not; hence the new generation.
void FontAtlas::Impl::Grow() {
    const int size = std::min(atlas.width * 2, kAtlasMaxSize);
    std::vector<std::uint8_t> bigger;
    FillTransparentWhite(bigger, static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const std::size_t oldRow = static_cast<std::size_t>(atlas.width) * 4u;
    const std::size_t newRow = static_cast<std::size_t>(size) * 4u;
    // Copied row by row because the stride changes: from 512 to 1024 texels a row goes from 2048
    // to 4096 bytes.
    for (std::size_t y = 0; y < static_cast<std::size_t>(atlas.height); ++y)
        std::copy_n(&atlas.rgba[y * oldRow], oldRow, &bigger[y * newRow]);
    atlas.rgba.swap(bigger);
    atlas.width = size;
    atlas.height = size;
    ++atlas.revision;
    ++generation;
    packer.Grow(size, size);
}

// Empties the atlas at its current size but keeps faces and kerning. It invalidates every Glyph
// reference, and leaves `full` for the caller to settle.
void FontAtlas::Impl::StartOver() {
    // Said once: a screen that needs more glyphs than fit starts over every frame.
    if (!loggedStartOver && log) log->Log("FontAtlas: the glyph atlas is full and starts over; glyphs are drawn again");
    loggedStartOver = true;
    startedOver = true;
    for (std::size_t i = 3; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = 0;
    ++atlas.revision;
    ++generation;
    packer.Reset(atlas.width, atlas.height);
    glyphs.clear();
}

// A pair without kerning is stored as 0 as well, so the face is asked once per pair.
int FontAtlas::Impl::Kerning(int face, int left, int right) {
    auto [it, inserted] = kerning.try_emplace(PairKey(face, left, right), 0);
    if (inserted) it->second = Face(face).Kerning(left, right);
    return it->second;
}

// Ink counts y downwards and the block upwards, so ink.y1 gives the box's lower edge. With a scale
// of 0.9, a baseline at -20 and ink from -14 to 2, the box runs from -21.8 to -7.4. uvMin is the
// ink's top row, so it belongs to the box's upper edge.
GlyphQuad FontAtlas::Impl::QuadFor(const Glyph& glyph, float pen, float baseline, float toAsked) {
    const auto scaled = [toAsked](int pixels) { return static_cast<float>(pixels) * toAsked; };
    const auto texel = [](int t) { return static_cast<float>(t); };
    // uvs in texels for now: the atlas may still grow during this block.
    return {{{pen + scaled(glyph.ink.x0), baseline - scaled(glyph.ink.y1)},
             {pen + scaled(glyph.ink.x1), baseline - scaled(glyph.ink.y0)}},
            {texel(glyph.atlasX), texel(glyph.atlasY)},
            {texel(glyph.atlasX + glyph.width()), texel(glyph.atlasY + glyph.height())}};
}

void FontAtlas::Impl::LayOut(std::string_view utf8, const Request& request, TextBlock& out) {
    const float toAsked = request.pixelSize / BucketPixels(request.bucket);
    // Line metrics come from the style's first face alone, so a character taken from a fallback
    // face does not change the line height.
    const FontFace& primary = Face(Style(request.style).front());
    const float unit = primary.emScale() * request.pixelSize;
    const float ascent = static_cast<float>(primary.ascent()) * unit;
    const float gap = static_cast<float>(primary.lineGap()) * unit;
    // The descent is subtracted because it is negative below the baseline. Ascent 16, descent -4
    // and gap 2 make 22; at spacing 1.5 a line takes 33, the first baseline lies at -(5.5 + 1 +
    // 16) = -22.5 and the next at -55.5.
    const float natural = ascent - static_cast<float>(primary.descent()) * unit + gap;
    const float lineHeight = natural * request.lineSpacing;
    // A line's natural height sits in the middle of its share of the block.
    float baseline = -((lineHeight - natural) * 0.5f + gap * 0.5f + ascent);

    lines.clear();
    lines.push_back({});
    float pen = 0.0f;
    int previousFace = -1;
    int previousIndex = 0;
    Utf8Decoder decoder(utf8);
    char32_t codepoint = 0;
    while (decoder.Next(codepoint)) {
        if (codepoint == '\n') {
            lines.back().width = pen;
            // A newline at the end of the text therefore still adds an empty line to the height.
            lines.push_back({out.glyphs.size(), 0.0f});
            pen = 0.0f;
            baseline -= lineHeight;
            // Keeps the last glyph of one line from being kerned with the first of the next.
            previousFace = -1;
            continue;
        }
        // Skipped without touching the pen or the previous glyph, so "\r\n" lays out like "\n".
        if (IsControl(codepoint)) continue;
        const Glyph& glyph = Find(codepoint, request.bucket, request.style);
        if (glyph.face < 0) continue;
        const float scale = Face(glyph.face).emScale() * request.pixelSize;
        // Glyph indices mean something only within their own face, so there is no kerning across a
        // change of face.
        if (glyph.face == previousFace)
            pen += static_cast<float>(Kerning(glyph.face, previousIndex, glyph.index)) * scale;
        // A glyph with ink but no room leaves a gap of its own width, so the rest of the line
        // stays where it belongs.
        if (glyph.HasInk() && glyph.placed()) out.glyphs.push_back(QuadFor(glyph, pen, baseline, toAsked));
        pen += static_cast<float>(glyph.advance) * scale;
        previousFace = glyph.face;
        previousIndex = glyph.index;
    }
    lines.back().width = pen;

    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    out.size = {widest, static_cast<float>(lines.size()) * lineHeight};
}

// Uses the lines left by the last LayOut, so it must follow it with the same block. In a block 100
// wide, a line of 60 moves by 20 when centred and by 40 otherwise.
void FontAtlas::Impl::AlignLines(TextAlignment alignment, TextBlock& out) const {
    if (alignment == TextAlignment::Left) return;
    const float share = alignment == TextAlignment::Center ? 0.5f : 1.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float shift = (out.size.x - lines[i].width) * share;
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].first : out.glyphs.size();
        for (std::size_t q = lines[i].first; q < end; ++q) {
            out.glyphs[q].box.min.x += shift;
            out.glyphs[q].box.max.x += shift;
        }
    }
}

// Runs once the whole block is laid out, when the atlas has its final size for it: texel 256 is
// 0.5 in an atlas of 512 but 0.25 if it grew to 1024 on the way.
void FontAtlas::Impl::NormalizeUvs(TextBlock& out) const {
    const float su = 1.0f / static_cast<float>(atlas.width);
    const float sv = 1.0f / static_cast<float>(atlas.height);
    for (GlyphQuad& quad : out.glyphs) {
        quad.uvMin = {quad.uvMin.x * su, quad.uvMin.y * sv};
        quad.uvMax = {quad.uvMax.x * su, quad.uvMax.y * sv};
    }
}

FontAtlas::FontAtlas(DebugLog* log) : impl_(std::make_unique<Impl>(log)) {}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
FontAtlas::~FontAtlas() = default;

const std::vector<std::string>& FontAtlas::InstalledRegularFiles() {
    static const std::vector<std::string> files = {
        "/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return files;
}

const std::vector<std::string>& FontAtlas::InstalledBoldFiles() {
    static const std::vector<std::string> files = {
        "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    return files;
}

bool FontAtlas::Load() {
    if (loaded()) return true;
    return LoadFiles(InstalledRegularFiles(), InstalledBoldFiles());
}

// Replaces whatever was loaded before, even when nothing new can be read. One readable file of
// either weight is enough to succeed.
bool FontAtlas::LoadFiles(const std::vector<std::string>& regular, const std::vector<std::string>& bold) {
    Impl& m = *impl_;
    m.Forget();
    // Set before the outcome is known, so that Layout does not go back to the disk for every text
    // after a failure.
    m.loadTried = true;
    std::string failures;
    m.LoadList(regular, kRegular, failures);
    m.LoadList(bold, kBold, failures);
    if (m.faces.empty()) {
        if (m.log)
            m.log->Log("FontAtlas: no font could be read, so no text is drawn; tried " +
                       (failures.empty() ? std::string("no file") : failures));
        return false;
    }
    if (!failures.empty() && m.log) m.log->Log("FontAtlas: skipped " + failures);
    m.ResetAtlas(kAtlasStartSize);
    return true;
}

bool FontAtlas::loaded() const { return !impl_->faces.empty(); }

void FontAtlas::Layout(std::string_view utf8, float pixelSize, bool bold, float lineSpacing, TextAlignment alignment,
                       TextBlock& out) {
    out.glyphs.clear();
    out.size = {};
    Impl& m = *impl_;
    if (!m.loadTried) Load();
    const int style = m.StyleFor(bold);
    if (style < 0 || utf8.empty() || !std::isfinite(pixelSize) || pixelSize <= 0.0f) return;
    // A spacing that is not finite becomes 1 and a negative one 0, which puts all lines on the
    // same baseline.
    const float spacing = std::isfinite(lineSpacing) ? std::max(lineSpacing, 0.0f) : 1.0f;
    const Impl::Request request{pixelSize, BucketFor(pixelSize), style, spacing};
    // Noted before the layout, to tell a start-over during this text from an earlier one in the
    // frame. The second pass below cannot start over again, because Find then sets `full` instead.
    const bool couldStartOver = !m.startedOver;
    m.LayOut(utf8, request, out);
    if (couldStartOver && m.startedOver) {
        // The glyphs placed before the atlas started over are gone from it.
        out.glyphs.clear();
        m.LayOut(utf8, request, out);
    }
    m.AlignLines(alignment, out);
    m.NormalizeUvs(out);
}

const Texture& FontAtlas::texture() const { return impl_->atlas; }

// The flag is cleared first because StartOver sets it again; in the other order a frame that
// begins with a start-over could have a second one.
void FontAtlas::BeginFrame() {
    Impl& m = *impl_;
    m.startedOver = false;
    if (!m.full) return;
    // The last frame had more glyphs than the largest atlas holds: this one starts afresh, and
    // that is its one start-over.
    m.StartOver();
    // Lets Find place glyphs again; while this is set it returns unplaced glyphs without trying.
    m.full = false;
}

bool FontAtlas::full() const { return impl_->full; }

// A block laid out under another generation has stale texture coordinates and must be laid out
// again.
std::uint32_t FontAtlas::generation() const { return impl_->generation; }

}  // namespace zubo
