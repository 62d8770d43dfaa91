// The board's picture for the score card: its edge follows the screen like the panels' layout, it
// shows the board with its frame and labels and nothing in flight, and a game over leaves it on
// the display.
#include "SessionFixture.h"

#include "board/FlyingScoreManager.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "screens/BoardSnapshot.h"
#include "tests/platform/SolidSprite.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace zubo::test {
namespace {

struct SideCase {
    Vec2 screen;
    int side;
};

TEST(BoardSnapshotSide, FollowsTheSideOfTheScreenThatLimitsTheLayout) {
    const SideCase cases[] = {
        {{1536, 2048}, 1020},                      // a tablet: the height limits (2048 / 1024)
        {{1080, 2340}, 956},                       // a tall phone: the width limits (1080 / 576 = 1.875)
        {{1080, 1920}, 956},                       // exactly the reference shape
        {{576, 1024}, 510},   {{720, 1280}, 637},  // 510 x 1.25 = 637.5, cut to 637
        {{1920, 1080}, 537},                       // landscape: the height limits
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

// Engines with a camera of half-height 10 on a 576 x 1024 screen (51.2 pixels a unit), black behind.
class BoardSnapshotScene : public ::testing::Test {
protected:
    static EngineOptions Options() {
        EngineOptions options;
        options.echoLog = false;
        options.screenSize = {576, 1024};
        return options;
    }
    BoardSnapshotScene() : engine(Options()) {
        engine.sortingLayers().SetLayers({"Default", "GamePlay"});
        GameObject& eye = engine.CreateObject("Camera");
        eye.transform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = Color::Black();
    }
    SpriteRenderer& Square(const char* name, GameObject* parent, Color color, float units, Vec2 at,
                           const char* layer = "Default") {
        GameObject& object = engine.CreateObject(name, parent);
        object.transform().SetLocalPosition({at.x, at.y, 0});
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(SolidSprite(color, 10, 10.0f / units));
        renderer.SetSortingLayerName(layer);
        return renderer;
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(BoardSnapshotScene, TheAreaIsASquareAroundWhatTheBoardDrawsOnTheDefaultLayer) {
    GameObject& root = engine.CreateObject("BoardParent");
    root.transform().SetLocalPosition({1, 2, 0});
    // Slots over -3..3, a row label right of them to x = 4.5, a column label above to y = 4.5.
    Square("Slots", &root, Color::Red(), 6, {0, 0});
    Square("RowLabel", &root, Color::White(), 1, {4, 0});
    Square("ColumnLabel", &root, Color::White(), 1, {0, 4});
    // Neither a sign flying far out nor a hidden piece counts.
    Square("Sign", &root, Color::White(), 1, {-9, 0}, "GamePlay");
    Square("Hidden", &root, Color::White(), 1, {0, -9}).gameObject().SetActive(false);
    Square("Elsewhere", nullptr, Color::White(), 1, {-20, -20});

    const Rect area = BoardSnapshot::Area(root);
    // Drawn: x -3..4.5, y -3..4.5 around the root at (1, 2); a square of 7.5 and 3 % each side.
    EXPECT_NEAR(area.center().x, 1 + 0.75f, 1e-4f);
    EXPECT_NEAR(area.center().y, 2 + 0.75f, 1e-4f);
    EXPECT_NEAR(area.width(), 7.5f * 1.06f, 1e-4f);
    EXPECT_NEAR(area.height(), 7.5f * 1.06f, 1e-4f);
    EXPECT_EQ(BoardSnapshot::Area(engine.CreateObject("Empty")), Rect{});
}

TEST_F(BoardSnapshotScene, ThePictureShowsTheAreaFromTheDefaultLayerOnly) {
    GameObject& root = engine.CreateObject("BoardParent");
    // Partly beyond the camera's view (x up to 5.6): the picture does not depend on the screen.
    root.transform().SetLocalPosition({5, 0, 0});
    Square("Board", &root, Color::Red(), 4, {0, 0});
    Square("Marker", &root, Color(0, 0, 1), 1, {1.5f, 1.5f});
    Square("Sign", &root, Color(0, 1, 0), 1, {0, 0}, "GamePlay");

    const Rect area = BoardSnapshot::Area(root);
    const auto sprite = BoardSnapshot::Take(engine.graphics(), *camera, area, 510);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->pixelSize, (Vec2{510, 510}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    const Texture& t = *sprite->texture;
    ASSERT_EQ(t.width, 510);
    ASSERT_EQ(t.height, 510);
    auto at = [&](Vec2 world) {
        const float x = (world.x - area.min.x) / area.width() * 510.0f;
        const float y = (world.y - area.min.y) / area.height() * 510.0f;
        return t.Pixel(static_cast<int>(x), 509 - static_cast<int>(y));
    };
    EXPECT_GT(at({5, 0})[0], 200) << "the board, without the sign in flight over it";
    EXPECT_LT(at({5, 0})[1], 50);
    EXPECT_GT(at({6.5f, 1.5f})[2], 200) << "the marker, off the screen";
    EXPECT_LT(at({2.92f, -2.08f})[0], 30) << "the room around it";
    EXPECT_EQ(at({5, 0})[3], 255);
    EXPECT_EQ(BoardSnapshot::Take(engine.graphics(), *camera, Rect{}, 510), nullptr);
}

TEST_F(BoardSnapshotScene, APlannedPictureIsTheSceneAsItWasWhenPlanned) {
    GameObject& root = engine.CreateObject("BoardParent");
    SpriteRenderer& board = Square("Board", &root, Color::Red(), 4, {0, 0});
    Square("Marker", &root, Color(0, 0, 1), 1, {1.5f, 1.5f});
    const Rect area = BoardSnapshot::Area(root);
    const auto now = BoardSnapshot::Take(engine.graphics(), *camera, area, 200);
    const DeferredPicture planned = BoardSnapshot::Plan(engine.graphics(), *camera, area, 200);
    ASSERT_FALSE(planned.empty());
    // The scene moves on, and the texture the board was drawn with is gone, before anyone looks.
    board.gameObject().transform().SetLocalPosition({1, 1, 0});
    engine.DestroyImmediate(board.gameObject());
    engine.Step();
    const auto later = BoardSnapshot::Finish(engine.graphics(), planned);
    ASSERT_TRUE(now && later && now->texture && later->texture);
    EXPECT_EQ(later->pixelSize, now->pixelSize);
    EXPECT_EQ(later->texture->width, 200);
    EXPECT_TRUE(later->texture->rgba == now->texture->rgba);
    EXPECT_TRUE(BoardSnapshot::Plan(engine.graphics(), *camera, Rect{}, 200).empty());
    EXPECT_EQ(BoardSnapshot::Finish(engine.graphics(), DeferredPicture{}), nullptr);
}

class SnapshotAtGameOver : public PlaySession {};

TEST_F(SnapshotAtGameOver, TheDisplayHoldsTheBoardPictureForTheScreen) {
    beforeStart = [](Engine& e) {
        // Fives everywhere but one slot, and pairs that fit nowhere: the game ends as it starts.
        StoreGame(e.preferences(), {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape2(2, 1, 1)}, FilledBoard(5, {{0, 0, -1}}),
                  40, 4);
    };
    Launch();
    ASSERT_TRUE(StepUntil([this] { return hud().snapshotSide > 0; }, 120));
    EXPECT_EQ(hud().snapshotSide, 956);
    EXPECT_TRUE(Logged("956"));
    ASSERT_TRUE(hud().textImg);
    const auto sprite = hud().BoardPicture();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width, 956);
    EXPECT_EQ(sprite->texture->height, 956);
    // A little up and left of the middle slot's centre is the face of its wooden 5, clear of the number.
    const GameObject* root = board().gameObject().parent();
    ASSERT_NE(root, nullptr);
    const Rect area = BoardSnapshot::Area(*root);
    const Vec3 middle = board().SlotAt(2, 2)->transform().position();
    const float perUnit = 956.0f / area.width();
    const int x = static_cast<int>((middle.x - area.min.x) * perUnit) - 50;
    const int y = static_cast<int>((middle.y - area.min.y) * perUnit) + 50;
    const std::uint8_t* face = sprite->texture->Pixel(x, 955 - y);
    EXPECT_GT(face[0], face[2] + 40) << int(face[0]) << " " << int(face[1]) << " " << int(face[2]);
    EXPECT_FALSE(hud().textImg->gameObject().activeSelf()) << "the display never shows it itself";

    // The board, its frame and its labels are whole: the picture's rim is the plain background.
    const Color back = Camera::Main()->backgroundColor;
    const int expected[3] = {int(std::lround(back.r * 255)), int(std::lround(back.g * 255)),
                             int(std::lround(back.b * 255))};
    int cut = 0;
    for (int i = 0; i < 956; ++i)
        for (const auto& [px, py] : {std::pair{i, 0}, std::pair{i, 955}, std::pair{0, i}, std::pair{955, i}}) {
            const std::uint8_t* p = sprite->texture->Pixel(px, py);
            for (int k = 0; k < 3; ++k) cut += std::abs(p[k] - expected[k]) > 3 ? 1 : 0;
        }
    EXPECT_EQ(cut, 0);
}

// A score sign's fill: orange-yellow, which an emptied slot never is.
bool SignInk(const std::uint8_t* p) { return p[0] > 220 && p[1] > 150 && p[2] < 120; }

TEST_F(SnapshotAtGameOver, SignsInFlightOverTheBoardStayOutOfThePicture) {
    beforeStart = [](Engine& e) {
        // Ones everywhere but an empty corner and a 2 beside it: a 6 in the corner clears column 0 alone.
        StoreGame(e.preferences(), {Shape1(0, 6), Shape2(1, 1, 1), Shape2(2, 1, 1)},
                  FilledBoard(1, {{0, 0, -1}, {1, 0, 2}}), 40, 4);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_TRUE(finger().DropOnSlot(1, {0, 0}));
    RunFor(0.6f);
    const GameObject* root = board().gameObject().parent();
    ASSERT_NE(root, nullptr);
    const Rect area = BoardSnapshot::Area(*root);
    int flying = 0;
    for (const FlyingScoreManager* sign : engine().FindObjectsOfType<FlyingScoreManager>())
        if (sign->gameObject().activeInHierarchy() && sign->character && sign->character->color().a > 0.9f &&
            area.Contains(sign->transform().position().xy()))
            ++flying;
    ASSERT_GE(flying, 3) << "the cleared column's signs are rising";

    hud().StartRoutine(hud().TakeSnapshot(0, 0));
    engine().Step();
    const auto sprite = hud().BoardPicture();
    ASSERT_TRUE(sprite && sprite->texture);
    const Texture& picture = *sprite->texture;
    // The emptied column, where the signs rise.
    const float perUnit = static_cast<float>(picture.width) / area.width();
    const float spacing =
        board().SlotAt(1, 0)->transform().position().x - board().SlotAt(0, 0)->transform().position().x;
    const Vec3 bottom = board().SlotAt(0, 0)->transform().position(),
               top = board().SlotAt(0, 4)->transform().position();
    int signPixels = 0;
    for (float y = bottom.y - spacing * 0.5f; y < top.y + spacing * 0.5f; y += 1.0f / perUnit)
        for (float x = bottom.x - spacing * 0.45f; x < bottom.x + spacing * 0.45f; x += 1.0f / perUnit) {
            const int px = static_cast<int>((x - area.min.x) * perUnit);
            const int py = static_cast<int>((y - area.min.y) * perUnit);
            signPixels += SignInk(picture.Pixel(px, picture.height - 1 - py)) ? 1 : 0;
        }
    EXPECT_EQ(signPixels, 0);
}

}  // namespace
}  // namespace zubo::test
