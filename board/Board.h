#pragma once

#include "board/CellMold.h"
#include "board/HatDraw.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zubo {

class BoardGrid;
class BoardLayout;
class BoardPreview;
class ClearingEffects;
class ClearingResult;
class GameObject;
class LightLinePooler;
class Resources;
class ScoreFlyingPooler;
class SumLabels;
class Template;
struct Piece;

// The 5 x 5 grid of slots. Its jobs are parts it owns: the layout and the stored form (layout()), the
// placement preview and fill (preview()), the clearing effects (effects()) and the sum labels (labels());
// it keeps the slots, the scene data they share, and clears the lines a placement filled, reporting
// what the clearing did. Column x, row y; row 0 at the bottom; board-local y grows upward.
class Board : public Component {
public:
    Board();
    ~Board() override;

    // Scene data
    Ref<LightLinePooler> lightLinePool;
    Ref<ScoreFlyingPooler> scoreSignPool;
    Template* CellMoldPrefab = nullptr;
    Template* RowCounterPrefab = nullptr;
    Template* ColumnCounterPrefab = nullptr;
    Template* ParticleClearBoard = nullptr;
    Template* ParticleSquarePrefab = nullptr;
    Ref<GameObject> boardShadow;
    std::shared_ptr<const Sprite> _sprite;
    std::shared_ptr<const Sprite> _spriteBoard;
    std::shared_ptr<const Sprite> _spriteBoard1;
    std::shared_ptr<const Sprite> _spriteInnerShadow1;
    std::shared_ptr<const Sprite> _spriteFilled;
    std::shared_ptr<const Sprite> _spriteLargeMold;
    std::shared_ptr<const Sprite> _spriteShadowOfBoard;
    // The game the board is part of: a tutorial's board, the rotate mode.
    bool tutorialMode = false;
    bool rotateMode = false;
    // Once the last wave of a placement is over (never in a tutorial): what the clearing did.
    std::function<void(const ClearingResult&)> onClearingFinished;
    // Once the game-over sweep has greyed the whole board.
    std::function<void(bool isFullOfBoard)> onGameOverSwept;

    // Run-time state
    Vec2 boardSize{5, 5};
    std::vector<std::vector<Ref<CellMold>>> cellsMold;
    float distanceOf2CellsOnBoard = 0.0f;
    int comboStreak = 0;
    int comboStreakBonus = 0;
    int scoreAddedPerStreak = 0;
    int numOfMultipleLineDestroy = 0;

    // Which tutorial's board this is; read only in tutorial mode. The tutorial scenes set it.
    enum class TutorialBoard { First, Second, Rotation };
    TutorialBoard tutorialBoard = TutorialBoard::First;

    static constexpr const char* kParticleClearBoardPath = "Prefabs/ParticleClearBoard";
    static constexpr const char* kParticleSquarePath = "Prefabs/ParticalSquare";
    static constexpr Color kGameOverGrey{0.5f, 0.5f, 0.5f, 1.0f};
    // The slot, label, particle, light-line and score-sign templates the board builds from.
    static void RegisterTemplates(Resources& resources);
    // Points the template fields at the templates RegisterTemplates made.
    void UseRegisteredTemplates(const Resources& resources);

    BoardLayout& layout() { return *layout_; }
    BoardPreview& preview() { return *preview_; }
    const BoardPreview& preview() const { return *preview_; }
    ClearingEffects& effects() { return *effects_; }
    SumLabels& labels() { return *labels_; }
    const SumLabels& labels() const { return *labels_; }

    // From the first wave of a placement until its last wave is scored: lines still stand or fall.
    bool IsClearing() const { return clearing_; }
    // A restart throws away whatever clearing was under way.
    void StopClearing() { clearing_ = false; }

    // The slots
    int width() const { return static_cast<int>(boardSize.x); }
    int height() const { return static_cast<int>(boardSize.y); }
    CellMold* SlotAt(int column, int row) const;
    // The highest column index holding a cell of value 1 or more; -1 when none does.
    int HighestFilledColumn() const;
    // A lesson's column lock: every slot outside the column counts as taken; its value and picture stay.
    void DisableCellsMoldForTutorial(int column);
    std::vector<CellMold*> SlotsOfColumn(int c) const;
    std::vector<CellMold*> SlotsOfRow(int r) const;
    // The grid's values as a plain value, for the rule arithmetic.
    BoardGrid Snapshot() const;

    // What the parts ask of the game around the board.
    bool TutorialMode() const { return tutorialMode; }
    bool RotateMode() const { return rotateMode; }
    // The picture of a cell value: the first skin in a tutorial, else the current one; null when unknown.
    std::shared_ptr<const Sprite> SkinSprite(int value) const;
    enum class Sound { WoodDrop, Mystery, CreateBonus, GameOver };
    void PlaySound(Sound sound);

    // Clearing: a placement's full lines fall in waves until none is left.
    void StartClearing();
    Routine CanClearRowCol();
    Routine AnimateClearRowCol(std::vector<int> rows, std::vector<int> columns, bool checker);

    // Game over and continue
    bool CheckGameCanContinue(const std::vector<Piece>& waiting) const;
    // Greys the board in bands from the corner `root`, then reports the sweep's end.
    Routine GameOverEffect(Ref<CellMold> root, bool isFullOfBoard);
    void ContinueGameAfterGameover();

    // Magic hat: which cell the piece keeps and the number it now shows; the piece applies it.
    HatDraw UseMagicHat(const Piece& piece);

private:
    std::unique_ptr<BoardLayout> layout_;
    std::unique_ptr<BoardPreview> preview_;
    std::unique_ptr<ClearingEffects> effects_;
    std::unique_ptr<SumLabels> labels_;
    bool clearing_ = false;
};

}  // namespace zubo
