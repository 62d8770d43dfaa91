/*
 * Checks the JSON form of single shapes and boards. Writing is compared with exact text, since
 * field order and number form are part of the result, and reading is tried with accepted, refused
 * and borderline texts. A reader gives an empty result when any field is missing or of the wrong
 * form. The last test covers the conversion between a board's flat list and its columns, which
 * relies on the same slot order.
 */
#include "session/SavedGameCodec.h"

#include <gtest/gtest.h>

#include <limits>

namespace zubo {
namespace {

// Floats and ints differ in the text: the value 0 is written as 0, while a whole float such as 5
// in the board test below is written as 5.0.
TEST(SavedGameCodec, ShapeTextIsCompactWithFieldsInOrder) {
    ShapeInfo shape;
    shape.SetShapeInfo({CellInfo({-0.5f, 0.5f}, 3), CellInfo({0.5f, 0.5f}, 0)}, false, 1, 0);
    EXPECT_EQ(SavedGameCodec::ShapeToJson(shape),
              R"({"_cells":[{"position":{"x":-0.5,"y":0.5},"value":3},{"position":{"x":0.5,"y":0.5},"value":0}],)"
              R"("filledOnBoard":false,"index":1,"rotationAngle":0})");
}

TEST(SavedGameCodec, BoardRoundTripsAndKeepsSlotOrder) {
    BoardInfoNew board;
    board.boardSize = {5, 5};
    // With x in the outer loop the slot of a cell is x * 5 + y, so slot 14 is x 2, y 4, as checked
    // at the end. Only column 2 is filled, which would expose swapped axes.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            board._cellInfo1DList.emplace_back(x == 2, Vec2(float(x), float(y)), x == 2 ? y : 0);
    const std::string text = SavedGameCodec::BoardToJson(board);
    EXPECT_EQ(text.rfind(R"({"boardSize":{"x":5.0,"y":5.0},"_cellInfo1DList":[{"IsFilledByCell":false,)", 0), 0u);
    const auto back = SavedGameCodec::BoardFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, board);
    EXPECT_EQ(back->_cellInfo1DList[14].position, Vec2(2, 4));
}

// Whole numbers pass in either form: 5.0 and 2.0 are taken for int fields, and 0 and 1 for float
// positions. A fraction, as in 2.5, is refused for an int.
TEST(SavedGameCodec, ReadersAcceptIntegralNumbersEitherWay) {
    const auto shape = SavedGameCodec::ShapeFromJson(
        R"({"_cells":[{"position":{"x":0,"y":1},"value":5.0}],"filledOnBoard":true,"index":2.0,"rotationAngle":90})");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->_cells[0], CellInfo({0, 1}, 5));
    EXPECT_TRUE(shape->filledOnBoard);
    EXPECT_EQ(shape->index, 2);
}

TEST(SavedGameCodec, MalformedTextsAreRefused) {
    // Each record after the first three has one fault. The unknown field "more" is not the fault
    // in the last one: the next test accepts it with one array level less, so the depth alone
    // decides.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"_cells":[{"position":{"x":0,"y":0},"value":2.5}],"filledOnBoard":false,"index":0,"rotationAngle":0})",
        R"({"_cells":[{"position":{"x":0},"value":2}],"filledOnBoard":false,"index":0,"rotationAngle":0})",
        R"({"_cells":[],"filledOnBoard":"no","index":0,"rotationAngle":0})",
        R"({"_cells":{},"filledOnBoard":false,"index":0,"rotationAngle":0})",
        // Beyond the float range: it would come back infinite and be written out as null.
        R"({"_cells":[{"position":{"x":1e39,"y":0},"value":2}],"filledOnBoard":false,"index":0,"rotationAngle":0})",
        R"({"_cells":[{"position":{"x":0,"y":-3.5e38},"value":2}],"filledOnBoard":false,"index":0,"rotationAngle":0})",
        // Nested past any saved record, however small.
        R"({"_cells":[{"position":{"x":0,"y":0},"value":2}],"filledOnBoard":false,"index":0,"rotationAngle":0,)"
        R"("more":[[[[[[[[]]]]]]]]})",
    };
    for (const char* text : bad) EXPECT_FALSE(SavedGameCodec::ShapeFromJson(text)) << text;
    // For boards the faults are a missing cell list, a list entry that is not an object, and a
    // size beyond the float range.
    EXPECT_FALSE(SavedGameCodec::BoardFromJson(R"({"boardSize":{"x":5,"y":5}})"));
    EXPECT_FALSE(SavedGameCodec::BoardFromJson(R"({"boardSize":{"x":5,"y":5},"_cellInfo1DList":[1]})"));
    EXPECT_FALSE(SavedGameCodec::BoardFromJson(R"({"boardSize":{"x":-3.5e38,"y":5},"_cellInfo1DList":[]})"));
}

// The edges of what is taken: the largest float, and nesting of just the depth allowed.
TEST(SavedGameCodec, TextsAtTheBoundsAreRead) {
    const auto shape = SavedGameCodec::ShapeFromJson(
        R"({"_cells":[{"position":{"x":3.4028235e38,"y":-3.4028235e38},"value":2}],"filledOnBoard":false,)"
        R"("index":0,"rotationAngle":0,"more":[[[[[[[]]]]]]]})");
    ASSERT_TRUE(shape);
    // The comparison is exact: the limits must be read as the largest finite floats, neither
    // refused nor rounded to infinity.
    EXPECT_EQ(shape->_cells[0].position.x, std::numeric_limits<float>::max());
    EXPECT_EQ(shape->_cells[0].position.y, -std::numeric_limits<float>::max());
}

TEST(BoardInfoNew, SplitsAFlatListIntoColumns) {
    std::vector<CellMoldInfo> flat;
    // Slot i belongs to column i / 5 and row i % 5, so slot 14 must land at [2][4]. Converting
    // back must restore the list in its first order.
    for (int i = 0; i < 25; ++i) flat.emplace_back(false, Vec2(float(i / 5), float(i % 5)), i);
    const auto columns = BoardInfoNew::ConvertBackTo2DList(flat, {5, 5});
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[2][4].value, 14);
    BoardInfoNew again;
    EXPECT_EQ(again.ConvertTo1DList(columns), flat);
}

}  // namespace
}  // namespace zubo
