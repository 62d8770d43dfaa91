/*
 * Checks where a board puts its slots, sum labels, backgrounds and camera size, and that saving,
 * rebuilding, restarting or redrawing it leaves one matching set of objects. Slot positions are
 * read in the board's local space, where neighbours lie 2.52 apart and the grid is centred on the
 * origin. Tests that count objects after a rebuild or redraw run an engine step first, so that
 * removed objects are no longer included. The camera and the plain grid are checked on engines of
 * their own.
 */
#include "BoardFixture.h"

#include "board/BoardInfoNew.h"
#include "board/BoardLayout.h"
#include "board/DynamicGrid.h"
#include "board/SumLabels.h"
#include "platform/SpriteMask.h"
#include "services/CellMoldImageList.h"
#include "tests/platform/QuietEngine.h"

#include <cmath>

namespace zubo::test {
namespace {

// Compares each axis on its own with a tolerance of 0.0001, since the positions come out of float
// sums and products that need not be exact.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using BoardLayout = BoardScene;

TEST_F(BoardLayout, NewGridPutsTheCentreSlotAtTheOriginAndSlotsApart) {
    ASSERT_EQ(board->cellsMold.size(), 5u);
    for (int x = 0; x < 5; ++x) {
        ASSERT_EQ(board->cellsMold[static_cast<std::size_t>(x)].size(), 5u);
        for (int y = 0; y < 5; ++y) {
            CellMold& slot = Slot(x, y);
            EXPECT_EQ(slot.position, Vec2(static_cast<float>(x), static_cast<float>(y)));
            EXPECT_FALSE(slot.IsFilledByCell);
            EXPECT_EQ(slot.value, 0);
            EXPECT_EQ(Renderer(slot).sprite(), emptySprite);
        }
    }
    // With five slots to a side, index 2 is the middle: slot 0 lies at (0 - 2) * 2.52 = -5.04 and
    // slot 4 at (4 - 2) * 2.52 = 5.04.
    ExpectNear(Slot(0, 0).transform().localPosition(), {-5.04f, -5.04f, -3});
    ExpectNear(Slot(4, 4).transform().localPosition(), {5.04f, 5.04f, -3});
    ExpectNear(Slot(2, 2).transform().localPosition(), {0, 0, -3});
    // The board sits at 0.63 under its parent and is drawn at 0.8.
    ExpectNear(board->gameObject().parent()->transform().position(), {0, 0.63f, 0});
    // The local step of 2.52 shrinks with the board's drawing scale, so two neighbours are 2.52 *
    // 0.8 = 2.016 apart in the world, which is the space a dragged shape moves in.
    EXPECT_NEAR(board->distanceOf2CellsOnBoard, 2.52f * 0.8f, 1e-4f);
}

TEST_F(BoardLayout, LabelsStartAtZeroBesideTheRightColumnAndAboveTheTopRow) {
    ASSERT_EQ(board->labels().listTextRowCounter.size(), 5u);
    ASSERT_EQ(board->labels().listTextColumnCounter.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Row labels take their height from the slot in the last column, and column labels take
        // their x from the slot in the top row. Each label thus stays in line with the cells it
        // sums.
        const Vec3 right = Slot(4, i).transform().localPosition();
        const Vec3 top = Slot(i, 4).transform().localPosition();
        EXPECT_EQ(Shown(RowLabel(i)), "0");
        EXPECT_EQ(Shown(ColumnLabel(i)), "0");
        ExpectNear(RowLabel(i).transform().localPosition(), {right.x + 2.3f, right.y, -0.5f});
        ExpectNear(ColumnLabel(i).transform().localPosition(), {top.x, top.y + 2.4f, -0.5f});
        EXPECT_FALSE(RowLabel(i).redShown());
    }
}

TEST_F(BoardLayout, SavedFormRebuildsTheSameBoard) {
    FillAll({{0, 0, 4}, {1, 3, 6}, {4, 4, 0}, {2, 1, 5}});
    // A slot showing a preview is saved with its value and not filled.
    Slot(3, 3).value = 2;
    const BoardInfoNew saved = board->layout().GetBoardInfoNew();
    ASSERT_EQ(saved._cellInfo1DList.size(), 25u);
    EXPECT_EQ(saved.boardSize, Vec2(5, 5));
    // The flat list runs column by column, so slot (x, y) of a board five high is entry x * 5 + y:
    // (1, 3) is entry 8 and (3, 3) is entry 18.
    EXPECT_EQ(saved._cellInfo1DList[1 * 5 + 3], CellMoldInfo(true, {1, 3}, 6));
    EXPECT_EQ(saved._cellInfo1DList[3 * 5 + 3], CellMoldInfo(false, {3, 3}, 2));

    // Resuming builds the grid again from the stored text's form.
    board->layout().SetBoardInfo(BoardInfo{BoardInfoNew::ConvertBackTo2DList(saved._cellInfo1DList, saved.boardSize)});
    board->layout().SetUpDistance();
    EXPECT_EQ(board->layout().GetBoardInfoNew(), saved);
    ExpectNear(Slot(0, 0).transform().localPosition(), {-5.04f, -5.04f, -3});
    // Slot (1, 3) is the only filled one in column 1, so its 6 is the whole sum. A swap of x and y
    // during the rebuild would show up here.
    EXPECT_EQ(board->Snapshot().GetColumnFilledSum(1), 6);
    EXPECT_EQ(Renderer(Slot(1, 3)).sprite(), cellSprites[6]);
    // The value 2 came back with the slot, but as it is not filled it is drawn empty: a preview's
    // picture is not restored.
    EXPECT_EQ(Renderer(Slot(3, 3)).sprite(), emptySprite);
    EXPECT_EQ(board->labels().listTextRowCounter.size(), 5u);
    engine.Step();
    // The old slots and labels went with the rebuild: one grid, not two.
    EXPECT_EQ(CountLive<CellMold>(), 25);
    EXPECT_EQ(CountLive<RowColCounter>(), 10);
}

TEST_F(BoardLayout, ARebuiltBoardLaysTheSlotPicturesUnderItsSlots) {
    std::vector<std::shared_ptr<const Sprite>> pictures;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // The pictures share one name but are separate objects. The name picks the tiles out
            // from the shadow's other children, and the pointer later tells which slot a tile was
            // made for.
            pictures.push_back(MakeSprite("tile"));
            engine.resources().RegisterSprite(CellMoldImageList::ImagePath(i, j), pictures.back());
        }
    // The pictures must be registered before the list is created, and the list gets a frame before
    // the first rebuild draws on it.
    CellMoldImageList::Create(engine);
    engine.Step();
    board->layout().SetBoardInfo(BoardInfo{board->layout().ConvertCellsMoldToCellsMoldInfo()});
    board->layout().SetBoardInfo(BoardInfo{board->layout().ConvertCellsMoldToCellsMoldInfo()});
    engine.Step();
    std::vector<GameObject*> tiles;
    for (GameObject* child : board->boardShadow->children()) {
        const SpriteRenderer* renderer = child->GetComponent<SpriteRenderer>();
        if (renderer && renderer->sprite() && renderer->sprite()->name == "tile") tiles.push_back(child);
    }
    // One set of tiles, however often the board is rebuilt.
    ASSERT_EQ(tiles.size(), 25u);
    for (GameObject* tile : tiles) EXPECT_NEAR(tile->transform().localPosition().z, -1.0f, 1e-4f);
    const Vec3 slot = Slot(3, 1).transform().localPosition();
    // The tile is looked up by where it lies and not by its order among the children. The one
    // under slot (3, 1) must carry picture 3 * 5 + 1 = 16.
    bool found = false;
    for (GameObject* tile : tiles) {
        const Vec3 at = tile->transform().localPosition();
        if (std::abs(at.x - slot.x) < 1e-4f && std::abs(at.y - slot.y) < 1e-4f) {
            found = true;
            EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->sprite(), pictures[3 * 5 + 1]);
        }
    }
    EXPECT_TRUE(found);
}

// A board of five columns and three rows, to catch code that takes width and height to be equal.
class ShortBoard : public BoardScene {
protected:
    ShortBoard() : BoardScene({5, 3}) {}
};

TEST_F(ShortBoard, FiveByThreeRowsLieAroundTheMiddle) {
    ASSERT_EQ(board->cellsMold.size(), 5u);
    ASSERT_EQ(board->cellsMold[0].size(), 3u);
    // Three rows have index 1 in the middle, so the bottom row lies at (0 - 1) * 2.52 = -2.52.
    EXPECT_NEAR(Slot(0, 0).transform().localPosition().y, -2.52f, 1e-4f);
    EXPECT_NEAR(Slot(0, 1).transform().localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Slot(0, 2).transform().localPosition().y, 2.52f, 1e-4f);
    EXPECT_EQ(board->labels().listTextRowCounter.size(), 3u);
    EXPECT_EQ(board->labels().listTextColumnCounter.size(), 5u);
}

// Runs the same test on a board of the size given as the parameter, including sizes with an even
// side, where no slot lies on the middle.
class SizedBoard : public BoardScene, public ::testing::WithParamInterface<Vec2> {
protected:
    SizedBoard() : BoardScene(GetParam()) {}
};

TEST_P(SizedBoard, ANewAndARestoredGridLieAlikeAroundTheBoardsMiddle) {
    std::vector<Vec3> fresh;
    Vec2 sum;
    for (int x = 0; x < board->width(); ++x)
        for (int y = 0; y < board->height(); ++y) {
            fresh.push_back(Slot(x, y).transform().localPosition());
            sum += fresh.back().xy();
        }
    const float count = static_cast<float>(fresh.size());
    // The average of the slot positions is the middle of the grid. With four columns that puts
    // them at -3.78, -1.26, 1.26 and 3.78, which add up to 0.
    EXPECT_NEAR(sum.x / count, 0.0f, 1e-4f);
    EXPECT_NEAR(sum.y / count, 0.0f, 1e-4f);
    EXPECT_NEAR(Slot(1, 0).transform().localPosition().x - Slot(0, 0).transform().localPosition().x, 2.52f, 1e-4f);

    board->layout().SetBoardInfo(BoardInfo{board->layout().ConvertCellsMoldToCellsMoldInfo()});
    // This loop must visit the slots in the same x then y order as the one that filled fresh,
    // because i only counts along.
    std::size_t i = 0;
    for (int x = 0; x < board->width(); ++x)
        for (int y = 0; y < board->height(); ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            ExpectNear(Slot(x, y).transform().localPosition(), fresh[i++]);
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizedBoard, ::testing::Values(Vec2{5, 5}, Vec2{5, 3}, Vec2{4, 4}, Vec2{4, 5}),
                         [](const auto& p) {
                             // Builds names such as 5x3 from the float sides. The casts drop the
                             // decimals, as a dot is not allowed in a test name.
                             return std::to_string(static_cast<int>(p.param.x)) + "x" +
                                    std::to_string(static_cast<int>(p.param.y));
                         });

TEST(BoardCamera, FitsTheCameraToTheScreenShape) {
    // The factor multiplies the camera's orthographic size, which is half the visible height. For
    // 900 x 2000 the aspect is 0.45, so the factor is 0.5625 / 0.45 = 1.25 and size 10 becomes
    // 12.5. Half the visible width is then 12.5 * 0.45 = 5.625, the same as 10 * 0.5625 at 9:16.
    struct Case {
        Vec2 screen;
        float factor;
    };
    // A screen narrower than 9:16 keeps the layout's width; any wider one, its height.
    const Case cases[] = {
        {{1080, 1920}, 1.0f},  // 9:16
        {{1200, 1600}, 1.0f},  // 3:4
        {{1000, 1500}, 1.0f},  // 2:3
        {{900, 2000}, 0.5625f / 0.45f}, {{1080, 2520}, 0.5625f * 21.0f / 9.0f}, {{800, 600}, 1.0f},
        {{1920, 1080}, 1.0f},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine and camera, so the factor is applied to a size of 10 and
        // not to the result of the case before.
        EngineOptions o;
        o.echoLog = false;
        o.screenSize = c.screen;
        Engine engine(std::move(o));
        GameObject& cam = engine.CreateObject("Main Camera");
        Camera& camera = cam.AddComponent<Camera>();
        camera.orthographicSize = 10;
        Board& board = engine.CreateObject("Board").AddComponent<Board>();
        board.layout().SetBoardScale();
        EXPECT_NEAR(camera.orthographicSize, 10 * c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(BoardLayout, RestartEmptiesEverySlotAndDropsACopyOfEach) {
    FillAll({{0, 0, 4}, {1, 1, 3}, {4, 2, 6}});
    // The grey is put on an empty slot, so lifting it cannot depend on the slot having held a
    // cell.
    Renderer(Slot(2, 2)).SetMaterialColor(Board::kGameOverGrey);
    board->layout().ClearBoard();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            EXPECT_FALSE(Slot(x, y).IsFilledByCell);
            EXPECT_EQ(Slot(x, y).value, 0);
            EXPECT_EQ(Renderer(Slot(x, y)).sprite(), emptySprite);
        }
    // Empty slots drop a copy as well: 25 bodies, although only three slots were filled.
    EXPECT_EQ(CountLive<Rigidbody2D>(), 25);
    RunFor(0.5f);
    // The grey of a game over is lifted.
    EXPECT_EQ(Renderer(Slot(2, 2)).materialColor(), Color::White());
    // The copies fall with no score signs; the labels and the grid stay.
    EXPECT_EQ(CountLive<Rigidbody2D>(), 25);
    EXPECT_EQ(CountLive<FlyingScoreManager>(), 0);
    for (Rigidbody2D* body : engine.FindObjectsOfType<Rigidbody2D>()) {
        EXPECT_TRUE(body->simulated());
        EXPECT_FLOAT_EQ(body->gravityScale(), 5.0f);
    }
    // By now 1.7 seconds have passed since the restart and the copies have removed themselves. The
    // 25 slots counted next are the board's own.
    RunFor(1.2f);
    EXPECT_EQ(CountLive<Rigidbody2D>(), 0);
    EXPECT_EQ(CountLive<CellMold>(), 25);
    EXPECT_EQ(board->labels().listTextRowCounter.size(), 5u);
}

TEST_F(BoardLayout, PlayBoardHasOneMaskedBackgroundBehindTheSlots) {
    std::vector<SpriteMask*> masks = engine.FindObjectsOfType<SpriteMask>();
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_TRUE(masks[0]->isCustomRangeActive());
    EXPECT_EQ(masks[0]->frontSortingOrder(), 1);
    GameObject& background = masks[0]->gameObject();
    EXPECT_EQ(background.parent(), board->boardShadow.get());
    // The background must not count as a slot, or a search for CellMold objects would find 26 on
    // this board.
    EXPECT_EQ(background.GetComponent<CellMold>(), nullptr);
    ExpectNear(background.transform().localPosition(), {-0.05f, 0.06f, -2});
}

TEST_F(BoardLayout, TutorialBoardsDrawTheirOwnBackgrounds) {
    struct Case {
        Board::TutorialBoard which;
        std::size_t pieces;  // sprite renderers under the board's shadow besides the labels' own
        Vec3 parentAt;
    };
    const Case cases[] = {
        {Board::TutorialBoard::First, 1, {0, 0.63f, 0}},
        {Board::TutorialBoard::Second, 4, {0, 0, 0}},
        // The rotation lesson's three rows stand on the same small board.
        {Board::TutorialBoard::Rotation, 4, {0, 0, 0}},
    };
    // The controller and the board each keep their own tutorial flag, so both are set before the
    // board is drawn.
    gc->tutorialMode = true;
    board->tutorialMode = true;
    for (const Case& c : cases) {
        board->tutorialBoard = c.which;
        // The same board is redrawn for each case, so the counts below also show that the pieces
        // and labels of the previous case were taken away.
        board->layout().SetUpBoardPosition();
        board->layout().DrawBoard();
        engine.Step();
        std::size_t pieces = 0;
        for (GameObject* child : board->boardShadow->children())
            if (child->GetComponent<RowColCounter>() == nullptr) ++pieces;
        EXPECT_EQ(pieces, c.pieces) << static_cast<int>(c.which);
        ExpectNear(board->gameObject().parent()->transform().position(), c.parentAt);
        EXPECT_EQ(board->labels().listTextRowCounter.size(), 5u);
        EXPECT_EQ(CountLive<RowColCounter>(), 10);
    }
}

TEST(DynamicGridLayout, LaysPlainSlotsOutRowByRowFromTheTop) {
    Engine engine(Quiet());
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelSize = {50, 100};  // 0.5 x 1 units
    DynamicGrid* grid = nullptr;
    {
        // The grid's fields are set while construction is still open, so they are in place when
        // the grid lays itself out. The results are read as soon as the scope closes, without an
        // engine step.
        auto scope = engine.BeginConstruction();
        GameObject& object = engine.CreateObject("Grid");
        object.transform().SetLocalPosition({10, 20, 0});
        grid = &object.AddComponent<DynamicGrid>();
        grid->rows = 2;
        grid->cols = 3;
        grid->gridSize = {3, 4};
        grid->cellSprite = sprite;
    }
    // The grid's size is shared out among its columns and rows: 3 / 3 = 1 wide and 4 / 2 = 2 high.
    EXPECT_EQ(grid->cellSize, Vec2(1, 2));
    // The sprite is stretched to the cell less a small margin: 1 / (1.05 * 0.5) is about 1.905
    // across, and 2 / (1.05 * 1) about 1.905 up.
    EXPECT_NEAR(grid->cellScale.x, 1 / (1.05f * 0.5f), 1e-4f);
    EXPECT_NEAR(grid->cellScale.y, 2 / 1.05f, 1e-4f);
    EXPECT_EQ(grid->gridOffset, Vec2(-1, -0.5f));
    GameObject& root = grid->gameObject();
    ASSERT_EQ(root.childCount(), 6u);
    GameObject* topLeft = root.FindChild("cellmold_0_0");
    GameObject* bottomRight = root.FindChild("cellmold_1_2");
    ASSERT_NE(topLeft, nullptr);
    ASSERT_NE(bottomRight, nullptr);
    // Positions are relative to the grid object at (10, 20). Column 0 lies at 10 - 1 = 9 and
    // column 2 at 11, while row 0 is the upper one at 20.5 and row 1 lies at 19.5.
    ExpectNear(topLeft->transform().position(), {9, 20.5f, 0});
    ExpectNear(bottomRight->transform().position(), {11, 19.5f, 0});
    EXPECT_EQ(topLeft->GetComponent<SpriteRenderer>()->sprite(), sprite);
    EXPECT_TRUE(topLeft->activeInHierarchy());
    engine.Step();
    // The model they were copied from is gone.
    EXPECT_EQ(engine.Find("cellmold"), nullptr);
}

}  // namespace
}  // namespace zubo::test
