/*
 * Runs the game frame by frame and carries objects, components, routines, invokes and scenes from
 * creation to removal. Step fixes the order of the frame; work asked for during it, such as
 * starts, destroys and scene loads, goes into queues that later steps empty. Loops walk the lists
 * by index while hooks may change them, so removal blanks an entry or marks it finished, and
 * destroyed things move to dead lists. Compact frees them and closes the gaps at the end of a
 * frame. Builds hold back Awake until the outermost EndBuild.
 */
#include "engine/object/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"

namespace engine {
namespace {

// The world constructed last. Destroying another world leaves this pointer alone.
World* current = nullptr;
// Tolerance in seconds for comparing times, so that rounding doesn't push something due now into
// the next frame.
constexpr double kEps = 1e-6;

// A local static is built on first use, so RegisterModule also works from static initialisers, in
// whatever order they run.
std::vector<std::function<void(World&)>>& Modules() {
    static std::vector<std::function<void(World&)>> modules;
    return modules;
}

}  // namespace

// One started routine. A null handle marks it as ended; the slot stays in routines_ until Compact,
// because loops may be indexing the list.
struct World::RoutineSlot {
    Routine::Handle handle;
    std::shared_ptr<RoutineStatus> status;
    Component* owner;
    // True while the body is on the call stack, when its frame must not be destroyed.
    bool running = false;
};

// One delayed or repeating call. Cancelling sets a flag, and Compact removes the entry later.
struct World::InvokeEntry {
    Component* owner;
    std::function<void()> fn;
    // Game time at which the call is next due.
    double next;
    // Seconds between calls; 0 or less means a single call.
    double rate;
    std::string name;
    // The call waits for a frame with a higher number than this.
    std::int64_t createdFrame;
    bool cancelled = false;
};

// A queued scene operation. Loads use buildIndex and mode, unloads use scene, and op stays null
// for a plain Load, which has nobody to report to.
struct World::SceneRequest {
    enum Kind { Load, LoadAsync, Unload } kind;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;
    Ref<Scene> scene;
};

// A delayed Destroy. It holds a Ref because the target may be destroyed by other means before
// `at`, which is in game time.
struct World::TimedDestroy {
    Ref<Object> target;
    double at;
};

// ---- construction --------------------------------------------------------------------------

World::World() {
    // Set before the modules attach, so that they can already use World::Current().
    current = this;
    BumpComponentsVersion();
    for (const auto& attach : Modules()) attach(*this);
}

World::~World() {
    life_->alive = false;
    // Tear down as an unload of everything, so OnDisable/OnDestroy run and handles read empty.
    inFrame_ = true;
    // A copy of the list, since UnloadNow erases from scenes_. The persistent scene is included
    // here, unlike in loadedScenes().
    auto scenes = std::vector<Scene*>();
    for (auto& s : scenes_) scenes.push_back(s.get());
    for (Scene* s : scenes) UnloadNow(*s);
    // Must come before deadComponents_ is cleared: FinishRoutine writes to the owner's
    // routineCount_.
    for (auto& slot : routines_)
        if (slot->handle) FinishRoutine(*slot);
    routines_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
    deadScenes_.clear();
    MainThreadQueue::Clear();
    if (current == this) current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no engine world exists");
    return *current;
}

World* World::CurrentOrNull() {
    return current;
}

void World::RegisterModule(std::function<void(World&)> attach) {
    Modules().push_back(std::move(attach));
}

// ---- guarded calls -------------------------------------------------------------------------

void World::ReportHookException(Component& c, const char* hook, const char* what) {
    if (what)
        Log::Error(fmt::format("Exception in {} of {}: {}", hook, c.ObjectName(), what), &c);
    else
        Log::Error(fmt::format("Unknown exception in {} of {}", hook, c.ObjectName()), &c);
}

// ---- frame loop ----------------------------------------------------------------------------

bool World::RefusedInside(const char* call) const {
    // Each of these means that code further up the stack is in the middle of the world's lists. A
    // nested Step would end in Compact, which frees dead objects and moves slots that code may
    // still use.
    if (!inFrame_ && hookDepth_ == 0 && buildDepth_ == 0) return false;
    Log::Error(fmt::format("World::{} refused: called from inside a frame, a hook or a scene build",
                           call));
    return true;
}

// Runs one frame in a fixed order. The clocks move on after the last hook, so the steps of a frame
// share one time_.time, except that fixed steps put their own time in its place for a while.
void World::Step(double dt) {
    if (RefusedInside("Step")) return;
    if (quit_) return;
    inFrame_ = true;
    MainThreadQueue::Drain();
    RunHooks(Phase::Input);
    // While paused, queued main thread calls and input hooks still run, but neither the clocks nor
    // frameCount move, and queued destroys and scene requests wait.
    if (paused_) {
        inFrame_ = false;
        return;
    }
    const double most = time_.maximumDeltaTime;
    double raw = std::clamp(dt, 0.0, most);
    // Capped a second time because timeScale can enlarge the step: with a maximum of 0.1, a dt of
    // 0.5 at scale 4 gives raw 0.1 and scaled min(0.4, 0.1) = 0.1.
    double scaled = std::min(raw * time_.timeScale, most);
    time_.unscaledDeltaTime = static_cast<float>(raw);
    time_.deltaTime = static_cast<float>(scaled);

    RunStarts();
    RunFixedSteps();
    // The count is taken once, so components added by an Update get their first one next frame.
    // Indexing survives the list growing, and destroyed components show up as null.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
            Guard(*c, "Update", [c] { c->Update(); });
    }
    // NextFrame stands for the whole routines step here: Seconds, RealSeconds and Until waits are
    // tested in it as well.
    RunRoutines(WaitKind::NextFrame);
    RunInvokes();
    RunTimedDestroys();
    // A second pass, so every LateUpdate sees the results of this frame's updates, routines and
    // invokes.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
            Guard(*c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    RunHooks(Phase::Draw);
    RunRoutines(WaitKind::EndOfFrame);
    // Empties the destroy queue before scenes change, so objects destroyed in this frame are gone
    // when the new scene is built.
    RunPendingDestroys();
    RunSceneRequests();
    // Once more for what unloading and building have just queued.
    RunPendingDestroys();
    RunHooks(Phase::AfterFrame);
    // A quit asked for during the frame happens here, once its other work is finished.
    if (quitRequested_) QuitNow();
    // No list is being walked at this point, so entries can move and dead objects be freed.
    Compact();

    // Compensated sums keep 0.02 s frames landing on whole multiples for hours of play.
    double y = scaled - timeCarry_;
    double t = time_.time + y;
    // The rounding error of the addition above; the next frame subtracts it from its own step.
    timeCarry_ = (t - time_.time) - y;
    time_.time = t;
    // Unscaled time adds different steps and so needs a carry of its own.
    double yu = raw - unscaledCarry_;
    double tu = time_.unscaledTime + yu;
    unscaledCarry_ = (tu - time_.unscaledTime) - yu;
    time_.unscaledTime = tu;
    ++time_.frameCount;
    inFrame_ = false;
}

void World::RunFrames(int frames, double dt) {
    if (RefusedInside("RunFrames")) return;
    for (int i = 0; i < frames && !quit_; ++i) Step(dt);
}

void World::RunFor(double seconds, double dt) {
    if (RefusedInside("RunFor")) return;
    // Rounded to whole frames: 1 s at 0.02 s gives 50. Cutting off instead could lose a frame when
    // the quotient falls just below a whole number.
    RunFrames(static_cast<int>(std::llround(seconds / dt)), dt);
}

bool World::RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt) {
    // The caller still gets a true answer about the condition, though no frame was run.
    if (RefusedInside("RunUntil")) return condition();
    int frames = static_cast<int>(std::llround(maxSeconds / dt));
    // The condition is tested before each step and once after the last, so one that already holds
    // costs no frame.
    for (int i = 0; i < frames && !quit_; ++i) {
        if (condition()) return true;
        Step(dt);
    }
    return condition();
}

void World::RunStarts() {
    // Repeats until nothing is queued, because a Start may create components, and theirs run in
    // this same frame.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        // Cleared for the whole batch first, so that a component disabled before its turn and
        // enabled again later can be queued anew.
        for (Component* c : batch) c->startQueued_ = false;
        for (Component* c : batch) {
            // An earlier Start in the batch may have destroyed or disabled this one. A disabled
            // one keeps started_ false and is queued again by EnableComponent.
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so that nothing done inside Start can queue it a second time.
            c->started_ = true;
            Guard(*c, "Start", [c] { c->Start(); });
        }
    }
}

void World::RunFixedSteps() {
    const double frameTime = time_.time;
    const float frameDelta = time_.deltaTime;
    // Catches up to the time at which the frame began. With a step of 0.02, frame time 0.05 and
    // fixedSteps_ at 1, it runs the steps for 0.02 and 0.04 and stops at 0.06. Multiplying the
    // count avoids the error that repeated adding would build up.
    while (static_cast<double>(fixedSteps_) * time_.fixedDeltaTime <= frameTime + kEps) {
        time_.fixedTime = static_cast<double>(fixedSteps_) * time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Code in a fixed step reads the step's own time and delta through the usual fields, so
        // both are put back below before the next test.
        time_.time = time_.fixedTime;
        time_.deltaTime = static_cast<float>(time_.fixedDeltaTime);
        for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
                Guard(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        RunHooks(Phase::Physics);
        // After the physics hooks, so a routine waiting on FixedStep sees the result of the step.
        RunRoutines(WaitKind::FixedStep);
        ++fixedSteps_;
        time_.inFixedStep = false;
        time_.time = frameTime;
        time_.deltaTime = frameDelta;
    }
}

void World::RunHooks(Phase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase) continue;
        // Copied because the hook may add or remove hooks, which can move or destroy the stored
        // function while it runs.
        auto fn = hooks_[i].fn;
        // Makes RefusedInside turn down Step and immediate loads while the hook runs, also when it
        // is called outside a frame.
        ++hookDepth_;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in an engine hook: {}", e.what()));
        } catch (...) {
            Log::Error("Unknown exception in an engine hook");
        }
        --hookDepth_;
    }
}

int World::AddPhaseHook(Phase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemovePhaseHook(int id) {
    std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

// Frees what was destroyed and drops ended routines and invokes. Must not run while a loop is
// indexing these lists, since entries change place.
void World::Compact() {
    deadComponents_.clear();
    deadObjects_.clear();
    deadScenes_.clear();
    std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) { return !s->handle; });
    std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
    // Set by the destroy functions; without a destroyed component or object there are no gaps to
    // close.
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(components_, nullptr);
    // slot_ must equal the index again, as DestroyComponentNow uses it to blank the right entry.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

// ---- application ---------------------------------------------------------------------------

void World::SetApplicationPaused(bool paused) {
    // A repeated call with the same value tells nobody.
    if (paused_ == paused) return;
    paused_ = paused;
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        // Asks for awoken_, not enabled_, so disabled components on active objects are told too.
        if (c && c->awoken_ && c->gameObject_->activeInHierarchy_)
            Guard(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
    applicationPauseChanged.Raise(paused);
}

void World::RequestQuit() {
    quitRequested_ = true;
    // Inside a frame just the flag is set, and Step calls QuitNow near its end.
    if (!inFrame_) QuitNow();
}

void World::QuitNow() {
    if (quit_) return;
    quitRequested_ = true;
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && c->gameObject_->activeInHierarchy_)
            Guard(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    // Set after the components have been told; from here on Step and the Run loops do nothing.
    quit_ = true;
    applicationQuitting.Raise();
}

// ---- objects and lifecycle -----------------------------------------------------------------

Scene* World::creationScene() const {
    // The context scene is the one being built or the one whose routine is running, and new
    // objects belong there even when another scene is active. One that is being unloaded is passed
    // over.
    if (contextScene_ && contextScene_->isLoaded()) return contextScene_;
    return activeScene_;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    if (parent) return CreateObjectIn(parent->gameObject().scene(), std::move(name), parent);
    Scene* scene = creationScene();
    // With no scene at all, one is made; CreateScene also makes it the active one.
    if (!scene) scene = &CreateScene("Untitled");
    return CreateObjectIn(*scene, std::move(name), nullptr);
}

GameObject* World::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject* go = owned.get();
    // Equal to the index in objects_, which DestroyObjectNow relies on.
    go->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        // The object has no components yet, so the flag can be copied without the hooks that
        // ApplyActive would run.
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        scene.roots_.push_back(go);
    }
    return go;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
    // Holds back Awake until the prefab is filled, so that components wake with their fields set
    // and their children in place.
    BeginBuild();
    GameObject* go = CreateObject(prefab.name + "(Clone)", parent);
    Scene* saved = contextScene_;
    // Objects the builder makes without a parent then go to the copy's scene.
    contextScene_ = go->scene_;
    try {
        if (prefab.build) prefab.build(*go);
    } catch (const std::exception& e) {
        // The object is kept and returned with whatever the builder had added before it threw.
        Log::Error(fmt::format("Exception while building {}: {}", prefab.name, e.what()));
    }
    contextScene_ = saved;
    EndBuild();
    return go;
}

GameObject* World::Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // Place the root before its components wake, as a copy appears where it is asked for.
    BeginBuild();
    // The inner Instantiate raises buildDepth_ from 1 to 2 and back to 1, so its EndBuild wakes
    // nothing; that happens in the EndBuild below, after placing.
    GameObject* go = Instantiate(prefab, parent);
    go->transform_.SetPosition(position);
    go->transform_.SetRotation(rotation);
    EndBuild();
    return go;
}

void World::BumpComponentsVersion() {
    // One counter for every world, so no two worlds ever read the same version.
    static std::atomic<std::uint64_t> counter{0};
    componentsVersion_ = ++counter;
}

void World::RegisterComponent(Component& c) {
    // The slot holds until Compact renumbers the list; destroying others in between leaves it
    // unchanged.
    c.slot_ = components_.size();
    components_.push_back(&c);
    BumpComponentsVersion();
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    // Builds nest, and the outermost one alone wakes the queue.
    if (--buildDepth_ > 0) return;
    // Taken out of the member first, since an Awake may start another build and fill pendingAwake_
    // again.
    auto batch = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : batch) c->awakeQueued_ = false;
    // Checked at its turn, because an earlier Awake may have destroyed this one or switched its
    // object off. On an inactive object it stays unawoken until ApplyActive finds it.
    for (Component* c : batch)
        if (!c->destroyed_ && !c->awoken_ && c->gameObject_->activeInHierarchy_) Wake(*c);
}

void World::WakeOrQueue(Component& c) {
    if (buildDepth_ > 0) {
        // Adding a component and activating its object in the same build can both ask, yet it must
        // stand in the queue once.
        if (!c.awakeQueued_) {
            c.awakeQueued_ = true;
            pendingAwake_.push_back(&c);
        }
        return;
    }
    // On an inactive object nothing happens now; ApplyActive calls this again when the object
    // becomes active.
    if (c.gameObject_->activeInHierarchy_) Wake(c);
}

void World::Wake(Component& c) {
    // Set before the call, so that switching the object off and on inside Awake doesn't run Awake
    // again.
    c.awoken_ = true;
    Guard(c, "Awake", [&c] { c.Awake(); });
    // Awake itself may have destroyed or disabled the component or deactivated its object.
    if (!c.destroyed_ && c.enabled_ && c.gameObject_->activeInHierarchy_) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    // onEnableCalled_ keeps OnEnable and OnDisable in pairs: neither runs twice without the other
    // in between.
    if (c.onEnableCalled_ || c.destroyed_) return;
    c.onEnableCalled_ = true;
    Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    // Start waits for RunStarts, so it comes after the Awake and OnEnable of everything built
    // together.
    QueueStart(c);
}

void World::DisableComponent(Component& c) {
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::QueueStart(Component& c) {
    // started_ is not reset on disabling, so Start runs once even if the component is switched off
    // and on.
    if (c.started_ || c.startQueued_ || c.destroyed_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void World::RefreshActive(GameObject& root) {
    Transform* parent = root.transform_.parent_;
    // A root counts as having an active parent, so its own activeSelf_ decides.
    ApplyActive(root, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::ApplyActive(GameObject& go, bool parentActive) {
    if (go.destroyed_) return;
    // Active in the hierarchy means that the object and all its ancestors are switched on.
    bool now = parentActive && go.activeSelf_;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        // Copy: a hook may add or remove components of this object.
        auto comps = go.GetAllComponents();
        for (Component* c : comps) {
            // A hook may have switched the object back. The nested call has then dealt with its
            // components, and going on here would apply an outdated state.
            if (c->destroyed_ || go.activeInHierarchy_ != now) continue;
            if (now) {
                if (!c->awoken_)
                    WakeOrQueue(*c);
                else if (c->enabled_)
                    EnableComponent(*c);
            } else {
                DisableComponent(*c);
                // Deactivating ends the component's routines for good, while its invokes keep
                // running.
                StopAllRoutines(*c);
            }
        }
    }
    // Copied since hooks may change the children. They are visited even if this object's state
    // stayed the same, and get its present flag, which a hook may have changed since `now` was
    // worked out.
    auto children = go.transform_.children_;
    for (Transform* child : children) ApplyActive(child->gameObject(), go.activeInHierarchy_);
}

void World::SetScene(GameObject& go, Scene& scene) {
    // Changes just the scene pointers of the subtree; moving the entry between the roots_ lists is
    // up to the caller.
    go.scene_ = &scene;
    for (Transform* child : go.transform_.children_) SetScene(child->gameObject(), scene);
}

void World::DontDestroyOnLoad(GameObject& go) {
    if (go.transform_.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects", &go);
        return;
    }
    Scene& target = persistentScene();
    if (go.scene_ == &target) return;
    // The object has no parent before or after, so its entry moves from one root list to the other
    // without SetParent.
    std::erase(go.scene_->roots_, &go);
    target.roots_.push_back(&go);
    SetScene(go, target);
}

void World::Destroy(GameObject* go, double delay) {
    if (!go || go->destroyed_) return;
    go->deletionQueued_ = true;
    if (delay > 0) {
        // Measured in game time, so the delay stands still at time scale 0.
        timedDestroys_.push_back(
            std::make_unique<TimedDestroy>(TimedDestroy{Ref<Object>(go), time_.time + delay}));
        return;
    }
    // Further calls before the queue is emptied add nothing. A delayed destroy doesn't set this
    // flag, so a later call without delay still goes through at once.
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
    pendingDestroy_.push_back(Ref<Object>(go));
}

void World::Destroy(Component* c, double delay) {
    if (!c || c->destroyed_) return;
    c->deletionQueued_ = true;
    if (delay > 0) {
        timedDestroys_.push_back(
            std::make_unique<TimedDestroy>(TimedDestroy{Ref<Object>(c), time_.time + delay}));
        return;
    }
    // A component may be queued twice; DestroyComponentNow does nothing for one already destroyed.
    pendingDestroy_.push_back(Ref<Object>(c));
}

void World::DestroyImmediate(GameObject* go) {
    // OnDisable and OnDestroy have run when this returns, but the memory is kept until Compact or
    // the end of the world.
    if (go) DestroyObjectNow(*go);
}

void World::DestroyImmediate(Component* c) {
    if (c) DestroyComponentNow(*c);
}

void World::RunTimedDestroys() {
    for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
        auto& td = *timedDestroys_[i];
        if (time_.time + kEps < td.at) continue;
        Object* target = td.target.get();
        // An empty target marks the entry as done for the erase below. Erasing here would shift
        // the entries still to be visited.
        td.target.Reset();
        if (auto* go = dynamic_cast<GameObject*>(target))
            Destroy(go);
        else if (auto* c = dynamic_cast<Component*>(target))
            Destroy(c);
    }
    std::erase_if(timedDestroys_,
                  [](const std::unique_ptr<TimedDestroy>& td) { return td->target == nullptr; });
}

void World::RunPendingDestroys() {
    // Repeats because an OnDestroy may queue further objects, which then go in this frame too.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            Object* target = ref.get();
            if (auto* go = dynamic_cast<GameObject*>(target))
                DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyComponentNow(*c);
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // The component is not yet marked destroyed, so both hooks run on one that still looks alive:
    // first OnDisable, if it was enabled, then OnDestroy.
    DisableComponent(c);
    // A component that never woke has nothing to undo and gets no OnDestroy.
    if (c.awoken_) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.destroyed_ = true;
    // After destroyed_ is set, which stops new routines and invokes, so what OnDestroy itself
    // started is ended here as well.
    StopAllRoutines(c);
    CancelInvokes(c, nullptr);
    // The queues hold plain pointers, which would dangle once Compact frees the component.
    if (c.startQueued_) std::erase(pendingStart_, &c);
    if (c.awakeQueued_) std::erase(pendingAwake_, &c);
    // Blanked rather than erased, so that loops walking components_ neither skip nor repeat an
    // entry.
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) components_[c.slot_] = nullptr;
    needsCompact_ = true;
    BumpComponentsVersion();
    c.MarkDestroyed();
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Kept alive until Compact, as the component may be destroying itself and still have a
        // method on the call stack.
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::DestroyObjectNow(GameObject& go) {
    if (go.destroyed_) return;
    // Set first, so that a hook destroying this same object again returns at once.
    go.destroyed_ = true;
    // A copy, because DestroyComponentNow takes each one out of the object's list.
    auto comps = go.GetAllComponents();
    for (Component* c : comps) DestroyComponentNow(*c);
    // Copied too: each child detaches itself from this list. Components of the parent therefore
    // end before those of its children.
    auto children = go.transform_.children_;
    for (Transform* child : children) DestroyObjectNow(child->gameObject());
    go.transform_.Detach();
    go.activeInHierarchy_ = false;
    go.MarkDestroyed();
    needsCompact_ = true;
    if (go.slot_ < objects_.size() && objects_[go.slot_].get() == &go) {
        // Moved to the dead list for the same reason as components: callers up the stack may still
        // hold the pointer.
        deadObjects_.push_back(std::move(objects_[go.slot_]));
        objects_[go.slot_] = nullptr;
    }
}

// ---- finding -------------------------------------------------------------------------------

GameObject* World::Find(std::string_view path) const {
    // A name without a slash is looked for among all active objects, roots or not, and the
    // earliest created match wins.
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (auto& go : objects_)
            if (go && !go->destroyed_ && go->activeInHierarchy_ && go->name_ == path)
                return go.get();
        return nullptr;
    }
    // With a slash the first part must name a root: "Level/Door" takes a root "Level" and looks up
    // "Door" below it. If that fails or ends at an inactive object, the next root called "Level"
    // is tried.
    std::string_view rootName = path.substr(0, slash);
    for (auto& scene : scenes_) {
        if (!scene->isLoaded()) continue;
        for (GameObject* root : scene->roots_) {
            if (root->name_ != rootName || !root->activeInHierarchy_) continue;
            if (Transform* t = root->transform_.Find(path.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& go : objects_)
        if (go && !go->destroyed_ && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go && !go->destroyed_ && go->activeInHierarchy_ && go->tag_ == tag)
            out.push_back(go.get());
    return out;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go && !go->destroyed_) out.push_back(go.get());
    return out;
}

// ---- routines ------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner.destroyed_ || !owner.gameObject_->activeInHierarchy_) {
        Log::Warning(fmt::format("Routine couldn't be started because the object '{}' is inactive",
                                 owner.ObjectName()),
                     &owner);
        // The frame is destroyed with the `routine` parameter, without any of the body having run.
        return {};
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->handle = routine.Release();
    slot->handle.promise().owner = &owner;
    slot->status = std::make_shared<RoutineStatus>();
    slot->owner = &owner;
    RoutineHandle handle(slot->status);
    // The slot lives on the heap, so this reference stays good after the move and while the body
    // starts further routines.
    RoutineSlot& ref = *slot;
    routines_.push_back(std::move(slot));
    // Lets StopAllRoutines return without a search for components that have none.
    ++owner.routineCount_;
    // The body may end before its first wait; the handle returned then already reads as not
    // running.
    ResumeRoutine(ref);
    return handle;
}

void World::ResumeRoutine(RoutineSlot& slot) {
    if (!slot.handle) return;
    if (slot.status->stopRequested) {
        FinishRoutine(slot);
        return;
    }
    slot.running = true;
    // Cleared so that the wait just finished can't count as due again.
    slot.handle.promise().wait = WaitKind::None;
    Scene* saved = contextScene_;
    // Objects the body makes without a parent then go to its owner's scene.
    contextScene_ = slot.owner->gameObject_->scene_;
    slot.handle.resume();  // exceptions end in promise_type::unhandled_exception
    contextScene_ = saved;
    slot.running = false;
    // A stop asked for while the body ran is carried out now that it has suspended.
    if (slot.handle.done() || slot.status->stopRequested) FinishRoutine(slot);
}

void World::FinishRoutine(RoutineSlot& slot) {
    if (!slot.handle) return;
    // Set even if the frame can't be destroyed yet, so handles read as stopped at once.
    slot.status->done = true;
    if (slot.running) {
        slot.status->stopRequested = true;  // destroyed once it suspends
        return;
    }
    // Destroys the locals of the suspended body as well, so their destructors run here.
    slot.handle.destroy();
    slot.handle = nullptr;
    --slot.owner->routineCount_;
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (!handle.IsRunning()) return;
    for (auto& slot : routines_)
        if (slot->status == handle.status()) {
            // The status is shared by the slot and its handles, so comparing pointers finds the
            // right routine.
            slot->status->stopRequested = true;
            FinishRoutine(*slot);
            return;
        }
}

void World::StopAllRoutines(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& slot : routines_)
        if (slot->handle && slot->owner == &owner) {
            slot->status->stopRequested = true;
            FinishRoutine(*slot);
        }
}

int World::runningRoutineCount() const {
    int n = 0;
    // A routine that stopped itself keeps its frame until it suspends, so done has to be checked
    // too.
    for (auto& slot : routines_)
        if (slot->handle && !slot->status->done) ++n;
    return n;
}

void World::RunRoutines(WaitKind phase) {
    // Signed, because a wait begun before frame 0 has yieldFrame -1. It is stored as a huge
    // unsigned number and turns back into -1 in the comparison below.
    const auto frame = static_cast<std::int64_t>(time_.frameCount);
    // Routines started during this pass lie beyond n and wait for a later one.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineSlot& slot = *routines_[i];
        if (!slot.handle || slot.running || slot.status->done) continue;
        auto& p = slot.handle.promise();
        bool due = false;
        if (phase == WaitKind::EndOfFrame || phase == WaitKind::FixedStep) {
            // No frame test: an EndOfFrame wait begun earlier in this frame is due now. One begun
            // during this pass waits for the next, since its slot has been passed.
            due = p.wait == phase;
        } else if (static_cast<std::int64_t>(p.yieldFrame) < frame) {
            switch (p.wait) {
                case WaitKind::NextFrame:
                    due = true;
                    break;
                case WaitKind::Seconds:
                    // A target of 1.0 is met at 0.9999999, which rounding could otherwise delay by
                    // a frame.
                    due = time_.time + kEps >= p.target;
                    break;
                case WaitKind::RealSeconds:
                    due = time_.unscaledTime + kEps >= p.target;
                    break;
                case WaitKind::Until:
                    try {
                        due = p.until();
                    } catch (const std::exception& e) {
                        Log::Error(fmt::format("Exception in a routine's condition of {}: {}",
                                               slot.owner->ObjectName(), e.what()),
                                   slot.owner);
                        // A condition that throws ends its routine, as an exception in the body
                        // would; the others go on.
                        slot.status->stopRequested = true;
                        FinishRoutine(slot);
                        continue;
                    }
                    break;
                default:
                    break;
            }
        }
        if (due) ResumeRoutine(slot);
    }
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    World& w = World::Current();
    auto& p = h.promise();
    p.wait = kind;
    // Frees the captures of an earlier Until condition.
    p.until = nullptr;
    // A wait begun between frames counts as begun in the previous frame, so it resumes next frame.
    std::int64_t frame = static_cast<std::int64_t>(w.time_.frameCount) - (w.inFrame_ ? 0 : 1);
    // In frame 7 this is 7, so the earliest resume is in frame 8. Between frames with frameCount 7
    // it is 6, and frame 7 may resume it.
    p.yieldFrame = static_cast<std::uint64_t>(frame);
    // Inside a fixed step time_.time is the step's time, so the wait counts from there.
    if (kind == WaitKind::Seconds) p.target = w.time_.time + amount;
    if (kind == WaitKind::RealSeconds) p.target = w.time_.unscaledTime + amount;
}

// Reached after await_ready found the condition false, so the next test comes in a later frame.
void detail::UntilAwaiter::await_suspend(Routine::Handle h) {
    World& w = World::Current();
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.until = std::move(until);
    std::int64_t frame = static_cast<std::int64_t>(w.time_.frameCount) - (w.inFrame_ ? 0 : 1);
    p.yieldFrame = static_cast<std::uint64_t>(frame);
}

// ---- invokes -------------------------------------------------------------------------------

void World::AddInvoke(Component& owner, std::function<void()> fn, double delay, double rate,
                      std::string name) {
    if (owner.destroyed_) return;
    // The same rule as for waits: an invoke added in a frame runs in a later one at the earliest,
    // even with delay 0.
    std::int64_t frame = static_cast<std::int64_t>(time_.frameCount) - (inFrame_ ? 0 : 1);
    invokes_.push_back(std::make_unique<InvokeEntry>(InvokeEntry{
        &owner, std::move(fn), time_.time + std::max(0.0, delay), rate, std::move(name), frame}));
}

void World::CancelInvokes(const Component& owner, const std::string* name) {
    // Marked instead of erased, as this may be called from a function that RunInvokes is running.
    // A null name matches all of the owner's invokes.
    for (auto& e : invokes_)
        if (e->owner == &owner && (!name || e->name == *name)) e->cancelled = true;
}

bool World::HasInvokes(const Component& owner, const std::string* name) const {
    for (auto& e : invokes_)
        if (!e->cancelled && e->owner == &owner && (!name || e->name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const auto frame = static_cast<std::int64_t>(time_.frameCount);
    for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
        InvokeEntry& e = *invokes_[i];
        if (e.cancelled || e.createdFrame >= frame || time_.time + kEps < e.next) continue;
        if (e.rate > 0)
            e.next += e.rate;
        else
            e.cancelled = true;
        auto fn = e.fn;  // the entry may be cancelled from inside
        Guard(*e.owner, "Invoke", fn);
    }
}

// ---- scenes --------------------------------------------------------------------------------

void World::SetBuildList(std::vector<SceneEntry> list) {
    // BuildScene keeps a reference into the list while a builder runs, so the list must not be
    // replaced then.
    if (RefusedInside("SetBuildList")) return;
    buildList_ = std::move(list);
}

int World::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool World::ValidBuildIndex(int index) const {
    return index >= 0 && index < sceneCountInBuildSettings();
}

int World::ResolveScene(std::string_view name) const {
    int index = BuildIndexOf(name);
    if (index < 0)
        Log::Error(
            fmt::format("Scene '{}' couldn't be loaded because it is not in the build list", name));
    return index;
}

Scene& World::CreateScene(std::string name, const std::function<void(Scene&)>& build) {
    auto owned = std::make_unique<Scene>(*this, std::move(name), -1);
    Scene* scene = owned.get();
    scene->loadSequence_ = ++loadSequence_;
    scenes_.push_back(std::move(owned));
    // The first scene becomes active before its builder runs. This function doesn't raise
    // sceneLoaded, unlike BuildScene.
    if (!activeScene_) SetActiveScene(*scene);
    if (build) {
        BeginBuild();
        Scene* saved = contextScene_;
        contextScene_ = scene;
        try {
            build(*scene);
        } catch (const std::exception& e) {
            Log::Error(
                fmt::format("Exception while building scene {}: {}", scene->name(), e.what()));
        }
        // Restored before EndBuild, so objects made in an Awake go to the caller's context and not
        // to this scene by default.
        contextScene_ = saved;
        EndBuild();
    }
    return *scene;
}

Scene* World::BuildScene(int index, LoadSceneMode mode) {
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(index)];
    if (mode == LoadSceneMode::Single) {
        // loadedScenes() returns a copy, so unloading may erase from scenes_. It leaves out the
        // persistent scene, whose objects therefore survive.
        for (Scene* s : loadedScenes()) UnloadNow(*s);
    }
    auto owned = std::make_unique<Scene>(*this, entry.name, index);
    Scene* scene = owned.get();
    scene->loadSequence_ = ++loadSequence_;
    scenes_.push_back(std::move(owned));
    // Active before the build, so the builder already finds the new scene as the active one.
    if (mode == LoadSceneMode::Single || !activeScene_) SetActiveScene(*scene);
    BeginBuild();
    Scene* saved = contextScene_;
    contextScene_ = scene;
    try {
        if (entry.build) entry.build(*scene);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception while building scene {}: {}", entry.name, e.what()));
    }
    contextScene_ = saved;
    EndBuild();
    // After EndBuild, so handlers find the scene's active components awake.
    sceneLoaded.Raise(*scene, mode);
    return scene;
}

void World::UnloadNow(Scene& scene) {
    if (scene.unloading_) return;
    // Makes isLoaded() false, so new objects are no longer placed here by default, and stops a
    // nested unload from a hook.
    scene.unloading_ = true;
    // A copy, as each destroyed root takes itself out of roots_.
    auto roots = scene.roots_;
    for (GameObject* go : roots) DestroyObjectNow(*go);
    sceneUnloaded.Raise(scene);
    if (persistent_ == &scene) persistent_ = nullptr;
    scene.MarkDestroyed();
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    std::unique_ptr<Scene> owned;
    if (it != scenes_.end()) {
        owned = std::move(*it);
        scenes_.erase(it);
    }
    if (activeScene_ == &scene) {
        Scene* next = nullptr;
        // The scene loaded last takes over: with sequences 1 and 3 left, 3 becomes active. With
        // none left, the active scene is null and handlers get null.
        for (Scene* s : loadedScenes())
            if (!next || s->loadSequence_ > next->loadSequence_) next = s;
        activeScene_ = next;
        activeSceneChanged.Raise(&scene, next);
    }
    // Freed in Compact, since handlers and callers up the stack may still hold the pointer.
    if (owned) deadScenes_.push_back(std::move(owned));
}

bool World::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = ResolveScene(name);
    return index >= 0 && LoadScene(index, mode);
}

bool World::LoadScene(int index, LoadSceneMode mode) {
    if (!ValidBuildIndex(index)) {
        Log::Error(fmt::format(
            "Scene with build index {} couldn't be loaded: not in the build list", index));
        return false;
    }
    // Queued, because replacing scenes now would destroy the very objects whose code is asking for
    // it.
    auto req = std::make_unique<SceneRequest>();
    req->kind = SceneRequest::Load;
    req->buildIndex = index;
    req->mode = mode;
    sceneRequests_.push_back(std::move(req));
    return true;
}

Scene* World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    if (RefusedInside("LoadSceneNow")) return nullptr;
    int index = ResolveScene(name);
    return index >= 0 ? LoadSceneNow(index, mode) : nullptr;
}

Scene* World::LoadSceneNow(int index, LoadSceneMode mode) {
    if (RefusedInside("LoadSceneNow")) return nullptr;
    if (!ValidBuildIndex(index)) {
        Log::Error(fmt::format(
            "Scene with build index {} couldn't be loaded: not in the build list", index));
        return nullptr;
    }
    // The whole load counts as a hook, so its builders and handlers cannot load or step again.
    ++hookDepth_;
    Scene* scene = BuildScene(index, mode);
    --hookDepth_;
    return scene;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = ResolveScene(name);
    return index >= 0 ? LoadSceneAsync(index, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int index, LoadSceneMode mode) {
    if (!ValidBuildIndex(index)) {
        Log::Error(fmt::format(
            "Scene with build index {} couldn't be loaded: not in the build list", index));
        return nullptr;
    }
    auto req = std::make_unique<SceneRequest>();
    req->kind = SceneRequest::LoadAsync;
    req->buildIndex = index;
    req->mode = mode;
    req->op = std::make_shared<AsyncOperation>();
    // Taken before the move below leaves req empty.
    auto op = req->op;
    sceneRequests_.push_back(std::move(req));
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene& scene) {
    if (!scene.isLoaded() || scene.persistent_) {
        Log::Error(fmt::format("Scene '{}' cannot be unloaded", scene.name()));
        return nullptr;
    }
    auto req = std::make_unique<SceneRequest>();
    req->kind = SceneRequest::Unload;
    // Another request may unload the scene before this one gets its turn.
    req->scene = Ref<Scene>(&scene);
    req->op = std::make_shared<AsyncOperation>();
    auto op = req->op;
    sceneRequests_.push_back(std::move(req));
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error(fmt::format("Scene '{}' cannot be unloaded: it is not loaded", name));
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

void World::RunSceneRequests() {
    if (sceneRequests_.empty()) return;
    // Requests made by builders or handlers during this pass land in the emptied member and wait
    // for the next frame.
    auto batch = std::move(sceneRequests_);
    sceneRequests_.clear();
    std::vector<std::unique_ptr<SceneRequest>> waiting;
    bool asyncAdvanced = false;
    for (auto& req : batch) {
        switch (req->kind) {
            case SceneRequest::Load:
                BuildScene(req->buildIndex, req->mode);
                break;
            case SceneRequest::Unload:
                if (Scene* s = req->scene.get()) UnloadNow(*s);
                // Completes even if the scene was already gone, so nobody waits forever on the
                // operation.
                req->op->progress_ = 1;
                req->op->done_ = true;
                req->op->completed.Raise(*req->op);
                break;
            case SceneRequest::LoadAsync: {
                // One asynchronous load advances at a time, in request order.
                if (asyncAdvanced) {
                    waiting.push_back(std::move(req));
                    break;
                }
                asyncAdvanced = true;
                auto& op = *req->op;
                // With asyncLoadFrames at 3 the step is 0.3, so progress reads 0.3, 0.6, 0.9 and
                // the scene is built in the third frame. The lower limit of 1 prevents a division
                // by zero.
                float step = 0.9f / static_cast<float>(std::max(1, asyncLoadFrames));
                op.progress_ = std::min(0.9f, op.progress_ + step);
                // The margin absorbs rounding in the sums. With allowSceneActivation off the load
                // stays at 0.9, and later asynchronous loads wait behind it.
                if (op.progress_ >= 0.9f - 1e-6f && op.allowSceneActivation) {
                    BuildScene(req->buildIndex, req->mode);
                    op.progress_ = 1;
                    op.done_ = true;
                    op.completed.Raise(op);
                } else {
                    waiting.push_back(std::move(req));
                }
                break;
            }
        }
    }
    // Unfinished loads go ahead of newly made requests, which keeps the order of asking.
    for (auto& r : sceneRequests_) waiting.push_back(std::move(r));
    sceneRequests_ = std::move(waiting);
}

bool World::SetActiveScene(Scene& scene) {
    // A scene being unloaded or the persistent scene can't become active.
    if (!scene.isLoaded() || scene.persistent_) return false;
    if (activeScene_ == &scene) return true;
    Scene* old = activeScene_;
    activeScene_ = &scene;
    activeSceneChanged.Raise(old, &scene);
    return true;
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->isLoaded() && !s->persistent_ && s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->isLoaded() && !s->persistent_) out.push_back(s.get());
    return out;
}

Scene& World::persistentScene() {
    // Made on first use. It gets no loadSequence_, as it is never a candidate for the active
    // scene.
    if (!persistent_) {
        auto owned = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
        owned->persistent_ = true;
        persistent_ = owned.get();
        scenes_.push_back(std::move(owned));
    }
    return *persistent_;
}

}  // namespace engine
