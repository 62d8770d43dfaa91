#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"

#include <vector>

namespace zubo {

class Image;
class Resources;
class Text;

// Our own ranking board, since no leaderboard service answers: the rank ladder with the player's place
// on it, and the player's best score in each mode.
class CanvasLeaderboard : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasLeaderboard";

    Ref<Text> txtTitle;
    Ref<Text> txtBestNormal;
    Ref<Text> txtBestRotate;
    Ref<Text> txtDescription;
    // One row per medal, medal 0 first: its picture, its score range, its share, its highlight.
    struct Row {
        Ref<Image> medal;
        Ref<Text> range;
        Ref<Text> share;
        Ref<Image> mark;
    };
    std::vector<Row> rows;

    static void RegisterTemplates(Resources& resources);

    // The best score of the normal game, and of the rotate mode.
    static int BestNormal(Engine& engine);
    static int BestRotate(Engine& engine);
    // The medal the player's best stands at: the better of the two modes'.
    static int PlayerMedal(Engine& engine);

    void ShowPanelMain() override;
    void ButtonOk();
    void HidePanelMain() override;

protected:
    void Start() override;
    void Update() override;

private:
    void FillLadder();
};

}  // namespace zubo
