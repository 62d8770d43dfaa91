#include "resources/Canvas2D.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

// A picture of four flat quarters: red, green / blue, clear.
Texture Quarters(int size) {
    Texture t(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = t.Pixel(x, y);
            const int q = (y < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1);
            p[0] = q == 0 ? 255 : 0;
            p[1] = q == 1 ? 255 : 0;
            p[2] = q == 2 ? 255 : 0;
            p[3] = q == 3 ? 0 : 255;
        }
    }
    return t;
}

TEST(Canvas2D, DrawImageScalesAPictureIntoItsRectangleOnly) {
    // Shrunk four times and enlarged twice: each quarter lands on its quarter of the rectangle,
    // the clear quarter adds nothing, and nothing spills outside.
    for (const int source : {64, 8}) {
        Canvas2D c(40, 40);
        c.DrawImage(Quarters(source), 4, 8, 16, 16);
        EXPECT_EQ(c.At(7, 11), Color(1, 0, 0, 1)) << source;
        EXPECT_EQ(c.At(16, 11), Color(0, 1, 0, 1)) << source;
        EXPECT_EQ(c.At(7, 20), Color(0, 0, 1, 1)) << source;
        EXPECT_EQ(c.At(16, 20).a, 0.0f) << source;
        for (const auto& [x, y] : {std::pair{3, 12}, std::pair{20, 12}, std::pair{8, 7}, std::pair{8, 24}})
            EXPECT_EQ(c.At(x, y).a, 0.0f) << source << " at " << x << "," << y;
    }
    // Where a quarter meets the clear one, the colour stays pure and only the coverage falls.
    Canvas2D c(16, 16);
    c.DrawImage(Quarters(4), 0, 0, 16, 16, 0.5f);
    const Color edge = c.At(12, 7);
    EXPECT_GT(edge.a, 0.0f);
    EXPECT_LT(edge.a, 0.5f);
    EXPECT_NEAR(edge.g, 1.0f, 1e-4f);
    EXPECT_NEAR(edge.r + edge.b, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace zubo
