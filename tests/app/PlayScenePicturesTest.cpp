/*
 * Checks that what the play scene shows has a picture with pixels behind it. One test plays a
 * scripted game and searches its log for failed sprite lookups. The others start a headless
 * session on a temporary data folder, step the engine until the scene stands, and inspect live
 * objects: each template on its own, the whole scene with its rank bar, and the slots of a new
 * board. A shared helper walks an object's tree and returns the names of the parts with nothing
 * drawn, so an empty list means success.
 */
#include "app/HeadlessSession.h"
#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/TempFolder.h"
#include "board/Board.h"
#include "board/CellMold.h"
#include "board/FlyingScoreManager.h"
#include "board/LightLineManager.h"
#include "board/RowColCounter.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "resources/PictureBank.h"
#include "screens/CanvasMainGame.h"
#include "screens/NotificationBoardManager.h"
#include "screens/RankBar.h"
#include "services/SpriteHelper.h"
#include "session/GameController.h"
#include "shapes/MagicHatEffectManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zubo {

// A whole scripted game through the app's own set-up: placing shapes, clearing, pausing and coming
// back must never look up a picture that nobody drew.
TEST(PlayScenePictures, AScriptedGameFindsEveryPictureItAsksFor) {
    std::string error;
    // The three drops use up trays 1 to 3, with waits between them for the board to settle. The
    // relaunch comes after the pause press, so the pictures needed when a game is resumed are
    // looked up as well.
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
        // An entry that is not a string is written out as JSON text, so the search below covers it
        // too.
        const std::string text = line.is_string() ? line.get<std::string>() : line.dump();
        EXPECT_EQ(text.find("No sprite at resource path"), std::string::npos) << text;
    }
}

// Names of the drawables under `root` (itself included) that would show no drawn picture.
std::vector<std::string> Undrawn(GameObject& root) {
    std::vector<std::string> out;
    // The order matters: the sprite and its texture are tested before the texture is asked for its
    // pixels. A sprite that exists but whose texture cannot supply pixels counts as undrawn.
    auto drawn = [](const std::shared_ptr<const Sprite>& sprite) {
        return sprite && sprite->texture && sprite->texture->EnsurePixels();
    };
    std::vector<SpriteRenderer*> sprites;
    std::vector<Image*> images;
    std::vector<ParticleSystem*> particles;
    root.GetComponentsInChildren(sprites, true);
    root.GetComponentsInChildren(images, true);
    root.GetComponentsInChildren(particles, true);
    // Each kind of drawable gets its own wording, so a failure tells which component of the named
    // object lacks a picture.
    for (SpriteRenderer* r : sprites)
        if (!drawn(r->sprite())) out.push_back("sprite renderer of " + r->gameObject().name());
    for (Image* i : images)
        if (!drawn(i->sprite())) out.push_back("image of " + i->gameObject().name());
    for (ParticleSystem* p : particles)
        if (!drawn(p->sprite())) out.push_back("particles of " + p->gameObject().name());
    return out;
}

// Every template the play scene makes effects, labels and signs from shows drawn pictures in all its parts.
TEST(PlayScenePictures, EveryTemplateOfThePlaySceneWearsDrawnPictures) {
    // Declared before the session, so the folder is destroyed after it and outlasts everything
    // that may use it as the data folder.
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    engine.Step();
    // The slot template is the one exception in this list and is handled apart inside the loop.
    for (const char* path :
         {Board::kParticleSquarePath, Board::kParticleClearBoardPath, RowColCounter::kRowTemplatePath,
          RowColCounter::kColumnTemplatePath, LightLineManager::kTemplatePath, FlyingScoreManager::kTemplatePath,
          NotificationBoardManager::kTemplatePath, MagicHatEffectManager::kLightHatPath, "Prefab/Hand",
          "Prefabs/particle_star_explosion", "Prefabs/particle_best_score", "Prefabs/particle_star_magichat",
          CellMold::kTemplatePath}) {
        SCOPED_TRACE(path);
        GameObject* made = engine.Instantiate(path);
        ASSERT_NE(made, nullptr);
        // A slot gets its picture from the board; everything else brings its own.
        if (std::string(path) == CellMold::kTemplatePath) {
            // Exactly one: the slot's own picture is left for the board to set. Two would mean
            // that another part of the template lacks its picture as well.
            EXPECT_EQ(Undrawn(*made).size(), 1u);
            continue;
        }
        // Reports every undrawn part without ending the test, so one run lists the gaps of all the
        // templates.
        for (const std::string& part : Undrawn(*made)) ADD_FAILURE() << part;
    }
    // Looks at the whole session's log, which also catches a failed lookup that left no undrawn
    // part behind.
    EXPECT_FALSE(engine.log().Contains("No sprite at resource path"));
}

// After a few moves, everything the play scene holds, the head-up display included, shows a drawn
// picture, and the rank bar has its seven medals in colour and greyed.
TEST(PlayScenePictures, EverythingOnThePlayScreenShowsADrawnPicture) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    // One second lets the first deal slide in, so its shapes are part of the walk below.
    engine.AdvanceSeconds(1.0f);
    const std::vector<GameObject*> roots = engine.roots();
    // With no roots the loop would check nothing and the test would pass without having looked at
    // a single object.
    ASSERT_FALSE(roots.empty());
    for (GameObject* root : roots)
        for (const std::string& part : Undrawn(*root)) ADD_FAILURE() << part;
    const CanvasMainGame* display = PlayScene::Display(engine);
    ASSERT_NE(display, nullptr);
    const RankBar* hud = display->rankBar.get();
    ASSERT_NE(hud, nullptr);
    // The sizes are asserted before the loop, which indexes both lists from 0 to 6.
    ASSERT_EQ(hud->listMedalEnable.size(), 7u);
    ASSERT_EQ(hud->listMedalDisable.size(), 7u);
    for (std::size_t m = 0; m < 7; ++m) {
        EXPECT_TRUE(hud->listMedalEnable[m] && hud->listMedalEnable[m]->texture) << m;
        EXPECT_TRUE(hud->listMedalDisable[m] && hud->listMedalDisable[m]->texture) << m;
        // The same picture in both lists would make a medal look alike whether reached or not.
        EXPECT_NE(hud->listMedalEnable[m], hud->listMedalDisable[m]) << m;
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
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    // A missing controller gives a null board, so the assertion below reports it and nothing is
    // dereferenced.
    Board* board = gc ? gc->playBoard.get() : nullptr;
    ASSERT_NE(board, nullptr);
    // The expected picture comes from the engine's own resources, and each slot must show this
    // very sprite, not just any drawn one.
    const auto empty = engine.resources().FindSprite(PictureBank::kEmptySlotPath);
    ASSERT_TRUE(empty && empty->texture);
    int slots = 0;
    for (const auto& column : board->cellsMold) {
        for (const Ref<CellMold>& slot : column) {
            // Checked first because the next line reads the slot's object; an unset reference ends
            // the test here.
            ASSERT_TRUE(slot);
            EXPECT_EQ(SpriteHelper::GetSprite(slot->gameObject()), empty);
            ++slots;
        }
    }
    // Guards against a board with missing or empty columns, where the loops would have had less to
    // compare and could pass. The count must be exactly 25.
    EXPECT_EQ(slots, 25);
    EXPECT_TRUE(board->_spriteBoard && board->_spriteBoard->texture);
}

}  // namespace zubo
