/*
 * Checks shapes and boards against the limits of the game: counts, cell values, coordinates and
 * tray indices. Each check stops at the first problem, returns false and describes it in `why`
 * when the caller passed a string; a check that succeeds leaves `why` as it was. The methods do
 * not call one another, so ValidTrio, which looks at the number of shapes and their tray indices,
 * says nothing about their cells.
 */
#include "session/SavedGameValidator.h"

#include <array>
#include <cmath>

namespace zubo {

namespace {

// Returns false so that a check can report and leave in one statement. `why` may be null when the
// caller needs just the answer.
bool Fail(std::string* why, std::string text) {
    if (why != nullptr) *why = std::move(text);
    return false;
}

// Both ends are allowed. The messages below spell out the limits as text, such as 0..6, so a
// change to a constant has to be made there too.
bool ValidValue(int value) {
    return value >= SavedGameValidator::kMinCellValue && value <= SavedGameValidator::kMaxCellValue;
}

bool ValidSide(std::size_t n) { return n >= 1 && n <= static_cast<std::size_t>(SavedGameValidator::kMaxBoardSide); }

// A board side stored as a float: it must be a whole number in range.
bool WholeSide(float f, int& side) {
    // 4.0 passes and gives 4, while 4.5 and 0 are refused. `side` is written on success alone.
    if (!std::isfinite(f) || f != std::floor(f) || f < 1 || f > SavedGameValidator::kMaxBoardSide) return false;
    side = static_cast<int>(f);
    return true;
}

bool ValidCoordinate(float f) { return std::isfinite(f) && std::fabs(f) <= SavedGameValidator::kMaxCoordinate; }

// `what` names the cell or slot, e.g. "column 2, row 3".
bool ValidPosition(Vec2 p, const std::string& what, std::string* why) {
    if (ValidCoordinate(p.x) && ValidCoordinate(p.y)) return true;
    return Fail(why, what + " is at " + std::to_string(p.x) + ", " + std::to_string(p.y) + " (finite, within " +
                         std::to_string(static_cast<int>(SavedGameValidator::kMaxCoordinate)) + " allowed)");
}

// `where` names the list, e.g. "column 2, row ".
bool ValidSlots(const std::vector<CellMoldInfo>& slots, const std::string& where, std::string* why) {
    // An empty list passes, so the callers test the number of slots first. The index is appended
    // straight to `where`, which therefore has to end in a space: "slot " and 3 give "slot 3".
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!ValidValue(slots[i].value))
            return Fail(why,
                        where + std::to_string(i) + " holds " + std::to_string(slots[i].value) + " (0..6 allowed)");
        if (!ValidPosition(slots[i].position, where + std::to_string(i), why)) return false;
    }
    return true;
}

}  // namespace

bool SavedGameValidator::ValidShape(const ShapeInfo& shape, std::string* why) {
    const std::size_t n = shape._cells.size();
    if (n < 1 || n > static_cast<std::size_t>(kMaxShapeCells))
        return Fail(why, "the shape has " + std::to_string(n) + " cells (1..4 allowed)");
    for (std::size_t i = 0; i < n; ++i) {
        if (!ValidValue(shape._cells[i].value))
            return Fail(why, "cell " + std::to_string(i) + " of the shape holds " +
                                 std::to_string(shape._cells[i].value) + " (0..6 allowed)");
        if (!ValidPosition(shape._cells[i].position, "cell " + std::to_string(i) + " of the shape", why)) return false;
    }
    return true;
}

bool SavedGameValidator::ValidBoard(const std::vector<std::vector<CellMoldInfo>>& columns, std::string* why) {
    if (!ValidSide(columns.size()))
        return Fail(why, "the board has " + std::to_string(columns.size()) + " columns (1..5 allowed)");
    // Column 0 exists because ValidSide has just refused an empty board. Its length is the one
    // checked against the limits; the loop then holds the other columns to the same length.
    const std::size_t rows = columns[0].size();
    if (!ValidSide(rows)) return Fail(why, "the board has " + std::to_string(rows) + " rows (1..5 allowed)");
    for (std::size_t x = 0; x < columns.size(); ++x) {
        if (columns[x].size() != rows)
            return Fail(why, "column " + std::to_string(x) + " has " + std::to_string(columns[x].size()) +
                                 " rows, column 0 has " + std::to_string(rows));
        if (!ValidSlots(columns[x], "column " + std::to_string(x) + ", row ", why)) return false;
    }
    return true;
}

bool SavedGameValidator::ValidBoardInfo(const BoardInfoNew& board, std::string* why) {
    int width = 0;
    int height = 0;
    if (!WholeSide(board.boardSize.x, width) || !WholeSide(board.boardSize.y, height))
        return Fail(why, "the board size " + std::to_string(board.boardSize.x) + " x " +
                             std::to_string(board.boardSize.y) + " is not whole 1..5 x 1..5");
    // Both sides are whole and at least 1 by now, so the product is never 0: a 5 x 4 board must
    // list exactly 20 slots.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (board._cellInfo1DList.size() != expected)
        return Fail(why, "the board lists " + std::to_string(board._cellInfo1DList.size()) + " slots, its size needs " +
                             std::to_string(expected));
    return ValidSlots(board._cellInfo1DList, "slot ", why);
}

bool SavedGameValidator::ValidTrio(std::span<const ShapeInfo> shapes, std::string* why) {
    if (shapes.size() != 3) return Fail(why, "there are " + std::to_string(shapes.size()) + " shapes, not 3");
    std::array<bool, 3> seen{};
    for (const ShapeInfo& s : shapes) {
        // Tested before the index is used on `seen`, because a negative one would become a huge
        // position.
        if (s.index < 0 || s.index > 2)
            return Fail(why, "a shape has tray index " + std::to_string(s.index) + " (0..2 allowed)");
        if (seen[static_cast<std::size_t>(s.index)])
            return Fail(why, "tray index " + std::to_string(s.index) + " is used twice");
        // Three shapes, each index within 0..2 and none used twice, means that every tray place is
        // taken once. The order does not matter: 2, 0, 1 passes, and 0, 1, 1 fails at the third
        // shape.
        seen[static_cast<std::size_t>(s.index)] = true;
    }
    return true;
}

}  // namespace zubo
