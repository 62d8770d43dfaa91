#include "app/TutorialScene.h"

#include "app/PlayScene.h"
#include "board/Board.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectClip.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasTutorial1.h"
#include "screens/CanvasTutorial2.h"
#include "screens/CanvasTutorialRotate.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "session/GameController.h"
#include "session/TutorialLesson.h"

namespace zubo {

namespace {

// Reference pixels from the layout's centre (576 x 1024, y up): the description over the board, the
// card with the equation, the prompt and the confirmation over the trays (empty by then), the buttons
// under the trays.
constexpr Vec2 kDescriptionAt{0, 420};
constexpr Vec2 kDescriptionSize{520, 132};
// The card's picture has its shadow inside its rectangle: what shows covers the trays.
constexpr Vec2 kCardAt{0, -348};
constexpr Vec2 kCardSize{586, 220};
constexpr Vec2 kLineSize{540, 50};
constexpr float kEquationY = 60;
constexpr float kConfirmY = 14;
constexpr Vec2 kRuleSize{540, 100};
constexpr float kRuleY = 8;
constexpr Vec2 kGotItSize{220, 62};
constexpr float kGotItY = -40;
constexpr float kButtonY = -478;
constexpr float kButtonX = 188;
constexpr Vec2 kButtonSize{172, 58};
constexpr float kButtonIcon = 30;
// The hat lesson's hat stands over the small board, between the description and the column labels.
constexpr Vec2 kHatAt{0, 282};
constexpr float kHatSide = 110;
constexpr float kBadgeSide = 46;
constexpr Color kLessonInk{1.0f, 0.97f, 0.9f, 1.0f};
constexpr Color kPromptInk{0.45f, 0.34f, 0.26f, 1.0f};
// Over the head-up display, under the advertising.
constexpr int kCanvasOrder = 5;

GameObject& LessonCanvas(Engine& engine, const char* name) {
    GameObject& root = engine.CreateObject("CanvasTutorial");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::FitWhole;
    canvas.sortingOrder = kCanvasOrder;
    GameObject& object = engine.CreateObject(name, &root);
    UIRect& layout = object.AddComponent<UIRect>();
    layout.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    layout.size = canvas.referenceResolution;
    layout.raycastTarget = false;
    return object;
}

// A lesson is a play scene whose session plays by the lesson's rules.
TutorialLesson& LessonSession(Engine& engine, TutorialLesson::Kind kind, bool rotateMode) {
    GameController& gc = PlayScene::Build(engine, rotateMode);
    gc.tutorialMode = true;
    if (Board* board = gc.playBoard.get()) {
        board->tutorialBoard = kind == TutorialLesson::Kind::Hat        ? Board::TutorialBoard::Second
                               : kind == TutorialLesson::Kind::Rotation ? Board::TutorialBoard::Rotation
                                                                        : Board::TutorialBoard::First;
        gc.ConnectBoard(*board);
    }
    // A lesson has no score to show: its description stands where the display would.
    if (Component* view = gc.view.get()) view->gameObject().SetActive(false);
    TutorialLesson& lesson = gc.gameObject().AddComponent<TutorialLesson>();
    lesson.session = &gc;
    lesson.kind = kind;
    gc.lesson = &lesson;
    return lesson;
}

// The texts every lesson's screen shows. The equation, its prompt and the confirmation stand on a card
// that cuts off the equation and the rule as they slide past its edges.
void LessonTexts(PanelBuilder& build, GameObject& layout, TutorialScreen& screen) {
    Text& description = build.Label(layout, "TxtDescription", "", 28, kDescriptionSize, kDescriptionAt, kLessonInk);
    description.SetBold(true);
    screen.txtDescription = &description;
    Image& card = build.Picture(layout, "PanelEquation", PanelPictures::kBox, kCardSize, kCardAt);
    card.SetType(Image::Type::Sliced);
    card.gameObject().AddComponent<RectClip>();
    card.gameObject().SetActive(false);
    screen.panelEquation = &card.gameObject();
    Text& equation = build.Label(card.gameObject(), "TxtEquation", "", 44, kLineSize, {0, kEquationY});
    equation.SetBold(true);
    screen.txtEquation = &equation;
    Text& prompt = build.Label(card.gameObject(), "TxtConfirm", "", 26, kLineSize, {0, kConfirmY}, kPromptInk);
    screen.txtConfirm = &prompt;
    Text& rule = build.Label(card.gameObject(), "TxtRule", "", 32, kRuleSize, {0, kRuleY});
    rule.SetBold(true);
    screen.txtRule = &rule;
    const Ref<TutorialScreen> ref(&screen);
    Button& gotIt = build.PillButton(card.gameObject(), "Button_GotIt", PanelPictures::kButtonGreen, "", kGotItSize,
                                     {0, kGotItY}, [ref] {
                                         if (TutorialScreen* s = ref.get()) s->ConfirmPressed();
                                     });
    screen.Caption(gotIt, "zubo_tut_got_it");
    screen.buttonGotIt = &gotIt;
    gotIt.gameObject().SetActive(false);
}

// A pill with its glyph and what it does, so it reads in either language.
Button& LessonButton(PanelBuilder& build, GameObject& layout, TutorialScreen& screen, const char* name,
                     const char* icon, const char* textKey, const char* tone, float x, std::function<void()> call) {
    Button& button = build.PillButton(layout, name, tone, "", kButtonSize, {x, kButtonY}, std::move(call));
    build.Picture(button.gameObject(), "Icon", icon, {kButtonIcon, kButtonIcon}, {-kButtonSize.x * 0.3f, 2});
    if (Text* caption = button.gameObject().GetComponentInChildren<Text>(true)) {
        if (UIRect* rect = caption->gameObject().GetComponent<UIRect>()) {
            rect->size = {kButtonSize.x * 0.62f, kButtonSize.y};
            rect->SetAnchoredPosition({kButtonSize.x * 0.12f, 2});
        }
        caption->SetFontSize(24);
    }
    screen.Caption(button, textKey);
    return button;
}

// Where a point of the lesson's layout is on the screen, in pixels; the canvas fits the layout whole.
std::optional<Vec3> OnScreen(const Ref<GameObject>& object) {
    const GameObject* shown = object.get();
    const UIRect* rect = shown ? shown->GetComponent<UIRect>() : nullptr;
    if (rect == nullptr) return std::nullopt;
    const Vec2 centre = rect->ScreenRect().center();
    return Vec3{centre.x, centre.y, 0.0f};
}

// The lesson's own hat, as the game's hat button looks: the hat on its round face, the count on a red badge.
void HatButton(PanelBuilder& build, GameObject& layout, CanvasTutorial2& screen, TutorialLesson& lesson) {
    Image& hat = build.Picture(layout, "ButtonMagicHat", PictureBank::kHatButtonPath, {kHatSide, kHatSide}, kHatAt);
    screen.buttonMagicHat = &hat.gameObject();
    const Vec2 corner{kHatSide * 0.34f, -kHatSide * 0.34f};
    build.Picture(hat.gameObject(), "ImgHatBadge", PictureBank::kHatBadgePath, {kBadgeSide, kBadgeSide}, corner);
    Text& count = build.Label(hat.gameObject(), "TextNumOfTutorial", "1", 26, {kBadgeSide, kBadgeSide},
                              corner + Vec2{0, 2}, Color::White());
    count.SetBold(true);
    screen.textNumOfTutorial = &count;
    const Ref<GameObject> hatRef(&hat.gameObject());
    lesson.hatButtonOnScreen = [hatRef] { return OnScreen(hatRef); };
}

}  // namespace

void TutorialScene::BuildFirst(Engine& engine) {
    TutorialLesson& lesson = LessonSession(engine, TutorialLesson::Kind::Column, false);
    GameObject& layout = LessonCanvas(engine, "CanvasTutorial1");
    CanvasTutorial1& screen = layout.AddComponent<CanvasTutorial1>();
    screen.lesson = &lesson;
    lesson.onFinished = [&engine] { PanelServices::LoadScene(engine, "Tutorial2"); };
    PanelBuilder build(layout);
    LessonTexts(build, layout, screen);
    const Ref<CanvasTutorial1> ref(&screen);
    screen.buttons.emplace_back(LessonButton(build, layout, screen, "ButtonSkip", PanelPictures::kIconSkip,
                                             "zubo_tut_skip", PanelPictures::kButtonBlue, -kButtonX, [ref] {
                                                 if (CanvasTutorial1* s = ref.get()) s->ButtonSkip();
                                             }));
    screen.buttons.emplace_back(LessonButton(build, layout, screen, "ButtonNext", PanelPictures::kIconPlay,
                                             "zubo_tut_next", PanelPictures::kButtonOrange, kButtonX, [ref] {
                                                 if (CanvasTutorial1* s = ref.get()) s->ButtonNext();
                                             }));
}

void TutorialScene::BuildHat(Engine& engine, bool fromGame) {
    TutorialLesson& lesson = LessonSession(engine, TutorialLesson::Kind::Hat, false);
    GameObject& layout = LessonCanvas(engine, "CanvasTutorial2");
    CanvasTutorial2& screen = layout.AddComponent<CanvasTutorial2>();
    screen.lesson = &lesson;
    screen.isCallFromMainGame = fromGame;
    const Ref<CanvasTutorial2> ref(&screen);
    lesson.onFinished = [ref] {
        if (CanvasTutorial2* s = ref.get()) s->CloseTutorial();
    };
    PanelBuilder build(layout);
    LessonTexts(build, layout, screen);
    HatButton(build, layout, screen, lesson);
    auto ok = [ref] {
        if (CanvasTutorial2* s = ref.get()) s->ButtonOk();
    };
    // Opened from a game, the one way out goes back to it.
    if (fromGame) {
        screen.buttonOk2 = &LessonButton(build, layout, screen, "ButtonOk", PanelPictures::kIconCheck, "zubo_tut_ok",
                                         PanelPictures::kButtonOrange, 0, ok);
        return;
    }
    screen.buttonBack = &LessonButton(build, layout, screen, "ButtonBack", PanelPictures::kIconBack, "zubo_tut_back",
                                      PanelPictures::kButtonBlue, -kButtonX, [ref] {
                                          if (CanvasTutorial2* s = ref.get()) s->ButtonBack();
                                      });
    screen.buttonOk = &LessonButton(build, layout, screen, "ButtonOk", PanelPictures::kIconCheck, "zubo_tut_ok",
                                    PanelPictures::kButtonOrange, kButtonX, ok);
}

void TutorialScene::BuildRotation(Engine& engine) {
    TutorialLesson& lesson = LessonSession(engine, TutorialLesson::Kind::Rotation, true);
    GameObject& layout = LessonCanvas(engine, "CanvasTutorialRotate");
    CanvasTutorialRotate& screen = layout.AddComponent<CanvasTutorialRotate>();
    screen.lesson = &lesson;
    const Ref<CanvasTutorialRotate> ref(&screen);
    // Once the turned L has cleared its lines, the lesson goes on as its next button does.
    lesson.onFinished = [ref] {
        if (CanvasTutorialRotate* s = ref.get()) s->ButtonNext();
    };
    PanelBuilder build(layout);
    LessonTexts(build, layout, screen);
    screen.buttons.emplace_back(LessonButton(build, layout, screen, "ButtonBack", PanelPictures::kIconBack,
                                             "zubo_tut_back", PanelPictures::kButtonBlue, -kButtonX, [ref] {
                                                 if (CanvasTutorialRotate* s = ref.get()) s->ButtonBack();
                                             }));
    screen.buttons.emplace_back(LessonButton(build, layout, screen, "ButtonNext", PanelPictures::kIconPlay,
                                             "zubo_tut_next", PanelPictures::kButtonOrange, kButtonX, [ref] {
                                                 if (CanvasTutorialRotate* s = ref.get()) s->ButtonNext();
                                             }));
}

}  // namespace zubo
