/*
 * Checks that each service exists once, however often scenes create it again. A table pairs every
 * service's name with its way to create and to find it, and the test scenes build the services
 * from that table. The first copy must survive scene changes, while later copies remove themselves
 * without starting. Once the kept copy is destroyed, the next one created takes its place. The
 * fixture registers resources and scenes before any scene is loaded.
 */
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "resources/LocalizationTables.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/CellMoldImageList.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LeaderboardManager.h"
#include "services/LocalizationManager.h"
#include "services/SkinManager.h"
#include "session/MagicHatManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

// The name must equal the name of the service's game object, because the tests compare it and
// count root objects by it.
struct Service {
    const char* name;
    GameObject& (*create)(Engine&);
    Component* (*instance)();
};

// The instance is fetched through a function, not stored, so each call sees the current one, or
// null after it has been destroyed.
const Service kServices[] = {
    {"AudioManager", &AudioManager::Create, []() -> Component* { return AudioManager::instance.get(); }},
    {"LocalizationManager", &LocalizationManager::Create,
     []() -> Component* { return LocalizationManager::instance.get(); }},
    {"SkinManager", &SkinManager::Create, []() -> Component* { return SkinManager::instance.get(); }},
    {"CellMoldImageList", &CellMoldImageList::Create, []() -> Component* { return CellMoldImageList::instance.get(); }},
    {"MagicHatManager", &MagicHatManager::Create, []() -> Component* { return MagicHatManager::instance.get(); }},
    {"FirebaseRemoteConfig", &FirebaseRemoteConfig::Create,
     []() -> Component* { return FirebaseRemoteConfig::instance.get(); }},
    {"AdsControl", [](Engine& e) -> GameObject& { return AdsControl::Create(e); },
     []() -> Component* { return AdsControl::Instance().get(); }},
    {"LeaderboardManager", &LeaderboardManager::Create,
     []() -> Component* { return LeaderboardManager::instance.get(); }},
};

// Looks at root objects only; a copy that failed to remove itself would raise the count to 2.
std::size_t RootsNamed(const Engine& engine, const std::string& name) {
    return static_cast<std::size_t>(std::count_if(engine.roots().begin(), engine.roots().end(),
                                                  [&](const GameObject* o) { return o->name() == name; }));
}

class ServiceLifetimeTest : public ::testing::Test {
protected:
    ServiceLifetimeTest() : engine(Quiet()) {
        RegisterLocalizationTables(engine.resources());
        for (const std::string& path : AudioManager::ClipPaths()) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = path;
            clip->length = 0.5f;
            engine.resources().RegisterClip(path, clip);
        }
        auto buildServices = [](Engine& e) {
            for (const Service& s : kServices) s.create(e);
        };
        engine.scenes().Register("Loading", buildServices);
        // buildServices is captured by copy because the scene function runs after this constructor
        // has returned, when a reference to the local would dangle.
        engine.scenes().Register("Home", [buildServices](Engine& e) {
            buildServices(e);
            e.CreateObject("CanvasHome");
        });
        engine.scenes().Register("Empty", [](Engine& e) { e.CreateObject("Nothing"); });
    }
    // A failed assertion here returns only from this helper; the calling test carries on after
    // recording the failure.
    void Switch(const char* scene) {
        ASSERT_TRUE(engine.scenes().LoadScene(scene));
        engine.Step();
        engine.Step();  // a copy that started would have done so by now
    }

    Engine engine;
};

TEST_F(ServiceLifetimeTest, FirstCopyIsKeptAndLaterCopiesRemoveThemselves) {
    Switch("Loading");
    std::vector<Component*> first;
    for (const Service& s : kServices) {
        Component* instance = s.instance();
        ASSERT_NE(instance, nullptr) << s.name;
        EXPECT_EQ(instance->gameObject().name(), s.name);
        first.push_back(instance);
    }
    // "Home" brings a second copy of each service, and "Empty" brings none, so there the first
    // must survive by itself. Returning to "Home" repeats the meeting of old and new.
    for (const char* scene : {"Home", "Empty", "Home"}) {
        Switch(scene);
        for (std::size_t i = 0; i < std::size(kServices); ++i) {
            const Service& s = kServices[i];
            EXPECT_EQ(s.instance(), first[i]) << s.name << " in " << scene;
            EXPECT_TRUE(first[i]->IsAlive()) << s.name << " in " << scene;
            EXPECT_EQ(RootsNamed(engine, s.name), 1u) << s.name << " in " << scene;
        }
    }
    EXPECT_EQ(RootsNamed(engine, "CanvasHome"), 1u) << "the scene's own objects come and go";
}

// Loads three scenes that each create the services, then looks for traces that only a started copy
// leaves: audio sources, a loaded table and a scheduled sound.
TEST_F(ServiceLifetimeTest, LaterCopiesNeverStart) {
    Switch("Loading");
    Switch("Home");
    Switch("Home");
    // Only the kept manager made players, loaded a table and scheduled the birds.
    EXPECT_EQ(engine.FindObjectsOfType<AudioSource>().size(), 21u);
    const auto lines = engine.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("LoadLocalizedText: "); }),
              1);
    // Runs just past four seconds, by which time the schedule has played once. A second schedule
    // would put another entry in the history.
    engine.AdvanceSeconds(4.1f);
    EXPECT_EQ(engine.audio().history().size(), 1u) << "one bird call, from one schedule";
}

TEST_F(ServiceLifetimeTest, AServiceMadeAfterTheFirstIsGoneIsTheNewInstance) {
    Switch("Loading");
    GameObject& kept = AudioManager::instance->gameObject();
    // The reference kept must not be used after this call. The instance has to read as empty at
    // once, or the manager created by "Home" would take itself for a later copy and leave no
    // manager at all.
    engine.DestroyImmediate(kept);
    EXPECT_FALSE(AudioManager::instance);
    Switch("Home");
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_EQ(RootsNamed(engine, "AudioManager"), 1u);
}

}  // namespace
}  // namespace zubo
