#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "session/GameOverStage.h"

namespace zubo {

class GameObject;
class SessionView;
class Shape;

// The session hub of a play scene: score, best score, moves, the game-over count, the touch switch
// that holds input off during animations, and the start, restart, game over and rescue.
class GameController : public Component {
public:
    static Ref<GameController> instance;

    static constexpr const char* key_quantity_of_gameover = "numofgameover";
    static constexpr const char* key_num_of_move_normal = "key_num_of_move_normal";
    static constexpr const char* key_num_of_move_rotate = "key_num_of_move_rotate";

    Ref<GameObject> hand;
    // What the session shows: a component that implements SessionView, wired by the scene.
    Ref<Component> view;
    int score = 0;
    int bestScore = 0;
    GameOverStage gameover = GameOverStage::None;
    bool isPlaying = false;
    bool isEnableTouch = false;
    bool tutorialMode = false;  // scene data
    bool canVibrate = true;
    bool canCallEffect1000Score = false;
    bool isRotateMode = false;  // scene data
    int numOfMove = 0;
    float distanceOfCellWhenDrag = 0.0f;
    bool canShowPopUpRanking = false;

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
    void UseMagicHatWhenGameOver(bool isUseMagicHat);
    void UpdateNumberOfMagicHat(int n);
    void UpdateTextNumOfMagicHat();
    int CheckGameState() const;
    void EnableTouch() { isEnableTouch = true; }
    void DisableTouch() { isEnableTouch = false; }
    void PauseGame() { isEnableTouch = false; }
    bool CheckCanVibrate() const { return canVibrate; }
    void SetCanVibrate(bool value);
    void ToggleVibrate();
    void CallVibrate() {}
    void CreateParticleExplosion();
    void ShowInterstitialAds();
    // The tutorials' hint hand; outside a tutorial there is none.
    void DestroyHand();

    // Shapes still waiting in the trays.
    int numOfShapesWaiting() const;

protected:
    void Awake() override;
    void Start() override;

private:
    // The view while it exists; null once the display is gone or when the scene has none.
    SessionView* View() const;
    const char* MoveKey() const;
    void StartTutorialBoard();
    void StartRealGame();
    void StartFreshGame();
    void ResumeSavedGame(Vec2 size);
    void DealIfEveryTrayIsPlaced();
    void LogStartWithSkin();
    Shape* ChooseRescueShape() const;
    void RunRescueSequence(Shape& shape, GameObject& mold, bool isUseMagicHat);
};

}  // namespace zubo
