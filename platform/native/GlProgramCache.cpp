/*
 * Stores a linked program's binary in a file and loads it back into a program object. Save writes
 * the magic, the key's length, the key, the binary's format, its length and the binary itself;
 * Load reads them in the same order and returns false at the first that does not fit. Both take
 * the key from the current context's driver strings and a hash of the sources, so a GL context
 * must be current for either.
 */
#include "platform/native/GlProgramCache.h"

#include "platform/AtomicFile.h"

#define GLFW_INCLUDE_NONE
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLFW/glfw3.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace zubo {

namespace {

// Eight bytes without a closing null, so it is compared and written by its sizeof and not as a
// string.
constexpr char kMagic[8] = {'Z', 'U', 'B', 'O', 'P', 'R', 'G', '1'};
// Far above any real program; a larger length is a damaged file.
constexpr std::uint32_t kMaxBinary = 16u << 20;

// Entries returns both pointers or neither, so Load and Save each test only the one they call.
struct Entry {
    PFNGLGETPROGRAMBINARYOESPROC get = nullptr;
    PFNGLPROGRAMBINARYOESPROC load = nullptr;
};

// The driver's entry points, or none when it keeps no program binaries.
Entry Entries() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !std::strstr(extensions, "GL_OES_get_program_binary")) return {};
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    // A driver may name the extension and still offer no format, and then nothing can be stored.
    if (formats <= 0) return {};
    Entry e;
    e.get = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(glfwGetProcAddress("glGetProgramBinaryOES"));
    e.load = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(glfwGetProcAddress("glProgramBinaryOES"));
    return e.get && e.load ? e : Entry{};
}

std::string Text(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // A std::string must not be built from null, so a missing driver string counts as empty.
    return s ? s : "";
}

// Unsigned overflow wraps, as the hash needs. The result goes into the file's key, so it must be
// the same in every run, which std::hash does not promise.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Written in the machine's own byte order, which ReadU32 expects.
void AppendU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

bool ReadU32(const std::string& in, std::size_t& at, std::uint32_t& v) {
    // `at` must not be past the end, or the unsigned subtraction would wrap to a huge size. When
    // too few bytes are left, `at` and `v` stay unchanged.
    if (in.size() - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
}

}  // namespace

GlProgramCache::GlProgramCache(std::string path, std::string sources)
    : path_(std::move(path)), sources_(std::move(sources)) {}

std::string GlProgramCache::Key() const {
    return Text(GL_VENDOR) + "|" + Text(GL_RENDERER) + "|" + Text(GL_VERSION) + "|" + std::to_string(Fnv1a(sources_));
}

bool GlProgramCache::Load(unsigned int program) const {
    if (path_.empty()) return false;
    const Entry gl = Entries();
    if (!gl.load) return false;
    const std::optional<std::string> file = AtomicFile::Read(path_);
    if (!file || file->size() < sizeof kMagic || std::memcmp(file->data(), kMagic, sizeof kMagic) != 0) return false;
    std::size_t at = sizeof kMagic;
    const std::string key = Key();
    std::uint32_t keyLength = 0, format = 0, length = 0;
    // The lengths are compared first, so the key is compared only when it lies wholly inside the
    // file.
    if (!ReadU32(*file, at, keyLength) || keyLength != key.size() || file->size() - at < keyLength ||
        file->compare(at, keyLength, key) != 0)
        return false;
    at += keyLength;
    // The binary must fill the rest of the file exactly: a length of 1000 with 999 or 1001 bytes
    // left is refused.
    if (!ReadU32(*file, at, format) || !ReadU32(*file, at, length) || length == 0 || length > kMaxBinary ||
        file->size() - at != length)
        return false;
    gl.load(program, format, file->data() + at, static_cast<GLint>(length));
    GLint ok = GL_FALSE;
    // The driver can refuse a binary even when the key matches; the link status tells.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A refused binary leaves only a flag behind; read it so later checks see their own errors.
    while (glGetError() != GL_NO_ERROR) {
    }
    return ok == GL_TRUE;
}

bool GlProgramCache::Save(unsigned int program) const {
    if (path_.empty()) return false;
    const Entry gl = Entries();
    if (!gl.get) return false;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    // The same limit as in Load, so no file is written that Load would refuse for its size.
    if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxBinary) return false;
    std::string binary(static_cast<std::size_t>(length), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    gl.get(program, length, &written, &format, binary.data());
    if (written <= 0) return false;
    // The driver may write fewer bytes than it announced. The stored length must be the real one,
    // because Load requires an exact fit.
    binary.resize(static_cast<std::size_t>(written));
    const std::string key = Key();
    std::string out(kMagic, sizeof kMagic);
    AppendU32(out, static_cast<std::uint32_t>(key.size()));
    out += key;
    AppendU32(out, format);
    AppendU32(out, static_cast<std::uint32_t>(binary.size()));
    out += binary;
    return AtomicFile::Write(path_, out);
}

}  // namespace zubo
