/*
 * Packs sprites, their textures and sound clips into one run of bytes and reads it back. The
 * layout is magic, stamp, pictures, sprites, clips, with a count before each of the last three.
 * ReadIndex walks it once, keeping names and numbers but only the offsets of pixels and samples;
 * LoadPicture, ReadPixels and ReadSamples seek to those offsets later. Read does both steps for an
 * archive in memory. Fields carry no tags, so the writing and reading helpers must keep the same
 * order and widths.
 */
#include "resources/AssetArchive.h"

#include <cstring>
#include <istream>
#include <limits>
#include <sstream>
#include <unordered_map>

namespace zubo {

namespace {

constexpr char kMagic[8] = {'Z', 'U', 'B', 'O', 'A', 'S', 'T', '1'};
// Far above anything the game draws; guards the reader against absurd sizes in a damaged file.
constexpr std::uint32_t kMaxSide = 8192;
// Limits the pictures, sprites and clips alike, since their counts come from the file and drive
// loops.
constexpr std::uint32_t kMaxCount = 100000;

// Numbers are copied as they lie in memory, so the machines that write and read an archive must
// share byte order and float format.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void Raw(const void* data, std::size_t size) {
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (size == 0) return;
        // Grow then copy: g++ 12 sees a false overflow in an inserting range at -O3.
        const std::size_t at = out_.size();
        out_.resize(at + size);
        std::memcpy(out_.data() + at, data, size);
    }
    void U32(std::uint32_t v) { Raw(&v, sizeof v); }
    void U64(std::uint64_t v) { Raw(&v, sizeof v); }
    void F32(float v) { Raw(&v, sizeof v); }
    void Text(const std::string& s) {
        // The length goes first and no terminator follows: "ab" takes 4 + 2 = 6 bytes.
        U32(static_cast<std::uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Counts down the bytes left and checks each request against them before touching the stream.
// Positions are counted from where the stream stood at construction, while the loaders seek from
// its beginning, so the stream must start at offset 0.
class Reader {
public:
    Reader(std::istream& in, std::uint64_t size) : in_(in), size_(size), left_(size) {}
    bool Skip(std::uint64_t count) {
        // Seeking past the end of a file can succeed, so the count of bytes left is what catches a
        // truncated one.
        if (count > left_ || !in_.seekg(static_cast<std::streamoff>(count), std::ios::cur)) return false;
        left_ -= count;
        return true;
    }
    std::uint64_t position() const { return size_ - left_; }
    bool Raw(void* data, std::size_t size) {
        if (size > left_) return false;
        if (size > 0 && !in_.read(static_cast<char*>(data), static_cast<std::streamsize>(size))) return false;
        left_ -= size;
        return true;
    }
    bool U32(std::uint32_t& v) { return Raw(&v, sizeof v); }
    bool U64(std::uint64_t& v) { return Raw(&v, sizeof v); }
    bool F32(float& v) { return Raw(&v, sizeof v); }
    bool Text(std::string& s) {
        std::uint32_t size = 0;
        // Checked before the resize, so a damaged length cannot ask for gigabytes.
        if (!U32(size) || size > left_) return false;
        s.resize(size);
        return Raw(s.data(), size);
    }
    // Whether `count` items of `each` bytes can still be in the file.
    bool Holds(std::uint64_t count, std::uint64_t each) const { return each == 0 || count <= left_ / each; }
    bool AtEnd() const { return left_ == 0; }

private:
    std::istream& in_;
    std::uint64_t size_;
    std::uint64_t left_;
};

// Writes a texture shared by several sprites once, and fills index with each one's place for
// WriteSprite. The emplace succeeds only for a pointer not seen before, when order.size() is the
// place it is about to take. If the first two of three sprites share a texture, two pictures are
// written and the sprites refer to 0, 0 and 1.
void WriteTextures(Writer& w, const AssetArchive::SpriteMap& sprites,
                   std::unordered_map<const Texture*, std::uint32_t>& index) {
    std::vector<const Texture*> order;
    for (const auto& [path, sprite] : sprites)
        if (sprite->texture && index.emplace(sprite->texture.get(), static_cast<std::uint32_t>(order.size())).second)
            order.push_back(sprite->texture.get());
    w.U32(static_cast<std::uint32_t>(order.size()));
    for (const Texture* t : order) {
        w.U32(static_cast<std::uint32_t>(t->width));
        w.U32(static_cast<std::uint32_t>(t->height));
        w.Raw(t->rgba.data(), t->rgba.size());
    }
}

void WriteSprite(Writer& w, const std::string& path, const Sprite& s,
                 const std::unordered_map<const Texture*, std::uint32_t>& index) {
    w.Text(path);
    w.Text(s.name);
    // ReadSprite takes these nine floats in the same order; change both together.
    for (float f : {s.pixelSize.x, s.pixelSize.y, s.pixelsPerUnit, s.pivot.x, s.pivot.y, s.border.left, s.border.bottom,
                    s.border.right, s.border.top})
        w.F32(f);
    // The largest 32-bit value stands for no texture; ReadSprite tests for it before its range
    // check.
    w.U32(s.texture ? index.at(s.texture.get()) : std::numeric_limits<std::uint32_t>::max());
}

bool ReadPictures(Reader& r, std::vector<AssetArchive::Index::Picture>& pictures) {
    std::uint32_t count = 0;
    if (!r.U32(count) || count > kMaxCount) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t width = 0, height = 0;
        if (!r.U32(width) || !r.U32(height) || width > kMaxSide || height > kMaxSide) return false;
        const std::uint64_t bytes = std::uint64_t{width} * height * 4;
        // Noted before the skip, so the offset is that of the first pixel byte. For the first
        // picture it is 28: 8 of magic, 8 of stamp, 4 of count and 8 for width and height.
        pictures.push_back({r.position(), static_cast<int>(width), static_cast<int>(height)});
        if (!r.Skip(bytes)) return false;
    }
    return true;
}

bool ReadSprite(Reader& r, AssetArchive::Index& index) {
    std::string path;
    auto sprite = std::make_shared<Sprite>();
    if (!r.Text(path) || !r.Text(sprite->name)) return false;
    Sprite& s = *sprite;
    for (float* f : {&s.pixelSize.x, &s.pixelSize.y, &s.pixelsPerUnit, &s.pivot.x, &s.pivot.y, &s.border.left,
                     &s.border.bottom, &s.border.right, &s.border.top})
        if (!r.F32(*f)) return false;
    std::uint32_t texture = 0;
    if (!r.U32(texture)) return false;
    if (texture != std::numeric_limits<std::uint32_t>::max()) {
        // Works only because the pictures were read before the sprites.
        if (texture >= index.pictures.size()) return false;
        index.pictureOf[path] = texture;
    }
    // The sprite in the index holds no pixels; pictureOf is its only link to the picture.
    index.sprites[path] = std::move(sprite);
    return true;
}

void WriteClip(Writer& w, const std::string& key, const AudioClip& clip) {
    w.Text(key);
    w.Text(clip.name);
    w.U32(static_cast<std::uint32_t>(clip.sampleRate));
    w.F32(clip.length);
    w.U32(static_cast<std::uint32_t>(clip.samples.size()));
    w.Raw(clip.samples.data(), clip.samples.size() * sizeof(std::int16_t));
}

bool ReadClip(Reader& r, AssetArchive::Index& out) {
    std::string key;
    auto clip = std::make_shared<AudioClip>();
    std::uint32_t rate = 0, count = 0;
    if (!r.Text(key) || !r.Text(clip->name) || !r.U32(rate) || !r.F32(clip->length) || !r.U32(count)) return false;
    // Holds divides instead of multiplying, so a huge count cannot overflow: with 10 bytes left,
    // at most 5 samples pass.
    if (rate == 0 || rate > 384000 || !r.Holds(count, sizeof(std::int16_t))) return false;
    clip->sampleRate = static_cast<int>(rate);
    const AssetArchive::Index::Sound sound{r.position(), count};
    if (!r.Skip(static_cast<std::uint64_t>(count) * sizeof(std::int16_t))) return false;
    // Both maps get the key together, so a clip in the index has its sound, as Read relies on.
    out.soundOf[key] = sound;
    out.clips[key] = std::move(clip);
    return true;
}

}  // namespace

std::vector<std::uint8_t> AssetArchive::Write(const Contents& contents, std::uint64_t stamp) {
    std::vector<std::uint8_t> bytes;
    Writer w(bytes);
    w.Raw(kMagic, sizeof kMagic);
    w.U64(stamp);
    std::unordered_map<const Texture*, std::uint32_t> index;
    // Must run before the sprites are written: WriteSprite looks textures up with at(), which
    // throws for one that is not in the index.
    WriteTextures(w, contents.sprites, index);
    w.U32(static_cast<std::uint32_t>(contents.sprites.size()));
    for (const auto& [path, sprite] : contents.sprites) WriteSprite(w, path, *sprite, index);
    w.U32(static_cast<std::uint32_t>(contents.clips.size()));
    for (const auto& [key, clip] : contents.clips) WriteClip(w, key, *clip);
    return bytes;
}

// Fills out only when everything was read; on failure it stays as it was and error tells why.
bool AssetArchive::Read(const std::vector<std::uint8_t>& bytes, std::uint64_t stamp, Contents& out,
                        std::string& error) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    Index index;
    if (!ReadIndex(in, bytes.size(), stamp, index, error)) return false;
    Contents read;
    // One slot for each picture, filled on first use, so sprites that shared a texture when
    // written share one again.
    std::vector<std::shared_ptr<const Texture>> textures(index.pictures.size());
    for (const auto& [path, meta] : index.sprites) {
        // A copy, to which the texture can be added; the index's own sprite stays without one.
        auto sprite = std::make_shared<Sprite>(*meta);
        if (const auto it = index.pictureOf.find(path); it != index.pictureOf.end()) {
            auto& texture = textures[it->second];
            if (!texture) texture = LoadPicture(in, index.pictures[it->second]);
            if (!texture) {
                error = "truncated or damaged";
                return false;
            }
            sprite->texture = texture;
        }
        read.sprites[path] = std::move(sprite);
    }
    for (const auto& [key, clip] : index.clips) {
        auto full = std::make_shared<AudioClip>(*clip);
        if (!ReadSamples(in, index.soundOf[key], full->samples)) {
            error = "truncated or damaged";
            return false;
        }
        read.clips[key] = std::move(full);
    }
    out = std::move(read);
    return true;
}

// The size must be the exact byte count of the stream, since it bounds every read and decides what
// counts as the end. The stamp must equal the one given to Write. Like Read, it leaves out alone
// on failure.
bool AssetArchive::ReadIndex(std::istream& in, std::uint64_t size, std::uint64_t stamp, Index& out,
                             std::string& error) {
    Reader r(in, size);
    char magic[sizeof kMagic] = {};
    std::uint64_t fileStamp = 0;
    if (!r.Raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        error = "not an asset archive";
        return false;
    }
    if (!r.U64(fileStamp) || fileStamp != stamp) {
        error = "made by another build";
        return false;
    }
    Index read;
    std::uint32_t sprites = 0, clips = 0;
    // The order of the operands is the order of the file, and the first failure stops the reading.
    bool ok = ReadPictures(r, read.pictures) && r.U32(sprites) && sprites <= kMaxCount;
    for (std::uint32_t i = 0; ok && i < sprites; ++i) ok = ReadSprite(r, read);
    ok = ok && r.U32(clips) && clips <= kMaxCount;
    for (std::uint32_t i = 0; ok && i < clips; ++i) ok = ReadClip(r, read);
    // Bytes left over after the last clip are refused just as missing ones are.
    if (!ok || !r.AtEnd()) {
        error = "truncated or damaged";
        return false;
    }
    out = std::move(read);
    return true;
}

// Null when the pixels cannot be read in full.
std::shared_ptr<const Texture> AssetArchive::LoadPicture(std::istream& in, const Index::Picture& picture) {
    auto texture = std::make_shared<Texture>();
    texture->width = picture.width;
    texture->height = picture.height;
    if (!ReadPixels(in, picture, texture->rgba)) return nullptr;
    return texture;
}

bool AssetArchive::ReadPixels(std::istream& in, const Index::Picture& picture, std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u);
    // An earlier failed read leaves the stream's fail bit set, and seekg would then fail too.
    in.clear();
    return in.seekg(static_cast<std::streamoff>(picture.offset)) &&
           in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
}

// The offset is in bytes but the count in samples: 1000 samples read 2000 bytes. On false the
// vector already has its full size, so the result, not the size, tells whether the samples are
// there.
bool AssetArchive::ReadSamples(std::istream& in, const Index::Sound& sound, std::vector<std::int16_t>& samples) {
    samples.resize(sound.count);
    in.clear();
    return in.seekg(static_cast<std::streamoff>(sound.offset)) &&
           in.read(reinterpret_cast<char*>(samples.data()),
                   static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace zubo
