/*
 * Gathers the state of the running game into one ordered JSON object, reading live objects and
 * changing none of them itself. Of looks up the play scene's controller and takes score, turn,
 * board and trays from it, while hats, home and theme come from their own instances. Without a
 * controller the session's keys stay, with 0, false or null, so a reader finds them in any scene;
 * home and theme appear only when their canvases exist.
 */
#include "app/GameReport.h"

#include "app/Gestures.h"
#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "board/Board.h"
#include "board/BoardLayout.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "screens/CanvasBackground.h"
#include "screens/CanvasHome.h"
#include "session/GameController.h"
#include "session/MagicHatManager.h"
#include "session/SavedGameCodec.h"
#include "session/Turn.h"
#include "session/TutorialLesson.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

namespace zubo {

using Json = nlohmann::ordered_json;

namespace {

// Trays count from 1. An empty tray and one whose shape is already on the board both give null.
Json TrayJson(const Engine& engine, int tray) {
    Shape* shape = Gestures::TrayShape(engine, tray);
    if (shape == nullptr || shape->filledOnBoard) return nullptr;
    // The codec returns text; parsing it nests the shape as an object instead of a quoted string.
    return Json::parse(SavedGameCodec::ShapeToJson(shape->GetShapeInfo()));
}

// Which lesson runs and where it stands: the tray whose drop the hand shows, the equation so far, and
// whether a press is awaited. Null outside a lesson.
Json TutorialJson(const TutorialLesson* lesson, const std::string& scene) {
    if (lesson == nullptr) return nullptr;
    Json out = Json::object();
    out["lesson"] = scene;
    out["kind"] = TutorialLesson::KindName(lesson->kind);
    out["step"] = TutorialLesson::StepName(lesson->step());
    const int tray = lesson->awaitedTray();
    // The lesson counts trays from 0 and gives a negative number for none: 0 is reported as 1, and
    // -1 as null.
    out["waitingForTray"] = tray >= 0 ? Json(tray + 1) : Json(nullptr);
    out["waitingFor"] = TutorialLesson::MoveName(lesson->awaitedMove());
    const std::optional<Vec2> slot = lesson->handSlot();
    // Slots go out as whole numbers, so a slot at x 3, y 5 reads [3, 5], and no slot reads null.
    out["handSlot"] = slot ? Json::array({static_cast<int>(slot->x), static_cast<int>(slot->y)}) : Json(nullptr);
    const std::optional<Vec2> drop = lesson->dropSlot();
    out["dropSlot"] = drop ? Json::array({static_cast<int>(drop->x), static_cast<int>(drop->y)}) : Json(nullptr);
    out["hatsLeft"] = lesson->hatsLeft();
    out["equation"] = lesson->EquationText();
    // The key is left out while no line is explained. Otherwise it holds one pair named after the
    // direction, such as row with 3.
    if (lesson->explainedLine() >= 0)
        out["line"] = {{lesson->explainsRow() ? "row" : "column", lesson->explainedLine()}};
    out["confirmWaiting"] = lesson->step() == TutorialLesson::Step::Confirming;
    return out;
}

}  // namespace

Json GameReport::Of(Engine& engine) {
    Json out = Json::object();
    out["sceneName"] = engine.scenes().activeScene();
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    out["score"] = gc ? gc->score : 0;
    out["bestScore"] = gc ? gc->bestScore : 0;
    out["numOfMove"] = gc ? gc->numOfMove : 0;
    out["gameover"] = gc ? static_cast<int>(gc->gameover) : 0;
    out["isPlaying"] = gc ? gc->isPlaying : false;
    const Turn* turn = gc ? gc->turn.get() : nullptr;
    // Input counts as off when there is no turn to accept it.
    out["isEnableTouch"] = turn ? turn->AcceptsInput() : false;
    const MagicHatManager* hats = MagicHatManager::instance.get();
    out["hats"] = hats ? hats->GetNumOfMagicHat() : 0;
    const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    out["numOfShapeOnMold"] = trays ? trays->numOfShapeOnMold : 0;
    Board* board = gc ? gc->playBoard.get() : nullptr;
    // The same codec as the saved game, so a reported board has the form of a saved one.
    out["board"] = board ? Json::parse(SavedGameCodec::BoardToJson(board->layout().GetBoardInfoNew())) : Json(nullptr);
    out["trays"] = Json::array({TrayJson(engine, 1), TrayJson(engine, 2), TrayJson(engine, 3)});
    out["tutorial"] = TutorialJson(gc ? gc->lesson.get() : nullptr, engine.scenes().activeScene());
    Json panels = Json::array();
    if (gc)
        for (const std::string& name : PlayScene::LivePanels(gc->engine())) panels.push_back(name);
    out["panels"] = panels;
    // Added on the home screen only; elsewhere the key is missing, not null.
    if (const CanvasHome* home = CanvasHome::instance.get()) {
        // The count-down only while it shows.
        const Text* countdown = home->textTime.get();
        // A hidden label may still hold old text, so it is reported as empty unless it is active
        // along with its parents.
        const bool shown = countdown != nullptr && countdown->gameObject().activeInHierarchy();
        out["home"] = Json{{"gift", home->GiftState()}, {"countdown", shown ? countdown->text() : ""}};
    }
    if (const CanvasBackground* background = CanvasBackground::instance.get())
        out["theme"] = background->isDay ? "day" : "night";
    return out;
}

}  // namespace zubo
