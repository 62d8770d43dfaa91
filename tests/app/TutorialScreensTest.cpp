// What a player sees of each lesson, drawn headless at its hand step and at its equation step, in
// English and in Japanese, on screens of three shapes: the hand over what it points at, the gold frame
// around the line the equation adds up and its label red, the equation's ink on its card under the
// board, and every text drawn whole (no character a face lacks) inside its place.
#include "app/SceneLookup.h"
#include "board/Board.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "board/RowColCounter.h"
#include "board/SumLabels.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/DeviceInfo.h"
#include "platform/PngCodec.h"
#include "screens/TutorialScreen.h"
#include "session/GameController.h"
#include "session/TutorialLesson.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"
#include "tests/app/DrawnParts.h"
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

struct Rgb {
    int r, g, b;
};

Rgb At(const Texture& shot, Vec2 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, shot.width - 1);
    const int y = std::clamp(shot.height - 1 - static_cast<int>(screen.y), 0, shot.height - 1);
    const std::uint8_t* p = shot.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

std::string Show(Rgb c) { return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b); }

// The glove: near white, a cool white at its cuff end, never the wood of a cell or the navy board.
bool IsGlove(Rgb c) { return std::min({c.r, c.g, c.b}) >= 190 && c.b + 25 >= c.r; }
// The frame's rim and its pale highlight, over a slot or over a cell.
bool IsGold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 170 && c.r > c.b + 80; }
bool IsRed(Rgb c) { return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60; }
// The card's dark brown ink, or the edge of a glyph blending it into the cream.
bool IsInk(Rgb c) { return c.r + c.g + c.b < 360 && c.r >= c.b; }
bool IsLit(Rgb c) { return c.r + c.g + c.b > 450; }

// How many pixels of a screen rectangle pass a test.
int Count(const Texture& shot, const Rect& r, bool (*test)(Rgb)) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x)
            n += test(At(shot, {static_cast<float>(x), static_cast<float>(y)})) ? 1 : 0;
    return n;
}

// The glyph quads one text draws in the next frame, the other texts left out as InkBounds does.
int DrawnGlyphs(Engine& engine, const Text& text) {
    std::vector<Component*> hidden;
    for (Text* t : engine.FindObjectsOfType<Text>())
        if (t != &text && t->enabled()) {
            t->SetEnabled(false);
            hidden.push_back(t);
        }
    for (TextMesh* t : engine.FindObjectsOfType<TextMesh>())
        if (t->enabled()) {
            t->SetEnabled(false);
            hidden.push_back(t);
        }
    SceneDrawer& drawer = engine.graphics().drawer();
    DrawList list;
    drawer.Build(engine, list, {engine.screen().width(), engine.screen().height()});
    for (Component* c : hidden) c->SetEnabled(true);
    int quads = 0;
    for (const DrawBatch& batch : list.batches())
        if (batch.texture == &drawer.fonts().texture()) quads += static_cast<int>(batch.quadCount);
    return quads;
}

// The characters of a text that leave ink: every code point but spaces and line breaks.
int InkedCharacters(const std::string& text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80 || byte == ' ' || byte == '\n') continue;
        ++n;
    }
    return n;
}

// A screen with its language: the lesson's language table follows the locale.
class Language {
public:
    explicit Language(const char* locale) { DeviceInfo::SetLanguageOverride(locale); }
    ~Language() { DeviceInfo::ClearLanguageOverride(); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
};

enum class Step { Hand, Equation };

struct Case {
    const char* name;
    const char* scene;
    Step step;
    const char* locale;
    Vec2 screen;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The moves the hand shows, up to the equation waiting for its press.
Json Steps(const std::string& scene, Step step) {
    const auto wait = [](float s) { return Json{{"wait", s}}; };
    const auto drop = [](int tray, int column, int row) {
        return Json{{"drop", {{"tray", tray}, {"slot", {column, row}}}}};
    };
    // The hand's moment: it has reached its target and not yet faded, or it is tapping.
    if (step == Step::Hand) return Json::array({wait(scene == "TutorialRotate1" ? 2.2f : 2.75f)});
    if (scene == "Tutorial1")
        return Json::array(
            {wait(2.2f), drop(1, 2, 2), wait(1.5f), drop(2, 2, 1), wait(1.5f), drop(3, 2, 0), wait(1.5f)});
    if (scene == "TutorialRotate1")
        return Json::array({wait(2.5f), Json{{"tap", {{"tray", 2}}}}, wait(1.5f), drop(2, 1, 1), wait(1.5f)});
    return Json::array({wait(2.2f), Json{{"drop", {{"tray", 1}, {"hat", true}}}}, wait(2), drop(1, 4, 1), wait(1.5f)});
}

class TutorialScreens : public ::testing::TestWithParam<Case> {
protected:
    // Plays the case and looks at the last frame, drawn by the software renderer.
    void Play() {
        const Case& c = GetParam();
        const Language language(c.locale);
        Json script{{"scene", c.scene}, {"screen", {c.screen.x, c.screen.y}}, {"steps", Steps(c.scene, c.step)}};
        bool looked = false;
        testing::RunScript(script.dump(), [&](ScriptRunner& runner) {
            runner.SetOnFinished([&](Engine& engine) {
                const Texture shot = engine.graphics().CaptureScreen();
                Keep(shot, c.name);
                ASSERT_EQ(shot.width, static_cast<int>(c.screen.x));
                Look(engine, shot);
                looked = true;
            });
        });
        EXPECT_TRUE(looked);
    }

    static void Keep(const Texture& shot, const std::string& name) {
        const char* folder = std::getenv("ZUBO_SCREENSHOT_DIR");
        if (folder == nullptr || shot.width == 0) return;
        const auto bytes = PngCodec::Encode(shot, false);
        std::ofstream(std::string(folder) + "/zubo_lesson_" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void Look(Engine& engine, const Texture& shot) {
        const GameController* gc = SceneLookup::Find<GameController>(engine);
        ASSERT_NE(gc, nullptr);
        const TutorialLesson* lesson = gc->lesson.get();
        const Board* board = gc->playBoard.get();
        TutorialScreen* screen = SceneLookup::Find<TutorialScreen>(engine);
        camera_ = Camera::Main();
        ASSERT_TRUE(lesson && board && screen && camera_);
        TextsFit(engine, shot, *screen);
        BoardPanelFits(shot, *board);
        if (GetParam().step == Step::Hand) {
            ASSERT_EQ(lesson->step(), TutorialLesson::Step::WaitingForMove);
            HandOnTarget(shot, *gc, *lesson);
        } else {
            ASSERT_EQ(lesson->step(), TutorialLesson::Step::Confirming);
            LineFramed(shot, *board, *lesson);
            EquationUnderTheBoard(engine, shot, *board, *screen);
        }
    }

    Vec2 OnScreen(Vec3 world) const { return camera_->WorldToScreenPoint(world); }

    // Beside the board's middle row, at the screen's edge, the background: the panel behind the slots
    // is the board's size, whatever its rows.
    void BoardPanelFits(const Texture& shot, const Board& board) {
        const CellMold* slot = board.SlotAt(0, board.height() / 2);
        ASSERT_NE(slot, nullptr);
        const Vec2 edge{1, OnScreen(slot->transform().position()).y};
        const Rgb c = At(shot, edge);
        EXPECT_LT(c.r + c.g + c.b, 180) << "beside the board at " << edge.x << "," << edge.y << ": " << Show(c);
    }

    // Half way down the finger from its tip, which is on the target: the glove, not what it covers.
    void HandOnTarget(const Texture& shot, const GameController& gc, const TutorialLesson& lesson) {
        Vec3 target = lesson.handTarget();
        if (lesson.awaitedMove() == TutorialLesson::Move::Turn) {
            // The tapping hand presses the shape's main cell.
            const SpawnManager* trays = gc.spawnManager.get();
            const Shape* shape = trays ? trays->ShapeOfTray(lesson.awaitedTray()) : nullptr;
            const Cell* cell = shape ? shape->GetMainCell() : nullptr;
            ASSERT_NE(cell, nullptr);
            target = cell->transform().position();
        }
        const Vec2 finger = OnScreen(target - Vec3{0, 0.45f, 0});
        const Rgb c = At(shot, finger);
        EXPECT_TRUE(IsGlove(c)) << "the hand at " << finger.x << "," << finger.y << ": " << Show(c);
    }

    // Gold on all four sides of the explained line, none past its ends; its label red.
    void LineFramed(const Texture& shot, const Board& board, const TutorialLesson& lesson) {
        const bool row = lesson.explainsRow();
        const int line = lesson.explainedLine();
        const int last = (row ? board.width() : board.height()) - 1;
        const CellMold* first = row ? board.SlotAt(0, line) : board.SlotAt(line, 0);
        const CellMold* end = row ? board.SlotAt(last, line) : board.SlotAt(line, last);
        ASSERT_TRUE(first && end);
        const Vec3 a = first->transform().position();
        const Vec3 b = end->transform().position();
        const Vec3 along = (b - a) * (1.0f / static_cast<float>(last));  // one slot along the line
        const Vec3 across = row ? Vec3{0, along.x, 0} : Vec3{-along.y, 0, 0};
        const Vec3 middle = (a + b) * 0.5f;
        struct Point {
            const char* where;
            Vec3 world;
            bool gold;
        };
        // The frame reaches a little past the slots' half spacing; its rim is its outer edge.
        const Point points[] = {
            {"one side", middle + across * 0.53f, true},     {"other side", middle - across * 0.53f, true},
            {"first end", a - along * 0.53f, true},          {"last end", b + along * 0.53f, true},
            {"past the first end", a - along * 0.8f, false}, {"past the last end", b + along * 0.8f, false},
        };
        for (const Point& p : points) {
            const Vec2 s = OnScreen(p.world);
            const Rgb c = At(shot, s);
            EXPECT_EQ(IsGold(c), p.gold) << p.where << " at " << s.x << "," << s.y << ": " << Show(c);
        }
        const auto& labels = row ? board.labels().listTextRowCounter : board.labels().listTextColumnCounter;
        ASSERT_LT(line, static_cast<int>(labels.size()));
        const RowColCounter* label = labels[static_cast<std::size_t>(line)].get();
        ASSERT_NE(label, nullptr);
        // Up and left of its middle, clear of the digits.
        const Vec2 plate = OnScreen(label->transform().position() + Vec3{-0.3f, 0.3f, 0});
        const Rgb c = At(shot, plate);
        EXPECT_TRUE(IsRed(c)) << "the line's label at " << plate.x << "," << plate.y << ": " << Show(c);
    }

    // The equation's ink on its card, the card below the board's lowest slots.
    void EquationUnderTheBoard(Engine& engine, const Texture& shot, const Board& board, TutorialScreen& screen) {
        const Text* equation = screen.txtEquation.get();
        const GameObject* cardObject = screen.panelEquation.get();
        const Image* card = cardObject ? cardObject->GetComponent<Image>() : nullptr;
        ASSERT_TRUE(equation && card && cardObject->activeInHierarchy());
        EXPECT_TRUE(equation->text().ends_with("= 10")) << "the whole equation shows: " << equation->text();
        const std::optional<Rect> ink = testing::InkBounds(engine, *equation);
        ASSERT_TRUE(ink.has_value()) << "the equation is drawn";
        const Rect seen = testing::SeenScreenRect(*card);
        EXPECT_TRUE(testing::Inside(*ink, seen)) << testing::Show(*ink) << " on " << testing::Show(seen);
        const CellMold* bottom = board.SlotAt(0, 0);
        const CellMold* above = board.SlotAt(0, 1);
        ASSERT_TRUE(bottom && above);
        const float y0 = OnScreen(bottom->transform().position()).y;
        const float slotBottom = y0 - (OnScreen(above->transform().position()).y - y0) * 0.5f;
        EXPECT_LT(seen.max.y, slotBottom) << "the card stays under the board";
        // Strokes of ink fill a good part of the glyphs' box; a blank or a cream card has none.
        const float area = ink->width() * ink->height();
        EXPECT_GT(static_cast<float>(Count(shot, *ink, IsInk)), area * 0.1f) << testing::Show(*ink);
    }

    // The description, the prompt and every button's caption: each character drawn, inside its place.
    void TextsFit(Engine& engine, const Texture& shot, TutorialScreen& screen) {
        struct Placed {
            const Text* text;
            Rect place;
        };
        std::vector<Placed> texts;
        const auto add = [&texts](const Text* text, const GameObject& place) {
            if (text && !text->text().empty()) texts.push_back({text, place.GetComponent<UIRect>()->ScreenRect()});
        };
        const Text* description = screen.txtDescription.get();
        ASSERT_NE(description, nullptr);
        add(description, description->gameObject());
        if (GameObject* card = screen.panelEquation.get(); card && card->activeInHierarchy())
            if (const Text* prompt = screen.txtConfirm.get())
                texts.push_back({prompt, testing::SeenScreenRect(*card->GetComponent<Image>())});
        std::vector<const Button*> buttons;
        for (const Ref<Button>& b : screen.buttons) buttons.push_back(b.get());
        buttons.push_back(screen.buttonGotIt.get());
        for (const Button* button : buttons)
            if (button && button->gameObject().activeInHierarchy()) {
                const Text* caption = button->gameObject().GetComponentInChildren<Text>();
                ASSERT_NE(caption, nullptr);
                EXPECT_FALSE(caption->text().empty()) << button->gameObject().name() << " says what it does";
                add(caption, button->gameObject());
            }
        ASSERT_GE(texts.size(), 2u);
        const bool japanese = std::string(GetParam().locale).starts_with("ja");
        EXPECT_EQ(japanese, static_cast<unsigned char>(description->text()[0]) >= 0x80) << description->text();
        for (const Placed& p : texts) {
            SCOPED_TRACE(p.text->gameObject().name() + ": " + p.text->text());
            EXPECT_EQ(DrawnGlyphs(engine, *p.text), InkedCharacters(p.text->text())) << "every character drawn";
            const std::optional<Rect> ink = testing::InkBounds(engine, *p.text);
            ASSERT_TRUE(ink.has_value());
            EXPECT_TRUE(testing::Inside(*ink, p.place)) << testing::Show(*ink) << " in " << testing::Show(p.place);
        }
        const std::optional<Rect> ink = testing::InkBounds(engine, *description);
        ASSERT_TRUE(ink.has_value());
        EXPECT_GT(static_cast<float>(Count(shot, *ink, IsLit)), ink->width() * ink->height() * 0.08f)
            << "the description's strokes show";
    }

    Camera* camera_ = nullptr;
};

TEST_P(TutorialScreens, ShowWhatTheLessonTeaches) { Play(); }

INSTANTIATE_TEST_SUITE_P(
    Lessons, TutorialScreens,
    ::testing::Values(Case{"ColumnHandEn", "Tutorial1", Step::Hand, "en_US.UTF-8", {360, 640}},
                      Case{"ColumnEquationEn", "Tutorial1", Step::Equation, "en_US.UTF-8", {360, 640}},
                      Case{"ColumnHandJa", "Tutorial1", Step::Hand, "ja_JP.UTF-8", {400, 890}},
                      Case{"ColumnEquationJa", "Tutorial1", Step::Equation, "ja_JP.UTF-8", {400, 890}},
                      Case{"HatHandEn", "Tutorial2", Step::Hand, "en_US.UTF-8", {500, 500}},
                      Case{"HatEquationEn", "Tutorial2", Step::Equation, "en_US.UTF-8", {500, 500}},
                      Case{"HatHandJa", "Tutorial2", Step::Hand, "ja_JP.UTF-8", {360, 640}},
                      Case{"HatEquationJa", "Tutorial2", Step::Equation, "ja_JP.UTF-8", {360, 640}},
                      Case{"HatFromGameHandJa", "Tutorial3", Step::Hand, "ja_JP.UTF-8", {400, 890}},
                      Case{"HatFromGameEquationEn", "Tutorial3", Step::Equation, "en_US.UTF-8", {400, 890}},
                      Case{"TurnHandEn", "TutorialRotate1", Step::Hand, "en_US.UTF-8", {400, 890}},
                      Case{"TurnEquationEn", "TutorialRotate1", Step::Equation, "en_US.UTF-8", {400, 890}},
                      Case{"TurnHandJa", "TutorialRotate1", Step::Hand, "ja_JP.UTF-8", {500, 500}},
                      Case{"TurnEquationJa", "TutorialRotate1", Step::Equation, "ja_JP.UTF-8", {500, 500}}),
    [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace zubo
