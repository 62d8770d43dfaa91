/*
 * Builds the three lesson scenes on top of an ordinary play scene. Each builder calls
 * LessonSession for the play scene and its TutorialLesson, then LessonCanvas for a layer above it,
 * then adds the shared texts and its own buttons. The screen component points to the lesson, and
 * the lesson's onFinished leads on through the screen or, in the first lesson, straight to the
 * next scene. Callbacks that reach the screen hold a Ref and test it, so one that fires after the
 * screen has gone does nothing.
 */
#include "app/TutorialScene.h"

#include "app/PlayScene.h"
#include "board/Board.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/Palette.h"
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
// equation under it, the prompt under the equation, the buttons below the trays.
constexpr Vec2 kDescriptionAt{0, 420};
constexpr Vec2 kDescriptionSize{520, 110};
constexpr Vec2 kLineSize{540, 50};
// This and kGotItBelowEquation are subtracted, since y points up: under the full board the
// equation is at -232, the prompt at -282 and the button at -344.
constexpr float kConfirmBelowEquation = 50;
constexpr Vec2 kGotItSize{220, 64};
constexpr float kGotItBelowEquation = 112;
// The full board stands higher than the hat lesson's three rows, so its equation sits lower.
constexpr float kEquationUnderFullBoard = -232;
constexpr float kEquationUnderSmallBoard = -168;
// The layout's bottom edge is at -512, 38 below this line.
constexpr float kButtonY = -474;
// Used with both signs: skip or back at -200, play at 200.
constexpr float kButtonX = 200;
constexpr float kButtonSide = 70;
// The hat lesson's hat stands over the small board, right, where the player's eye goes after the L.
constexpr Vec2 kHatAt{180, 250};
constexpr float kHatSide = 120;
constexpr Color kLessonInk{1.0f, 0.97f, 0.9f, 1.0f};
constexpr Color kCountInk{1.0f, 1.0f, 1.0f, 1.0f};
// Over the head-up display, under the advertising.
constexpr int kCanvasOrder = 5;

// Returns the layout object inside the canvas, not the canvas root; the lesson's screen component
// and its controls go on it.
GameObject& LessonCanvas(Engine& engine, const char* name) {
    GameObject& root = engine.CreateObject("CanvasTutorial");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::FitWhole;
    canvas.sortingOrder = kCanvasOrder;
    GameObject& object = engine.CreateObject(name, &root);
    UIRect& layout = object.AddComponent<UIRect>();
    // Anchored to the middle at the full reference size, so positions of the children count from
    // the centre.
    layout.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    layout.size = canvas.referenceResolution;
    // The layout covers the whole reference area, and as a raycast target it would take touches
    // meant for the board and trays beneath.
    layout.raycastTarget = false;
    return object;
}

// A lesson is a play scene whose session plays by the lesson's rules.
TutorialLesson& LessonSession(Engine& engine, TutorialLesson::Kind kind, bool rotateMode) {
    GameController& gc = PlayScene::Build(engine, rotateMode);
    gc.tutorialMode = true;
    if (Board* board = gc.playBoard.get()) {
        // Column is the case left over, so a new lesson kind would get the First board unless it
        // is added here.
        board->tutorialBoard = kind == TutorialLesson::Kind::Hat        ? Board::TutorialBoard::Second
                               : kind == TutorialLesson::Kind::Rotation ? Board::TutorialBoard::Rotation
                                                                        : Board::TutorialBoard::First;
        // The lesson's board kind is set first, so it is in place when the controller takes up the
        // board.
        gc.ConnectBoard(*board);
    }
    // A lesson has no score to show: its description stands where the display would.
    if (Component* view = gc.view.get()) view->gameObject().SetActive(false);
    // Added to the controller's own object, so the lesson stays with the session it steers. The
    // two then point to each other.
    TutorialLesson& lesson = gc.gameObject().AddComponent<TutorialLesson>();
    lesson.session = &gc;
    lesson.kind = kind;
    gc.lesson = &lesson;
    return lesson;
}

// The texts every lesson's screen shows, and its confirmation button under the equation.
void LessonTexts(PanelBuilder& build, GameObject& layout, TutorialScreen& screen, float equationY) {
    // The texts are made empty and the screen keeps pointers to them, so their wording can change
    // as the lesson goes on.
    Text& description = build.Label(layout, "TxtDescription", "", 28, kDescriptionSize, kDescriptionAt, kLessonInk);
    description.SetBold(true);
    screen.txtDescription = &description;
    Text& equation = build.Label(layout, "TxtEquation", "", 44, kLineSize, {0, equationY}, kLessonInk);
    equation.SetBold(true);
    screen.txtEquation = &equation;
    screen.txtConfirm =
        &build.Label(layout, "TxtConfirm", "", 26, kLineSize, {0, equationY - kConfirmBelowEquation}, kLessonInk);
    const Ref<TutorialScreen> ref(&screen);
    Button& gotIt =
        build.PillButton(layout, "Button_GotIt", PanelPictures::kButtonGreen, PanelServices::Text("zubo_tut_got_it"),
                         kGotItSize, {0, equationY - kGotItBelowEquation}, [ref] {
                             if (TutorialScreen* s = ref.get()) s->ConfirmPressed();
                         });
    screen.buttonGotIt = &gotIt;
    // Starts hidden, so it can be neither seen nor pressed until it is made active.
    gotIt.gameObject().SetActive(false);
}

// The buttons share one row and one size; only the picture, the colour and x differ.
Button& LessonButton(PanelBuilder& build, GameObject& layout, const char* name, const char* icon, int candy, float x,
                     std::function<void()> call) {
    return build.IconButton(layout, name, icon, Palette::Candy(candy), kButtonSide, {x, kButtonY}, std::move(call));
}

// Where a point of the lesson's layout is on the screen, in pixels; the canvas fits the layout whole.
std::optional<Vec3> OnScreen(const Ref<GameObject>& object) {
    // An object that has gone or has no rectangle gives no position, so the caller has to allow
    // for an empty result.
    const GameObject* shown = object.get();
    const UIRect* rect = shown ? shown->GetComponent<UIRect>() : nullptr;
    if (rect == nullptr) return std::nullopt;
    const Vec2 centre = rect->ScreenRect().center();
    return Vec3{centre.x, centre.y, 0.0f};
}

}  // namespace

void TutorialScene::BuildFirst(Engine& engine) {
    TutorialLesson& lesson = LessonSession(engine, TutorialLesson::Kind::Column, false);
    GameObject& layout = LessonCanvas(engine, "CanvasTutorial1");
    CanvasTutorial1& screen = layout.AddComponent<CanvasTutorial1>();
    screen.lesson = &lesson;
    // Holds the engine by reference, so the engine has to outlive the lesson.
    lesson.onFinished = [&engine] { PanelServices::LoadScene(engine, "Tutorial2"); };
    PanelBuilder build(layout);
    LessonTexts(build, layout, screen, kEquationUnderFullBoard);
    const Ref<CanvasTutorial1> ref(&screen);
    screen.buttons.emplace_back(
        LessonButton(build, layout, "ButtonSkip", PanelPictures::kIconSkip, 1, -kButtonX, [ref] {
            if (CanvasTutorial1* s = ref.get()) s->ButtonSkip();
        }));
    screen.buttons.emplace_back(LessonButton(build, layout, "ButtonNext", PanelPictures::kIconPlay, 3, kButtonX, [ref] {
        if (CanvasTutorial1* s = ref.get()) s->ButtonNext();
    }));
}

// The flag picks the way out: from a game there is a single play button, otherwise back and play.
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
    LessonTexts(build, layout, screen, kEquationUnderSmallBoard);

    Image& hat = build.Picture(layout, "ButtonMagicHat", PictureBank::kHatButtonPath, {kHatSide, kHatSide}, kHatAt);
    screen.buttonMagicHat = &hat.gameObject();
    // The count sits towards the hat's lower right corner: 120 * 0.36 = 43.2 right of and below
    // its centre, where the picture's edge is at 60.
    Text& count = build.Label(hat.gameObject(), "TextNumOfTutorial", "1", 30, {44, 40},
                              {kHatSide * 0.36f, -kHatSide * 0.36f}, kCountInk);
    count.SetBold(true);
    screen.textNumOfTutorial = &count;
    const Ref<GameObject> hatRef(&hat.gameObject());
    // A function rather than a stored point, so the position is worked out when asked for and
    // follows the layout as it then stands.
    lesson.hatButtonOnScreen = [hatRef] { return OnScreen(hatRef); };

    if (fromGame) {
        // Kept in buttonOk2; on this path buttonOk and buttonBack are not set here, so code using
        // them has to allow for that.
        screen.buttonOk2 = &LessonButton(build, layout, "ButtonOk", PanelPictures::kIconPlay, 3, kButtonX, [ref] {
            if (CanvasTutorial2* s = ref.get()) s->ButtonOk();
        });
        return;
    }
    screen.buttonBack = &LessonButton(build, layout, "ButtonBack", PanelPictures::kIconBack, 1, -kButtonX, [ref] {
        if (CanvasTutorial2* s = ref.get()) s->ButtonBack();
    });
    screen.buttonOk = &LessonButton(build, layout, "ButtonOk", PanelPictures::kIconPlay, 3, kButtonX, [ref] {
        if (CanvasTutorial2* s = ref.get()) s->ButtonOk();
    });
}

void TutorialScene::BuildRotation(Engine& engine) {
    // The one lesson that builds its play scene with rotate mode on.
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
    // Uses the small board's height, which puts the equation at -168, the prompt at -218 and the
    // confirmation button at -280.
    LessonTexts(build, layout, screen, kEquationUnderSmallBoard);
    screen.buttons.emplace_back(
        LessonButton(build, layout, "ButtonBack", PanelPictures::kIconBack, 1, -kButtonX, [ref] {
            if (CanvasTutorialRotate* s = ref.get()) s->ButtonBack();
        }));
    screen.buttons.emplace_back(LessonButton(build, layout, "ButtonNext", PanelPictures::kIconPlay, 3, kButtonX, [ref] {
        if (CanvasTutorialRotate* s = ref.get()) s->ButtonNext();
    }));
}

}  // namespace zubo
