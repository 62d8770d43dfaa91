#include "platform/Texture.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

// Pixels their source can give again are freed once a GPU holds them and read anew when next
// asked for; pixels without a source, or changed since they were read, stay where they are.
TEST(Texture, ReleasedPixelsGoOnlyWhenTheirSourceCanGiveThemBack) {
    struct Case {
        const char* name;
        bool fromSource;
        bool changedAfterReading;
        bool freed;
    };
    for (const Case& c : {Case{"from a source", true, false, true}, Case{"made in place", false, false, false},
                          Case{"changed after reading", true, true, false}}) {
        SCOPED_TRACE(c.name);
        Texture t;
        t.width = t.height = 2;
        int reads = 0;
        if (c.fromSource)
            t.SetPixelSource([&reads](std::vector<std::uint8_t>& rgba) {
                ++reads;
                rgba.assign(16, 7);
                return true;
            });
        else
            t.rgba.assign(16, 7);
        ASSERT_TRUE(t.EnsurePixels());
        if (c.changedAfterReading) {
            t.rgba[0] = 9;
            ++t.revision;
        }
        t.ReleasePixels();
        EXPECT_EQ(t.rgba.empty(), c.freed);

        ASSERT_TRUE(t.EnsurePixels());
        EXPECT_EQ(reads, c.fromSource ? (c.freed ? 2 : 1) : 0);
        EXPECT_EQ(t.rgba[0], c.changedAfterReading ? 9 : 7);
    }
}

}  // namespace
}  // namespace zubo
