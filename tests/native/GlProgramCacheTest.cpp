/*
 * Exercises the file in which a renderer keeps its linked program from one start to the next. One
 * table of steps runs in order on the same file: a step may first spoil it, then a new renderer is
 * made with its path and asked whether the program came from there. The order matters, since a
 * step that compiles leaves behind the good file that the next one loads or damages. After each
 * step the file must exist and the renderer must draw.
 */
#include "tests/native/GlSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace zubo {
namespace {

using testing::GlSession;
using testing::PixelAt;
using testing::Rect;
using testing::Rgba;
using testing::Show;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary and closes at the end of this statement, so the bytes are written
    // out before a renderer opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A renderer made with the cache file draws a red square whichever way its program was linked.
void ExpectDraws(GlRenderer& renderer) {
    DrawList list;
    list.Reset({8, 8}, Color::Black());
    list.AddQuad(nullptr, Rect(0, 0, 8, 8, Rgba(255, 0, 0)));
    const Texture picture = renderer.RenderToTexture(list);
    ASSERT_EQ(picture.width, 8);
    EXPECT_EQ(PixelAt(picture, 4, 4), (std::array<int, 4>{255, 0, 0, 255})) << Show(PixelAt(picture, 4, 4));
}

TEST(GlProgramCache, KeepsTheLinkedProgramAndCompilesAgainWhenTheFileIsNoGood) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    // The process id keeps test runs going on side by side out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zubo_program_cache_" + std::to_string(::getpid()));
    // The first step needs the file to be absent. The folder is not created here either, so
    // writing the program has to create it.
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "program.bin";

    struct Step {
        const char* what;
        std::function<void()> before;
        bool fromCache;
    };
    const Step steps[] = {
        {"no file yet: compiled, then kept", [] {}, false},
        {"the kept program", [] {}, true},
        {"a truncated file", [&] { WriteAll(file, ReadAll(file).substr(0, 40)); }, false},
        {"kept again after the truncated one", [] {}, true},
        {"a damaged binary",
         [&] {
             // Inverting the second half keeps the length and the beginning intact, so neither of
             // them gives the damage away.
             std::string bytes = ReadAll(file);
             for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
             WriteAll(file, bytes);
         },
         false},
        {"not our file at all", [&] { WriteAll(file, "PNG or anything else"); }, false},
        {"kept again at the end", [] {}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        std::string error;
        const auto renderer = GlRenderer::Create(gl.log, error, file.string());
        ASSERT_TRUE(renderer) << error;
        EXPECT_EQ(renderer->programFromCache(), step.fromCache);
        EXPECT_TRUE(std::filesystem::exists(file)) << "a compiled program is written for the next start";
        ExpectDraws(*renderer);
    }
    std::filesystem::remove_all(folder);
}

TEST(GlProgramCache, WithoutAFileNothingIsKept) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    EXPECT_FALSE(gl.renderer->programFromCache());
    ExpectDraws(*gl.renderer);
}

}  // namespace
}  // namespace zubo
