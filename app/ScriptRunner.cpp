/*
 * Plays a parsed script on a headless session, frame by frame, and gathers the result into one
 * JSON object. Run prepares the data folder, remote settings and network state first, then makes
 * the session, plays the steps and builds the outcome. The frames it drives go through Step, which
 * also hands the script's advertising answers to an ads service it has not met yet. Harvest moves
 * sounds, log lines and opened addresses out of the engine into the runner's arrays. The online
 * flag and the remote settings live outside the session, so Run puts them back on every return
 * after PrepareWorld.
 */
#include "app/ScriptRunner.h"

#include "app/GameReport.h"
#include "app/Gestures.h"
#include "app/HeadlessSession.h"
#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "board/Board.h"
#include "board/BoardLayout.h"
#include "platform/Button.h"
#include "platform/DataFolders.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/JsonFilePreferences.h"
#include "platform/LocalTime.h"
#include "platform/StopSignals.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "platform/UrlOpener.h"
#include "screens/CanvasBackground.h"
#include "screens/CanvasHome.h"
#include "screens/NotificationBoardManager.h"
#include "services/AdsControl.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NetWorkState.h"
#include "services/SimulatedAdsClient.h"
#include "session/GameController.h"
#include "session/MagicHatManager.h"
#include "session/SavedGameCodec.h"
#include "session/Turn.h"
#include "session/TutorialLesson.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace zubo {

using Json = nlohmann::ordered_json;

namespace {

// Joins several lambdas into one callable, so std::visit picks the branch by the type the variant
// holds. An alternative that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The type held by the variant picks the JSON type, so the number 3 and the text "3" stay distinct
// in the outcome.
Json ValueJson(const PreferenceValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

void SeedStore(const std::string& folder, const std::vector<PreferenceEntry>& prefs) {
    // No engine exists yet, so the store gets a silent log of its own, and what it says stays out
    // of the outcome.
    DebugLog quiet;
    quiet.SetEcho(false);
    JsonFilePreferences store(folder + "/" + DataFolders::kPreferencesFile, quiet);
    for (const PreferenceEntry& entry : prefs) {
        std::visit(
            Overloaded{[&](int v) { store.SetInt(entry.key, v); }, [&](float v) { store.SetFloat(entry.key, v); },
                       [&](const std::string& v) { store.SetString(entry.key, v); }},
            entry.value);
    }
    // The session opens the folder by itself later, so the values have to be on disk before it is
    // made.
    store.Flush();
}

// Sets only the answers that are given; an absent one leaves the client's present value alone.
// With no ads service yet it does nothing, and Step tries again once there is one.
void ApplyAds(Engine& engine, const Script::Ads& ads) {
    AdsControl* control = AdsControl::Instance().get();
    if (control == nullptr) return;
    auto* client = dynamic_cast<SimulatedAdsClient*>(&control->client());
    if (client == nullptr) {
        engine.log().Log("Ads settings ignored: the ads client is not the simulated one");
        return;
    }
    if (ads.rewardReady) client->rewardReady = *ads.rewardReady;
    if (ads.interstitialLoaded) client->interstitialLoaded = *ads.interstitialLoaded;
    if (ads.videoResult) client->videoResult = *ads.videoResult;
}

std::string ConfigFolder(const std::string& dataFolder) { return dataFolder + "/config"; }

// Climbs from the object itself through its parents. A null object gives false.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
    for (const GameObject* o = object; o != nullptr; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Where a finger would press the button: its middle, on the screen, with nothing drawn over it there.
bool Reachable(Engine& engine, const Button& button) {
    const UIRect* rect = button.gameObject().GetComponent<UIRect>();
    if (rect == nullptr) return false;
    const Vec2 at = rect->ScreenRect().center();
    const Vec2 screen = engine.screen().size();
    // The edges count as on the screen: at a width of 1080, x = 1080 passes and 1080.5 does not.
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
    // The topmost thing hit may be a child of the button, such as its label, so ancestry is tested
    // rather than equality.
    return IsWithin(engine.input().RaycastUI(at), button.gameObject());
}

}  // namespace

bool ScriptRunner::PrepareWorld(const std::string& folder, std::string& error) {
    // Recorded before anything can fail, because RestoreWorld also runs after a failed
    // preparation.
    wasOnline_ = NetWorkState::IsOnline();
    if (script_.online) NetWorkState::SetOnline(*script_.online);
    if (script_.remoteSettings.empty()) return true;
    // The game would only log a value it refuses and go on; a script that names one is mistaken, and
    // says so before anything runs.
    Json file = Json::object();
    for (const auto& [name, value] : script_.remoteSettings) {
        // The value is tried on the live settings and reset at once, so the check leaves nothing
        // behind and each value is tried against the defaults.
        const bool taken = FirebaseRemoteConfig::ApplyRemoteValue(name, value);
        FirebaseRemoteConfig::ResetToDefaults();
        if (!taken) {
            error =
                "\"remoteSettings\" member \"" + name + "\": the game has no such setting or refuses \"" + value + "\"";
            return false;
        }
        // A name given twice is checked both times, and the file keeps the later value.
        file[name] = value;
    }
    // The game reads them from the run's own config folder at its start, never from the player's.
    const std::string config = ConfigFolder(folder);
    FileSystem files(folder, folder + "/cache");
    if (!files.CreateDirectory(config) ||
        !files.WriteText(FileSystem::Join(config, FirebaseRemoteConfig::kSettingsFile), file.dump(2))) {
        error = "cannot write the remote settings into " + config;
        return false;
    }
    return true;
}

// The online flag goes back even when the script never set it; remote settings are reset only when
// the script named some.
void ScriptRunner::RestoreWorld() {
    NetWorkState::SetOnline(wasOnline_);
    if (!script_.remoteSettings.empty()) FirebaseRemoteConfig::ResetToDefaults();
}

// Returns false only before the session is made. After that, a step that cannot be carried out is
// listed under "refused" and the run still counts as a success.
bool ScriptRunner::Run(Json& outcome, std::string& error) {
    // Declared ahead of the session, so it is destroyed after it and the folder outlasts
    // everything that uses it.
    std::optional<TempFolder> temporary;
    if (dataFolder_.empty()) temporary.emplace();
    const std::string folder = temporary ? temporary->path() : dataFolder_;
    if (folder.empty()) {
        error = "cannot make a temporary data folder";
        return false;
    }
    if (!PrepareWorld(folder, error)) {
        RestoreWorld();
        return false;
    }
    SeedStore(folder, script_.prefs);
    FileSystem files(folder, folder + "/cache");
    // These come after the seeded store, so a script file under the store's own name is written
    // later than the preferences.
    for (const auto& [name, text] : script_.files) {
        std::string path = folder;
        path += '/';
        path += name;
        if (!files.WriteText(path, text)) {
            error = "cannot write the file \"";
            error += name;
            error += '"';
            RestoreWorld();
            return false;
        }
    }

    HeadlessSession::Setup setup;
    setup.scene = script_.scene;
    setup.seed = script_.seed;
    setup.screen = script_.screen;
    setup.dataFolder = folder;
    setup.presenter = presenter_;
    setup.storeWritesOffFrame = true;
    setup.configFolder = ConfigFolder(folder);
    // The outcome lists every sound and log line of the run.
    setup.keepFullHistory = true;
    HeadlessSession session(setup);
    // After a quit the code below no longer reads the engine, so its sounds and log lines have to
    // be taken just before.
    session.SetBeforeQuit([this](Engine& engine) { Harvest(engine); });
    // Set before the first frame, so the starting scene already sees the script's time.
    if (script_.timeOfDay) session.engine().localTime().Fix(*script_.timeOfDay);
    StartScene(session.engine());

    for (std::size_t i = 0; i < script_.steps.size(); ++i) {
        // A quit step ends the script here: the steps after it are neither run nor listed as
        // refused.
        if (!session.running() || StopSignals::Requested()) break;
        RunStep(session, script_.steps[i], i + 1);
    }
    if (session.running() && StopSignals::Requested()) {
        // Stopped from outside: as the player leaving the app, the game as it stood, then the quit save.
        outcome = Report(session.engine());
        outcome["stopSignal"] = StopSignals::Name(StopSignals::Received());
        session.Quit();
    } else if (session.running() && onFinished_) {
        onFinished_(session.engine());
    }
    // Asked anew, because the stop branch above quits the session. Its outcome is recognised by
    // "stopSignal" and kept.
    if (session.running()) {
        outcome = Report(session.engine());
        // The hook is taken off first, so a later quit does not harvest again once the arrays have
        // been copied into the outcome.
        session.SetBeforeQuit({});
        Harvest(session.engine());
    } else if (!outcome.contains("stopSignal")) {
        outcome = Json::object();
        outcome["scene"] = script_.scene;
        outcome["quit"] = true;
    }
    outcome["notifications"] = notifications_;
    outcome["sounds"] = sounds_;
    outcome["events"] = events_;
    outcome["log"] = log_;
    // Preferences are read from the live engine, so a run that quit or was stopped has no "prefs"
    // member.
    if (session.running()) {
        Json prefs = Json::object();
        for (const PreferenceEntry& e : session.engine().preferences().Entries()) prefs[e.key] = ValueJson(e.value);
        outcome["prefs"] = prefs;
    }
    outcome["refused"] = refused_;
    outcome["openedUrls"] = openedUrls_;
    RestoreWorld();
    return true;
}

// Used for the first start and after a relaunch. The remembered ads service is cleared because a
// new one could lie at the old address and would then pass for already configured.
void ScriptRunner::StartScene(Engine& engine) {
    // The scene is built at the end of the first frame; its components start in the second.
    adsConfigured_ = nullptr;
    Step(engine);
    Step(engine);
}

void ScriptRunner::Step(Engine& engine) {
    engine.Step();
    // The advertising client belongs to a service a play scene makes: it gets the script's answers as
    // soon as it is there, whichever scene the run started in.
    const AdsControl* ads = AdsControl::Instance().get();
    // Answers are given once per service, so later frames do not overwrite what has changed in the
    // client since.
    if (ads == nullptr || ads == adsConfigured_) return;
    adsConfigured_ = ads;
    ApplyAds(engine, script_.ads);
}

void ScriptRunner::Relaunch(HeadlessSession& session) {
    // The day goes on across a restart of the app.
    const LocalTime& before = session.engine().localTime();
    // Copied out as a plain value before the relaunch, since the reference belongs to the engine
    // as it was. A clock that is not fixed carries nothing over.
    const std::optional<double> day =
        before.fixed() ? std::optional<double>(before.SecondsSinceMidnight()) : std::nullopt;
    session.Relaunch();
    if (day) session.engine().localTime().Fix(*day);
    StartScene(session.engine());
}

void ScriptRunner::RunStep(HeadlessSession& session, const Script::Step& step, std::size_t index) {
    Engine& engine = session.engine();
    Gestures finger(engine);
    std::visit(
        Overloaded{
            [&](const Script::Wait& w) { Wait(engine, static_cast<int>(std::lround(w.seconds / Clock::kFixedFrame))); },
            [&](const Script::Drop& d) {
                bool done = false;
                switch (d.target) {
                    case Script::Drop::Target::Slot: done = finger.DropOnSlot(d.tray, d.point); break;
                    case Script::Drop::Target::Hat: done = finger.DropOnHat(d.tray); break;
                    case Script::Drop::Target::At: done = finger.DropAtWorld(d.tray, d.point); break;
                }
                if (!done) Refuse(index, "drop", "tray " + std::to_string(d.tray) + " has no shape");
            },
            [&](const Script::Tap& t) {
                if (!finger.Tap(t.tray)) Refuse(index, "tap", "tray " + std::to_string(t.tray) + " has no shape");
            },
            [&](const Script::Press& p) { Press(engine, p.operation, index); },
            [&](const Script::TapOverlay&) { TapOverlay(engine, index); },
            [&](const Script::Key&) {
                // The key is only queued here; the frame that follows lets the game take it up.
                engine.input().QueueBackKey();
                Step(engine);
            },
            [&](const Script::App& a) {
                if (a.event == "pause") session.Pause();
                if (a.event == "resume") session.Resume();
                if (a.event == "quit") session.Quit();
                // A quit leaves nothing to step, while pause and resume are followed by one frame.
                if (session.running()) Step(engine);
            },
            [&](const Script::Relaunch&) { Relaunch(session); },
            [&](const Script::Ads& a) {
                // Merged into the script's own answers, so a service made later gets them too: if
                // rewardReady starts false and a step sets it true, the service after a relaunch
                // is given true. ApplyAds then updates the present client with just this step's
                // members.
                if (a.rewardReady) script_.ads.rewardReady = a.rewardReady;
                if (a.interstitialLoaded) script_.ads.interstitialLoaded = a.interstitialLoaded;
                if (a.videoResult) script_.ads.videoResult = a.videoResult;
                ApplyAds(engine, a);
            },
        },
        step);
}

// The caller rounds seconds to whole frames, so a wait under half a frame plays none. The stop
// signal is checked before each frame, which lets a long wait end early.
void ScriptRunner::Wait(Engine& engine, int frames) {
    for (int i = 0; i < frames && !StopSignals::Requested(); ++i) Step(engine);
}

void ScriptRunner::Press(Engine& engine, const std::string& operation, std::size_t index) {
    // Topmost first, and only one a finger could reach: on the screen and not under anything else, so
    // a panel's button wins over the one of the screen below it.
    for (Button* button : engine.input().ButtonsWithOperation(operation)) {
        if (!button->interactable || !button->gameObject().activeInHierarchy()) continue;
        if (!Reachable(engine, *button)) continue;
        button->Click();
        Step(engine);
        // Returning here keeps the step to one press when several buttons share the operation.
        return;
    }
    Refuse(index, "press", operation);
}

// Does not use the reach test of Press: an overlay's middle can lie under its own panel, and the
// test would then refuse it.
void ScriptRunner::TapOverlay(Engine& engine, std::size_t index) {
    // Panels put their overlay button first; the topmost live one is what a tap beside a panel hits.
    for (Button* button : engine.input().ButtonsWithOperation("TapToHidePanel")) {
        if (!button->interactable || !button->gameObject().activeInHierarchy()) continue;
        button->Click();
        Step(engine);
        return;
    }
    Refuse(index, "tapOverlay", "no panel with an overlay");
}

// Records the step and lets the run go on. A drop from an empty tray 2 as the third step adds
// {"step": 3, "drop": "tray 2 has no shape"}.
void ScriptRunner::Refuse(std::size_t index, const char* kind, const std::string& detail) {
    Json entry = Json::object();
    entry["step"] = index;
    entry[kind] = detail;
    refused_.push_back(entry);
}

// Each source is cleared once read, so harvesting more than once in a run, as around a relaunch,
// does not list anything twice.
void ScriptRunner::Harvest(Engine& engine) {
    if (auto* urls = dynamic_cast<RecordingUrlOpener*>(&engine.urls())) {
        for (const std::string& url : urls->opened) openedUrls_.push_back(url);
        urls->opened.clear();
    }
    for (const AudioPlay& play : engine.audio().history()) sounds_.push_back(play.source);
    engine.audio().ClearHistory();
    // The channel picks the list. Lines on a channel not named here are dropped by the Clear
    // below.
    for (const DebugLog::Line& line : engine.log().entries()) {
        if (line.channel == "analytics") {
            events_.push_back(line.text);
        } else if (line.channel == NotificationBoardManager::kLogChannel) {
            // With exceptions turned off, malformed text gives a discarded JSON value instead of
            // ending the run with a throw.
            notifications_.push_back(Json::parse(line.text, nullptr, false));
        } else if (line.channel.empty()) {
            log_.push_back(line.text);
        }
    }
    engine.log().Clear();
}

Json ScriptRunner::Report(Engine& engine) const {
    Json out = Json::object();
    out["scene"] = script_.scene;
    Json game = GameReport::Of(engine);
    // Copied to the top level after "scene", so a member of that name in the game's report would
    // replace the script's start scene.
    for (auto& [key, value] : game.items()) out[key] = std::move(value);
    return out;
}

}  // namespace zubo
