/*
 * Reads one font file through stb_truetype and answers questions about its glyphs. Load maps the
 * file, or reads it into a string when mapping fails, and both ways end in Use, which checks the
 * table directory before stb parses anything. A successful Use fills info_, the scale and the
 * vertical metrics that the glyph methods then read. info_ and view_ point into the font's bytes,
 * so those bytes must outlive them.
 */
#include "platform/FontFace.h"

#include "platform/AtomicFile.h"
#include "platform/MappedFile.h"

#include <cstdint>

namespace zubo {

namespace {

const unsigned char* Data(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

// Font files store numbers with the high byte first: the bytes 01 02 give 0x0102 = 258. The caller
// makes sure that at + count lies within the bytes.
std::uint32_t ReadBig(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

bool FontFace::TablesFit(std::string_view bytes) {
    const std::uint64_t size = bytes.size();
    if (size < 16) return false;
    const int offset = stbtt_GetFontOffsetForIndex(Data(bytes), 0);
    // stb answers -1 for data it doesn't recognise. The 12 bytes are the header in front of the
    // table records.
    if (offset < 0 || static_cast<std::uint64_t>(offset) + 12 > size) return false;
    const std::size_t start = static_cast<std::size_t>(offset);
    const std::uint32_t tables = ReadBig(bytes, start + 4, 2);
    // Each record takes 16 bytes, so 10 tables at offset 0 need 12 + 160 = 172 bytes.
    if (start + 12 + 16 * static_cast<std::uint64_t>(tables) > size) return false;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t record = start + 12 + 16 * static_cast<std::size_t>(i);
        const std::uint64_t at = ReadBig(bytes, record + 8, 4);
        const std::uint64_t length = ReadBig(bytes, record + 12, 4);
        // Both values are 32-bit numbers held in 64 bits, so their sum cannot wrap round to a
        // small one and pass.
        if (at + length > size) return false;
    }
    return true;
}

bool FontFace::Load(const std::string& path, std::string& error) {
    // Mapped, the megabytes of a Japanese face cost only the pages its glyphs are read from.
    MappedFile mapped;
    if (mapped.Open(path, error)) {
        // A mapped file that is no usable font fails here; only a failed Open leads to the plain
        // read below.
        if (!Use(mapped.bytes(), error)) return false;
        mapped_ = std::move(mapped);
        return true;
    }
    std::string reason;
    auto bytes = AtomicFile::Read(path, &reason);
    if (!bytes) {
        error = reason;
        return false;
    }
    return LoadBytes(std::move(*bytes), error);
}

bool FontFace::LoadBytes(std::string bytes, std::string& error) {
    std::string kept = std::move(bytes);
    if (!Use(kept, error)) return false;
    // A std::string's buffer stays put when the string is moved, so the view stays valid.
    bytes_ = std::move(kept);
    view_ = bytes_;
    return true;
}

bool FontFace::Use(std::string_view bytes, std::string& error) {
    if (!TablesFit(bytes)) {
        error = "not a font file, or cut short";
        return false;
    }
    const unsigned char* data = Data(bytes);
    if (stbtt_InitFont(&info_, data, stbtt_GetFontOffsetForIndex(data, 0)) == 0) {
        error = "a font without the tables needed to draw it";
        return false;
    }
    // Set only once stb has accepted the face, as FindGlyph takes an empty view for "nothing
    // loaded".
    view_ = bytes;
    // One divided by the face's units per em, such as 1/2048; times a pixel size it gives the
    // scale for InkBox and Render.
    emScale_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
    return true;
}

int FontFace::FindGlyph(char32_t codepoint) const {
    if (view_.empty()) return 0;
    return stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
}

int FontFace::Advance(int glyph) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
    return advance;
}

int FontFace::Kerning(int left, int right) const { return stbtt_GetGlyphKernAdvance(&info_, left, right); }

FontFace::Box FontFace::InkBox(int glyph, float scale) const {
    Box box;
    stbtt_GetGlyphBitmapBox(&info_, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

// Writes one coverage byte per pixel, with stride bytes from row to row. The scale must be the one
// given to InkBox, or the glyph won't match its box.
void FontFace::Render(int glyph, float scale, unsigned char* pixels, int width, int height, int stride) const {
    stbtt_MakeGlyphBitmap(&info_, pixels, width, height, stride, scale, scale, glyph);
}

}  // namespace zubo
