#include "app/LoadScene.h"

#include "platform/Engine.h"
#include "screens/CanvasBackground.h"
#include "screens/CanvasLeaf.h"
#include "services/PlayerPrefsKey.h"

namespace zubo {

namespace {
// The load holds here until it is let through.
constexpr float kHeldProgress = 0.9f;
constexpr float kLingerSeconds = 0.5f;
constexpr int kFrameRate = 60;
}  // namespace

void LoadScene::Build(Engine& engine) {
    // The background every later scene shows, kept for the whole run.
    if (!CanvasBackground::instance) {
        CanvasBackground::Create(engine);
        CanvasLeaf::Create(engine);
    }
    engine.CreateObject("LoadScene").AddComponent<LoadScene>();
}

void LoadScene::BeginRun(Engine& engine) {
    engine.screen().targetFrameRate = kFrameRate;
    engine.screen().vSyncCount = 0;
    // The flag brings the hat panel back from its lesson within one run; a new run starts without it,
    // or a panel left open at quit would greet every start with touch off.
    engine.preferences().SetInt(PlayerPrefsKey::KEY_REOPEN, 0);
}

void LoadScene::Awake() { engine().screen().targetFrameRate = kFrameRate; }

void LoadScene::Start() {
    BeginRun(engine());
    StartRoutine(LoadingScreen());
}

Routine LoadScene::LoadingScreen() {
    SceneManager& scenes = engine().scenes();
    const char* next = kHomeScene;
    if (!scenes.Has(next)) {
        engine().log().Log(std::string("No scene ") + next + " in this build; starting " + kFallbackScene);
        next = kFallbackScene;
    }
    ao_ = scenes.LoadSceneAsync(next);
    ao_->allowSceneActivation = false;
    while (!ao_->isDone()) {
        if (ao_->progress() >= kHeldProgress) ao_->allowSceneActivation = true;
        co_await NextFrame();
    }
    co_await WaitRealSeconds(kLingerSeconds);
}

}  // namespace zubo
