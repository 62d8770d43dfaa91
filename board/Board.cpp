/*
 * Holds the slots of the board and runs what happens to them after a placement, at game over and
 * when the magic hat is used. Clearing is a loop of two routines: CanClearRowCol copies the slots
 * into a BoardGrid to find the lines that sum to ten, and AnimateClearRowCol brings them down,
 * waits and starts the test again. The streak counters carry the totals from wave to wave until a
 * test finds nothing and the result goes to onClearingFinished. The game-over sweep is a chain
 * too, each band starting the next. RegisterTemplates has to run before UseRegisteredTemplates,
 * which looks the templates up by path.
 */
#include "board/Board.h"

#include "board/BoardGrid.h"
#include "board/BoardLayout.h"
#include "board/BoardPreview.h"
#include "board/ClearingEffects.h"
#include "board/ClearingResult.h"
#include "board/FlyingScoreManager.h"
#include "board/HatDraw.h"
#include "board/LightLineManager.h"
#include "board/ParticleRecipe.h"
#include "board/Piece.h"
#include "board/RowColCounter.h"
#include "board/SumLabels.h"
#include "board/ZuboConst.h"
#include "platform/Engine.h"
#include "resources/Paint.h"
#include "resources/Palette.h"
#include "resources/PictureBank.h"
#include "services/AudioManager.h"
#include "services/LocalizationManager.h"
#include "services/SkinManager.h"

#include <algorithm>
#include <string>

namespace zubo {

namespace {

// How far outside the board a light line starts: below the bottom slot for a column, left of the
// first slot for a row.
constexpr float kLightLineOffset = 4.0f;

// The routines carry lines as vectors while BoardGrid has its own list type; this turns them back
// for the scoring.
BoardGrid::Lines ToLines(const std::vector<int>& lines) {
    BoardGrid::Lines out;
    for (int line : lines) out.push_back(line);
    return out;
}

std::vector<int> FromLines(const BoardGrid::Lines& lines) { return std::vector<int>(lines.begin(), lines.end()); }

}  // namespace

// ---- lifecycle and templates ----

Board::Board()
    : layout_(std::make_unique<BoardLayout>(*this)),
      preview_(std::make_unique<BoardPreview>(*this)),
      effects_(std::make_unique<ClearingEffects>(*this)),
      labels_(std::make_unique<SumLabels>(*this)) {}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their
// complete types to delete them.
Board::~Board() = default;

void Board::RegisterTemplates(Resources& resources) {
    CellMold::RegisterTemplates(resources);
    RowColCounter::RegisterTemplates(resources);
    LightLineManager::RegisterTemplates(resources);
    FlyingScoreManager::RegisterTemplates(resources);
    // Each cleared slot bursts into a few warm squares under a quick white flash.
    resources.RegisterTemplate(kParticleSquarePath, [](GameObject& root) {
        ParticleRecipe squares;
        squares.sprite = PictureBank::kSquarePath;
        squares.count = 8;
        squares.lifetime = 0.6f;
        squares.speedMin = 2.0f;
        squares.speedMax = 5.5f;
        squares.size = 0.5f;
        squares.endSize = 0.2f;
        squares.color = Color(1.0f, 0.86f, 0.45f, 1.0f);
        squares.gravity = 1.5f;
        ParticleRecipe::AddTo(root, squares, "Squares");
        ParticleRecipe flash;
        flash.sprite = PictureBank::kSparkPath;
        flash.count = 6;
        flash.lifetime = 0.4f;  // the root's life bounds the effect's: keep the flash shorter
        flash.speedMin = 0.5f;
        flash.speedMax = 2.5f;
        flash.size = 0.9f;
        flash.endSize = 0.3f;
        flash.color = Color(1, 1, 1, 0.9f);
        flash.order = 4;
        ParticleRecipe::AddTo(root, flash, "Flash");
    });
    // A cleared board: golden sparks, confetti in the cell colours, then a wave of stars.
    resources.RegisterTemplate(kParticleClearBoardPath, [](GameObject& root) {
        ParticleRecipe sparks;
        sparks.sprite = PictureBank::kSparkPath;
        sparks.count = 40;
        sparks.lifetime = 1.6f;
        sparks.speedMin = 3.0f;
        sparks.speedMax = 9.0f;
        sparks.size = 0.8f;
        sparks.endSize = 0.25f;
        sparks.color = Color(1.0f, 0.9f, 0.55f, 1.0f);
        sparks.gravity = 0.4f;
        sparks.order = 5;
        ParticleRecipe::AddTo(root, sparks, "Sparks");
        // One recipe per cell value 1 to 6, twelve pieces each, so 72 in all; the number in the
        // name keeps the six apart.
        for (int value = 1; value <= 6; ++value) {
            ParticleRecipe confetti;
            confetti.sprite = PictureBank::kSquarePath;
            confetti.count = 12;
            confetti.lifetime = 2.4f;
            confetti.speedMin = 2.0f;
            confetti.speedMax = 8.0f;
            confetti.size = 0.4f;
            confetti.endSize = 0.7f;
            confetti.color = Palette::Candy(value);
            confetti.gravity = 0.9f;
            confetti.order = 5;
            ParticleRecipe::AddTo(root, confetti, "Confetti" + std::to_string(value));
        }
        ParticleRecipe stars;
        stars.sprite = PictureBank::kStarPath;
        stars.count = 16;
        // Holds the stars back so that they follow the sparks and confetti, whose recipes leave
        // burstTime at its default.
        stars.burstTime = 0.35f;
        stars.lifetime = 1.8f;
        stars.speedMin = 1.5f;
        stars.speedMax = 5.0f;
        stars.size = 0.7f;
        stars.endSize = 0.15f;
        stars.color = Paint::Shade(Palette::Gold(), 1.2f);
        stars.gravity = 0.2f;
        stars.order = 6;
        ParticleRecipe::AddTo(root, stars, "Stars");
    });
}

void Board::UseRegisteredTemplates(const Resources& resources) {
    CellMoldPrefab = resources.FindTemplate(CellMold::kTemplatePath);
    RowCounterPrefab = resources.FindTemplate(RowColCounter::kRowTemplatePath);
    ColumnCounterPrefab = resources.FindTemplate(RowColCounter::kColumnTemplatePath);
    ParticleClearBoard = resources.FindTemplate(kParticleClearBoardPath);
    ParticleSquarePrefab = resources.FindTemplate(kParticleSquarePath);
}

// ---- context ----

std::shared_ptr<const Sprite> Board::SkinSprite(int value) const {
    const SkinManager* skins = SkinManager::instance.get();
    // Without a SkinManager there is no picture, so callers must cope with a null sprite.
    if (skins == nullptr) return nullptr;
    return TutorialMode() ? skins->CellSprite(skins->skin1, value) : skins->CellSprite(value);
}

void Board::PlaySound(Sound sound) {
    AudioManager* audio = AudioManager::instance.get();
    // Without an AudioManager the sound is skipped and the board carries on.
    if (audio == nullptr) return;
    switch (sound) {
        case Sound::WoodDrop: audio->PlayAudio(audio->audioWoodDrop); break;
        case Sound::Mystery: audio->PlayAudio(audio->audioMystery); break;
        case Sound::CreateBonus: audio->PlayAudio(audio->audioCreateBonus); break;
        case Sound::GameOver: audio->PlayAudio(audio->audioGameOver); break;
    }
}

// ---- grid ----

CellMold* Board::SlotAt(int column, int row) const {
    // Checks against the slots that exist rather than boardSize, so a lookup before the slots are
    // built gives null instead of reading past the vectors.
    if (column < 0 || row < 0 || column >= static_cast<int>(cellsMold.size())) return nullptr;
    const auto& list = cellsMold[static_cast<std::size_t>(column)];
    if (row >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(row)].get();
}

// Copies the unfilled slots' values as well, so a placement preview shows up in the grid's plain
// sums. The copy doesn't follow later changes on the board; take a new one after a wait.
BoardGrid Board::Snapshot() const {
    BoardGrid grid(boardSize);
    for (std::size_t x = 0; x < cellsMold.size(); ++x)
        for (std::size_t y = 0; y < cellsMold[x].size(); ++y)
            if (const CellMold* slot = cellsMold[x][y].get())
                grid.Set(static_cast<int>(x), static_cast<int>(y), slot->IsFilledByCell, slot->value);
    return grid;
}

// May hold null entries for slots that are gone; a column outside the board gives an empty list.
std::vector<CellMold*> Board::SlotsOfColumn(int c) const {
    std::vector<CellMold*> line;
    if (c < 0 || c >= static_cast<int>(cellsMold.size())) return line;
    for (const Ref<CellMold>& ref : cellsMold[static_cast<std::size_t>(c)]) line.push_back(ref.get());
    return line;
}

// Unlike SlotsOfColumn this returns width() entries for any row: one outside the board gives a
// list of nulls, not an empty one.
std::vector<CellMold*> Board::SlotsOfRow(int r) const {
    std::vector<CellMold*> line;
    // A negative width cast to size_t would ask for a huge reserve, hence the floor at 0.
    line.reserve(static_cast<std::size_t>(std::max(width(), 0)));
    for (int x = 0; x < width(); ++x) line.push_back(SlotAt(x, r));
    return line;
}

// ---- clearing ----

int Board::HighestFilledColumn() const {
    // Columns are scanned left to right and each hit overwrites the last, so the highest remains.
    // Asking for a value of 1 or more passes over empty slots that the tutorial lock merely marks
    // as filled.
    int found = -1;
    for (int c = 0; c < width(); ++c)
        for (int r = 0; r < height(); ++r)
            if (const CellMold* slot = SlotAt(c, r); slot && slot->IsFilledByCell && slot->value >= 1) found = c;
    return found;
}

void Board::DisableCellsMoldForTutorial(int column) {
    // A locked empty slot keeps value 0, so it blocks placement without adding to its row's sum. A
    // column that matches none locks the whole board.
    for (int c = 0; c < width(); ++c) {
        if (c == column) continue;
        for (int r = 0; r < height(); ++r)
            if (CellMold* slot = SlotAt(c, r)) slot->IsFilledByCell = true;
    }
}

void Board::StartClearing() {
    numOfMultipleLineDestroy = 0;
    // The streak also sets the pause in CanClearRowCol: at 0 the first test waits 0.1 s, after a
    // wave the test waits 0.5 s.
    comboStreak = 0;
    StartRoutine(CanClearRowCol());
}

// Tests the board once. With lines to clear it hands over to AnimateClearRowCol, which starts the
// next test; with none it closes the clearing and reports. A placement that clears nothing is
// reported too, with 0 waves.
Routine Board::CanClearRowCol() {
    bool checker = false;
    // One snapshot serves both the search and the score, taken before the animation empties any
    // slot.
    const BoardGrid grid = Snapshot();
    std::vector<int> columnToDelete = FromLines(grid.GetColumnsCanClear());
    std::vector<int> rowToDelete = FromLines(grid.GetRowsCanClear());
    const int numOfRowColCanClear = static_cast<int>(columnToDelete.size() + rowToDelete.size());
    if (numOfRowColCanClear != 0) {
        checker = true;
        clearing_ = true;
        // Counts lines, not cells: a column in the first wave, then a row and a column in the
        // second, make 3 lines in 2 waves. The score below counts a crossing cell once.
        comboStreakBonus += numOfRowColCanClear;
        scoreAddedPerStreak += grid.AddScoreForStreak(ToLines(columnToDelete), ToLines(rowToDelete));
        StartRoutine(AnimateClearRowCol(rowToDelete, columnToDelete, true));
    }
    co_await WaitSeconds(comboStreak >= 1 ? 0.5f : 0.1f);

    // The wave just started runs the next test itself.
    if (checker) co_return;
    // Cleared ahead of the callback, which therefore already sees IsClearing() as false.
    clearing_ = false;
    labels().UpdateCounter();
    if (TutorialMode()) co_return;
    ClearingResult result;
    result.waves = comboStreak;
    result.lines = comboStreakBonus;
    result.streakPoints = scoreAddedPerStreak;
    // Taken anew because `grid` dates from before the wait.
    result.boardCleared = Snapshot().CheckBoardCleared();
    // The totals are zeroed before the callback runs, so a placement started from inside it counts
    // from 0; `result` has its own copies.
    scoreAddedPerStreak = 0;
    comboStreakBonus = 0;
    if (onClearingFinished)
        onClearingFinished(result);
    else
        engine().log().Log("Clearing ended with nobody to score it");
}

// Brings down one wave. The lists are taken by value because the routine outlives the caller's
// vectors across its wait. With `checker` false it plays this wave and starts no further test.
Routine Board::AnimateClearRowCol(std::vector<int> rows, std::vector<int> columns, bool checker) {
    float wait = 0.0f;
    for (int c : columns) {
        if (const CellMold* bottom = SlotAt(c, 0))
            effects().SendLightLine(bottom->transform().position() - Vec3(0, kLightLineOffset, 0), 0.0f, true);
        // The lines fall together, so the wave lasts as long as its slowest line, not the sum of
        // them.
        wait = std::max(wait, effects().DeleteListColumn(c));
    }
    for (int r : rows) {
        if (const CellMold* left = SlotAt(0, r))
            effects().SendLightLine(left->transform().position() - Vec3(kLightLineOffset, 0, 0), -90.0f, false);
        wait = std::max(wait, effects().DeleteListRow(r));
    }
    PlaySound(Sound::WoodDrop);
    co_await WaitSeconds(wait + 0.1f);
    labels().HideRedBGOfAllCounter();
    // Raised before the next test starts, since that test reads it for its pause and reports it as
    // the number of waves.
    comboStreak += 1;
    if (checker) StartRoutine(CanClearRowCol());
}

// ---- game over and continue ----

bool Board::CheckGameCanContinue(const std::vector<Piece>& waiting) const {
    // One piece that fits is enough; an empty list answers false, so ask only while pieces are
    // waiting.
    for (const Piece& piece : waiting)
        if (preview().CheckShapeCanFillInBoard(piece)) return true;
    return false;
}

// Greys one band, the slot (k, k) with the parts of column k and row k below and left of it, then
// starts itself on (k - 1, k - 1). From (4, 4) on a 5 x 5 board the bands hold 9, 7, 5, 3 and 1
// slots, 25 in all, and the waits add up to about 0.43 s.
Routine Board::GameOverEffect(Ref<CellMold> root, bool isFullOfBoard) {
    const CellMold* corner = root.get();
    // A missing or out-of-range corner ends the sweep without calling onGameOverSwept.
    if (corner == nullptr) co_return;
    // The index is copied before the first wait, and later steps look their slots up again, so
    // none relies on a pointer held across a wait.
    const int k = corner->column();
    if (k < 0 || k >= width() || corner->row() < 0 || corner->row() >= height()) co_return;
    if (CellMold* slot = SlotAt(k, k)) BoardLayout::TintSlotMaterial(*slot, kGameOverGrey, 0.16f);
    for (int i = k - 1; i >= 0; --i) {
        co_await WaitSeconds(0.04f);
        if (CellMold* slot = SlotAt(k, i)) BoardLayout::TintSlotMaterial(*slot, kGameOverGrey, 0.16f);
        if (CellMold* slot = SlotAt(i, k)) BoardLayout::TintSlotMaterial(*slot, kGameOverGrey, 0.16f);
    }
    co_await WaitSeconds(0.005f);
    if (k > 0) {
        StartRoutine(GameOverEffect(SlotAt(k - 1, k - 1), isFullOfBoard));
        co_return;
    }
    if (onGameOverSwept) onGameOverSwept(isFullOfBoard);
}

// Undoes the grey tint alone; filled flags and values stay as they were at game over.
void Board::ContinueGameAfterGameover() {
    for (auto& column : cellsMold)
        for (Ref<CellMold>& ref : column)
            if (CellMold* slot = ref.get()) BoardLayout::TintSlotMaterial(*slot, Color::White(), 0.1f);
}

// ---- magic hat ----

HatDraw Board::UseMagicHat(const Piece& piece) {
    HatDraw draw;
    const BoardGrid grid = Snapshot();
    // In a lesson the number isn't redrawn: draw.keep points at the first fitting cell, or stays
    // at its default when no cell fits.
    if (TutorialMode()) {
        // The lesson keeps the first cell that completes some line, as it is.
        for (std::size_t i = 0; i < piece.cells.size(); ++i)
            if (piece.cells[i].present && grid.CheckCellValueMatchValueWithRowCol(piece.cells[i].value)) {
                draw.keep = i;
                break;
            }
        PlaySound(Sound::CreateBonus);
        return draw;
    }
    if (piece.cells.empty() || !piece.cells.front().present) {
        engine().log().Log("Magic hat on a shape without cells");
        return draw;
    }
    const int old = piece.cells.front().value;
    const BoardGrid::Values useful = grid.FindListValue();
    Random& random = engine().random();
    int drawn = 0;
    // No line can be completed by one number, so any will do except the old one. At most one of
    // the possible draws equals `old`, so the loop ends.
    if (useful.empty()) {
        do drawn = random.Range(0, 7);
        while (drawn == old);
    } else {
        const int count = static_cast<int>(useful.size());
        // Redraws only with two or more candidates: a single one equal to `old` would loop for
        // ever. FindListValue returns no duplicates, so among two at least one differs.
        drawn = useful[static_cast<std::size_t>(random.Range(0, count))];
        while (count >= 2 && drawn == old) drawn = useful[static_cast<std::size_t>(random.Range(0, count))];
    }
    draw.keep = 0;
    draw.value = drawn;
    PlaySound(Sound::CreateBonus);
    return draw;
}

}  // namespace zubo
