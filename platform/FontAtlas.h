#pragma once

#include "platform/Rect.h"
#include "platform/TextLayout.h"
#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class DebugLog;

// One glyph of a laid-out block: its box in block pixels (origin at the block's top-left corner,
// y up, so boxes lie at negative y) and the part of the atlas it shows (u from the left, v from
// the atlas's top row). uvMin is the texel at the box's top-left corner, uvMax at its bottom-right.
struct GlyphQuad {
    Rect box;
    Vec2 uvMin;
    Vec2 uvMax;
};

// A laid-out piece of text: its glyphs and the size of the block they fill.
struct TextBlock {
    std::vector<GlyphQuad> glyphs;
    Vec2 size;
};

// Text from the system's font files: Latin and Japanese faces, regular and bold, rasterized on
// demand into one atlas texture that every text on the screen shares.
class FontAtlas {
public:
    explicit FontAtlas(DebugLog* log = nullptr);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads the installed faces the game uses; false, with one log line, when none is found.
    // Layout loads them on first use; calling this earlier only moves the cost.
    bool Load();
    // Loads from the given files instead, tried in order for each character: the first face that
    // has a glyph draws it. `bold` may be empty (bold then draws with the regular faces).
    bool LoadFiles(const std::vector<std::string>& regular, const std::vector<std::string>& bold);
    bool loaded() const;

    // The files Load reads, in the order they are tried: Latin and Japanese first, then a face
    // with a wider Latin and symbol range.
    static const std::vector<std::string>& InstalledRegularFiles();
    static const std::vector<std::string>& InstalledBoldFiles();

    // Lays out UTF-8 text at a size of `pixelSize` pixels per em. Lines break at '\n'; each line
    // is placed by `alignment` within the widest line. `lineSpacing` is a factor on the face's
    // line height. Characters no face has are skipped; malformed UTF-8 never stops the layout.
    // `out` keeps its storage between calls.
    // A glyph with no room in the atlas makes some at once: the atlas doubles, from 512 up to 2048
    // texels a side, keeping its glyphs, and a full 2048 starts over (once a frame). Either step
    // changes generation(), after which blocks laid out before must be laid out again.
    // The block is (widest line, lines × line height); empty text, a size that is not positive or
    // no loaded face give an empty block. Other control characters than '\n' are skipped, and bytes
    // that are not UTF-8 show as U+FFFD where a face has it.
    void Layout(std::string_view utf8, float pixelSize, bool bold, float lineSpacing, TextAlignment alignment,
                TextBlock& out);

    // The atlas. Its pixels and revision change as glyphs are added; it stays the same object.
    const Texture& texture() const;

    // Called once per frame before any layout. A frame may start the atlas over once; an atlas
    // that was still short of room in the last frame starts over here.
    void BeginFrame();

    // True when a glyph found no room even after the atlas grew and started over in this frame:
    // the frame's glyphs need more than the largest atlas holds. Such glyphs advance the line but
    // have no quad.
    bool full() const;
    // Changes whenever quads laid out before no longer show their glyphs: the atlas grew (every
    // uv moved) or started over (its pixels were replaced).
    std::uint32_t generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zubo
