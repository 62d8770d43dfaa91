#include "app/HeadlessSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/TempFolder.h"
#include "board/Board.h"
#include "board/CellMold.h"
#include "platform/Engine.h"
#include "resources/PictureBank.h"
#include "services/SpriteHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {

// A whole scripted game through the app's own set-up: placing shapes, clearing, pausing and coming
// back must never look up a picture that nobody drew.
TEST(PlayScenePictures, AScriptedGameFindsEveryPictureItAsksFor) {
    std::string error;
    std::optional<Script> script = Script::Parse(R"({"steps": [
        {"wait": 1}, {"drop": {"tray": 1, "slot": [2, 2]}}, {"wait": 2},
        {"drop": {"tray": 2, "slot": [0, 0]}}, {"wait": 2}, {"drop": {"tray": 3, "slot": [4, 4]}}, {"wait": 3},
        {"press": "ButtonPause"}, {"relaunch": true}, {"wait": 2}]})",
                                                 error);
    ASSERT_TRUE(script.has_value()) << error;
    ScriptRunner runner(std::move(*script));
    nlohmann::ordered_json outcome;
    ASSERT_TRUE(runner.Run(outcome, error)) << error;
    ASSERT_TRUE(outcome.contains("log"));
    for (const auto& line : outcome["log"]) {
        const std::string text = line.is_string() ? line.get<std::string>() : line.dump();
        EXPECT_EQ(text.find("No sprite at resource path"), std::string::npos) << text;
    }
}

// A fresh board shows its drawn empty slots, not blank objects.
TEST(PlayScenePictures, ANewBoardShowsTheDrawnEmptySlots) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    for (int i = 0; i < 3; ++i) engine.Step();
    Board* board = Board::instance.get();
    ASSERT_NE(board, nullptr);
    const auto empty = engine.resources().FindSprite(PictureBank::kEmptySlotPath);
    ASSERT_TRUE(empty && empty->texture);
    int slots = 0;
    for (const auto& column : board->cellsMold) {
        for (const Ref<CellMold>& slot : column) {
            ASSERT_TRUE(slot);
            EXPECT_EQ(SpriteHelper::GetSprite(slot->gameObject()), empty);
            ++slots;
        }
    }
    EXPECT_EQ(slots, 25);
    EXPECT_TRUE(board->_spriteBoard && board->_spriteBoard->texture);
}

}  // namespace zubo
