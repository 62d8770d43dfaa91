/*
 * Exercises the engine's object model: lifecycle calls, destruction, weak references, templates,
 * cloning, transforms, scene loading and lookup by type. A test builds its own engine from quiet
 * options, creates objects through it and then steps it, because Start, delayed destruction and
 * scene switches take effect during a step. Waking, enabling and disabling through SetActive
 * happen at once instead. Probe makes these calls visible through a journal that the test owns and
 * through plain counters.
 */
#include "platform/Engine.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

// Records its lifecycle calls into a shared journal.
class Probe : public Cloneable<Probe> {
public:
    // The journal is borrowed, so it must outlive the component; with null the probe stays silent
    // and just keeps its counters.
    explicit Probe(std::vector<std::string>* journal = nullptr, std::string tag = "p")
        : journal_(journal), tag_(std::move(tag)) {}
    int value = 0;
    // Copies value at the moment Awake runs, which tells a field set before waking from one set
    // after. The -1 means Awake has not run.
    int awakeSawValue = -1;
    int updates = 0;

protected:
    void Awake() override {
        awakeSawValue = value;
        Note("awake");
    }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    // Counted and not written to the journal, so the journal's last entry remains the latest
    // lifecycle change however many frames pass.
    void Update() override { ++updates; }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) {
        if (journal_) journal_->push_back(tag_ + ":" + what);
    }
    std::vector<std::string>* journal_;
    std::string tag_;
};

TEST(EngineObjects, LifecycleRunsInOrder) {
    std::vector<std::string> journal;  // outlives the engine, which still reports OnDestroy
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("o");
    Probe& p = o.AddComponent<Probe>(&journal);
    // Both calls happen inside AddComponent, before any step; Start waits for the first one.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:awake", "p:enable"}));
    engine.Step();
    engine.Step();
    EXPECT_EQ(journal.back(), "p:start");
    // Two steps give two updates, so the step that runs Start also runs Update.
    EXPECT_EQ(p.updates, 2);
    o.SetActive(false);
    engine.Step();
    EXPECT_EQ(p.updates, 2);
    EXPECT_EQ(journal.back(), "p:disable");
    engine.Destroy(o);
    EXPECT_TRUE(o.IsAlive()) << "destroy waits for the end of the frame";
    // This step reaches the end of a frame, where the waiting destroy is carried out. The object
    // was already inactive, and it is destroyed all the same.
    engine.Step();
    EXPECT_EQ(journal.back(), "p:destroy");
}

TEST(EngineObjects, WeakReferenceReadsAbsentAfterDestroy) {
    Engine engine(Quiet());
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Probe> probeRef(child.AddComponent<Probe>());
    // Destroying the parent takes its child and the child's component along, so all three
    // references must go absent.
    engine.Destroy(parent);
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // A new object may reuse the slot; the old handle still reads absent.
    GameObject& other = engine.CreateObject("other");
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST(EngineObjects, DelayedDestroyUsesGameTime) {
    Engine engine(Quiet());
    Ref<GameObject> o(engine.CreateObject("o"));
    engine.Destroy(*o, 0.5f);
    engine.AdvanceSeconds(0.45f);
    EXPECT_TRUE(o);
    // Total game time is now 0.55 s, past the 0.5 s delay; at 0.45 s the object still had to be
    // there.
    engine.AdvanceSeconds(0.1f);
    EXPECT_FALSE(o);
}

TEST(EngineObjects, TemplateBuilderFieldsAreSetBeforeAwake) {
    Engine engine(Quiet());
    engine.resources().RegisterTemplate("Prefab/Thing", [](GameObject& root) {
        // AddComponent would normally run Awake before this assignment. Instantiate has to hold
        // waking back until the builder is done, or awakeSawValue would be 0.
        root.AddComponent<Probe>().value = 7;
        root.engine().CreateObject("Child", &root);
    });
    GameObject* thing = engine.Instantiate("Prefab/Thing");
    ASSERT_NE(thing, nullptr);
    // The name is the last part of the template path with "(Clone)" appended.
    EXPECT_EQ(thing->name(), "Thing(Clone)");
    EXPECT_EQ(thing->GetComponent<Probe>()->awakeSawValue, 7);
    EXPECT_NE(thing->FindChild("Child"), nullptr);
    // An unknown template gives null and a log line naming it, so callers have to check the
    // pointer.
    EXPECT_EQ(engine.Instantiate("Prefab/Missing"), nullptr);
    EXPECT_TRUE(engine.log().Contains("Prefab/Missing"));
}

TEST(EngineObjects, CloneCopiesComponentsAndChildren) {
    Engine engine(Quiet());
    GameObject& original = engine.CreateObject("slot");
    original.AddComponent<Probe>().value = 4;
    original.transform().SetLocalScale({2, 2, 1});
    engine.CreateObject("inner", &original);
    GameObject& copy = engine.Instantiate(original);
    EXPECT_EQ(copy.name(), "slot(Clone)");
    ASSERT_NE(copy.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Probe>()->value, 4);
    // Equal values in separate components: changing the copy must not reach the original.
    EXPECT_NE(copy.GetComponent<Probe>(), original.GetComponent<Probe>());
    EXPECT_EQ(copy.transform().localScale(), Vec3(2, 2, 1));
    EXPECT_NE(copy.FindChild("inner"), nullptr);
}

TEST(EngineObjects, WorldTransformComposesThroughParents) {
    Engine engine(Quiet());
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetLocalPosition({1, 2, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalRotation(90);
    GameObject& child = engine.CreateObject("child", &parent);
    child.transform().SetLocalPosition({1, 0, -3});
    const Vec3 w = child.transform().position();
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (1, 2) to (1, 4). The depth of -3 has scale 1 and parent
    // offset 0, so it stays.
    EXPECT_NEAR(w.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.y, 4.0f, 1e-5f);
    EXPECT_NEAR(w.z, -3.0f, 1e-5f);
    // A world position has to be undone through the parent before it is stored: (5, 5) less (1, 2)
    // is (4, 3), turned back it is (3, -4), and halved it is (1.5, -2).
    child.transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(child.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 5.0f, 1e-5f);
    EXPECT_EQ(child.transform().lossyScale(), Vec3(2, 2, 1));
}

TEST(EngineObjects, SceneSwitchKeepsOnlyKeptObjects) {
    Engine engine(Quiet());
    std::vector<std::string> built;
    engine.scenes().Register("A", [&](Engine& e) {
        built.push_back("A");
        e.CreateObject("fromA");
    });
    engine.scenes().Register("B", [&](Engine& e) {
        built.push_back("B");
        e.CreateObject("fromB");
    });
    engine.scenes().LoadScene("A");
    // LoadScene asks for the switch and the step carries it out, so the objects of the new scene
    // are looked up after it.
    engine.Step();
    GameObject& kept = engine.CreateObject("service");
    // Marked before the next load; otherwise this object would go away with scene A.
    engine.DontDestroyOnLoad(kept);
    Ref<GameObject> fromA(engine.Find("fromA"));
    ASSERT_TRUE(fromA);
    engine.scenes().LoadScene("B");
    engine.Step();
    EXPECT_FALSE(fromA);
    EXPECT_NE(engine.Find("service"), nullptr);
    EXPECT_NE(engine.Find("fromB"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene(), "B");
    // A name that was not registered is refused by the return value.
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
}

TEST(EngineObjects, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    Engine engine(Quiet());
    engine.scenes().Register("Home", [](Engine& e) { e.CreateObject("home"); });
    auto load = engine.scenes().LoadSceneAsync("Home");
    // Must be cleared before the first step, or the load could finish and build the scene before
    // the test can observe it waiting.
    load->allowSceneActivation = false;
    engine.StepFrames(10);
    // Ten frames do not move it past 0.9, and the scene's builder has not run, since "home" cannot
    // be found.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.Find("home"), nullptr);
    load->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(engine.Find("home"), nullptr);
}

TEST(EngineObjects, InactiveParentDefersAwakeUntilActivated) {
    std::vector<std::string> journal;  // outlives the engine, which still reports OnDestroy
    Engine engine(Quiet());
    GameObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("child", &parent);
    // The child itself is active; its inactive parent alone holds the calls back.
    child.AddComponent<Probe>(&journal, "c");
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // Activating the parent reaches down to the child at once, without a step, and in the usual
    // order.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable"}));
}

// The first found is remembered between asks; every change of the scene's shape must be seen.
TEST(EngineObjects, FirstOfATypeFollowsEveryChangeOfTheScene) {
    Engine engine(Quiet());
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b");
    Probe& late = b.AddComponent<Probe>(nullptr, "late");
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &late);
    // Added later but placed under a, which comes before b. Search order follows the hierarchy and
    // not the time of creation, so the remembered answer has to give way.
    Probe& early = engine.CreateObject("child", &a).AddComponent<Probe>(nullptr, "early");
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &early) << "a new one earlier in the hierarchy";
    a.SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &late) << "hidden below an inactive parent";
    // The true argument includes inactive objects, so the earlier probe counts again.
    EXPECT_EQ(engine.FindObjectOfType<Probe>(true), &early);
    a.SetActive(true);
    // Now a child of b, which holds the other probe itself.
    early.gameObject().SetParent(&b);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &late) << "moved after the other";
    early.gameObject().SetSiblingIndex(0);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &late) << "the owner's own components come before its children's";
    // Removed without waiting for a step, so the next lookup must already have dropped the
    // remembered pointer to it.
    engine.DestroyImmediate(late);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &early);
    // The remaining probe sits on a child of b and goes with it, leaving none to find.
    engine.DestroyImmediate(b);
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Probe>().empty());
}

}  // namespace
}  // namespace zubo
