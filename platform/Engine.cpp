/*
 * Owns the game's objects and components and carries them from creation to freeing, one frame at a
 * time. objects_ holds the owning pointers, roots_ and the children lists link the tree, and the
 * component lists hold Refs that are tested before use, because callbacks may destroy what is
 * being walked. Inside a construction scope Awake and OnEnable wait for EndConstruction; Start
 * waits for the next RunStartsAndUpdates. Destruction moves ownership to the retired lists, which
 * Step empties late in the frame. Changes to the tree bump structureVersion_, which dates the
 * remembered answers in firstFound_.
 */
#include "platform/Engine.h"

#include "platform/DataFolders.h"
#include "platform/JsonFilePreferences.h"
#include "platform/MemoryPreferences.h"

#include <algorithm>
#include <cmath>

namespace zubo {

// Members are built in the order the header declares them, not the order written here: log_ and
// clock_ must stay declared ahead of the resources, preferences and audio that take them.
Engine::Engine(EngineOptions options)
    : random_(options.seed),
      resources_(log_),
      screen_(options.screenSize),
      preferences_(MakePreferences(options, log_)),
      files_(options.dataFolder, options.cacheFolder),
      configFolder_(options.configFolder.empty() ? DataFolders::ConfigFolder() : std::move(options.configFolder)),
      audio_(clock_, log_),
      input_(*this),
      tweens_(*this),
      routines_(*this),
      delayedCalls_(*this),
      scenes_(*this),
      graphics_(*this),
      localTime_(clock_),
      urlOpener_(options.urlOpener ? std::move(options.urlOpener) : std::make_unique<RecordingUrlOpener>()),
      downloader_(options.downloader ? std::move(options.downloader) : std::make_unique<NoNetworkDownloader>()) {
    log_.SetEcho(options.echoLog);
    if (options.keepFullHistory) {
        log_.SetKeep(0);
        audio_.SetHistoryKeep(0);
    }
}

// A store handed in wins over a file path, and a path wins over the in-memory store. The given
// store is moved out, so options.preferences is null afterwards.
std::unique_ptr<Preferences> Engine::MakePreferences(EngineOptions& options, DebugLog& log) {
    if (options.preferences) return std::move(options.preferences);
    // Echo is set before the store is read, so a damaged-file line reaches stderr as it happens.
    log.SetEcho(options.echoLog);
    if (!options.preferencesFile.empty()) {
        const auto writes =
            options.storeWritesOffFrame ? JsonFilePreferences::Writes::OffFrame : JsonFilePreferences::Writes::OnCaller;
        return std::make_unique<JsonFilePreferences>(options.preferencesFile, log, writes);
    }
    return std::make_unique<MemoryPreferences>();
}

// Each pass takes one root out of roots_, and a root created by an OnDestroy on the way is met by
// a later pass.
Engine::~Engine() {
    // Components may still reach every subsystem from OnDestroy.
    while (!roots_.empty()) DestroyImmediate(*roots_.back());
    FreeRetired();
}

// The clock moves first so that everything after it reads this frame's time. Destruction comes
// after the end-of-frame routines, which can therefore still use objects doomed earlier in the
// frame.
void Engine::Step(float realDelta) {
    clock_.Advance(realDelta);
    input_.Dispatch();
    downloader_->Poll();
    RunStartsAndUpdates();
    routines_.ResumeFrame();
    tweens_.Update(clock_.deltaTime(), clock_.unscaledDeltaTime());
    delayedCalls_.Update();
    routines_.ResumeEndOfFrame();
    DestroyDue();
    scenes_.EndOfFrame();
    preferences_->Flush();
    // Destroyed objects keep their memory until here, so a component that destroys itself in
    // Update can still return through its own code.
    FreeRetired();
    if (presenter_) presenter_(*this);
}

bool Engine::OpenUrl(const std::string& url) {
    const bool opened = urlOpener_->Open(url);
    std::string line = opened ? "Open URL " : "Could not open URL ";
    line += url;
    log_.Log(line);
    return opened;
}

bool Engine::Share(const ShareRequest& request) {
    // Without a share sheet the link goes through OpenUrl, which does the logging; an empty link
    // gives false and no log line.
    if (!urlOpener_->CanShare()) return !request.link.empty() && OpenUrl(request.link);
    const bool shared = urlOpener_->Share(request);
    log_.Log((shared ? "Share " : "Could not share ") + request.url + (request.picture.empty() ? "" : " with ") +
             request.picture);
    return shared;
}

void Engine::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    // Null brings back the recording opener, so urlOpener_ is never left empty and urls() can
    // dereference it unchecked.
    urlOpener_ = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

void Engine::SetDownloader(std::unique_ptr<Downloader> downloader) {
    // Null brings back the downloader that fails every request; Step polls downloader_ without a
    // check, so it must not be empty.
    downloader_ = downloader ? std::move(downloader) : std::make_unique<NoNetworkDownloader>();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(Clock::kFixedFrame);
}

void Engine::AdvanceSeconds(float seconds) {
    // Count frames rather than accumulate floats, so 1 s is always exactly 60 frames.
    const int frames = static_cast<int>(std::lround(seconds / Clock::kFixedFrame));
    StepFrames(frames);
}

void Engine::ApplicationPause(bool paused) {
    // Walks a copy, because a handler may add components and make components_ reallocate. Those
    // added meanwhile miss this event, and a Ref to one destroyed meanwhile gives null.
    for (const Ref<Component>& ref : std::vector<Ref<Component>>(components_))
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    // An app in the background may be ended without another word: what its pause saved must be on the disk.
    if (!paused) return;
    // With off-frame writes Flush does not wait for the disk, so the wait has to follow it.
    preferences_->Flush();
    preferences_->WaitUntilWritten();
}

void Engine::Shutdown() {
    for (const Ref<Component>& ref : std::vector<Ref<Component>>(components_))
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->OnApplicationQuit();
    // The quit save must be on the disk before the process may end.
    preferences_->Flush();
    preferences_->WaitUntilWritten();
    // Only raises the flag that quitRequested() reports; whoever runs the loop has to stop
    // stepping.
    RequestQuit();
}

// The global version is bumped first, then copied upwards: going from 7 to 8 stamps 8 on this
// object and each ancestor, while siblings keep their older numbers.
void Engine::StructureChanged(GameObject& at) {
    StructureChanged();
    for (GameObject* o = &at; o != nullptr; o = o->parent_) o->subtreeVersion_ = structureVersion_;
}

// Reuses the entry for the same type and flag, so the list holds at most one per pair. A null
// result is stored too, which spares repeated searches for something absent until the version
// changes.
void Engine::RememberFirst(const void* type, bool includeInactive, Component* found) const {
    for (FirstFound& f : firstFound_)
        if (f.type == type && f.includeInactive == includeInactive) {
            f.version = structureVersion_;
            f.found = Ref<Component>(found);
            return;
        }
    firstFound_.push_back({type, includeInactive, structureVersion_, Ref<Component>(found)});
}

// ---- objects ----

GameObject& Engine::NewObject(std::string name, GameObject* parent) {
    StructureChanged();
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    // The object lives on the heap, so the reference taken above stays valid when ownership moves
    // into the map. The tree itself links objects by plain pointers.
    objects_.emplace(&object, std::move(owned));
    object.sceneId_ = scenes_.activeSceneId();
    // Objects made while a scope is open are queued here in creation order, the order in which
    // EndConstruction wakes them.
    if (constructionDepth_ > 0) {
        object.constructing_ = true;
        constructing_.push_back(&object);
    }
    // A child takes its parent's scene instead of the active one. With a null or dead parent the
    // object becomes a root.
    if (parent && parent->IsAlive()) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.sceneId_ = parent->sceneId_;
    } else {
        roots_.push_back(&object);
    }
    // Stamped after linking, so that the new ancestors receive the version as well.
    StructureChanged(object);
    return object;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent); }

GameObject* Engine::Instantiate(std::string_view templatePath, GameObject* parent) {
    const Template* t = resources_.FindTemplate(templatePath);
    return t ? &Instantiate(*t, parent) : nullptr;
}

GameObject& Engine::Instantiate(const Template& source, GameObject* parent) {
    // Must open before NewObject so the root is queued too. It closes on return, so Awake sees
    // what Build set and the final scale, unless an outer scope is still open.
    auto scope = BeginConstruction();
    GameObject& root = NewObject(source.name() + "(Clone)", parent);
    source.Build(root);
    if (source.localScale()) root.transform().SetLocalScale(*source.localScale());
    return root;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    auto scope = BeginConstruction();
    GameObject& copy = CloneObject(original, parent);
    // Only the top object gets the suffix; CloneObject gives the children their original names.
    copy.SetName(original.name() + "(Clone)");
    return copy;
}

GameObject& Engine::CloneObject(const GameObject& original, GameObject* parent) {
    GameObject& copy = NewObject(original.name(), parent);
    copy.activeSelf_ = original.activeSelf_;
    // activeSelf_ was written directly, so the change has to be announced by hand.
    StructureChanged(copy);
    copy.transform_.SetLocalPosition(original.transform_.localPosition());
    copy.transform_.SetLocalRotation(original.transform_.localRotation());
    copy.transform_.SetLocalScale(original.transform_.localScale());
    // A component whose Clone returns null is left out of the copy.
    for (const auto& c : original.components_)
        if (auto clone = c->Clone()) copy.Attach(std::move(clone));
    for (const GameObject* child : original.children_) CloneObject(*child, &copy);
    return copy;
}

void Engine::AddRoot(GameObject& object) { roots_.push_back(&object); }

void Engine::RemoveRoot(GameObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

// "Canvas/Panel" splits into the root name "Canvas" and the rest "Panel" for FindChild. When that
// root lacks an active match the search goes on, as a later root may have the same name.
GameObject* Engine::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name() != head || !r->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* found = r->FindChild(path.substr(slash + 1)); found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

// Marks the whole tree from its root, not just the given object: DestroySceneObjects looks at
// roots alone and spares those with scene id 0.
void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    root->SetSceneRecursive(0);
}

// ---- lifecycle ----

void Engine::Wake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so activation changes made inside Awake cannot run it a second time.
    c.awoken_ = true;
    c.Awake();
}

void Engine::OnComponentAdded(Component& component) {
    StructureChanged(component.gameObject());
    components_.emplace_back(&component);
    updateList_.emplace_back(&component);
    // On an inactive object both calls are put off until OnBecameActive or EndConstruction reaches
    // the component.
    if (!component.gameObject().activeInHierarchy()) return;
    Wake(component);
    Enable(component);
}

void Engine::Enable(Component& c) {
    // Checked afresh after Wake, since Awake may have disabled or destroyed the component or
    // deactivated its object. live_ pairs each OnEnable with one OnDisable.
    if (c.live_ || !c.enabled_ || !c.IsAlive() || !c.gameObject().activeInHierarchy()) return;
    c.live_ = true;
    c.OnEnable();
    // Disabling and enabling again before the first Start queues the component twice;
    // RunStartsAndUpdates drops the second entry because started_ is set by then.
    if (!c.started_) startList_.emplace_back(&c);
}

void Engine::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void Engine::OnEnabledChanged(Component& component) {
    if (component.enabled_) {
        if (!component.gameObject().activeInHierarchy()) return;
        Wake(component);
        Enable(component);
    } else {
        Disable(component);
    }
}

void Engine::OnBecameActive(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    // Awake or OnEnable may destroy this very object; the Ref then turns false and ends both
    // loops.
    const Ref<GameObject> alive(object);
    // Indexing, not iterators: Awake and OnEnable may add components or children.
    for (std::size_t i = 0; i < object.components_.size() && alive; ++i) {
        Component& c = *object.components_[i];
        Wake(c);
        Enable(c);
    }
    for (std::size_t i = 0; i < object.children_.size() && alive; ++i) {
        GameObject* child = object.children_[i];
        // A child switched off by itself stays asleep together with everything below it.
        if (child->activeSelf_) OnBecameActive(*child);
    }
}

// Visits children that were already inactive as well, which does no harm because Disable returns
// when the component is not live.
void Engine::OnBecameInactive(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        routines_.StopAll(c);
        Disable(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) OnBecameInactive(*object.children_[i]);
}

void Engine::EndConstruction() {
    // Only the outermost scope wakes objects: closing an inner one takes the depth from 2 to 1 and
    // returns.
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Swapped out so that scopes opened by an Awake below fill a fresh list.
    built.swap(constructing_);
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    // Every flag is cleared before the first Awake, so no object of the batch is still marked as
    // under construction when another one looks at it.
    for (GameObject* o : built) o->constructing_ = false;
    StructureChanged();
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size() && ref; ++i) {
            Component& c = *o->components_[i];
            Wake(c);
            Enable(c);
        }
    }
}

void Engine::RunStartsAndUpdates() {
    std::vector<Ref<Component>> starting;
    // Components enabled during a Start land in the emptied list and start next frame.
    starting.swap(startList_);
    for (const auto& ref : starting) {
        Component* c = ref.get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) {
            if (c && !c->started_) startList_.push_back(ref);  // starts once it is active again
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // The count is fixed up front, so components added during an Update are left for the next
    // frame. Indexing is needed because such additions may reallocate the list.
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i].get();
        if (c && c->started_ && c->isActiveAndEnabled()) {
            c->Update();
            // Each component gets at least one Update; if updates_ is false after it, its slot is
            // emptied here and erased after the loop, so the indices hold.
            if (!c->updates_) updateList_[i] = {};
        }
    }
    std::erase_if(updateList_, [](const Ref<Component>& r) { return !r; });
    // Dead Refs are swept only once the list has more than doubled: with 100 left by the last
    // sweep, the next comes above 264 entries. This keeps the cost per frame low.
    if (components_.size() > 2 * liveComponentsAtCompaction_ + 64) {
        std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
        liveComponentsAtCompaction_ = components_.size();
    }
}

// ---- destruction ----

void Engine::Destroy(GameObject& object, float delay) {
    // Delays count game time: asked at 10 s with a delay of 2, the object goes in the first frame
    // whose time reaches 12. Zero or negative delays go at the end of this frame.
    if (delay > 0.0f)
        timedDestroys_.push_back({Ref<GameObject>(object), clock_.time() + delay});
    else
        pendingDestroys_.emplace_back(&object);
}

void Engine::Destroy(Component& component) { pendingComponentDestroys_.emplace_back(&component); }

void Engine::DestroyDue() {
    const float now = clock_.time();
    for (std::size_t i = 0; i < timedDestroys_.size(); ++i)
        if (timedDestroys_[i].dueTime <= now) pendingDestroys_.push_back(timedDestroys_[i].object);
    // Uses the same comparison as the loop above, so each due entry moves over exactly once;
    // entries whose object is already gone are dropped too.
    std::erase_if(timedDestroys_, [now](const TimedDestroy& d) { return d.dueTime <= now || !d.object; });
    // OnDestroy may ask for more destruction; it all happens in this frame.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroys_);
        for (const auto& ref : components)
            if (Component* c = ref.get()) DestroyImmediate(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingDestroys_);
        for (const auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyImmediate(*o);
    }
}

void Engine::DestroyImmediate(Component& component) {
    if (!component.IsAlive()) return;
    GameObject& owner = component.gameObject();
    RetireComponent(component);
    auto& list = owner.components_;
    // Searched for only now, because OnDisable or OnDestroy may have changed the owner's list.
    // Ownership moves to the retired list instead of ending, as the component's own code may still
    // be running.
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        retiredComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::RetireComponent(Component& c) {
    if (GameObject* owner = c.owner_)
        StructureChanged(*owner);
    else
        StructureChanged();
    // Marked first, so nothing started from OnDisable or OnDestroy can attach to it.
    c.destroying_ = true;
    // The owner may have remembered this component as a lookup answer.
    if (GameObject* owner = c.owner_) owner->ForgetLookups();
    routines_.StopAll(c);
    delayedCalls_.CancelAll(c);
    Disable(c);
    // A component that was never awoken, such as one on an object that was never active, gets no
    // OnDestroy.
    if (c.awoken_) c.OnDestroy();
    c.Retire();
}

void Engine::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive() || object.destroyed_) return;
    // Disables the whole subtree first, so every OnDisable in it runs before the first OnDestroy.
    if (object.activeInHierarchy()) OnBecameInactive(object);
    StructureChanged(object);  // while its ancestors still hold it
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    } else {
        RemoveRoot(object);
    }
    Retire(object);
}

void Engine::Retire(GameObject& object) {
    // Set before any callback, so a nested DestroyImmediate on this object returns at once and the
    // child loop below skips children already handled.
    object.destroyed_ = true;
    StructureChanged();
    // OnDestroy may destroy siblings or components, so walk copies.
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components_) components.emplace_back(c.get());
    for (const auto& ref : components)
        if (Component* c = ref.get()) RetireComponent(*c);
    std::vector<Ref<GameObject>> children(object.children_.begin(), object.children_.end());
    for (const auto& ref : children)
        if (GameObject* c = ref.get(); c && !c->destroyed_) Retire(*c);
    object.Retire();
    const auto it = objects_.find(&object);
    if (it != objects_.end()) {
        // Takes the object out of objectCount() while its memory stays valid until FreeRetired.
        retired_.push_back(std::move(it->second));
        objects_.erase(it);
    }
}

void Engine::FreeRetired() {
    // Components first: their destructors may still look at their object.
    retiredComponents_.clear();
    retired_.clear();
}

void Engine::DestroySceneObjects() {
    std::vector<Ref<GameObject>> doomed;
    // Collected first, because DestroyImmediate edits roots_. The Refs cover a root destroyed by
    // another one's OnDestroy.
    for (GameObject* r : roots_)
        if (r->sceneId_ != 0) doomed.emplace_back(r);
    for (const auto& ref : doomed)
        if (GameObject* o = ref.get()) DestroyImmediate(*o);
}

}  // namespace zubo
