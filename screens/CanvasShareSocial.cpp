#include "screens/CanvasShareSocial.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PngCodec.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasGameover.h"
#include "screens/CanvasSocialGift.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "session/BoardSnapshot.h"
#include "session/CanvasMainGame.h"
#include "session/GameController.h"

#include <cmath>

namespace zubo {

Ref<CanvasShareSocial> CanvasShareSocial::instance;

namespace {

constexpr float kReferenceWidth = 576.0f;
constexpr float kReferenceHeight = 1024.0f;
// Light inks on the card's deep blue.
constexpr Color kTitleInk{1.0f, 0.78f, 0.3f, 1.0f};
constexpr Color kCaptionInk{0.86f, 0.82f, 0.7f, 1.0f};
constexpr Color kScoreInk{1.0f, 0.97f, 0.9f, 1.0f};

// Halves go to the even neighbour, as the layout's sizes are rounded.
float RoundHalfEven(float v) {
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest > 0.5f) return down + 1.0f;
    if (rest < 0.5f) return down;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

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

void BuildCard(PanelBuilder& build, GameObject& content, CanvasShareSocial& panel) {
    build.Picture(content, "Card", PanelPictures::kShareCard, CanvasShareSocial::kCardSize, {0, 0})
        .SetType(Image::Type::Sliced);
    build.Label(content, "Title", "ZUBO", 64, {400, 80}, {0, 290}, kTitleInk).SetBold(true);
    Image& board = build.Picture(content, "ImgBoardResult", PictureBank::kBoardPath, {420, 420}, {0, 50});
    board.SetPreserveAspect(true);
    panel.imgBoardResult = &board;
    Image& medal = build.Picture(content, "ImgMedal", PictureBank::MedalPath(0, true), {120, 120}, {-130, -235});
    medal.SetPreserveAspect(true);
    panel.imgMedal = &medal;
    build.Label(content, "ScoreCaption", PanelServices::Text("zubo_gov_score"), 28, {240, 40}, {60, -200}, kCaptionInk);
    Text& score = build.Label(content, "TxtScore", "0", 60, {260, 76}, {60, -250}, kScoreInk);
    score.SetBold(true);
    panel.txtScore = &score;
}

}  // namespace

float CanvasShareSocial::CaptureFactor(Vec2 screen) {
    if (screen.y <= 0) return 0.0f;
    const float r = kReferenceHeight / screen.y;
    return r * screen.x > kReferenceWidth ? screen.y * 0.0009765625f : screen.x / kReferenceWidth;
}

CanvasShareSocial::PixelRect CanvasShareSocial::CaptureRect(Vec2 screen, Vec2 cardLayoutSize, Vec2 cardCentre) {
    const float f = CaptureFactor(screen);
    PixelRect rect;
    rect.width = static_cast<int>(f * RoundHalfEven(cardLayoutSize.x));
    rect.height = static_cast<int>(f * RoundHalfEven(cardLayoutSize.y));
    rect.x = static_cast<int>(cardCentre.x) - rect.width / 2;
    rect.y = static_cast<int>(cardCentre.y) - rect.height / 2;
    return rect;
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
        if (GameObject* flash = panel.panelBgr.get()) {
            flash->SetAsLastSibling();
            if (Image* white = flash->GetComponent<Image>()) {
                white->SetSprite(root.engine().resources().FindSprite(PanelPictures::kFlash));
                white->SetColor(Color::White());
            }
        }
    });
}

void CanvasShareSocial::Fill(std::shared_ptr<const Sprite> board, const std::string& score,
                             std::shared_ptr<const Sprite> medal) {
    if (Image* image = imgBoardResult.get(); image && board) image->SetSprite(std::move(board));
    if (Text* text = txtScore.get()) text->SetText(score);
    if (Image* image = imgMedal.get(); image && medal) image->SetSprite(std::move(medal));
    filled_ = true;
}

void CanvasShareSocial::FillFromGame() {
    const CanvasMainGame* hud = CanvasMainGame::instance.get();
    const GameController* gc = GameController::instance.get();
    const Image* snapshot = hud ? hud->textImg.get() : nullptr;
    const Image* medal = hud ? hud->medalCurrent.get() : nullptr;
    Fill(snapshot ? snapshot->sprite() : nullptr, gc ? std::to_string(gc->score) : std::string("0"),
         medal ? medal->sprite() : nullptr);
}

void CanvasShareSocial::Start() {
    instance = Ref<CanvasShareSocial>(this);
    if (!filled_) FillFromGame();
    StartPositions();
    if (const Image* board = imgBoardResult.get()) {
        if (GameObject* card = board->gameObject().parent()) rectT = card->GetComponent<UIRect>();
    }
    TapToHidePanel();
    if (transitionWhenInit) ShowPanelMain();
}

void CanvasShareSocial::TapToHidePanel() {
    // The overlay takes a tap and does nothing: nothing closes this panel but its own sequence,
    // and the final panel below must not get it either.
    SetOverlayTap([] {});
}

void CanvasShareSocial::ShowPanelMain() {
    if (GameObject* content = panelMain.get()) content->SetActive(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioCameraClick);
    GameObject* flash = panelBgr.get();
    Image* white = flash ? flash->GetComponent<Image>() : nullptr;
    auto flashed = [this] {
        if (GameObject* content = panelMain.get()) content->SetActive(true);
        StartRoutine(TakeScreenShot());
    };
    if (white == nullptr) {
        Invoke("TakeScreenShot", kFlashSeconds, flashed);
        return;
    }
    engine().tweens().Fade(*white, 0.0f, kFlashSeconds).OnComplete(flashed);
}

Routine CanvasShareSocial::TakeScreenShot() {
    co_await EndOfFrame();
    const Vec2 screen = engine().screen().size();
    const UIRect* card = rectT.get();
    if (card == nullptr) {
        engine().log().Log("The share panel has no card to capture");
    } else {
        const PixelRect r = CaptureRect(screen, card->rectSize(), card->transform().position().xy());
        const Texture frame = engine().graphics().CaptureScreen();
        const Texture picture = BoardSnapshot::Crop(frame, {static_cast<float>(r.x), static_cast<float>(r.y)}, r.width,
                                                    r.height, Color::Black());
        filePath = FileSystem::Join(engine().files().temporaryCachePath(), kFileName);
        SaveTextureToFile(picture, filePath);
    }
    if (AdsControl* ads = AdsControl::Instance().get()) ads->HideBanner();
    Invoke("ButtonShare", kShareDelay, [this] { ButtonShare(); });
}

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

void CanvasShareSocial::ButtonShare() {
    // The final panel that opened the card hears of the share and asks for the slide-out itself;
    // opened from anywhere else, the card does both.
    if (CanvasGameover* finalPanel = FinalPanel()) {
        finalPanel->ShareFacebook();
        return;
    }
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "share_fb_gameover");
    Invoke("CallAnimation", 0.2f, [this] { HidePanelMain(); });
}

CanvasGameover* CanvasShareSocial::FinalPanel() const {
    const GameObject* parent = gameObject().parent();
    if (parent == nullptr) return nullptr;
    for (GameObject* sibling : parent->children())
        if (CanvasGameover* panel = sibling->GetComponent<CanvasGameover>(); panel && sibling->activeInHierarchy()) return panel;
    return nullptr;
}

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
    const CanvasMainGame* hud = CanvasMainGame::instance.get();
    GameObject* parent = hud ? hud->gameObject().parent() : gameObject().parent();
    GameObject* gift = engine().Instantiate(CanvasSocialGift::kTemplatePath, parent);
    if (gift == nullptr) return;
    if (CanvasSocialGift* panel = gift->GetComponent<CanvasSocialGift>())
        panel->giftValue = FirebaseRemoteConfig::shareSocialReward;
}

}  // namespace zubo
