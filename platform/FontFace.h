#pragma once

#include "platform/MappedFile.h"

#include <stb/stb_truetype.h>

#include <string>
#include <string_view>

namespace zubo {

// One font file held in memory, read through stb_truetype. Metrics are in font units unless a
// scale is given; pixel boxes have y growing down from the baseline, as the rasterizer has them.
class FontFace {
public:
    struct Box {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
    };

    FontFace() = default;
    // stb's face record points into the bytes, so a face stays where it was loaded.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False, with the reason in `error`, when the file cannot be read or is no font this reader takes.
    bool Load(const std::string& path, std::string& error);
    bool LoadBytes(std::string bytes, std::string& error);

    // 0 when the face has no glyph for the character.
    int FindGlyph(char32_t codepoint) const;
    int Advance(int glyph) const;
    int Kerning(int left, int right) const;
    // The inked pixels of a glyph rasterized at `scale` pixels per font unit; empty for a space.
    Box InkBox(int glyph, float scale) const;
    // Coverage of the glyph into a `width`×`height` area laid out as InkBox gives it.
    void Render(int glyph, float scale, unsigned char* pixels, int width, int height, int stride) const;

    // Pixels per font unit at one pixel per em.
    float emScale() const { return emScale_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // below the baseline, so negative
    int lineGap() const { return lineGap_; }

private:
    // The reader trusts the offsets it finds, so the table directory must lie within the bytes.
    static bool TablesFit(std::string_view bytes);
    // Takes the face from bytes that stay where they are while the face lives.
    bool Use(std::string_view bytes, std::string& error);

    MappedFile mapped_;
    std::string bytes_;
    std::string_view view_;  // the face's bytes: mapped_ or bytes_
    stbtt_fontinfo info_{};
    float emScale_ = 0.0f;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
};

}  // namespace zubo
