/*
 * Checks the buttons that offer other games, the row that holds them and the rule for showing the
 * area at all. An entry joins a picture address and an app id with "&"; LoadData splits it, shows
 * a cached picture if there is one and asks for the download. The downloader is a fake, so a test
 * answers the request itself and then steps a frame before it looks at the cache and the button.
 * The online state and the entries are static and outlive each engine, so the fixture restores
 * them.
 */
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/UrlOpener.h"
#include "screens/ButtonMoreGames.h"
#include "screens/MoreGamesContainer.h"
#include "screens/WWWImage.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/MoreGamesImageCache.h"
#include "services/NetWorkState.h"
#include "tests/game/MoreGamesFixture.h"
#include "tests/platform/QuietEngine.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

using testing::FakeDownloader;
using testing::PaintedPng;

class MoreGamesTest : public ::testing::Test {
protected:
    MoreGamesTest() {
        EngineOptions options = Quiet();
        // Data and cache go to a temporary folder, so pictures cached by one test are not there
        // for the next.
        options.dataFolder = folder.path();
        options.cacheFolder = folder / "cache";
        auto fake = std::make_unique<FakeDownloader>();
        // The raw pointer is taken before ownership moves through the options into the engine; it
        // may be used only while the engine lives.
        downloads = fake.get();
        options.downloader = std::move(fake);
        engine = std::make_unique<Engine>(std::move(options));
        root = &engine->CreateObject("Canvas");
        root->AddComponent<Canvas>();
    }
    // Both are static: without the reset, a test that goes offline or changes the entries would
    // alter the tests after it.
    ~MoreGamesTest() override {
        NetWorkState::SetOnline(true);
        FirebaseRemoteConfig::ResetToDefaults();
    }

    // Built anew for each use over the engine's own files, so it sees what the buttons have
    // written.
    MoreGamesImageCache Cache() { return MoreGamesImageCache(engine->files(), engine->log()); }
    // The marker tells a file that is not there from one that is there but empty.
    std::string CachedFile(int index) {
        auto text = engine->files().ReadText(Cache().PathFor(index));
        return text ? *text : std::string("(none)");
    }
    ButtonMoreGames& NewButton() { return ButtonMoreGames::Build(*root, "ButtonMoreGames", {100, 100}, {0, 0}); }
    // Null unless the picture exists, is enabled and has a texture, so a texture held by a
    // disabled picture does not count as shown.
    static std::shared_ptr<const Texture> Shown(const ButtonMoreGames& button) {
        const RawImage* picture = button.picture.get();
        return picture != nullptr && picture->enabled() ? picture->texture() : nullptr;
    }
    // Looks at the face's own flag, so a hidden parent would not change the answer.
    static bool FaceShown(const ButtonMoreGames& button) {
        const GameObject* face = button.image->face.get();
        return face != nullptr && face->activeSelf();
    }

    // Declared before the engine and therefore destroyed after it, so the folder is still there
    // while the engine shuts down.
    zubo::testing::TempFolder folder;
    FakeDownloader* downloads = nullptr;
    std::unique_ptr<Engine> engine;
    GameObject* root = nullptr;
};

constexpr const char* kEntry = "https://pictures.example/game.png&com.example.game";

TEST_F(MoreGamesTest, AGoodPictureIsCachedAndShown) {
    ButtonMoreGames& button = NewButton();
    EXPECT_TRUE(FaceShown(button));
    button.LoadData(kEntry, 2);
    ASSERT_EQ(downloads->requests.size(), 1u);
    EXPECT_EQ(downloads->requests[0].url, "https://pictures.example/game.png");
    EXPECT_EQ(downloads->requests[0].limits.timeoutSeconds, 10.0);
    EXPECT_EQ(downloads->requests[0].limits.maxBytes, MoreGamesImageCache::kMaxBytes);
    EXPECT_EQ(button.appID, "com.example.game");
    // Nothing to show yet: the face hides while the picture is on its way.
    EXPECT_FALSE(FaceShown(button));
    const std::string png = PaintedPng(Color(0.9f, 0.3f, 0.1f), 48, 32);
    downloads->AnswerBody(png);
    engine->StepFrames(1);
    // The cache holds the bytes exactly as they came, not a picture encoded again.
    EXPECT_EQ(CachedFile(2), png);
    ASSERT_TRUE(Shown(button));
    EXPECT_EQ(Shown(button)->width, 48);
    EXPECT_FALSE(FaceShown(button));
    EXPECT_TRUE(engine->log().Contains("Saved Data to: " + Cache().PathFor(2)));
}

TEST_F(MoreGamesTest, ABadAnswerChangesNeitherTheCacheNorThePicture) {
    const std::string old = PaintedPng(Color(0.1f, 0.6f, 0.2f), 20, 20);
    ASSERT_TRUE(Cache().Save(1, old));
    std::string huge = PaintedPng(Color(0, 0, 1));
    // Zero bytes after a good picture take it 10 bytes over the limit, so the start still looks
    // like a PNG and the size has to be the reason for refusal.
    huge.resize(MoreGamesImageCache::kMaxBytes + 10, '\0');
    struct Case {
        const char* what;
        bool ok;
        std::string body;
        const char* logged;
    };
    // Each answer fails for a different reason: no answer, wrong content, too many bytes, and too
    // many pixels across. The last one, 2100 by 2, is a real picture and far below the byte limit,
    // so the dimensions must be checked separately.
    const std::vector<Case> cases = {
        {"a failed request", false, "", "Error: timed out"},
        {"not a picture", true, "<html>404</html>", "Error: the answer is not a PNG picture"},
        {"a huge picture", true, huge, "more than 4194304"},
        {"a picture too wide", true, PaintedPng(Color(1, 1, 0), 2100, 2), "2100 x 2 is out of bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->log().Clear();
        ButtonMoreGames& button = NewButton();
        button.LoadData(kEntry, 1);
        // The cached picture shows at once.
        ASSERT_TRUE(Shown(button));
        // Kept to compare identity: the button must still show the same texture object, not merely
        // one that looks alike.
        const Texture* before = Shown(button).get();
        if (c.ok)
            downloads->AnswerBody(c.body);
        else
            downloads->AnswerError("timed out");
        engine->StepFrames(1);
        EXPECT_EQ(CachedFile(1), old);
        EXPECT_EQ(Shown(button).get(), before);
        EXPECT_TRUE(engine->log().Contains(c.logged));
        // A refused answer must also end the loading state, or the button would count as busy from
        // then on.
        EXPECT_FALSE(button.image->loading());
        // Removes this case's button and steps a frame, so the next case starts with its own.
        engine->Destroy(button.gameObject());
        engine->StepFrames(1);
    }
}

TEST_F(MoreGamesTest, AFailedDownloadWithNothingCachedShowsTheFaceAgain) {
    ButtonMoreGames& button = NewButton();
    button.LoadData(kEntry, 0);
    downloads->AnswerError("could not connect", 0);
    engine->StepFrames(1);
    // With no cached picture to fall back on, the face hidden by LoadData has to return, or the
    // button would stay blank.
    EXPECT_FALSE(Shown(button));
    EXPECT_TRUE(FaceShown(button));
    EXPECT_EQ(CachedFile(0), "(none)");
}

// The order is the point: the button is destroyed and a frame has passed before the answer comes.
// The late picture must not be written to the cache, and no request may stay open.
TEST_F(MoreGamesTest, AButtonGoneBeforeItsAnswerCachesNothing) {
    ButtonMoreGames& button = NewButton();
    button.LoadData(kEntry, 3);
    engine->Destroy(button.gameObject());
    engine->StepFrames(1);
    downloads->AnswerBody(PaintedPng(Color(1, 0, 0)));
    engine->StepFrames(2);
    EXPECT_EQ(CachedFile(3), "(none)");
    EXPECT_EQ(downloads->pending(), 0u);
}

TEST_F(MoreGamesTest, OfflineTheCachedPictureShowsAndNothingIsAsked) {
    ASSERT_TRUE(Cache().Save(0, PaintedPng(Color(0, 0, 1), 16, 16)));
    NetWorkState::SetOnline(false);
    ButtonMoreGames& button = NewButton();
    button.LoadData(kEntry, 0);
    // The entry is a good one, so being offline is the only reason that no request is made.
    EXPECT_TRUE(downloads->requests.empty());
    ASSERT_TRUE(Shown(button));
    EXPECT_EQ(Shown(button)->width, 16);
}

TEST_F(MoreGamesTest, ShowGameOpensTheStorePageAndLogsTheGame) {
    ButtonMoreGames& button = NewButton();
    // No entry has been loaded, so there is no id and this call must open nothing.
    button.ShowGame();
    // A reference to the live list, so the check after the click sees the new address. The cast
    // throws if the engine has some other opener.
    auto& opened = dynamic_cast<RecordingUrlOpener&>(engine->urls()).opened;
    EXPECT_TRUE(opened.empty());
    button.LoadData(kEntry, 0);
    button.gameObject().GetComponent<Button>()->Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.example.game");
    // The dots of the id become underscores in the event name: "com.example.game" is logged as
    // "com_example_game".
    EXPECT_EQ(engine->log().LinesIn(FirebaseLogEvent::kChannel),
              std::vector<std::string>{"button_moregame_com_example_game"});
}

TEST_F(MoreGamesTest, AMalformedEntryIsRefused) {
    const std::string longId(201, 'a');
    // In order: no "&", an empty id, a space and a slash in the id, an id that is too long, two
    // schemes that are not accepted, an address without a host, and a space in the address.
    for (const std::string& entry : {
             std::string("https://pictures.example/game.png"),
             std::string("https://pictures.example/game.png&"),
             std::string("https://pictures.example/game.png&com.example game"),
             std::string("https://pictures.example/game.png&com.example/game"),
             std::string("https://pictures.example/game.png&") + longId,
             std::string("ftp://pictures.example/game.png&com.example.game"),
             std::string("file:///etc/passwd&com.example.game"),
             std::string("https://&com.example.game"),
             std::string("https://pictures.example/a b.png&com.example.game"),
         }) {
        SCOPED_TRACE(entry);
        engine->log().Clear();
        ButtonMoreGames& button = NewButton();
        button.LoadData(entry, 0);
        // An entry is refused as a whole: a good id is not kept when the address is bad, and no
        // download starts.
        EXPECT_TRUE(button.appID.empty());
        EXPECT_TRUE(downloads->requests.empty());
        EXPECT_TRUE(engine->log().Contains("ignored"));
        engine->Destroy(button.gameObject());
    }
    // The id is what follows the last "&": a picture address may hold one of its own.
    ButtonMoreGames& button = NewButton();
    // Splitting at the first "&" would cut the address after "a=1"; the last one leaves "b=2" in
    // the address and gives the right id.
    button.LoadData("https://pictures.example/p?a=1&b=2&com.example.game", 0);
    EXPECT_EQ(button.appID, "com.example.game");
    ASSERT_EQ(downloads->requests.size(), 1u);
    EXPECT_EQ(downloads->requests[0].url, "https://pictures.example/p?a=1&b=2");
}

TEST_F(MoreGamesTest, TheRowGivesEachEntryToItsButtonAndSkipsTheRest) {
    MoreGamesContainer& row = MoreGamesContainer::Build(*root, {440, 80}, {0, 0});
    ASSERT_EQ(row.buttons.size(), 4u);
    FirebaseRemoteConfig::moreGamesData.clear();
    // One entry more than there are buttons: entries 0 to 3 go to the buttons of the same index,
    // and entry 4 gets only a log line.
    for (int i = 0; i < 5; ++i)
        FirebaseRemoteConfig::moreGamesData.push_back("https://pictures.example/" + std::to_string(i) +
                                                      ".png&com.example.game" + std::to_string(i));
    engine->StepFrames(1);  // the row's start fetches
    ASSERT_EQ(downloads->requests.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row.buttons[static_cast<std::size_t>(i)]->appID, "com.example.game" + std::to_string(i));
        EXPECT_EQ(downloads->requests[static_cast<std::size_t>(i)].url,
                  "https://pictures.example/" + std::to_string(i) + ".png");
    }
    EXPECT_TRUE(engine->log().Contains("More games entry 4 has no button"));
    // Asked again while the pictures are on their way: no second download.
    row.FetchData();
    EXPECT_EQ(downloads->requests.size(), 4u);
}

TEST_F(MoreGamesTest, APositionWithoutAnEntryStillShowsItsCachedPicture) {
    ASSERT_TRUE(Cache().Save(3, PaintedPng(Color(0, 1, 1), 12, 12)));
    MoreGamesContainer& row = MoreGamesContainer::Build(*root, {440, 80}, {0, 0});
    // Only position 0 has an entry. Button 3 must find its picture by its position in the cache,
    // button 1 has neither entry nor picture, and the single request is the one for position 0.
    FirebaseRemoteConfig::moreGamesData = {kEntry};
    engine->StepFrames(1);
    ASSERT_TRUE(Shown(*row.buttons[3]));
    EXPECT_EQ(Shown(*row.buttons[3])->width, 12);
    EXPECT_TRUE(row.buttons[3]->appID.empty());
    EXPECT_FALSE(Shown(*row.buttons[1]));
    EXPECT_EQ(downloads->requests.size(), 1u);
}

// Online, four entries or four cached pictures are enough; offline, only the pictures count, since
// nothing can be fetched.
TEST_F(MoreGamesTest, TheAreaShowsOnlineWithFourEntriesOrAnywhereWithFourPictures) {
    struct Case {
        bool online;
        int cached;
        int entries;
        bool shown;
        std::vector<std::string> lines;
    };
    // Three entries and three pictures do not add up to enough: one of the two has to reach four
    // alone. When both do, the online log names the entries as the source.
    const std::vector<Case> cases = {
        {true, 0, 0, false, {"_Online", "_Online with image from resource"}},
        {true, 0, 4, true, {"_Online", "_Online with 4 image from firebase"}},
        {true, 4, 0, true, {"_Online", "_Online with image from resource"}},
        {true, 4, 4, true, {"_Online", "_Online with 4 image from firebase"}},
        {true, 3, 3, false, {"_Online", "_Online with image from resource"}},
        {false, 0, 0, false, {"_Offline", "_Offline without image"}},
        {false, 0, 4, false, {"_Offline", "_Offline without image"}},
        {false, 4, 0, true, {"_Offline", "_Offline with 4 image"}},
        {false, 4, 4, true, {"_Offline", "_Offline with 4 image"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.online) + " " + std::to_string(c.cached) + " " + std::to_string(c.entries));
        // Empties every slot first, because the pictures saved for the previous case would
        // otherwise be counted again.
        for (int i = 0; i < MoreGamesImageCache::kSlots; ++i) engine->files().Delete(Cache().PathFor(i));
        for (int i = 0; i < c.cached; ++i) ASSERT_TRUE(Cache().Save(i, PaintedPng(Color(0.5f, 0.5f, 0.5f), 8, 8)));
        // The same entry is repeated, as only the number of entries matters to the decision.
        FirebaseRemoteConfig::moreGamesData.assign(static_cast<std::size_t>(c.entries), kEntry);
        NetWorkState::SetOnline(c.online);
        engine->log().Clear();
        EXPECT_EQ(MoreGamesContainer::ShouldShow(*engine), c.shown);
        std::vector<std::string> decisions;
        // Keeps only the lines that start with "_", which report the decision, so other logging
        // does not disturb the comparison.
        for (const std::string& line : engine->log().lines())
            if (line.starts_with("_")) decisions.push_back(line);
        EXPECT_EQ(decisions, c.lines);
    }
}

}  // namespace
}  // namespace zubo
