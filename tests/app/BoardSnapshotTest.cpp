// The board's picture for the score card: its edge follows the screen like the panels' layout, it
// is cut around the board from what the camera sees, and a game over leaves it on the display.
#include "SessionFixture.h"

#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "session/BoardSnapshot.h"
#include "tests/platform/SolidSprite.h"

namespace zubo::test {
namespace {

struct SideCase {
    Vec2 screen;
    int side;
};

TEST(BoardSnapshotSide, FollowsTheSideOfTheScreenThatLimitsTheLayout) {
    const SideCase cases[] = {
        {{1536, 2048}, 1020},  // a tablet: the height limits (2048 / 1024)
        {{1080, 2340}, 956},   // a tall phone: the width limits (1080 / 576 = 1.875)
        {{1080, 1920}, 956},   // exactly the reference shape
        {{576, 1024}, 510},
        {{720, 1280}, 637},    // 510 x 1.25 = 637.5, cut to 637
        {{1920, 1080}, 537},   // landscape: the height limits
        {{0, 1920}, 0},
    };
    for (const SideCase& c : cases)
        EXPECT_EQ(BoardSnapshot::Side(c.screen), c.side) << c.screen.x << " x " << c.screen.y;
}

// A 6 x 4 frame whose pixel (x, y from the bottom) has red = 10 x + y.
Texture NumberedFrame() {
    Texture frame(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            std::uint8_t* p = frame.Pixel(x, 3 - y);
            p[0] = static_cast<std::uint8_t>(10 * x + y);
            p[3] = 100;
        }
    return frame;
}

TEST(BoardSnapshotCrop, CutsFromTheBottomLeftCornerAndFillsWhatLiesOutside) {
    const Texture frame = NumberedFrame();
    const Texture square = BoardSnapshot::Crop(frame, {4, 1}, 3, 4, Color(0, 1, 0));
    ASSERT_EQ(square.width, 3);
    ASSERT_EQ(square.height, 4);
    // The bottom row of the cut (its last texture row) is screen row 1, from x = 4.
    EXPECT_EQ(square.Pixel(0, 3)[0], 41);
    EXPECT_EQ(square.Pixel(1, 3)[0], 51);
    EXPECT_EQ(square.Pixel(0, 1)[0], 43);
    // Column x = 6 and row y = 4 are beyond the frame.
    EXPECT_EQ(square.Pixel(2, 3)[1], 255);
    EXPECT_EQ(square.Pixel(0, 0)[1], 255);
    EXPECT_EQ(square.Pixel(0, 0)[0], 0);
    // The picture is opaque even where the frame was not.
    EXPECT_EQ(square.Pixel(0, 3)[3], 255);
}

TEST(BoardSnapshotCorner, SitsHalfAnEdgeBelowAndLeftOfTheBoardShiftedBy20) {
    const Vec2 corner = BoardSnapshot::Corner({540, 1000}, 957);
    EXPECT_FLOAT_EQ(corner.x, 540 - 478 + 20);
    EXPECT_FLOAT_EQ(corner.y, 1000 + 20 - 478);
}

TEST(BoardSnapshotTake, ShowsWhatTheCameraSeesAroundTheBoard) {
    EngineOptions options;
    options.echoLog = false;
    options.screenSize = {576, 1024};
    Engine engine(std::move(options));
    GameObject& eye = engine.CreateObject("Camera");
    eye.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 10;  // 51.2 pixels a unit
    camera.backgroundColor = Color::Black();
    // A red board of 2 x 2 units at the centre, a blue marker 4 units right of it.
    GameObject& board = engine.CreateObject("Board");
    board.AddComponent<SpriteRenderer>().SetSprite(SolidSprite(Color::Red(), 2, 1));
    GameObject& marker = engine.CreateObject("Marker");
    marker.transform().SetLocalPosition({4, 0, 0});
    marker.AddComponent<SpriteRenderer>().SetSprite(SolidSprite(Color(0, 0, 1), 2, 1));

    const Vec2 centre = camera.WorldToScreenPoint({0, 0, 0});
    const auto sprite = BoardSnapshot::Take(engine.graphics(), camera, engine.screen().size(), centre);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->pixelSize.x, 510);
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    const Texture& t = *sprite->texture;
    ASSERT_EQ(t.width, 510);
    // The board's centre is 20 pixels left of and below the square's centre.
    auto at = [&](Vec2 screen) {
        const Vec2 corner = BoardSnapshot::Corner(centre, 510);
        return t.Pixel(static_cast<int>(screen.x - corner.x), 509 - static_cast<int>(screen.y - corner.y));
    };
    EXPECT_GT(at(centre)[0], 200);
    EXPECT_LT(at(centre)[2], 50);
    const Vec2 blue = camera.WorldToScreenPoint({4, 0, 0});
    EXPECT_GT(at(blue)[2], 200);
    EXPECT_LT(at(centre + Vec2{0, 100})[0], 30) << "background above the board";
}

class SnapshotAtGameOver : public PlaySession {};

TEST_F(SnapshotAtGameOver, TheDisplayHoldsTheBoardPictureForTheScreen) {
    beforeStart = [](Engine& e) {
        // Fives everywhere but one slot, and pairs that fit nowhere: the game ends as it starts.
        StoreGame(e.preferences(), {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape2(2, 1, 1)},
                  FilledBoard(5, {{0, 0, -1}}), 40, 4);
    };
    Launch();
    ASSERT_TRUE(StepUntil([this] { return hud().snapshotSide > 0; }, 120));
    EXPECT_EQ(hud().snapshotSide, 956);
    EXPECT_TRUE(Logged("956"));
    ASSERT_TRUE(hud().textImg);
    const auto& sprite = hud().textImg->sprite();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width, 956);
    EXPECT_EQ(sprite->texture->height, 956);
    // The board's middle slot, filled with a wooden 5, is 20 pixels left of and below the picture's
    // centre; a little up and left of the slot's centre is the cell's face, clear of its number.
    const std::uint8_t* face = sprite->texture->Pixel(478 - 20 - 50, 478 + 20 - 50);
    EXPECT_GT(face[0], face[2] + 40) << int(face[0]) << " " << int(face[1]) << " " << int(face[2]);
    EXPECT_FALSE(hud().textImg->gameObject().activeSelf()) << "the display never shows it itself";
}

}  // namespace
}  // namespace zubo::test
