#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "session/GameOverStage.h"

#include <optional>
#include <string>
#include <string_view>

namespace zubo {

class Board;
class ClearingResult;
class GameObject;
class GameStateManager;
class PlacementScore;
class SessionView;
class Shape;
class SpawnManager;
class Turn;
class TutorialLesson;

// The session hub of a play scene: score, best score, moves, the game-over count, and the start,
// restart, game over and rescue. Its turn holds input off while a move plays out.
class GameController : public Component {
public:
    static constexpr const char* key_quantity_of_gameover = "numofgameover";
    static constexpr const char* key_num_of_move_normal = "key_num_of_move_normal";
    static constexpr const char* key_num_of_move_rotate = "key_num_of_move_rotate";

    Ref<GameObject> hand;
    // Scene data: the turn, the board and the trays of this session.
    Ref<Turn> turn;
    Ref<Board> playBoard;
    Ref<SpawnManager> spawnManager;
    Ref<GameStateManager> saves;
    // A lesson's steps; none outside the lessons.
    Ref<TutorialLesson> lesson;
    // What the session shows: a component that implements SessionView, wired by the scene.
    Ref<Component> view;
    int score = 0;
    int bestScore = 0;
    GameOverStage gameover = GameOverStage::None;
    bool isPlaying = false;
    bool tutorialMode = false;  // scene data
    bool canVibrate = true;
    bool isRotateMode = false;  // scene data
    int numOfMove = 0;
    float distanceOfCellWhenDrag = 0.0f;

    void InitVibrate();
    void StartGame();
    void RestartGame();
    void SetUpBoard();
    void LoadData();
    void LoadSavedScore();
    void LoadSavedBoard();
    void LoadSavedShape();
    void GetBestScore();
    void LoadBestScore();
    int LoadNumOfMove() const;
    void SaveNumOfMove() const;
    void DeleteNumOfMove() const;
    void SetUpText();
    void AddScore(int _score);
    void UpdateUIScore();
    void CheckGameCanContinue();
    bool IsGameCanContinue() const;
    void ShowGameOverPanel();
    // Greys the board from its top-right corner; the first panel of the chain follows.
    void SweepBoard(bool isFullOfBoard);
    void UseMagicHatWhenGameOver(bool isUseMagicHat);
    void UpdateNumberOfMagicHat(int n);
    void UpdateTextNumOfMagicHat();
    int CheckGameState() const;
    bool CheckCanVibrate() const { return canVibrate; }
    void SetCanVibrate(bool value);
    void ToggleVibrate();
    void CallVibrate() {}
    void CreateParticleExplosion();
    void ShowInterstitialAds();
    // The tutorials' hint hand; outside a tutorial there is none.
    void DestroyHand();
    // The rotation lesson's board and deal, laid on the grid once it is built.
    void CreateDataTutorialRotate();

    // Shapes still waiting in the trays.
    int numOfShapesWaiting() const;

    // Tells the trays where to report what the player does, and what they need to know of the game.
    void ConnectTrays(SpawnManager& trays);
    // The magic-hat button in world space at depth 0; none without the head-up display.
    std::optional<Vec3> MagicHatButtonPosition() const;

    // Tells the board where to report its clearings and its game-over sweep.
    void ConnectBoard(Board& board);
    // A shape has landed: the lines it filled fall.
    void StartClearing();
    // The board's last wave of a placement is over: its points, then the banner or what follows.
    void ScoreClearing(const ClearingResult& result);
    // The board's game-over sweep is over: the first panel of the chain that applies.
    void ChooseGameOverPanel(bool isFullOfBoard);

    // The view while it exists; null once the display is gone or when the scene has none.
    SessionView* View() const;

    // What the turn asks for once a move is over.
    void OpenBonusPanel(bool twoPasses, int hats);
    void ShowRankPopUp();
    void SetButtonsEnabled(bool enabled);
    void Deal(bool canShowNoti);

protected:
    void Start() override;

private:
    Board* TheBoard() const;
    SpawnManager* TheTrays() const;
    const char* MoveKey() const;
    // The game-over count of this mode's saved game.
    std::string_view GameOverKey() const;
    void StartTutorialBoard();
    void StartRealGame();
    void StartFreshGame();
    void ResumeSavedGame(Vec2 size);
    void DealIfEveryTrayIsPlaced();
    void LogStartWithSkin();
    void ShowPlacementNotification(const PlacementScore& placement, int scoreBefore);
    void StoreGameOverStage(GameOverStage stage);
    void ShowGameOverAds();
    bool HasMagicHat() const;
    static bool RewardAvailable();
    std::string Localized(const char* key) const;
    Shape* ChooseRescueShape() const;
    void RunRescueSequence(Shape& shape, GameObject& mold, bool isUseMagicHat);
};

}  // namespace zubo
