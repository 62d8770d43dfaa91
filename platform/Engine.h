#pragma once

#include "platform/AudioSystem.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/DelayedCalls.h"
#include "platform/Downloader.h"
#include "platform/EngineOptions.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/LocalTime.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SortingLayers.h"
#include "platform/TweenEngine.h"
#include "platform/UrlOpener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zubo {

// The engine: owns every scene object and runs the frame. One frame is, in order:
// input events, Start and Update of components, timed routines, tweens, delayed calls,
// end-of-frame routines, destruction, a pending scene switch, the preferences write.
// Drawing is the backend's, after the frame.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame that lasted realDelta seconds of wall time.
    void Step(float realDelta = Clock::kFixedFrame);
    // Headless: steps fixed 1/60 s frames until `seconds` of real time have passed.
    void AdvanceSeconds(float seconds);
    void StepFrames(int frames);
    // The last phase of every frame: drawing. A window sets it; headless there is none.
    void SetPresenter(std::function<void(Engine&)> presenter) { presenter_ = std::move(presenter); }

    // Objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // An instance of a template; null (and a log line) for an unknown path.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    // A copy of a live object with its children and every component that can be copied.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Takes effect at the end of the frame, or `delay` seconds of game time later.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    // The first live root object with that name, or a path below it ("Canvas/Panel").
    GameObject* Find(std::string_view path) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_) r->GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // The first of FindObjectsOfType's answers, or null. Remembered while the scene keeps its shape:
    // tools ask for the same one many times a frame.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const void* type = GameObject::TypeKey<T>();
        for (const FirstFound& f : firstFound_)
            if (f.type == type && f.includeInactive == includeInactive && f.version == structureVersion_)
                return f.found ? dynamic_cast<T*>(f.found.get()) : nullptr;
        T* found = nullptr;
        for (GameObject* r : roots_)
            if ((found = r->FindInChildren<T>(includeInactive))) break;
        RememberFirst(type, includeInactive, found);
        return found;
    }

    // While a scope is open, new objects wait to be awoken until it closes, so a builder can set
    // fields before Awake sees them (as a loaded scene or prefab would have them).
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& e) : engine_(&e) { ++engine_->constructionDepth_; }
        ~ConstructionScope() { engine_->EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine* engine_;
    };
    [[nodiscard]] ConstructionScope BeginConstruction() { return ConstructionScope(*this); }

    // Bumped whenever objects or components come, go, move to another parent or change activation,
    // so what is derived from the scene's shape can be kept until it changes.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }
    // A change at `at`: also stamped on it and its ancestors, so a canvas can tell whether its own
    // part of the scene moved (GameObject::subtreeVersion).
    void StructureChanged(GameObject& at);

    // Subsystems
    Clock& clock() { return clock_; }
    DebugLog& log() { return log_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    SceneManager& scenes() { return scenes_; }
    TweenEngine& tweens() { return tweens_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    Input& input() { return input_; }
    Preferences& preferences() { return *preferences_; }
    FileSystem& files() { return files_; }
    // The folder of hand-written settings; empty when the system gives none.
    const std::string& configFolder() const { return configFolder_; }
    AudioSystem& audio() { return audio_; }
    Screen& screen() { return screen_; }
    SortingLayers& sortingLayers() { return sortingLayers_; }
    Graphics& graphics() { return graphics_; }
    LocalTime& localTime() { return localTime_; }
    const LocalTime& localTime() const { return localTime_; }
    UrlOpener& urls() { return *urlOpener_; }
    Downloader& downloads() { return *downloader_; }
    // Hands `url` to the opener and logs it ("Open URL ..."); false when the opener refused it.
    bool OpenUrl(const std::string& url);
    // Offers the request to the device's share sheet, or opens its link on a device without one
    // (nothing when it has none). Logged like OpenUrl.
    bool Share(const ShareRequest& request);
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
    void SetDownloader(std::unique_ptr<Downloader> downloader);

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // The app's life events: sent to every live component. Going to the background and quitting also
    // write the preferences, and return once they are on the disk.
    void ApplicationPause(bool paused);
    void Shutdown();

private:
    static std::unique_ptr<Preferences> MakePreferences(EngineOptions& options, DebugLog& log);
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    GameObject& NewObject(std::string name, GameObject* parent);
    GameObject& CloneObject(const GameObject& original, GameObject* parent);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnEnabledChanged(Component& component);
    void OnBecameActive(GameObject& object);
    void OnBecameInactive(GameObject& object);
    static void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void EndConstruction();
    void RunStartsAndUpdates();
    void DestroyDue();
    void Retire(GameObject& object);
    void RetireComponent(Component& component);
    void FreeRetired();
    void DestroySceneObjects();

    DebugLog log_;
    Clock clock_;
    Random random_;
    Resources resources_;
    Screen screen_;
    SortingLayers sortingLayers_;
    std::unique_ptr<Preferences> preferences_;
    FileSystem files_;
    std::string configFolder_;
    AudioSystem audio_;
    Input input_;
    TweenEngine tweens_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    SceneManager scenes_;
    Graphics graphics_;
    LocalTime localTime_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<Downloader> downloader_;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<Component>> components_;  // every component, in creation order: the app's events go to them
    std::size_t liveComponentsAtCompaction_ = 0;
    std::vector<Ref<Component>> updateList_;  // those that do something every frame, in creation order
    std::vector<Ref<Component>> startList_;
    struct TimedDestroy {
        Ref<GameObject> object;
        float dueTime;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<std::unique_ptr<GameObject>> retired_;
    std::vector<std::unique_ptr<Component>> retiredComponents_;
    std::vector<GameObject*> constructing_;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    std::uint64_t structureVersion_ = 0;
    struct FirstFound {
        const void* type;
        bool includeInactive;
        std::uint64_t version;
        Ref<Component> found;
    };
    mutable std::vector<FirstFound> firstFound_;
    void RememberFirst(const void* type, bool includeInactive, Component* found) const;
    std::function<void(Engine&)> presenter_;
};

}  // namespace zubo
