#include "app/TutorialScene.h"

#include "app/PlayScene.h"
#include "board/Board.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/Palette.h"
#include "resources/PanelPictures.h"
#include "screens/CanvasTutorial1.h"
#include "screens/PanelBuilder.h"
#include "session/GameController.h"
#include "session/TutorialLesson.h"

namespace zubo {

namespace {

// Reference pixels from the layout's centre (576 x 1024, y up): the description over the board, the
// equation under it, the prompt under the equation, the buttons below the trays.
constexpr Vec2 kDescriptionAt{0, 420};
constexpr Vec2 kDescriptionSize{520, 110};
constexpr Vec2 kEquationAt{0, -232};
constexpr Vec2 kConfirmAt{0, -282};
constexpr Vec2 kLineSize{540, 50};
constexpr float kButtonY = -474;
constexpr float kButtonX = 200;
constexpr float kButtonSide = 70;
constexpr Color kLessonInk{1.0f, 0.97f, 0.9f, 1.0f};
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
GameController& LessonSession(Engine& engine) {
    GameController& gc = PlayScene::Build(engine, false);
    gc.tutorialMode = true;
    if (Board* board = gc.playBoard.get()) gc.ConnectBoard(*board);
    // A lesson has no score to show: its description stands where the display would.
    if (Component* view = gc.view.get()) view->gameObject().SetActive(false);
    return gc;
}

}  // namespace

void TutorialScene::BuildFirst(Engine& engine) {
    GameController& gc = LessonSession(engine);
    TutorialLesson& lesson = gc.gameObject().AddComponent<TutorialLesson>();
    lesson.session = &gc;
    gc.lesson = &lesson;

    GameObject& layout = LessonCanvas(engine, "CanvasTutorial1");
    CanvasTutorial1& screen = layout.AddComponent<CanvasTutorial1>();
    screen.lesson = &lesson;
    PanelBuilder build(layout);
    Text& description = build.Label(layout, "TxtDescription", "", 28, kDescriptionSize, kDescriptionAt, kLessonInk);
    description.SetBold(true);
    screen.txtDescription = &description;
    Text& equation = build.Label(layout, "TxtEquation", "", 44, kLineSize, kEquationAt, kLessonInk);
    equation.SetBold(true);
    screen.txtEquation = &equation;
    screen.txtConfirm = &build.Label(layout, "TxtConfirm", "", 26, kLineSize, kConfirmAt, kLessonInk);
    build.IconButton(layout, "ButtonSkip", PanelPictures::kIconSkip, Palette::Candy(1), kButtonSide,
                     {-kButtonX, kButtonY}, [&screen] { screen.ButtonSkip(); });
    build.IconButton(layout, "ButtonNext", PanelPictures::kIconPlay, Palette::Candy(3), kButtonSide,
                     {kButtonX, kButtonY}, [&screen] { screen.ButtonNext(); });
}

}  // namespace zubo
