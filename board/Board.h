#pragma once

#include "board/BoardInfo.h"
#include "board/BoardInfoNew.h"
#include "board/CellMold.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "session/GameOverStage.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zubo {

class BoardGrid;
class Cell;
class GameController;
class Resources;
class SpawnManager;
class GameObject;
class NotificationBoardManager;
class ParticleSystem;
class RowColCounter;
class Shape;
class Template;
class Tween;

// The 5 × 5 grid of slots and the rules that work on it: the placement preview and test, line sums,
// clearing in waves and scoring, the game-over test and sweep, the magic hat, the sum labels and the
// clearing effects. Column x, row y; row 0 at the bottom; board-local y grows upward.
class Board : public Component {
public:
    static Ref<Board> instance;
    static const std::array<Vec2, 8> directions;

    // Scene data
    Ref<NotificationBoardManager> notiManager;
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

    // Run-time state
    Vec2 boardSize{5, 5};
    std::vector<std::vector<Ref<CellMold>>> cellsMold;
    float distanceOf2CellsOnBoard = 0.0f;
    // Null when no preview exists (distinct from an empty list).
    std::optional<std::vector<Ref<CellMold>>> listCellShadow;
    std::optional<std::vector<Ref<CellMold>>> listCellShadow2;
    std::vector<Ref<RowColCounter>> listTextRowCounter;
    std::vector<Ref<RowColCounter>> listTextColumnCounter;
    int comboStreak = 0;
    int comboStreakBonus = 0;
    int scoreAddedPerStreak = 0;
    int numOfMultipleLineDestroy = 0;
    BoardInfo boardInfo;
    BoardInfoNew boardInfoNew;
    Color colorShadow{0.5f, 0.5f, 0.5f, 0.6f};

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

    // From the first wave of a placement until its last wave is scored: lines still stand or fall.
    bool IsClearing() const { return clearing_; }

    // Grid
    void DrawCellMold();
    void SetBoardInfo(const BoardInfo& info);  // the `_BoardInfo` write
    const BoardInfo& GetBoardInfo() const { return boardInfo; }
    BoardInfoNew GetBoardInfoNew();
    std::vector<std::vector<CellMoldInfo>> ConvertCellsMoldToCellsMoldInfo();
    void ConvertCellsMoldInfoToCellMold();
    void DrawBoard();
    void SetUpBoardPosition();
    // Fits the main camera so the play scene's 9:16 layout shows whole on any screen (below).
    void SetBoardScale();
    // The layout is the view a 9:16 screen gives at the camera size `size`. A taller screen keeps
    // its width and shows more above and below; a wider one keeps its height and shows more at the
    // sides. Either way it stays whole and centred, the background filling the rest.
    static constexpr float kLayoutAspect = 9.0f / 16.0f;
    static float FitCameraSize(float size, Vec2 screen);
    void SetUpDistance();
    static Vec2 GetAverage2Coordinates(Vec2 a, Vec2 b) { return (a + b) * 0.5f; }
    void ClearBoard();
    int width() const { return static_cast<int>(boardSize.x); }
    int height() const { return static_cast<int>(boardSize.y); }
    CellMold* SlotAt(int column, int row) const;
    // The grid's values as a plain value, for the rule arithmetic.
    BoardGrid Snapshot() const;

    // Placement preview and test
    void PreviewShapeOnBoard(Shape& shape);
    void HighlightSelectedBlock(Shape& shape);
    void PutCellShadow(CellMold& slot, Cell& cell);
    void ClearCellMoldShadow();
    CellMold* FindCellMoldOnBoardByPosition(Vec3 worldPos) const;
    CellMold* GetValidCellMold(Vec2 p) const;
    CellMold* GetCellMold(Vec2 p, int i, int j) const;
    std::vector<CellMold*> GetCellMoldAround(Vec2 p) const;
    std::vector<CellMold*> GetListCellMoldNotFilled() const;
    bool CheckShapeCanFillInBoard(const Shape& shape) const;
    bool CheckShape(Vec2 p, int count, int angle) const;
    bool CheckShapeWithoutRotate(Vec2 p, int count, int angle) const;
    void FillValueToCellMold(Shape& shape);

    // Sums
    int GetColumnValue(int c) const;
    int GetRowValue(int r) const;
    int GetColumnFilledSum(int c) const;
    int GetRowFilledSum(int r) const;
    int GetColumnPreviewSum(int c) const;
    int GetRowPreviewSum(int r) const;
    int GetColumnFilledSumUnlessFull(int c) const;
    int GetRowFilledSumUnlessFull(int r) const;
    int CalculateNumberOfCellInColumn(int c) const;
    int CalculateNumberOfCellInRow(int r) const;
    std::vector<int> GetColumnsCanClear() const;
    std::vector<int> GetRowsCanClear() const;
    bool CheckBoardCleared() const;
    static int Factorial(int n);

    // Clearing and scoring
    Routine CanClearRowCol();
    Routine AnimateClearRowCol(std::vector<int> rows, std::vector<int> columns, bool checker);
    float DeleteListColumn(int c);
    float DeleteListRow(int r);
    int AddScoreForStreak(const std::vector<int>& columns, const std::vector<int>& rows) const;
    void GenerateNewShape(bool canShowNoti);

    // Game over and continue
    bool CheckGameCanContinue(const Shape* shape1, const Shape* shape2, const Shape* shape3) const;
    bool CheckBoardFull() const;
    bool CheckCellMoldEmptyCanMatchWithShapeUsedMagicHat() const;
    Routine GameOverEffect(Ref<CellMold> root, bool isFullOfBoard);
    void ShowInterstitialAds();
    void ContinueGameAfterGameover();
    void ShowYourRank();
    void CallCheckGameContinue();

    // Magic hat
    void UseMagicHat(Shape& shape);
    std::vector<int> FindListValue() const;
    bool CheckCellValueMatchValueWithRowCol(int v) const;

    // Sum labels
    void DrawRowCounter();
    void DrawColumnCounter();
    void UpdateCounter();
    void UpdateColumnCounter();
    void UpdateRowCounter();
    Routine TextAnimation(Ref<RowColCounter> label, bool isCol);
    void HideRedBGOfAllCounter();
    void ShowRedBGOfPreviewedCounters();

    // Effects
    ParticleSystem* CreateParticle(CellMold& slot, Template* particleTemplate);
    void DestroyParticle(ParticleSystem& ps);
    Routine DestroyCell(Ref<GameObject> copy, float delay, bool isRestart);
    int GetRandom();
    void ChangeCellMoldToDefault(CellMold& slot);
    void CreateEffectClearAll();

protected:
    void Awake() override;
    void Start() override;

private:
    CellMold* MakeSlot(Vec2 position, Vec3 localPosition);
    GameObject* MakeDecoration(Vec3 localPosition, std::shared_ptr<const Sprite> sprite);
    void RemoveGrid();
    void RemoveDecorations(std::vector<Ref<GameObject>>& pieces);
    void AddDecoration(GameObject* piece);
    void DrawPlayBackground(Vec2 centre);
    void DrawSecondTutorialBackground(Vec2 centre);
    bool TutorialMode() const;
    bool RotateMode() const;
    // The picture of a cell value: the first skin in a tutorial, else the current one; null when unknown.
    std::shared_ptr<const Sprite> SkinSprite(int value) const;
    std::string Localized(const char* key) const;
    enum class Sound { WoodDrop, Mystery, CreateBonus, GameOver };
    void PlaySound(Sound sound);
    bool HasMagicHat() const;
    bool RewardAvailable() const;
    void ShowRankingImage(GameObject& panel);
    void ShrinkCell(Cell& cell);
    void ChooseGameOverPanel(bool isFullOfBoard);
    void ShowSlotSprite(CellMold& slot, int value);
    static void SetSlotSprite(CellMold& slot, std::shared_ptr<const Sprite> sprite);
    static void SetSlotTint(CellMold& slot, Color tint);
    Tween* TintSlotMaterial(CellMold& slot, Color color, float seconds);
    void ScoreAndFollowUp(int tempScore, int numOfRowColCanClear);
    void ShowPlacementNotification(const class PlacementScore& placement, int tempScore);
    void FollowUp(bool oneLine);
    float DeleteLine(const std::vector<CellMold*>& line);
    GameObject& MakeFallingCopy(CellMold& slot, float gravityScale);
    void SendLightLine(Vec3 from, float rotation, bool vertical);
    void StorePanel(GameOverStage stage);
    std::vector<CellMold*> SlotsOfColumn(int c) const;
    std::vector<CellMold*> SlotsOfRow(int r) const;
    std::vector<RowColCounter*> LiveLabels(const std::vector<Ref<RowColCounter>>& labels) const;
    RowColCounter* MakeLabel(Template* labelTemplate, Vec3 world, Vec3 offset);
    GameObject& LabelParent();

    std::vector<Ref<GameObject>> decorations_;  // the background drawn by DrawBoard
    std::vector<Ref<GameObject>> tiles_;        // the slot pictures under a rebuilt board
    bool clearing_ = false;
};

}  // namespace zubo
