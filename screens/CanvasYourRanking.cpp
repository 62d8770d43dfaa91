/*
 * Builds the ranking panel and plays its short medal show. The template lays out the frame, texts
 * and medal list and loads both picture sets; SetImage then picks one picture per medal and
 * remembers the player's index. Start passes those pictures to the scroll view, so SetImage has to
 * run before it, and schedules the walk. The walk is a routine that moves the list medal by medal
 * up to the remembered index and celebrates there. Closing goes through HidePanelMain, whose flag
 * lets it happen once.
 */
#include "screens/CanvasYourRanking.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectClip.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "screens/RankPanelParts.h"
#include "screens/ScrollViewController.h"
#include "services/AudioManager.h"
#include "session/Turn.h"

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{470, 600};
constexpr Vec2 kViewport{410, 200};
constexpr float kMedal = 130.0f;
// Medals 130 wide at steps of 150 leave gaps of 20. With one centred in the 410 wide view, its
// neighbours reach from 85 to 215 on either side, so the edge at 205 cuts their last 10 units.
constexpr float kSpacing = 150.0f;
constexpr float kLightScale = 1.3f;

void BuildList(PanelBuilder& build, GameObject& content, CanvasYourRanking& panel) {
    Engine& engine = content.engine();
    Image& well = build.Picture(content, "ScrollView", PanelPictures::kInset, kViewport, {0, 100});
    well.SetType(Image::Type::Sliced);
    GameObject& view = well.gameObject();
    view.AddComponent<RectClip>();
    // The view takes the drag; the marker stands at its middle.
    view.GetComponent<UIRect>()->raycastTarget = true;
    GameObject& marker = engine.CreateObject("Center", &view);
    marker.AddComponent<UIRect>().raycastTarget = false;
    GameObject& list = engine.CreateObject("Content", &view);
    UIRect& listRect = list.AddComponent<UIRect>();
    listRect.raycastTarget = false;
    listRect.size = {kSpacing * PictureBank::kMedals, kMedal};
    ScrollViewController& scroll = view.AddComponent<ScrollViewController>();
    scroll.panel = &listRect;
    scroll.center = &marker;
    // Item k stands k spacings right of the content's middle: the content at -k spacings centres it.
    for (int k = 0; k < PictureBank::kMedals; ++k) {
        Image& medal = build.Picture(list, "Medal" + std::to_string(k), PictureBank::MedalPath(k, false),
                                     {kMedal, kMedal}, {kSpacing * static_cast<float>(k), 0});
        // Pushed in medal order, so imgs[k] is medal k; WalkThroughMedals relies on that to pop
        // the right one.
        scroll.imgs.push_back(&medal);
    }
    panel.scrollView = &scroll;
}

}  // namespace

void CanvasYourRanking::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasYourRanking& panel = root.AddComponent<CanvasYourRanking>();
        Engine& engine = root.engine();
        panel.listMedalEnable = RankPanelParts::Medals(engine, true);
        panel.listMedalDisable = RankPanelParts::Medals(engine, false);
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        build.Box(content, "Box", kBoxSize, {0, 0});
        panel.txtCongrat = &RankPanelParts::Header(build, content, "TxtCongrat", "", 420, 272);
        BuildList(build, content, panel);
        panel.txtDescription = &build.Label(content, "TxtDescription", "", 30, {420, 90}, {0, -55});
        panel.txtDescription->SetBold(true);
        panel.txtBasedOnBest =
            &build.Label(content, "TxtBastOnBest", "", 22, {420, 40}, {0, -120}, RankPanelParts::kSoftInk);
        build.PillButton(content, "ButtonOk", PanelPictures::kButtonGreen, PanelServices::Text("zubo_rank_ok"),
                         {230, 84}, {0, -212}, [&panel] { panel.ButtonOk(); });
    });
}

// Medals up to and including mainIndex get the enabled picture, the rest the disabled one: with
// seven medals and mainIndex 2, medals 0 to 2 are enabled and 3 to 6 disabled. A negative index
// leaves them all disabled and gives the walk nothing to do.
void CanvasYourRanking::SetImage(int mainIndex) {
    _mainIndex = mainIndex;
    sprites.clear();
    for (std::size_t k = 0; k < listMedalEnable.size(); ++k)
        sprites.push_back(static_cast<int>(k) <= mainIndex ? listMedalEnable[k]
                                                           : RankPanelParts::At(listMedalDisable, static_cast<int>(k)));
}

void CanvasYourRanking::Start() {
    if (Turn* t = PlayTurn()) t->PanelOpened();
    CanvasGame::Start();
    if (Text* t = txtCongrat.get()) t->SetText(PanelServices::Text("zubo_rank_congrat"));
    if (Text* t = txtBasedOnBest.get()) t->SetText(PanelServices::Text("zubo_rank_base_on_best"));
    if (Text* t = txtDescription.get())
        t->SetText(RankPanelParts::Description(engine(), RankPanelParts::BestScore(engine())));
    if (ScrollViewController* list = scrollView.get()) list->SetListItem(sprites);
    // Delayed by 0.3 s, so the walk begins only after the list has received its pictures above.
    Invoke("ShowIconAnimation", 0.3f, [this] { ShowIconAnimation(); });
}

void CanvasYourRanking::ShowPanelMain() {
    CanvasGame::ShowPanelMain();
    RankPanelParts::PlayWhoosh();
    if (GameObject* overlay = panelBgr.get())
        if (UIRect* rect = overlay->GetComponent<UIRect>()) rect->raycastTarget = true;
}

void CanvasYourRanking::ShowIconAnimation() { StartRoutine(WalkThroughMedals()); }

// Visits medals 0 to _mainIndex with a 0.2 s wait and a touch sound at each. For _mainIndex 2 the
// list is sent to items 1, 2 and 3, and the bonus comes after the third wait, about 0.6 s in.
// GotoItem is given i + 1 while imgs is read at i: items count from one, the vector from zero.
Routine CanvasYourRanking::WalkThroughMedals() {
    for (int i = 0; i <= _mainIndex; ++i) {
        if (ScrollViewController* list = scrollView.get()) list->GotoItem(i + 1);
        co_await WaitRealSeconds(0.2f);
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioTouch);
        if (i != _mainIndex) continue;
        RankPanelParts::PlayBigBonus();
        // Fetched again because the reference may have emptied during the wait; without a list
        // there is no medal to pop and no marker to place the light on.
        ScrollViewController* list = scrollView.get();
        if (list == nullptr) co_return;
        if (static_cast<std::size_t>(i) < list->imgs.size())
            if (Image* medal = list->imgs[static_cast<std::size_t>(i)].get())
                RankPanelParts::Pop(engine(), medal->transform(), 1.2f, 1.2f);
        // The light hangs under the marker's parent, which is the view and not the sliding list,
        // so it stays in the middle even if the list is dragged on.
        if (GameObject* marker = list->center.get())
            if (GameObject* parent = marker->parent())
                RankPanelParts::Light(engine(), *parent, marker->transform().position(), kLightScale, 0);
    }
}

void CanvasYourRanking::ButtonOk() {
    RankPanelParts::PlayClick();
    HidePanelMain();
}

// The flag is set before the sound and the base call, so a repeated request does neither again.
// ButtonOk clicks before it gets here, so a second press is still heard.
void CanvasYourRanking::HidePanelMain() {
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    RankPanelParts::PlayWhoosh();
    CanvasGame::HidePanelMain();
}

}  // namespace zubo
