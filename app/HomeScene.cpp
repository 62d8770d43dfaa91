/*
 * Builds the home scene's objects in code. BuildCanvas makes a centred layout, puts a CanvasHome
 * on it and passes both to the section builders. These hang pictures and buttons on the layout,
 * store in CanvasHome the parts it has to change later, and wire each click to one of its methods.
 * Captions start empty and are listed with their text keys in localizedTexts.
 */
#include "app/HomeScene.h"

#include "app/AppServices.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/HomePictures.h"
#include "resources/Paint.h"
#include "resources/Palette.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/ButtonMoreGames.h"
#include "screens/CanvasHome.h"
#include "screens/PanelBuilder.h"

#include <vector>

namespace zubo {

namespace {

// Reference pixels from the layout's centre (576 x 1024, y up).
constexpr Vec2 kLogoSize{470, 191};
constexpr Vec2 kLogoAt{0, 318};
constexpr Vec2 kTaglineAt{0, 196};
constexpr Vec2 kPlaySize{392, 128};
// The column from here down leaves narrow gaps: play spans y 120 to -8, rotate -28 to -140, the
// gift -151 to -301.
constexpr Vec2 kPlayAt{0, 56};
constexpr Vec2 kRotateSize{392, 112};
constexpr Vec2 kRotateAt{0, -84};
constexpr float kGiftSide = 150;
constexpr Vec2 kGiftAt{0, -226};
// The plate here is 56 high, so its top edge at -302 falls just under the gift's bottom edge at
// -301.
constexpr Vec2 kTimeAt{0, -330};
constexpr float kRowY = -440;
// Buttons of side 90 at this step stand 16 apart.
constexpr float kRowStep = 106;
constexpr float kRoundSide = 90;
constexpr Vec2 kPromotionSize{84, 84};
// The left edge comes to -228 - 42 = -270 and the top to 458 + 42 = 500, inside the layout's
// corner at -288, 512.
constexpr Vec2 kPromotionAt{-228, 458};
constexpr Color kTimeInk{1.0f, 0.97f, 0.9f, 1.0f};

// Only pairs the text with its key; the words themselves are not set here.
void Localize(CanvasHome& home, Text& text, const char* key) {
    home.localizedTexts.emplace_back(Ref<Text>(&text), key);
}

// A badge in the gift button's upper right corner, hidden until the gift says otherwise.
GameObject& Badge(PanelBuilder& build, GameObject& gift, const char* name, const std::string& sprite, Color tint) {
    // The centre lies 0.34 x 150 = 51 right of and above the gift's centre, so a badge of 54
    // reaches 78 and sticks out 3 past the gift's edge at 75.
    Image& badge = build.Picture(gift, name, sprite, {54, 54}, {kGiftSide * 0.34f, kGiftSide * 0.34f}, tint);
    badge.gameObject().SetActive(false);
    return badge.gameObject();
}

}  // namespace

void HomeScene::Build(Engine& engine) {
    AppServices::Build(engine);
    BuildCamera(engine);
    BuildCanvas(engine);
}

CanvasHome* HomeScene::Home(const Engine& engine) {
    const std::vector<CanvasHome*> found = engine.FindObjectsOfType<CanvasHome>();
    return found.empty() ? nullptr : found.front();
}

void HomeScene::BuildCamera(Engine& engine) {
    GameObject& object = engine.CreateObject("Main Camera");
    object.transform().SetLocalPosition({0, 0, -10});
    object.AddComponent<Camera>().orthographicSize = 10.0f;
}

CanvasHome& HomeScene::BuildCanvas(Engine& engine) {
    GameObject& root = engine.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    // As the play screen's display: the whole layout, centred, whatever the window's shape.
    canvas.scaleMode = Canvas::ScaleMode::FitWhole;
    GameObject& object = engine.CreateObject("CanvasHome", &root);
    UIRect& layout = object.AddComponent<UIRect>();
    // Equal anchors pin the layout to the middle of the canvas, so the size below is its whole
    // extent and does not grow with the parent.
    layout.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    layout.size = canvas.referenceResolution;
    // The layout lies under the whole screen and takes no touches itself; the buttons' own faces
    // do.
    layout.raycastTarget = false;
    CanvasHome& home = object.AddComponent<CanvasHome>();
    // CanvasHome has to exist before the sections, since they fill its fields and capture it in
    // their listeners.
    BuildTitle(home, object);
    BuildPlayButtons(home, object);
    BuildGift(home, object);
    BuildIconRow(home, object);
    BuildPromotion(home, object);
    return home;
}

void HomeScene::BuildTitle(CanvasHome& home, GameObject& layout) {
    PanelBuilder build(layout);
    // The size is a box to fit into: the logo keeps its proportions.
    build.Picture(layout, "ImgLogo", HomePictures::kLogo, kLogoSize, kLogoAt).SetPreserveAspect(true);
    Image& ribbon = build.Picture(layout, "ImgTagline", PanelPictures::kHeader, {380, 76}, kTaglineAt);
    // Sliced, so the ribbon's ends keep their shape when it is stretched to this width.
    ribbon.SetType(Image::Type::Sliced);
    Text& tagline =
        build.Label(ribbon.gameObject(), "TxtTagline", "", 30, {340, 60}, {0, 4}, PanelBuilder::kCaptionInk);
    tagline.SetBold(true);
    Localize(home, tagline, "zubo_home_tagline");
}

// The glyph and caption are laid out from the pill's height, so pills of different sizes look
// alike. For 392 x 128 the glyph is 64 wide, centred at x -116.6, and ends at -84.6; the caption
// is 238.4 wide, centred at 38.4, and starts at -80.8, just clear of it. The font size is cut to a
// whole number, here 46.
Button& HomeScene::BuildPill(CanvasHome& home, GameObject& layout, const char* operation, const char* sprite,
                             const char* icon, const char* captionKey, Vec2 size, Vec2 position) {
    PanelBuilder build(layout);
    Image& face = build.Picture(layout, operation, sprite, size, position);
    face.SetType(Image::Type::Sliced);
    GameObject& object = face.gameObject();
    // The face must take touches for the Button on the same object to be pressed.
    if (UIRect* rect = object.GetComponent<UIRect>()) rect->raycastTarget = true;
    Button& button = object.AddComponent<Button>();
    const float glyph = size.y * 0.5f;
    build.Picture(object, "Icon", icon, {glyph, glyph}, {-size.x * 0.5f + size.y * 0.62f, 3});
    Text& caption = build.Label(object, "Caption", "", static_cast<int>(size.y * 0.36f),
                                {size.x - size.y * 1.2f, size.y}, {size.y * 0.3f, 3}, PanelBuilder::kCaptionInk);
    caption.SetBold(true);
    Localize(home, caption, captionKey);
    return button;
}

void HomeScene::BuildPlayButtons(CanvasHome& home, GameObject& layout) {
    // The listeners hold home by plain reference. It sits on the layout object that is the parent
    // of these buttons, so they belong to one tree; a home kept elsewhere would need a checked
    // reference.
    BuildPill(home, layout, "ButtonPlay", PanelPictures::kButtonGreen, PanelPictures::kIconPlay, "zubo_home_play",
              kPlaySize, kPlayAt)
        .AddListener("ButtonPlay", [&home] { home.ButtonPlay(); });
    BuildPill(home, layout, "ButtonPlayRotate", PanelPictures::kButtonBlue, HomePictures::kIconRotate,
              "zubo_home_play_rotate", kRotateSize, kRotateAt)
        .AddListener("ButtonPlayRotate", [&home] { home.ButtonPlayRotate(); });
}

// Both badges sit on the same corner spot, so showing the two at once would lay one over the
// other. CanvasHome gets the badge objects to show or hide, and the count's text apart from them.
void HomeScene::BuildGift(CanvasHome& home, GameObject& layout) {
    PanelBuilder build(layout);
    Engine& engine = layout.engine();
    // Both faces are looked up once here, so a change of state only swaps sprites; the button
    // starts with the active one.
    home.sprActive = engine.resources().FindSprite(HomePictures::kGiftActive);
    home.sprDeactive = engine.resources().FindSprite(HomePictures::kGiftLocked);
    Image& face = build.Picture(layout, "ButtonGift", HomePictures::kGiftActive, {kGiftSide, kGiftSide}, kGiftAt);
    GameObject& gift = face.gameObject();
    if (UIRect* rect = gift.GetComponent<UIRect>()) rect->raycastTarget = true;
    Button& button = gift.AddComponent<Button>();
    button.AddListener("ButtonGift", [&home] { home.ButtonGift(); });
    home.btnGift = &button;
    Image& icon = build.Picture(gift, "ImgGift", PanelPictures::kGiftBox, {kGiftSide * 0.74f, kGiftSide * 0.74f},
                                {0, kGiftSide * 0.03f});
    icon.SetPreserveAspect(true);
    home.imgGift = &icon;
    GameObject& number = Badge(build, gift, "PanelNumber", PictureBank::kHatBadgePath, Color::White());
    Text& count = build.Label(number, "TxtNumber", "", 26, {44, 44}, {0, 2}, Color::White());
    count.SetBold(true);
    home.textGiftNumber = &count;
    home.panelNumber = &number;
    // The tint lies three tenths of the way from the first colour to the second.
    GameObject& video = Badge(build, gift, "PanelVideo", PanelPictures::kButtonRound,
                              Color::Lerp(Palette::Candy(3), Palette::Candy(4), 0.3f));
    build.Picture(video, "Icon", PanelPictures::kIconVideo, {34, 34}, {0, 0});
    home.panelVideo = &video;

    // The count-down stands on the score's plate, so it reads on the day and the night background.
    Image& plate = build.Picture(layout, "ImgTime", PictureBank::kScorePanelPath, {210, 56}, kTimeAt);
    Text& time = build.Label(plate.gameObject(), "TextTime", "", 32, {190, 50}, {0, 2}, kTimeInk);
    time.SetBold(true);
    home.textTime = &time;
    // Hiding the plate hides the time under it too, so timePlate is the object to switch, not the
    // text.
    plate.gameObject().SetActive(false);
    home.timePlate = &plate.gameObject();
}

void HomeScene::BuildIconRow(CanvasHome& home, GameObject& layout) {
    PanelBuilder build(layout);
    struct Entry {
        const char* operation;
        const char* icon;
        Color base;
        void (CanvasHome::*call)();
    };
    // The order here is the order on screen, left to right.
    const Entry row[] = {
        {"ButtonSetting", HomePictures::kIconSettings, Palette::Slot(), &CanvasHome::ButtonSetting},
        {"ButtonSkin", HomePictures::kIconSkins, Palette::Candy(5), &CanvasHome::ButtonSkin},
        {"ButtonRate", PanelPictures::kIconStar, Paint::Shade(Palette::Gold(), 0.92f), &CanvasHome::ButtonRate},
        {"ButtonLeaderboard", PanelPictures::kIconTrophy, Palette::Candy(2), &CanvasHome::ButtonLeaderboard},
        {"ButtonTutorial", PanelPictures::kIconHelp, Palette::Candy(1), &CanvasHome::ButtonTutorial},
    };
    // Starting two steps left centres exactly five buttons, at -212, -106, 0, 106 and 212; another
    // number of entries needs another start.
    float x = -kRowStep * 2;
    for (const Entry& e : row) {
        // The method pointer is copied into the listener, because the table is local and gone by
        // the time of a click.
        build.IconButton(layout, e.operation, e.icon, e.base, kRoundSide, {x, kRowY},
                         [&home, call = e.call] { (home.*call)(); });
        x += kRowStep;
    }
}

void HomeScene::BuildPromotion(CanvasHome& home, GameObject& layout) {
    ButtonMoreGames& button = ButtonMoreGames::Build(layout, "ButtonMoreGames", kPromotionSize, kPromotionAt);
    // CanvasHome gets both the button and its object; the object is what it needs to bring the
    // hidden promotion back.
    home.buttonMoreGames = &button;
    home.promotionArea = &button.gameObject();
    // Hidden until the home screen knows there is a game to show.
    button.gameObject().SetActive(false);
}

}  // namespace zubo
