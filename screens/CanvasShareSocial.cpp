/*
 * Turns a finished game into a picture card, captures it from the screen and offers it for
 * sharing. Start fills and fits the card, then a white flash fades and uncovers it; a routine
 * crops the card out of the drawn frame and writes it as a PNG. The share follows on a timer, and
 * after it the card slides out and the gift panel opens. Each step starts the next, so a step that
 * fails still has to pass control on. The fields filePath and captured_ carry the picture's result
 * from the capture to the share.
 */
#include "screens/CanvasShareSocial.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PngCodec.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/BoardSnapshot.h"
#include "screens/CanvasGameover.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasSocialGift.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "screens/RankBar.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/BuildSettings.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/ShareLinks.h"
#include "session/GameController.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

// The share of the screen a card that has to shrink may take.
constexpr float kFitShare = 0.96f;
// Light inks on the card's deep blue.
constexpr Color kTitleInk{1.0f, 0.78f, 0.3f, 1.0f};
constexpr Color kCaptionInk{0.86f, 0.82f, 0.7f, 1.0f};
constexpr Color kScoreInk{1.0f, 0.97f, 0.9f, 1.0f};

// The anchors stretch the dimming over the whole root, and it takes no taps itself. The image is
// returned so the template can place it behind the card and keep it for the fade in HidePanelMain.
Image& Dim(Engine& engine, GameObject& root) {
    GameObject& dim = engine.CreateObject("PanelBgr2", &root);
    UIRect& rect = dim.AddComponent<UIRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.size = {200, 200};
    rect.raycastTarget = false;
    Image& image = dim.AddComponent<Image>();
    image.SetSprite(engine.resources().FindSprite(PanelPictures::kOverlay));
    image.SetColor(Color::Black().WithAlpha(CanvasGame::kOverlayAlpha));
    return image;
}

// Lays out the card with stand-by contents that Fill replaces. The board picture must remain a
// direct child of the content, because Start takes the board's parent as the rectangle to fit and
// capture.
void BuildCard(PanelBuilder& build, GameObject& content, CanvasShareSocial& panel) {
    build.Picture(content, "Card", PanelPictures::kShareCard, CanvasShareSocial::kCardSize, {0, 0})
        .SetType(Image::Type::Sliced);
    build.Label(content, "Title", "ZUBO", 64, {400, 80}, {0, 290}, kTitleInk).SetBold(true);
    Image& board = build.Picture(content, "ImgBoardResult", PictureBank::kBoardPath, {420, 420}, {0, 50});
    board.SetPreserveAspect(true);
    panel.imgBoardResult = &board;
    // This first medal stays on the card when Fill is given no medal.
    Image& medal = build.Picture(content, "ImgMedal", PictureBank::MedalPath(0, true), {120, 120}, {-130, -235});
    medal.SetPreserveAspect(true);
    panel.imgMedal = &medal;
    build.Label(content, "ScoreCaption", PanelServices::Text("zubo_gov_score"), 28, {240, 40}, {60, -200}, kCaptionInk);
    Text& score = build.Label(content, "TxtScore", "0", 60, {260, 76}, {60, -250}, kScoreInk);
    score.SetBold(true);
    panel.txtScore = &score;
}

}  // namespace

CanvasShareSocial::PixelRect CanvasShareSocial::CaptureRect(Rect drawn, Vec2 screen) {
    // Pixel i is drawn when its centre, i + 0.5, lies in the rectangle.
    auto first = [](float edge, float limit) {
        // The clamp keeps the result on the screen: an edge at -5 becomes 0, and one past the far
        // side becomes the limit.
        return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), 0.0f, limit));
    };
    const int x0 = first(drawn.min.x, screen.x), x1 = first(drawn.max.x, screen.x);
    const int y0 = first(drawn.min.y, screen.y), y1 = first(drawn.max.y, screen.y);
    // A rectangle wholly off the screen has both edges clamped to the same value and gives size 0;
    // a reversed one is raised to 0 too.
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void CanvasShareSocial::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasShareSocial& panel = root.AddComponent<CanvasShareSocial>();
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kCardSize);
        BuildCard(build, content, panel);
        // Behind the card a dimming of its own; over everything the white of the flash.
        Image& dim = Dim(root.engine(), root);
        dim.gameObject().SetSiblingIndex(0);
        panel.panelBgr2 = &dim.gameObject();
        // The panel's background object serves as the flash: opaque white here, faded to nothing
        // by ShowPanelMain.
        if (GameObject* flash = panel.panelBgr.get()) {
            flash->SetAsLastSibling();
            if (Image* white = flash->GetComponent<Image>()) {
                white->SetSprite(root.engine().resources().FindSprite(PanelPictures::kFlash));
                white->SetColor(Color::White());
            }
        }
    });
}

// A null board or medal keeps the template's picture, while the score is written regardless. Call
// it before Start: once filled_ is set, even by a call with null pictures, Start does not read the
// running game.
void CanvasShareSocial::Fill(std::shared_ptr<const Sprite> board, const std::string& score,
                             std::shared_ptr<const Sprite> medal) {
    if (Image* image = imgBoardResult.get(); image && board) image->SetSprite(std::move(board));
    if (Text* text = txtScore.get()) text->SetText(score);
    if (Image* image = imgMedal.get(); image && medal) image->SetSprite(std::move(medal));
    filled_ = true;
}

// Reads the board, score and medal from the running game. Each link may be missing, and then Fill
// gets a null picture or the score "0" instead of the card failing.
void CanvasShareSocial::FillFromGame() {
    CanvasMainGame* hud = Display();
    const GameController* gc = Session();
    const RankBar* rank = hud ? hud->rankBar.get() : nullptr;
    const Image* medal = rank ? rank->medalCurrent.get() : nullptr;
    Fill(hud ? hud->BoardPicture() : nullptr, gc ? std::to_string(gc->score) : std::string("0"),
         medal ? medal->sprite() : nullptr);
}

// The order matters: the contents come first, then rectT, which FitCardToScreen needs, and the
// flash last, since it leads on to the capture.
void CanvasShareSocial::Start() {
    if (!filled_) FillFromGame();
    StartPositions();
    if (const Image* board = imgBoardResult.get()) {
        if (GameObject* card = board->gameObject().parent()) rectT = card->GetComponent<UIRect>();
    }
    FitCardToScreen();
    TapToHidePanel();
    if (transitionWhenInit) ShowPanelMain();
}

// Shrinks a card too large for the screen so the capture does not cut it off. A card drawn 800 by
// 1000 on a 640 by 1200 screen gives 0.96 * 640 / 800 = 0.768 and 0.96 * 1200 / 1000 = 1.152; the
// smallest, 0.768, is used. The 1.0 in the minimum keeps a small card from being enlarged.
void CanvasShareSocial::FitCardToScreen() {
    GameObject* content = panelMain.get();
    const UIRect* card = rectT.get();
    if (content == nullptr || card == nullptr) return;
    const Vec2 screen = engine().screen().size();
    const Vec2 drawn = card->ScreenRect().size();
    // The size is a divisor below, so an empty card is left alone.
    if (drawn.x <= 0 || drawn.y <= 0) return;
    const float fit = std::min({1.0f, kFitShare * screen.x / drawn.x, kFitShare * screen.y / drawn.y});
    // Multiplied into the present scale, because the drawn size was measured with that scale
    // already applied.
    if (fit < 1.0f) content->transform().SetLocalScale(content->transform().localScale() * fit);
}

void CanvasShareSocial::TapToHidePanel() {
    // The overlay takes a tap and does nothing: nothing closes this panel but its own sequence,
    // and the final panel below must not get it either.
    SetOverlayTap([] {});
}

// The card is inactive while the flash fades and is switched on just before the capture routine
// starts.
void CanvasShareSocial::ShowPanelMain() {
    if (GameObject* content = panelMain.get()) content->SetActive(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioCameraClick);
    GameObject* flash = panelBgr.get();
    Image* white = flash ? flash->GetComponent<Image>() : nullptr;
    auto flashed = [this] {
        if (GameObject* content = panelMain.get()) content->SetActive(true);
        StartRoutine(TakeScreenShot());
    };
    // Without a flash image a timer of the same length takes the fade's place, so the capture and
    // the share still follow.
    if (white == nullptr) {
        Invoke("TakeScreenShot", kFlashSeconds, flashed);
        return;
    }
    engine().tweens().Fade(*white, 0.0f, kFlashSeconds).OnComplete(flashed);
}

Routine CanvasShareSocial::TakeScreenShot() {
    // The card was switched on only just before this, so the routine waits until the frame holding
    // it has been drawn.
    co_await EndOfFrame();
    const Vec2 screen = engine().screen().size();
    const UIRect* card = rectT.get();
    if (card == nullptr) {
        engine().log().Log("The share panel has no card to capture");
    } else {
        // Where the card is drawn, at the scale it is drawn at.
        const PixelRect r = CaptureRect(card->ScreenRect(), screen);
        const Texture frame = engine().graphics().CaptureScreen();
        const Texture picture = BoardSnapshot::Crop(frame, {static_cast<float>(r.x), static_cast<float>(r.y)}, r.width,
                                                    r.height, Color::Black());
        filePath = FileSystem::Join(engine().files().temporaryCachePath(), kFileName);
        // When encoding or writing fails this is false, and ButtonShare then sends the text
        // without a picture.
        captured_ = SaveTextureToFile(picture, filePath);
    }
    if (AdsControl* ads = AdsControl::Instance().get()) ads->HideBanner();
    // Reached without a card as well, so the sequence goes on to the share and the slide-out
    // instead of stopping on a panel that ignores taps.
    Invoke("ButtonShare", kShareDelay, [this] { ButtonShare(); });
}

// Returns true only once the file is written. An empty encoding is refused first, so no empty file
// is left under the name.
bool CanvasShareSocial::SaveTextureToFile(const Texture& texture, const std::string& filename) {
    const std::vector<std::uint8_t> png = PngCodec::Encode(texture, false);
    if (png.empty()) {
        engine().log().Log("No picture to write to " + filename);
        return false;
    }
    if (!engine().files().WriteBytes(filename, png)) {
        engine().log().Log("Could not write " + filename + ": " + engine().files().lastError());
        return false;
    }
    return true;
}

// With a caption of "Score" and a score of 120 the text reads "ZUBO Score 120". An empty picture
// path stands for a share without a picture.
ShareRequest CanvasShareSocial::ShareRequestFor(const std::string& score, const std::string& picture) {
    ShareRequest request;
    request.text = "ZUBO " + PanelServices::Text("zubo_gov_score") + " " + score;
    request.url = ShareLinks::StorePage(BuildSettings::PackageId());
    request.picture = picture;
    // No link: without a share sheet this flow opens nothing and the card stays a file, as on the desktop.
    return request;
}

// Called by the capture's timer. The score is read back from the card's own label, so the text
// matches the picture even if the game has moved on.
void CanvasShareSocial::ButtonShare() {
    const Text* score = txtScore.get();
    engine().Share(ShareRequestFor(score ? score->text() : std::string("0"), captured_ ? filePath : std::string()));
    // The final panel that opened the card hears of the share and asks for the slide-out itself;
    // opened from anywhere else, the card does both.
    if (CanvasGameover* finalPanel = FinalPanel()) {
        finalPanel->ShareFacebook();
        return;
    }
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "share_fb_gameover");
    Invoke("CallAnimation", 0.2f, [this] { HidePanelMain(); });
}

// Looks only at objects under the same parent and returns the first final panel that is active. A
// hidden one is passed over, and then the card closes itself.
CanvasGameover* CanvasShareSocial::FinalPanel() const {
    const GameObject* parent = gameObject().parent();
    if (parent == nullptr) return nullptr;
    for (GameObject* sibling : parent->children())
        if (CanvasGameover* panel = sibling->GetComponent<CanvasGameover>(); panel && sibling->activeInHierarchy())
            return panel;
    return nullptr;
}

// The flag lets one request through, so the slide and the gift after it happen once. On a 720 by
// 1280 screen the target is (360, 640 - 1280) = (360, -640), one full screen height from the
// middle. Without content a timer of the same length still leads to DidHidePanelMain.
void CanvasShareSocial::HidePanelMain() {
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    const Vec2 screen = engine().screen().size();
    TweenEngine& tweens = engine().tweens();
    if (GameObject* content = panelMain.get())
        tweens.Move(content->transform(), {0.5f * screen.x, 0.5f * screen.y - screen.y, 0}, kHideSeconds)
            .SetEase(Ease::InBack)
            .OnComplete([this] { DidHidePanelMain(); });
    else
        Invoke("DidHidePanelMain", kHideSeconds, [this] { DidHidePanelMain(); });
    if (GameObject* dim = panelBgr2.get())
        if (Image* image = dim->GetComponent<Image>()) tweens.Fade(*image, 0.0f, kHideSeconds);
}

void CanvasShareSocial::DidHidePanelMain() {
    // The share panel stays until the gift that follows it closes.
    const CanvasMainGame* hud = Display();
    // The gift goes beside the game display when there is one, otherwise beside this card.
    GameObject* parent = hud ? hud->gameObject().parent() : gameObject().parent();
    GameObject* gift = OpenPanel(CanvasSocialGift::kTemplatePath, parent);
    if (gift == nullptr) return;
    if (CanvasSocialGift* panel = gift->GetComponent<CanvasSocialGift>()) {
        panel->giftValue = FirebaseRemoteConfig::shareSocialReward;
        // The gift receives a ref to this panel along with the amount, which ties the card that is
        // still waiting to the gift that follows it.
        panel->sharePanel = Ref<CanvasShareSocial>(this);
    }
}

}  // namespace zubo
