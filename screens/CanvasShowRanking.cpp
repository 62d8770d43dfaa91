/*
 * Shows the medal just reached between its neighbours and brings it in with a light and a pop.
 * SetImage picks the three pictures from the ranked score, while Start fills the texts, hides the
 * middle medal and schedules its entrance. The turn is told when the pop-up starts and again when
 * it has slid away, so those two calls must stay paired. ButtonOk only asks for the slide; the
 * closing report waits for DidHidePanelMain.
 */
#include "screens/CanvasShowRanking.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasMainGame.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "screens/RankBar.h"
#include "screens/RankPanelParts.h"
#include "services/RankLadder.h"
#include "session/GameController.h"
#include "session/Turn.h"

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{470, 580};
constexpr float kBigMedal = 170.0f;
constexpr float kSmallMedal = 96.0f;
constexpr float kLightScale = 1.3f;

}  // namespace

void CanvasShowRanking::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasShowRanking& panel = root.AddComponent<CanvasShowRanking>();
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        build.Box(content, "Box", kBoxSize, {0, 0});
        panel.txtCongrat = &RankPanelParts::Header(build, content, "TxtCongrat", "", 420, 262);
        // The light goes between the well and the medals: child 1 of this parent.
        GameObject& medals = build.Picture(content, "Medals", PanelPictures::kInset, {410, 210}, {0, 95}).gameObject();
        medals.GetComponent<Image>()->SetType(Image::Type::Sliced);
        // Medals 0, 1 and 2 are placeholders that SetImage replaces with the ones around the
        // player's rank. The next medal is drawn from the disabled set because it is not yet
        // earned.
        panel.imgPreviousMedal = &build.Picture(medals, "ImgPreviousMedal", PictureBank::MedalPath(0, true),
                                                {kSmallMedal, kSmallMedal}, {-140, -10});
        panel.imgCurrentMedal =
            &build.Picture(medals, "ImgCurrentMedal", PictureBank::MedalPath(1, true), {kBigMedal, kBigMedal}, {0, 0});
        panel.imgNextMedal = &build.Picture(medals, "ImgNextMedal", PictureBank::MedalPath(2, false),
                                            {kSmallMedal, kSmallMedal}, {140, -10});
        panel.txtDescription = &build.Label(content, "TxtDescription", "", 30, {420, 90}, {0, -70});
        panel.txtDescription->SetBold(true);
        panel.txtBasedOnBest =
            &build.Label(content, "TxtBastOnBest", "", 22, {420, 40}, {0, -142}, RankPanelParts::kSoftInk);
        build.PillButton(content, "ButtonOk", PanelPictures::kButtonGreen, PanelServices::Text("zubo_rank_ok"),
                         {230, 84}, {0, -222}, [&panel] { panel.ButtonOk(); });
    });
}

int CanvasShowRanking::RankedScore() {
    if (const GameController* gc = Session()) return gc->score;
    return RankPanelParts::BestScore(engine());
}

// Puts medal m of the score in the middle, m - 1 before it and m + 1 after it. For m = 3 that
// gives enabled[2], enabled[3] and disabled[4]. It leaves the middle medal's active state alone,
// so the hiding done in Start holds whichever of the two runs first.
void CanvasShowRanking::SetImage() {
    const RankLadder ladder = RankLadder::Current(&engine().log());
    const int score = RankedScore();
    const int m = ladder.MedalOf(score);
    engine().log().Log("Set image: " + std::to_string(m));
    const CanvasMainGame* hud = Display();
    const RankBar* bar = hud ? hud->rankBar.get() : nullptr;
    // The rank bar's own lists are preferred, so the pop-up shows the same medals as the display.
    // The enabled and disabled lists fall back separately, when there is no bar or when that list
    // is empty.
    const auto enabled =
        bar && !bar->listMedalEnable.empty() ? bar->listMedalEnable : RankPanelParts::Medals(engine(), true);
    const auto disabled =
        bar && !bar->listMedalDisable.empty() ? bar->listMedalDisable : RankPanelParts::Medals(engine(), false);
    // Opened only once a rank is reached, so there is a medal before; without one the place stays empty.
    if (Image* previous = imgPreviousMedal.get()) {
        // At m = 0 the index is -1, so At has to accept an index outside the list; the picture is
        // then switched off on the next line.
        previous->SetSprite(RankPanelParts::At(enabled, m - 1));
        previous->gameObject().SetActive(m >= 1);
    }
    if (Image* current = imgCurrentMedal.get()) current->SetSprite(RankPanelParts::At(enabled, m));
    if (Image* next = imgNextMedal.get()) {
        // The comparison is strict: a score equal to the last threshold still shows a next medal,
        // and one point more hides it. The lookup of m + 1 is skipped in the hidden case.
        const bool beyondLast = score > ladder.Threshold(RankLadder::kRanks - 1);
        next->gameObject().SetActive(!beyondLast);
        if (!beyondLast) next->SetSprite(RankPanelParts::At(disabled, m + 1));
    }
}

// Tells the turn before the base class starts the panel, so the turn already knows of the pop-up
// during the rest of the set-up.
void CanvasShowRanking::Start() {
    if (Turn* t = PlayTurn()) t->RankPopUpOpened();
    CanvasGame::Start();
    if (Text* t = txtCongrat.get()) t->SetText(PanelServices::Text("zubo_rank_congrat"));
    if (Text* t = txtBasedOnBest.get()) t->SetText(PanelServices::Text("zubo_rank_base_on_best"));
    strDescription = RankPanelParts::Description(engine(), RankedScore());
    if (Text* t = txtDescription.get()) t->SetText(strDescription);
    // Hidden until ShowIconAnimation runs 0.3 seconds later; without that call the middle of the
    // well would stay empty.
    if (Image* medal = imgCurrentMedal.get()) medal->gameObject().SetActive(false);
    Invoke("ShowIconAnimation", 0.3f, [this] { ShowIconAnimation(); });
}

void CanvasShowRanking::ShowPanelMain() {
    CanvasGame::ShowPanelMain();
    RankPanelParts::PlayWhoosh();
    if (GameObject* overlay = panelBgr.get())
        if (UIRect* rect = overlay->GetComponent<UIRect>()) rect->raycastTarget = true;
}

// The sound plays even if the medal is gone. The medal is switched on before the pop so that the
// scaling is seen, and the light takes the medal's position and child slot 1, which keeps it
// beneath the medal.
void CanvasShowRanking::ShowIconAnimation() {
    RankPanelParts::PlayBigBonus();
    Image* medal = imgCurrentMedal.get();
    if (medal == nullptr) return;
    medal->gameObject().SetActive(true);
    if (GameObject* parent = medal->gameObject().parent())
        RankPanelParts::Light(engine(), *parent, medal->transform().position(), kLightScale, 1);
    RankPanelParts::Pop(engine(), medal->transform(), 1.4f, 1.3f);
}

void CanvasShowRanking::ButtonOk() {
    RankPanelParts::PlayClick();
    HidePanelMain();
}

// The flag lets the slide and its sound start once, however often OK is pressed; the click in
// ButtonOk still sounds on repeated presses.
void CanvasShowRanking::HidePanelMain() {
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    RankPanelParts::PlayWhoosh();
    CanvasGame::HidePanelMain();
}

// Reports the closing only once the slide is over, matching RankPopUpOpened in Start. Away from a
// game there may be no turn, and then both reports are skipped.
void CanvasShowRanking::DidHidePanelMain() {
    if (Turn* t = PlayTurn()) t->RankPopUpClosed();
    CanvasGame::DidHidePanelMain();
}

}  // namespace zubo
