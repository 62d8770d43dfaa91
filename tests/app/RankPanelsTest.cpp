// The ranking panels: the pop-up a new rank arms and how it closes, the medals and the standing
// it shows, the notice that leads to the ladder, and the walk up the ladder to the player's medal.
#include "SessionFixture.h"
#include "app/SceneLookup.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/UIRect.h"
#include "resources/PictureBank.h"
#include "screens/CanvasShowNoti.h"
#include "screens/CanvasShowRanking.h"
#include "screens/CanvasYourRanking.h"
#include "screens/ScrollViewController.h"
#include "session/ScoreManager.h"
#include "tests/app/ScriptRun.h"

#include <algorithm>

namespace zubo::test {
namespace {

using Json = nlohmann::ordered_json;

// The type is checked first because `get<std::string>()` throws on an element that is not a
// string. An empty list gives false.
bool Has(const Json& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Json& j) { return j.is_string() && j.get<std::string>() == text; });
}

// A game resumed at 250 points whose first tray cell, a 4, clears column 0 (1 + 2 + 3) for 8
// points: past the first threshold of 256, the first rank of a player with no best score yet. With
// `twoLines` it clears row 3 (1 + 2 + 2 + 1) too, and the multi-line banner comes first.
Json RankScript(const Json& closing, bool twoLines = false) {
    // Each entry is column, row, value. With the 4 dropped on (0, 3), column 0 adds up to 1 + 2 +
    // 3 + 4 = 10, and on the two-line board row 3 does too: 4 + 1 + 2 + 2 + 1. The 1 on (4, 4) is
    // in neither line, so a cell is left on the board after the clearing.
    BoardInfoNew board =
        twoLines ? PlaySession::MakeBoard(
                       5, 5, {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {1, 3, 1}, {2, 3, 2}, {3, 3, 2}, {4, 3, 1}, {4, 4, 1}})
                 : PlaySession::MakeBoard(5, 5, {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {4, 4, 1}});
    Json script;
    script["prefs"]["KEY_USED_NEW_SAVE_DATA_SYSTEM"] = 1;
    script["prefs"]["KEY_CURRENT_SCORE"] = 250;
    script["prefs"]["key_num_of_move_normal"] = 5;
    script["prefs"]["KEY_BOARD_INFO"] = SavedGameCodec::BoardToJson(board);
    for (int k = 0; k < 3; ++k)
        script["prefs"]["KEY_SHAPE_INFO_" + std::to_string(k + 1)] =
            SavedGameCodec::ShapeToJson(PlaySession::Shape1(k, 4));
    // The tray number counts from 1. The wait after the drop has to outlast the clearing and, with
    // two lines, the banner as well, or the pop-up would not be up when the script ends.
    script["steps"] =
        Json::array({Json{{"wait", 1}}, Json{{"drop", {{"tray", 1}, {"slot", {0, 3}}}}}, Json{{"wait", 4}}});
    // A null `closing` ends the script with the pop-up still open. Otherwise the extra wait lets
    // the panel finish closing before the outcome is taken.
    if (!closing.is_null()) {
        script["steps"].push_back(closing);
        script["steps"].push_back(Json{{"wait", 1}});
    }
    return script;
}

// What the script reports, plus two states read from the live objects. Both flags stay false when
// the controller or the display can't be found.
struct RunResult {
    Json outcome;
    bool armed = false;
    bool buttonsOn = false;
};

RunResult RunRankScript(const Json& script) {
    RunResult result;
    result.outcome = testing::RunScript(script.dump(), [&result](ScriptRunner& runner) {
        // The flags are read in the finish callback, which is handed the engine; RunScript itself
        // gives back only the JSON outcome. Both lambdas hold `result` by reference, so it has to
        // outlive the run.
        runner.SetOnFinished([&result](Engine& engine) {
            if (const GameController* gc = SceneLookup::Find<GameController>(engine))
                result.armed = gc->turn && gc->turn->rankArmed();
            if (const CanvasMainGame* hud = PlayScene::Display(engine))
                result.buttonsOn = hud->buttonPause && hud->buttonPause->interactable;
        });
    });
    return result;
}

struct PopUpCase {
    bool twoLines;
    int score;
};

class RankPopUp : public ::testing::TestWithParam<PopUpCase> {};

// Passing nullptr makes a JSON null, so the script has no closing step and the checks see the game
// with the pop-up open. The rank is still armed then; the closing test below expects it cleared.
TEST_P(RankPopUp, ANewRankOpensThePopUpAndHoldsThePlayer) {
    const RunResult r = RunRankScript(RankScript(nullptr, GetParam().twoLines));
    EXPECT_EQ(r.outcome["score"], GetParam().score);
    EXPECT_EQ(r.outcome["panels"], Json::array({"CanvasRankingCongrat"}));
    EXPECT_FALSE(r.outcome["isEnableTouch"].get<bool>());
    EXPECT_FALSE(r.buttonsOn);
    EXPECT_TRUE(r.armed);
    EXPECT_TRUE(Has(r.outcome["events"], "show_cur_rank"));
    EXPECT_TRUE(Has(r.outcome["sounds"], "audioBigBonus")) << "the medal popped";
    EXPECT_EQ(r.outcome["notifications"].size(), GetParam().twoLines ? 1u : 0u);
}

// One line: the clearing opens it; two: the banner does once it has gone (16 + 30 points).
INSTANTIATE_TEST_SUITE_P(Moves, RankPopUp, ::testing::Values(PopUpCase{false, 258}, PopUpCase{true, 296}));

class RankPopUpClosing : public ::testing::TestWithParam<const char*> {};

TEST_P(RankPopUpClosing, HandsThePlayerBackAndDisarms) {
    const RunResult r = RunRankScript(RankScript(Json::parse(GetParam())));
    EXPECT_EQ(r.outcome["panels"], Json::array());
    EXPECT_TRUE(r.outcome["isEnableTouch"].get<bool>());
    EXPECT_TRUE(r.buttonsOn);
    EXPECT_FALSE(r.armed);
    EXPECT_TRUE(r.outcome["refused"].empty()) << r.outcome["refused"].dump();
}

INSTANTIATE_TEST_SUITE_P(Ways, RankPopUpClosing,
                         ::testing::Values(R"({"press": "ButtonOk"})", R"({"tapOverlay": true})"));

class RankPanels : public PlaySession {
protected:
    // The best score goes in through `beforeStart` so that it is stored before the scene starts.
    // The lambda copies `best` because it is kept for later. The helper returns void since gtest's
    // ASSERT macros leave with a plain return.
    void Start(int best) {
        beforeStart = [best](Engine& e) { ScoreManager::SaveBestScore(e.preferences(), best); };
        Launch();
        ASSERT_TRUE(WaitForPlayer());
    }
    GameObject* Open(const char* path) { return engine().Instantiate(path, hud().gameObject().parent()); }
    const Sprite* Earned(int m) { return engine().resources().FindSprite(PictureBank::MedalPath(m, true)).get(); }
    const Sprite* Greyed(int m) { return engine().resources().FindSprite(PictureBank::MedalPath(m, false)).get(); }
    // Clicks only the first button that is interactable and active in the hierarchy. It returns
    // false if there is none, so a test can tell that nothing was pressed.
    bool Click(const char* operation) {
        for (Button* b : engine().input().ButtonsWithOperation(operation))
            if (b->interactable && b->gameObject().activeInHierarchy()) {
                b->Click();
                return true;
            }
        return false;
    }
};

// `medal` is the rank the score has reached, so the panel should show `medal - 1` as the previous
// one and `medal + 1` as the next. `share` is the percentage as printed.
struct CongratCase {
    int score;
    int medal;
    const char* share;
};

class RankPopUpMedals : public RankPanels, public ::testing::WithParamInterface<CongratCase> {};

TEST_P(RankPopUpMedals, ShowTheRankBeforeTheNewOneAndTheOneAheadWithTheStanding) {
    const CongratCase& c = GetParam();
    Start(0);
    gc().score = c.score;
    gc().ShowRankPopUp();
    CanvasShowRanking* panel = LivePanel<CanvasShowRanking>();
    ASSERT_NE(panel, nullptr);
    engine().Step();
    EXPECT_FALSE(panel->imgCurrentMedal->gameObject().activeSelf()) << "hidden until it pops";
    RunFor(0.5f);
    EXPECT_TRUE(panel->imgCurrentMedal->gameObject().activeSelf());
    EXPECT_EQ(panel->imgPreviousMedal->sprite().get(), Earned(c.medal - 1));
    EXPECT_EQ(panel->imgCurrentMedal->sprite().get(), Earned(c.medal));
    // Medal 6 is the last one. Nothing lies ahead of it, so the next image has to be off and no
    // greyed sprite is looked up for a medal 7.
    const bool beyond = c.medal == 6;
    EXPECT_EQ(panel->imgNextMedal->gameObject().activeSelf(), !beyond);
    if (!beyond) {
        EXPECT_EQ(panel->imgNextMedal->sprite().get(), Greyed(c.medal + 1));
    }
    EXPECT_EQ(panel->txtDescription->text(), std::string("You are in the top ") + c.share + "%\nof players!");
    EXPECT_FALSE(turn().AcceptsInput());
}

// A score equal to a threshold stays in the lower band: 29044 still shows medal 5, and 29045 is
// the first to show medal 6.
INSTANTIATE_TEST_SUITE_P(Scores, RankPopUpMedals,
                         ::testing::Values(CongratCase{257, 1, "70"}, CongratCase{820, 3, "30"},
                                           CongratCase{29044, 5, "1"}, CongratCase{29045, 6, "0.1"}));

TEST_F(RankPanels, ThePopUpTakesOnlyTheFirstClose) {
    Start(0);
    gc().score = 300;
    // Only plays from here on are counted. The position is kept as an index because plays added
    // later could invalidate an iterator.
    const std::size_t before = engine().audio().history().size();
    gc().ShowRankPopUp();
    RunFor(0.5f);
    ASSERT_TRUE(Click("ButtonOk"));
    // No frame has run since the click, so the closing panel is still there. The two direct calls
    // ask it to close again by both routes, and neither may start a second whoosh. The RunFor
    // removes the panel, so `panel` must not be used after it.
    CanvasShowRanking* panel = LivePanel<CanvasShowRanking>();
    ASSERT_NE(panel, nullptr);
    panel->HidePanelMain();
    panel->TapToHidePanel();
    RunFor(0.5f);
    EXPECT_FALSE(LivePanel<CanvasShowRanking>());
    EXPECT_TRUE(turn().AcceptsInput());
    const auto& plays = engine().audio().history();
    EXPECT_EQ(std::count_if(plays.begin() + static_cast<std::ptrdiff_t>(before), plays.end(),
                            [](const AudioPlay& p) { return p.source == "audioWhosh"; }),
              2)
        << "one whoosh in, one out";
}

TEST_F(RankPanels, TheNoticeStaysOnAnOverlayTapAndLeadsToTheLadderAtTheBestMedal) {
    Start(900);
    ASSERT_NE(Open(CanvasShowNoti::kTemplatePath), nullptr);
    RunFor(0.5f);
    ASSERT_TRUE(Click("TapToHidePanel"));
    RunFor(0.5f);
    EXPECT_EQ(PlayScene::LivePanels(engine()).back(), "CanvasRankingShowNotiUpdate")
        << "an overlay tap does not close it";
    EXPECT_TRUE(Logged("LoadLocalizedText"));
    ASSERT_TRUE(Click("ButtonCheckItNow"));
    // A second press while the notice slides away opens nothing more.
    Click("ButtonCheckItNow");
    CanvasYourRanking* ranking = LivePanel<CanvasYourRanking>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->mainIndex(), 3) << "900 is in band 3";
    RunFor(0.5f);
    const auto panels = PlayScene::LivePanels(engine());
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "CanvasYourRanking"), 1);
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "CanvasRankingShowNotiUpdate"), 0);
}

// `medal` is the index the walk should end on. It also gives the row's resting place at 150 units
// an item: medal 3 rests at -450.
struct LadderCase {
    int best;
    int medal;
    const char* share;
};

class RankLadderWalk : public RankPanels, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(RankLadderWalk, WalksUpToTheBestMedalAndHighlightsIt) {
    const LadderCase& c = GetParam();
    Start(c.best);
    GameObject* made = Open(CanvasYourRanking::kTemplatePath);
    ASSERT_NE(made, nullptr);
    CanvasYourRanking& panel = *made->GetComponent<CanvasYourRanking>();
    panel.SetImage(c.medal);
    ScrollViewController& list = *panel.scrollView.get();
    std::vector<int> centred;
    for (int frame = 0; frame < 240; ++frame) {
        engine().Step();
        // Frames with `targetNearestItem` set are passed over, and an item is noted only when it
        // differs from the last one noted. Each stop is thus listed once, in order: 0, 1, 2, 3 for
        // medal 3. A skipped medal or a step back would break the match.
        if (!list.targetNearestItem && (centred.empty() || centred.back() != list.minImageNum))
            centred.push_back(list.minImageNum);
    }
    std::vector<int> expected;
    for (int i = 0; i <= c.medal; ++i) expected.push_back(i);
    EXPECT_EQ(centred, expected);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(list.imgs[static_cast<std::size_t>(k)]->sprite().get(), k <= c.medal ? Earned(k) : Greyed(k)) << k;
    // The row came to rest with the best medal on the marker, grown and lit.
    EXPECT_NEAR(list.panel->anchoredPosition().x, -150.0f * static_cast<float>(c.medal), 0.01f);
    EXPECT_NEAR(list.imgs[static_cast<std::size_t>(c.medal)]->transform().localScale().x, 1.2f, 1e-3f);
    EXPECT_EQ(list.gameObject().child(0)->name(), "prefab_light_effect(Clone)");
    EXPECT_EQ(panel.txtDescription->text(), std::string("You are in the top ") + c.share + "%\nof players!");
    ASSERT_TRUE(Click("ButtonOk"));
    RunFor(0.5f);
    EXPECT_FALSE(LivePanel<CanvasYourRanking>());
}

// A best of 0 has no walk to make and gives just {0}, 900 stops partway, and 40000 climbs through
// all seven medals, leaving none greyed.
INSTANTIATE_TEST_SUITE_P(Bests, RankLadderWalk,
                         ::testing::Values(LadderCase{0, 0, "100"}, LadderCase{900, 3, "30"},
                                           LadderCase{40000, 6, "0.1"}));

}  // namespace
}  // namespace zubo::test
