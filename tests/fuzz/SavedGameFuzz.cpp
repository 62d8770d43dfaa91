// The saved shape and board records: whatever text is stored, a record that decodes encodes to text that
// decodes to the same record, and the validators agree with each other about it.
#include "board/BoardInfoNew.h"
#include "session/SavedGameCodec.h"
#include "session/SavedGameValidator.h"
#include "tests/fuzz/FuzzCheck.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zubo {
namespace {

void CheckShape(std::string_view text) {
    const auto shape = SavedGameCodec::ShapeFromJson(text);
    if (!shape) return;
    const std::string encoded = SavedGameCodec::ShapeToJson(*shape);
    const auto again = SavedGameCodec::ShapeFromJson(encoded);
    FuzzCheck(again.has_value(), "an encoded shape decodes");
    FuzzCheck(*again == *shape, "an encoded shape decodes to the same shape");
    FuzzCheck(SavedGameCodec::ShapeToJson(*again) == encoded, "a shape encodes the same way twice");

    std::string why;
    SavedGameValidator::ValidShape(*shape, &why);
    const std::array<ShapeInfo, 3> trio{*shape, *shape, *shape};
    FuzzCheck(!SavedGameValidator::ValidTrio(trio, &why), "three shapes of one tray are no trio");
}

void CheckBoard(std::string_view text) {
    const auto board = SavedGameCodec::BoardFromJson(text);
    if (!board) return;
    const std::string encoded = SavedGameCodec::BoardToJson(*board);
    const auto again = SavedGameCodec::BoardFromJson(encoded);
    FuzzCheck(again.has_value(), "an encoded board decodes");
    FuzzCheck(*again == *board, "an encoded board decodes to the same board");
    FuzzCheck(SavedGameCodec::BoardToJson(*again) == encoded, "a board encodes the same way twice");

    std::string why;
    if (!SavedGameValidator::ValidBoardInfo(*board, &why)) return;
    // A valid flat board splits into columns that are a valid board of the same size and slots.
    const auto columns = BoardInfoNew::ConvertBackTo2DList(board->_cellInfo1DList, board->boardSize);
    FuzzCheck(SavedGameValidator::ValidBoard(columns, &why), "a valid flat board splits into a valid board");
    FuzzCheck(columns.size() == static_cast<std::size_t>(board->boardSize.x), "the split has the board's width");
    BoardInfoNew joined;
    joined.boardSize = board->boardSize;
    joined.ConvertTo1DList(columns);
    FuzzCheck(joined == *board, "a split board joins back to the same slots");
}

}  // namespace
}  // namespace zubo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zubo::CheckShape(text);
    zubo::CheckBoard(text);
    return 0;
}
