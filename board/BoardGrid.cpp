/*
 * Does the board's rule arithmetic on a plain copy of the slots, with no scene objects or timing.
 * A slot has a filled flag and a value; an unfilled slot with a value is a preview shadow, and the
 * difference between plain, filled and preview sums rests on that. Placement queries look for free
 * slots around an anchor, PutCellShadow and FillValueToCellMold write a trial or a real placement,
 * and ClearWaves then removes lines that sum to ten until none is left. Reads outside the grid
 * count as unfilled with value 0 and writes there are ignored, so the sums and counts need no
 * range checks of their own.
 */
#include "board/BoardGrid.h"

#include "board/ZuboConst.h"

#include <algorithm>

namespace zubo {

namespace {

// The sum at which a line clears, whatever number of cells makes it up.
constexpr int kLineTarget = 10;

// The board's eight neighbour directions, in its own order.
constexpr std::array<Vec2, 8> kDirections{{{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};

// Truncates toward zero like the board; far-off values are pinned so the cast stays defined.
int SlotIndex(float f) { return static_cast<int>(std::clamp(f, -1.0e6f, 1.0e6f)); }

}  // namespace

int BoardGrid::ClearResult::cellPoints() const { return clearedCells * ZuboConst::scorePerCell; }

// Sides are clamped to 1 to kMaxSide, so the grid fits its fixed slot storage; a size of 0 becomes
// 1.
BoardGrid::BoardGrid(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)) {}

BoardGrid::BoardGrid(Vec2 size) : BoardGrid(SlotIndex(size.x), SlotIndex(size.y)) {}

// Position of a slot from the board's centre, in slot steps: five columns run from -2 to 2, four
// from -1.5 to 1.5.
Vec2 BoardGrid::SlotOffset(int x, int y, int columns, int rows) {
    return {static_cast<float>(x) - static_cast<float>(columns - 1) * 0.5f,
            static_cast<float>(y) - static_cast<float>(rows - 1) * 0.5f};
}

// Off the board this is false, which doesn't mean free: placement code asks IsFree instead.
bool BoardGrid::filled(int x, int y) const { return Contains(x, y) && slots_[Index(x, y)].filled; }

int BoardGrid::value(int x, int y) const { return Contains(x, y) ? slots_[Index(x, y)].value : 0; }

void BoardGrid::Set(int x, int y, bool isFilled, int v) {
    if (!Contains(x, y)) return;
    slots_[Index(x, y)] = Slot{isFilled, v};
}

void BoardGrid::Clear() { slots_.fill(Slot{}); }

// Adds shadows and placed cells alike. With 4 and 3 placed and a shadow of 3, this gives 10, the
// filled sum 7 and the preview sum 3.
int BoardGrid::GetColumnValue(int c) const {
    int sum = 0;
    for (int y = 0; y < height_; ++y) sum += value(c, y);
    return sum;
}

int BoardGrid::GetRowValue(int r) const {
    int sum = 0;
    for (int x = 0; x < width_; ++x) sum += value(x, r);
    return sum;
}

// Leaves shadows out, so a line can't clear on a preview; GetColumnsCanClear relies on this.
int BoardGrid::GetColumnFilledSum(int c) const {
    int sum = 0;
    for (int y = 0; y < height_; ++y)
        if (filled(c, y)) sum += value(c, y);
    return sum;
}

int BoardGrid::GetRowFilledSum(int r) const {
    int sum = 0;
    for (int x = 0; x < width_; ++x)
        if (filled(x, r)) sum += value(x, r);
    return sum;
}

int BoardGrid::GetColumnPreviewSum(int c) const {
    int sum = 0;
    for (int y = 0; y < height_; ++y)
        if (!filled(c, y)) sum += value(c, y);
    return sum;
}

int BoardGrid::GetRowPreviewSum(int r) const {
    int sum = 0;
    for (int x = 0; x < width_; ++x)
        if (!filled(x, r)) sum += value(x, r);
    return sum;
}

// A full column takes no more cells, so it gets -1, which can't be mistaken for the 0 of an empty
// one and which FindListValue rejects as too small.
int BoardGrid::GetColumnFilledSumUnlessFull(int c) const {
    return CalculateNumberOfCellInColumn(c) == height_ ? -1 : GetColumnFilledSum(c);
}

int BoardGrid::GetRowFilledSumUnlessFull(int r) const {
    return CalculateNumberOfCellInRow(r) == width_ ? -1 : GetRowFilledSum(r);
}

int BoardGrid::CalculateNumberOfCellInColumn(int c) const {
    int count = 0;
    for (int y = 0; y < height_; ++y) count += filled(c, y) ? 1 : 0;
    return count;
}

int BoardGrid::CalculateNumberOfCellInRow(int r) const {
    int count = 0;
    for (int x = 0; x < width_; ++x) count += filled(x, r) ? 1 : 0;
    return count;
}

// The sum must be exactly ten: 6 and 4 clear with three slots still empty, while a full column
// adding up to 11 stays.
BoardGrid::Lines BoardGrid::GetColumnsCanClear() const {
    Lines lines;
    for (int c = 0; c < width_; ++c)
        if (GetColumnFilledSum(c) == kLineTarget) lines.push_back(c);
    return lines;
}

BoardGrid::Lines BoardGrid::GetRowsCanClear() const {
    Lines lines;
    for (int r = 0; r < height_; ++r)
        if (GetRowFilledSum(r) == kLineTarget) lines.push_back(r);
    return lines;
}

// Looks at the filled flags only, so a leftover shadow doesn't stop a board from counting as
// cleared.
bool BoardGrid::CheckBoardCleared() const {
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            if (filled(x, y)) return false;
    return true;
}

BoardGrid::SlotList BoardGrid::GetListCellMoldNotFilled() const {
    SlotList free;
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            if (!filled(x, y)) free.push_back(Vec2(static_cast<float>(x), static_cast<float>(y)));
    return free;
}

// Counts the free neighbours, diagonals included and the slot itself left out: 8 at most, 3 in a
// corner.
int BoardGrid::CountCellMoldAround(Vec2 p) const {
    const int x = SlotIndex(p.x);
    const int y = SlotIndex(p.y);
    int count = 0;
    for (Vec2 d : kDirections) count += IsFree(x + static_cast<int>(d.x), y + static_cast<int>(d.y)) ? 1 : 0;
    return count;
}

// A quick rejection before the exact test; the + 1 stands for the slot itself. A 2 x 2 block in a
// free corner just passes, 3 + 1 >= 4.
bool BoardGrid::PassesNeighbourCount(Vec2 p, int count) const {
    if (!Contains(SlotIndex(p.x), SlotIndex(p.y))) return false;
    return CountCellMoldAround(p) + 1 >= count;
}

// Tests the shape at its given angle with `p` as anchor. For two to four cells `p` itself isn't
// checked, so the caller must pass a free slot, as CheckShapeCanFillInBoard does. An unlisted
// count or angle doesn't fit.
bool BoardGrid::CheckShapeWithoutRotate(Vec2 p, int count, int angle) const {
    if (!PassesNeighbourCount(p, count)) return false;
    const int x = SlotIndex(p.x);
    const int y = SlotIndex(p.y);
    auto e = [&](int i, int j) { return IsFree(x + i, y + j); };
    switch (count) {
        case 1: return e(0, 0);
        case 2:
            switch (angle) {
                case 0: return e(1, 0);
                case 90: return e(0, 1);
                case 45: return e(1, 1);
                case 135: return e(1, -1);
                default: return false;
            }
        case 3:
            switch (angle) {
                case 0: return e(1, 0) && e(0, 1);
                case 90: return e(0, 1) && e(-1, 0);
                case 180: return e(-1, 0) && e(0, -1);
                case 270: return e(1, 0) && e(0, -1);
                default: return false;
            }
        // `p` is the bottom left of the 2 x 2 block; the other three corners needn't be tried,
        // since every free slot gets its turn as anchor.
        case 4: return e(0, 1) && e(1, 0) && e(1, 1);
        default: return false;
    }
}

// Lets a pair turn: straight pairs accept either straight direction, diagonal pairs any diagonal.
// Other counts are tested at the given angle.
bool BoardGrid::CheckShape(Vec2 p, int count, int angle) const {
    if (count != 2) return CheckShapeWithoutRotate(p, count, angle);
    if (!PassesNeighbourCount(p, count)) return false;
    const int x = SlotIndex(p.x);
    const int y = SlotIndex(p.y);
    auto e = [&](int i, int j) { return IsFree(x + i, y + j); };
    switch (angle) {
        case 0:
        // Right and up are enough: a free partner to the left or below finds this slot when it is
        // the anchor itself.
        case 90: return e(1, 0) || e(0, 1);
        case 45:
        case 135: return e(-1, 1) || e(1, 1) || e(-1, -1) || e(1, -1);
        default: return false;
    }
}

bool BoardGrid::CheckShapeCanFillInBoard(int count, int angle, bool rotateMode) const {
    const SlotList free = GetListCellMoldNotFilled();
    // Fewer free slots than cells can't hold the shape, so the search is skipped.
    if (free.empty() || static_cast<int>(free.size()) < count) return false;
    for (Vec2 p : free) {
        if (rotateMode ? CheckShape(p, count, angle) : CheckShapeWithoutRotate(p, count, angle)) return true;
    }
    return false;
}

// Returns whole slot coordinates, so (2.7, 3.2) gives (2, 3) if that slot is free, and nothing
// otherwise.
std::optional<Vec2> BoardGrid::GetValidCellMold(Vec2 p) const {
    const int x = SlotIndex(p.x);
    const int y = SlotIndex(p.y);
    if (!IsFree(x, y)) return std::nullopt;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

// All or nothing: one cell off the board or on a taken slot drops the whole shape. Offsets are
// added to the truncated main slot, which comes first in the result.
std::optional<BoardGrid::ShapeSlots> BoardGrid::HighlightSelectedBlock(Vec2 mainSlot,
                                                                       std::span<const Vec2> offsets) const {
    const std::optional<Vec2> main = GetValidCellMold(mainSlot);
    if (!main) return std::nullopt;
    ShapeSlots slots;
    slots.push_back(*main);
    for (Vec2 offset : offsets) {
        const std::optional<Vec2> slot = GetValidCellMold(*main + offset);
        // Checked before the push, so a shape with too many cells is refused instead of
        // overrunning the fixed list.
        if (!slot || slots.size() == slots.capacity()) return std::nullopt;
        slots.push_back(*slot);
    }
    return slots;
}

// Writes the value but leaves the slot unfilled, so it enters the preview sums and
// ClearCellMoldShadow can take it away again.
void BoardGrid::PutCellShadow(Vec2 slot, int v) {
    const int x = SlotIndex(slot.x);
    const int y = SlotIndex(slot.y);
    if (IsFree(x, y)) slots_[Index(x, y)].value = v;
}

void BoardGrid::ClearCellMoldShadow() {
    for (Slot& slot : slots_)
        if (!slot.filled) slot.value = 0;
}

// Slots and values are paired by index and the shorter list sets the end. Taken slots are
// overwritten, so pass slots from HighlightSelectedBlock.
void BoardGrid::FillValueToCellMold(const ShapeSlots& slots, std::span<const int> values) {
    for (std::size_t i = 0; i < slots.size() && i < values.size(); ++i)
        Set(SlotIndex(slots[i].x), SlotIndex(slots[i].y), true, values[i]);
}

bool BoardGrid::CheckCellMoldEmptyCanMatchWithShapeUsedMagicHat() const {
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            if (filled(x, y)) continue;
            // An empty slot is usable if either of its lines sums to 9 or less, leaving room for
            // at least a 1. Where a column of 12 crosses a row of 11, it is not.
            if (GetColumnValue(x) <= kLineTarget - 1 || GetRowValue(y) <= kLineTarget - 1) return true;
        }
    }
    return false;
}

// Full here means that no empty slot is usable, so it can hold with empty slots left.
bool BoardGrid::CheckBoardFull() const { return !CheckCellMoldEmptyCanMatchWithShapeUsedMagicHat(); }

// The numbers from 1 to 6 that bring some line to ten with one cell, without duplicates;
// UseMagicHat needs that for its redraw to end. Row values come first, then columns: a column at 7
// and rows at 7 and 5 give 5, 3.
BoardGrid::Values BoardGrid::FindListValue() const {
    // Sums below 4 would need a number the deal never shows alone on a hat cell (above 6).
    auto useful = [](int sum) { return sum >= 4 && sum <= kLineTarget - 1; };
    Values columns;
    for (int c = 0; c < width_; ++c) {
        const int a = GetColumnFilledSumUnlessFull(c);
        if (useful(a) && !columns.contains(kLineTarget - a)) columns.push_back(kLineTarget - a);
    }
    Values result;
    for (int r = 0; r < height_; ++r) {
        const int a = GetRowFilledSumUnlessFull(r);
        if (useful(a) && !columns.contains(kLineTarget - a) && !result.contains(kLineTarget - a))
            result.push_back(kLineTarget - a);
    }
    for (int v : columns) result.push_back(v);
    return result;
}

bool BoardGrid::CheckCellValueMatchValueWithRowCol(int v) const {
    // The limit is five cells whatever the board's size.
    constexpr int kFullLine = 5;
    // Uses the plain sum, shadows included: a column at 6 accepts a 4 as long as fewer than five
    // of its slots are filled.
    for (int c = 0; c < width_; ++c)
        if (GetColumnValue(c) + v == kLineTarget && CalculateNumberOfCellInColumn(c) < kFullLine) return true;
    for (int r = 0; r < height_; ++r)
        if (GetRowValue(r) + v == kLineTarget && CalculateNumberOfCellInRow(r) < kFullLine) return true;
    return false;
}

// Counts each cell once even where lines cross: a full row and a full column of five make 5 + 5 -
// 1 = 9.
int BoardGrid::CountCellsInLines(const Lines& columns, const Lines& rows) const {
    std::array<bool, kMaxSlots> counted{};
    int count = 0;
    auto visit = [&](int x, int y) {
        // The filled test comes first because it is false off the board, which keeps a bad line
        // number away from the `counted` array.
        if (!filled(x, y) || counted[Index(x, y)]) return;
        counted[Index(x, y)] = true;
        ++count;
    };
    for (int c : columns)
        for (int y = 0; y < height_; ++y) visit(c, y);
    for (int r : rows)
        for (int x = 0; x < width_; ++x) visit(x, r);
    return count;
}

int BoardGrid::AddScoreForStreak(const Lines& columns, const Lines& rows) const {
    return CountCellsInLines(columns, rows) * ZuboConst::scorePerCell;
}

// Returns how many placed cells it emptied. Shadows are skipped, and so are cells already emptied,
// so a row deleted after a crossing column doesn't count the shared cell again.
int BoardGrid::DeleteListColumn(int c) {
    int emptied = 0;
    for (int y = 0; y < height_; ++y) {
        if (!filled(c, y)) continue;
        Set(c, y, false, 0);
        ++emptied;
    }
    return emptied;
}

int BoardGrid::DeleteListRow(int r) {
    int emptied = 0;
    for (int x = 0; x < width_; ++x) {
        if (!filled(x, r)) continue;
        Set(x, r, false, 0);
        ++emptied;
    }
    return emptied;
}

// Plays a whole clearing at once. Nothing moves into emptied slots; a further wave comes when a
// lost crossing cell brings another line to ten. If column 1 clears with a 2 in row 0 and that row
// sums to 12, the row drops to 10 and falls in the second wave.
BoardGrid::ClearResult BoardGrid::ClearWaves() {
    ClearResult result;
    for (;;) {
        ClearWave wave;
        wave.columns = GetColumnsCanClear();
        wave.rows = GetRowsCanClear();
        if (wave.columns.empty() && wave.rows.empty()) break;
        // Both directions are found before anything is emptied, so a row crossing a cleared
        // column still clears in the same wave.
        for (int c : wave.columns) wave.clearedCells += DeleteListColumn(c);
        for (int r : wave.rows) wave.clearedCells += DeleteListRow(r);
        result.lines += static_cast<int>(wave.columns.size() + wave.rows.size());
        result.clearedCells += wave.clearedCells;
        result.waves.push_back(wave);
        // Stops once the wave list is full, before another push could overrun it; boardEmpty is
        // still worked out from what remains.
        if (result.waves.size() == result.waves.capacity()) break;
    }
    result.boardEmpty = CheckBoardCleared();
    return result;
}

}  // namespace zubo
