/*
 * Pins down when the engine calls component hooks and when objects come into being and go away. A
 * recording component appends its hook calls to one shared list, and the tests compare that list
 * after creating, stepping, disabling or destroying. Destruction is normally deferred, so tests
 * hold weak references to see whether an object is still there and must not touch raw pointers
 * once it is gone. Later tests cover lookup, messages by name and the transform hierarchy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Shared by the recorders of a test and by the tests themselves, so the fixture empties it before
// each one. Within a test it is cleared again wherever only later calls matter.
std::vector<std::string> calls;

// Logs hooks as id and hook name. Awake also logs the configured value, which shows whether fields
// were set before or after it ran. Update records itself before it throws, so a failing update
// still appears in the list.
struct Recorder : Component {
    std::string id;
    int configured = 0;
    bool throwInUpdate = false;
    void Awake() override { calls.push_back(id + ".Awake(" + std::to_string(configured) + ")"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override {
        calls.push_back(id + ".Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Sets the id in the setup callback, which runs before Awake; otherwise the first entries would
// lack their prefix. The configured field is left at 0, hence Awake(0) in the expectations.
Recorder* AddRecorder(GameObject* go, std::string id) {
    return go->AddComponentWith<Recorder>([&](Recorder& r) { r.id = std::move(id); });
}

class Lifecycle : public testsupport::EnvironmentTest {
protected:
    void SetUp() override { calls.clear(); }
    World world;
};

TEST_F(Lifecycle, OrderOfHooksOverFirstFramesAndDestruction) {
    GameObject* go = world.CreateObject("A");
    AddRecorder(go, "a");
    // On an active object Awake and OnEnable run inside the call that adds the component. Start is
    // held back until the next step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake(0)", "a.OnEnable"}));
    calls.clear();
    world.Step(0.02);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    calls.clear();
    world.Destroy(go);
    EXPECT_TRUE(calls.empty()) << "Destroy waits for the end of the frame";
    // Taken after the call to Destroy and still valid, because the object lives until the end of
    // the next step and gets a full frame of updates first.
    Ref<GameObject> ref(go);
    EXPECT_TRUE(ref);
    world.Step(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate",
                                               "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(Lifecycle, SceneBuilderSetsFieldsBeforeAwakeAndStartsInBuilderOrder) {
    world.SetBuildList(
        {{"S", [](Scene& s) {
              for (int i = 0; i < 3; ++i) {
                  auto* r = s.CreateObject("o" + std::to_string(i))->AddComponent<Recorder>();
                  // These fields are set after AddComponent returns, yet Awake reports 7. While a
                  // scene is being built, Awake therefore waits until the builder is done, unlike
                  // on objects created directly in the world.
                  r->id = "r" + std::to_string(i);
                  r->configured = 7;
              }
          }}});
    world.LoadSceneNow("S");
    world.Step(0.02);
    // Nine entries are three objects with Awake and OnEnable each, followed by three Starts. The
    // update hooks of that frame come later and are cut off.
    std::vector<std::string> firstFrame(calls.begin(), calls.begin() + 9);
    EXPECT_EQ(firstFrame, (std::vector<std::string>{"r0.Awake(7)", "r0.OnEnable", "r1.Awake(7)",
                                                    "r1.OnEnable", "r2.Awake(7)", "r2.OnEnable",
                                                    "r0.Start", "r1.Start", "r2.Start"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDeactivationDisables) {
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", &parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    // The child is active itself but its parent is not, so even Awake is withheld until the parent
    // is switched on.
    AddRecorder(child, "c");
    EXPECT_TRUE(calls.empty());
    world.Step(0.02);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake(0)", "c.OnEnable"}));
    calls.clear();
    // Switched off again before any step, so Start has not run yet. After the second activation
    // OnEnable comes first, with no second Awake, and Start follows in the step.
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
    calls.clear();
    parent->SetActive(true);
    world.Step(0.02);
    EXPECT_EQ(calls.front(), "c.OnEnable");
    EXPECT_EQ(calls[1], "c.Start");
}

TEST_F(Lifecycle, ComponentMadeDuringUpdateFirstUpdatesNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this guard a new object would be created in every frame and the second step
            // would record more than one newcomer.
            if (done) return;
            done = true;
            AddRecorder(world().CreateObject("late"), "late");
        }
    };
    world.CreateObject("S")->AddComponent<Spawner>();
    world.Step(0.02);
    // Awake and OnEnable run at once, in the middle of the update pass, but neither Update nor
    // LateUpdate of that same frame reaches the newcomer.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake(0)", "late.OnEnable"}));
    calls.clear();
    world.Step(0.02);
    EXPECT_EQ(calls.front(), "late.Start");
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
    auto* r = AddRecorder(world.CreateObject("A"), "a");
    // Disabled before the first step, so Start is still owed. It is not lost: it runs in the first
    // step after enabling, following OnEnable.
    r->SetEnabled(false);
    calls.clear();
    world.Step(0.02);
    EXPECT_TRUE(calls.empty());
    r->SetEnabled(true);
    world.Step(0.02);
    EXPECT_EQ(calls[0], "a.OnEnable");
    EXPECT_EQ(calls[1], "a.Start");
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndFrameGoesOn) {
    LogCapture log;
    auto* bad = AddRecorder(world.CreateObject("Bad"), "bad");
    bad->throwInUpdate = true;
    AddRecorder(world.CreateObject("Good"), "good");
    world.Step(0.02);
    EXPECT_TRUE(log.Has(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update"), calls.end());
    // The exception ends only the hook that threw. The component stays enabled and takes part in
    // the rest of the same frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "bad.LateUpdate"), calls.end());
}

TEST_F(Lifecycle, DestroyImmediateAndComponentAlone) {
    GameObject* go = world.CreateObject("A");
    auto* a = AddRecorder(go, "a");
    auto* b = AddRecorder(go, "b");
    Ref<Recorder> refA(a);
    calls.clear();
    // OnDisable and OnDestroy run inside this call, and the reference is empty as soon as it
    // returns. The object and its other component are unaffected.
    world.DestroyImmediate(a);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(refA);
    EXPECT_EQ(go->GetComponent<Recorder>(), b);
    world.Step(0.02);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update"), 1);
}

TEST_F(Lifecycle, DestroyingParentDestroysChildrenAndDelayedDestroy) {
    GameObject* p = world.CreateObject("P");
    GameObject* c = world.CreateObject("C", &p->transform());
    Ref<GameObject> child(c);
    // The child is never named, but it goes with its parent. At 0.4 seconds it is still there; at
    // 0.6 the delay of 0.5 has passed.
    world.Destroy(p, 0.5);
    world.RunFor(0.4);
    EXPECT_TRUE(child);
    world.RunFor(0.2);
    EXPECT_FALSE(child);
}

TEST_F(Lifecycle, QueuedForDeletionFromDestroyUntilItHappens) {
    GameObject* go = world.CreateObject("Going");
    auto* onIt = AddRecorder(go, "onIt");
    GameObject* stays = world.CreateObject("Stays");
    auto* later = AddRecorder(stays, "later");
    // Liveness is checked through these references, because the raw pointer to the destroyed
    // object may not be used after the step.
    Ref<GameObject> goRef(go);
    Ref<Recorder> laterRef(later);
    EXPECT_FALSE(go->isQueuedForDeletion());
    world.Destroy(go);
    world.Destroy(later, 0.5);
    EXPECT_TRUE(go->isQueuedForDeletion());
    EXPECT_TRUE(onIt->isQueuedForDeletion());  // its object goes
    EXPECT_TRUE(later->isQueuedForDeletion());
    EXPECT_FALSE(stays->isQueuedForDeletion());  // only its component goes
    world.Step(0.02);
    EXPECT_FALSE(goRef);
    // The delayed component outlives this step and stays marked for the whole wait, not just in
    // its last frame.
    EXPECT_TRUE(later->isQueuedForDeletion());
    world.RunFor(0.5);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(stays->isQueuedForDeletion());
}

TEST_F(Lifecycle, DestroyQueuesTheSubtreeBelowItAndItsComponentsForTheWholeWait) {
    // One case: the object to destroy, the delay, and the names expected to be marked and later
    // gone. Names not listed must stay unmarked and alive.
    struct Row {
        std::string destroyed;
        double delay;
        std::vector<std::string> queued;
    };
    const std::vector<Row> rows = {
        {"Root", 0, {"Root", "Child", "Grandchild"}},
        {"Child", 0, {"Child", "Grandchild"}},
        {"Grandchild", 0, {"Grandchild"}},
        {"Root", 0.5, {"Root", "Child", "Grandchild"}},
        {"Child", 0.5, {"Child", "Grandchild"}},
    };
    const std::vector<std::string> names = {"Root", "Child", "Grandchild", "Other"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.destroyed + " after " + std::to_string(row.delay));
        // A new world for each row, since the previous row has destroyed part of its tree.
        World w;
        std::map<std::string, GameObject*> objects;
        std::map<std::string, Recorder*> parts;
        std::map<std::string, Ref<GameObject>> refs;
        Transform* parent = nullptr;
        for (const std::string& name : names) {
            GameObject* go = w.CreateObject(name, name == "Other" ? nullptr : parent);
            // Moves the parent down one level each time, so the first three names form a chain.
            // The last one is made without a parent and serves as the bystander that no row may
            // touch.
            if (name != "Other") parent = &go->transform();
            objects[name] = go;
            parts[name] = AddRecorder(go, name);
            refs[name] = Ref<GameObject>(go);
        }
        auto isQueued = [&](const std::string& name) {
            return std::find(row.queued.begin(), row.queued.end(), name) != row.queued.end();
        };
        // Dereferences the raw pointers of all four objects, so it may be called only while they
        // all exist, which means before the destruction takes effect.
        auto expectQueued = [&](const char* when) {
            for (const std::string& name : names) {
                EXPECT_EQ(objects[name]->isQueuedForDeletion(), isQueued(name)) << name << when;
                EXPECT_EQ(parts[name]->isQueuedForDeletion(), isQueued(name))
                    << name << "'s component" << when;
            }
        };
        w.Step(0.02);
        for (const std::string& name : names)
            EXPECT_FALSE(objects[name]->isQueuedForDeletion() ||
                         parts[name]->isQueuedForDeletion());
        w.Destroy(objects[row.destroyed], row.delay);
        expectQueued(" right after the call");
        if (row.delay > 0) {
            // Stops at 0.4 of the 0.5 seconds to look at the wait from inside, then runs 0.2 more
            // to pass the end. Without a delay a single step is enough.
            w.RunFor(row.delay - 0.1);
            for (const std::string& name : names) EXPECT_TRUE(refs[name]) << name;
            expectQueued(" while the delay runs");
            w.RunFor(0.2);
        } else {
            w.Step(0.02);
        }
        for (const std::string& name : names) {
            EXPECT_EQ(static_cast<bool>(refs[name]), !isQueued(name)) << name;
            // The reference guards the raw pointer: only objects that survived may be asked
            // anything.
            if (refs[name]) {
                EXPECT_FALSE(objects[name]->isQueuedForDeletion()) << name;
            }
        }
    }
}

TEST_F(Lifecycle, ChildMovedOutFromUnderAQueuedParentStaysAndIsNotQueued) {
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", &root->transform());
    GameObject* grandchild = world.CreateObject("Grandchild", &child->transform());
    auto* part = AddRecorder(grandchild, "g");
    Ref<GameObject> childRef(child), grandchildRef(grandchild);
    world.Destroy(root);
    // Moved out after its ancestor was queued. Both the mark and the deletion follow the parents
    // an object has now, not those it had when Destroy was called.
    grandchild->transform().SetParent(nullptr);
    EXPECT_TRUE(child->isQueuedForDeletion());
    EXPECT_FALSE(grandchild->isQueuedForDeletion());
    EXPECT_FALSE(part->isQueuedForDeletion());
    world.Step(0.02);
    EXPECT_FALSE(childRef);
    ASSERT_TRUE(grandchildRef);
    EXPECT_FALSE(grandchild->isQueuedForDeletion());
}

TEST_F(Lifecycle, FindingByTypeTagAndName) {
    GameObject* canvas = world.CreateObject("Canvas");
    GameObject* panel = world.CreateObject("Panel", &canvas->transform());
    panel->SetTag("Door");
    AddRecorder(panel, "p");
    EXPECT_EQ(world.Find("Panel"), panel);
    // A slash walks down from parent to child; a plain name also finds an object that is not at
    // the root.
    EXPECT_EQ(world.Find("Canvas/Panel"), panel);
    EXPECT_EQ(world.FindWithTag("Door"), panel);
    EXPECT_NE(world.FindObjectOfType<Recorder>(), nullptr);
    // Switching the panel off hides it from lookup by name, tag and type. The type search finds it
    // again only when asked, with true, to include inactive objects.
    panel->SetActive(false);
    EXPECT_EQ(world.Find("Panel"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Door").empty());
}

TEST_F(Lifecycle, MessagesByMethodName) {
    struct Ads : Component {
        int shown = 0;
        void Awake() override {
            // Registration happens in Awake, which runs while the component is being added, so the
            // message can be sent right afterwards.
            RegisterMessage("ShowBanner", [this] { ++shown; });
        }
    };
    GameObject* go = world.CreateObject("ADS");
    auto* ads = go->AddComponent<Ads>();
    LogCapture log;
    EXPECT_TRUE(go->SendMessage("ShowBanner"));
    EXPECT_EQ(ads->shown, 1);
    // With no receiver the call returns false and logs an error naming the message. The option
    // below keeps the false result but states that a receiver is not required.
    EXPECT_FALSE(go->SendMessage("HideBanner"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "HideBanner"));
    EXPECT_FALSE(go->SendMessage("HideBanner", SendMessageOptions::DontRequireReceiver));
}

TEST_F(Lifecycle, HierarchyOrderAndWorldPositions) {
    GameObject* p = world.CreateObject("P");
    p->transform().localPosition = {10, 0, 0};
    p->transform().localScale = {2, 2, 2};
    GameObject* a = world.CreateObject("A", &p->transform());
    GameObject* b = world.CreateObject("B", &p->transform());
    a->transform().localPosition = {1, 0, 0};
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
    EXPECT_FLOAT_EQ(a->transform().position().x, 12.0f);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    // Moving B to the front pushes A from index 0 to 1.
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // Detaching keeps the world position, so the local position has to be recomputed: it was 1
    // under the scaled parent and must now amount to 12.
    a->transform().SetParent(nullptr);
    EXPECT_FLOAT_EQ(a->transform().position().x, 12.0f) << "world position stays";
    EXPECT_EQ(p->transform().childCount(), 1);
}

}  // namespace
