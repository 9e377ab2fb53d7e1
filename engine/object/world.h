#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/object/async_operation.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// Hook points for engine modules (physics, drawing, the store's write-behind, input backends).
enum class Phase { Input, Physics, Draw, AfterFrame };

/// Game time of the running world. `time` is the game time at the start of the current frame
/// (0 in the first frame) and `deltaTime` this frame's scaled length; inside a fixed step they
/// read the step's time and `fixedDeltaTime`.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double fixedDeltaTime = 0.02;
    /// A frame's real length and, after the time scale, its game-time length are each cut to
    /// this, so neither a stall nor a high time scale runs more than about 17 fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

/// The engine: every loaded scene with its objects, the frame loop and the scheduler of routines
/// and invokes. One world is current at a time (the last one constructed); static facades and free
/// functions act on it.
///
/// Frame order of `Step(dt)`:
///  1. input: the main-thread queue is drained, then the Input hooks run (the input module's
///     first: it applies the events reported since the last frame);
///  2. pending `Start`s, in the order the components became enabled (also those made meanwhile);
///  3. fixed steps while the fixed clock is at or behind game time: `FixedUpdate`, Physics hooks,
///     routines waiting for a fixed step;
///  4. `Update`;
///  5. routines waiting for a frame, for seconds or for a condition; then invokes and timed
///     destructions;
///  6. `LateUpdate`;  7. Draw hooks;  8. routines waiting for the end of the frame;
///  9. destruction of what `Destroy` marked;  10. pending scene loads and unloads;
/// 11. AfterFrame hooks; a requested quit runs the quit hooks; then the clocks advance.
/// Components run in creation order, so a scene's components run in the order its builder made
/// them. A component made during a frame first updates in the next one.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    /// Shared with every `WorldRef` to this world; cleared when its destruction begins.
    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    /// For engine modules that keep state of their own per world (input): every world made
    /// afterwards runs `attach` at the end of its constructor, before anything else can add a
    /// hook, so the module's hooks run first in their phase. Worlds that exist already are not
    /// reached. Modules register once per process, before the first world (a static in their
    /// source does it when the module is linked in).
    static void RegisterModule(std::function<void(World&)> attach);

    // ---- frame loop -------------------------------------------------------------------------
    /// Runs one frame of `dt` seconds (the order above). Called from inside a frame, a hook or a
    /// scene build it logs an error and does nothing, as do `RunFor`, `RunFrames`, `RunUntil`,
    /// `LoadSceneNow` and `SetBuildList`: a frame never runs inside a frame.
    void Step(double dt);
    /// Steps frames of `dt` until `seconds` of unscaled time have passed.
    void RunFor(double seconds, double dt = 0.02);
    void RunFrames(int frames, double dt = 0.02);
    /// Steps until `condition` holds or `maxSeconds` passed; returns whether it holds.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double dt = 0.02);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    /// True inside `Step` (its hooks, its phases), false between frames.
    bool inFrame() const { return inFrame_; }

    /// `hook` runs at `phase` of every frame, after the hooks added before it; one that throws is
    /// logged at error level. Refused inside a hook: `Step`, the `Run...` loops, `LoadSceneNow` and
    /// `SetBuildList` (logged, nothing done).
    int AddPhaseHook(Phase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    // ---- application ------------------------------------------------------------------------
    /// Runs `OnApplicationPause(paused)` on every awoken component of an active object. While
    /// paused, `Step` only drains the main-thread queue and runs the Input hooks.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    /// Asks to quit at the end of the current frame (or at once outside a frame).
    void RequestQuit();
    /// Runs `OnApplicationQuit` everywhere now (once) and marks the world as quit.
    void QuitNow();
    bool hasQuit() const { return quit_; }
    bool quitRequested() const { return quitRequested_; }
    /// Raised after the components' pause hooks (engine modules flush here).
    Event<bool> applicationPauseChanged;
    /// Raised once after the components' quit hooks.
    Event<> applicationQuitting;
    int targetFrameRate = -1;

    // ---- scenes -----------------------------------------------------------------------------
    /// Replaces the build list; refused (logged, nothing done) inside a frame, a hook or a build.
    void SetBuildList(std::vector<SceneEntry> list);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    /// Build position of the scene named `name`, or -1.
    int BuildIndexOf(std::string_view name) const;

    /// Makes a loaded scene outside the build list and fills it with `build` (its components wake
    /// when the builder returns). It becomes active when no other scene is.
    Scene& CreateScene(std::string name, const std::function<void(Scene&)>& build = {});
    /// Loads a build scene at the end of this frame. An unknown name or position is logged and
    /// changes nothing (returns false).
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads now, outside the frame loop (start-up and tests). Returns the new scene or nullptr.
    /// Inside a frame, a hook or a scene build it is refused (logged, nullptr): use `LoadScene`.
    /// Its builder and the hooks it runs count as inside, so they cannot load or step either.
    Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts an asynchronous load; nullptr (logged) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    /// Loading frames before an asynchronous load reaches 0.9 and activates.
    int asyncLoadFrames = 3;

    Scene* GetActiveScene() const { return activeScene_; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    /// Loaded scenes in load order, without the persistent scene.
    std::vector<Scene*> loadedScenes() const;
    Scene& persistentScene();
    /// Moves a root object (with its children) to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // ---- objects ----------------------------------------------------------------------------
    /// A new object in the scene of the component whose hook is running, or else the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    /// Destroys at the end of the frame (or after `delay` seconds of game time), an object with
    /// its children and components. From this call on, what goes reads `isQueuedForDeletion`.
    void Destroy(GameObject* object, double delay = 0);
    void Destroy(Component* component, double delay = 0);
    /// Destroys now: hooks run at once and handles read empty on return.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    /// The first component of type T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->gameObject_->activeInHierarchy_))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->gameObject_->activeInHierarchy_))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// An active object by name, or by a path from a root object ("Canvas/Panel").
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// Every live object, in creation order (for the draw pass and tools).
    std::vector<GameObject*> AllObjects() const;
    /// Changes whenever a component joins the world or is destroyed, and never takes the same
    /// value twice in a process (nor in two worlds): what `FindObjectsOfType` found stays what it
    /// would find, activity aside, while this reads the same. See `FoundComponents`.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    // ---- used by Component ------------------------------------------------------------------
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines(Component& owner);
    void AddInvoke(Component& owner, std::function<void()> fn, double delay, double rate,
                   std::string name);
    void CancelInvokes(const Component& owner, const std::string* name);
    bool HasInvokes(const Component& owner, const std::string* name) const;
    int runningRoutineCount() const;

    /// Where objects made now go (see CreateObject).
    Scene* creationScene() const;
    /// Runs `fn` as a hook of `component` would run: objects it makes go to the component's
    /// scene, and an exception is logged at error level (naming `what`) instead of escaping.
    /// For engine modules that call into components (contacts, animation events).
    template <class F>
    void RunAs(Component& component, const char* what, F&& fn) {
        Guard(component, what, std::forward<F>(fn));
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend struct detail::WaitAwaiter;
    friend struct detail::UntilAwaiter;

    struct RoutineSlot;
    struct InvokeEntry;
    struct SceneRequest;
    struct TimedDestroy;
    struct HookEntry {
        int id;
        Phase phase;
        std::function<void()> fn;
    };

    // lifecycle helpers
    void RegisterComponent(Component& c);
    void BumpComponentsVersion();
    void WakeOrQueue(Component& c);
    void Wake(Component& c);
    void BeginBuild();
    void EndBuild();
    /// Recomputes active-in-hierarchy below `root` and runs the hooks of what changed.
    void RefreshActive(GameObject& root);
    void ApplyActive(GameObject& object, bool parentActive);
    GameObject* CreateObjectIn(Scene& scene, std::string name, Transform* parent);
    void SetScene(GameObject& object, Scene& scene);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    template <class F>
    void Guard(Component& c, const char* hook, F&& fn);
    static void ReportHookException(Component& c, const char* hook, const char* what);

    // frame phases
    void RunStarts();
    void RunFixedSteps();
    void RunRoutines(WaitKind kinds);
    void ResumeRoutine(RoutineSlot& slot);
    void FinishRoutine(RoutineSlot& slot);
    void RunInvokes();
    void RunTimedDestroys();
    void RunPendingDestroys();
    void RunSceneRequests();
    void RunHooks(Phase phase);
    void Compact();
    /// Logs and returns true when `call` comes from inside a frame, a hook or a scene build.
    bool RefusedInside(const char* call) const;

    // scenes
    Scene* BuildScene(int buildIndex, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    bool ValidBuildIndex(int index) const;
    int ResolveScene(std::string_view name) const;

    TimeState time_;
    bool inFrame_ = false;
    int hookDepth_ = 0;  // component hooks, phase hooks and synchronous loads running now
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
    int buildDepth_ = 0;
    Scene* contextScene_ = nullptr;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    std::uint64_t loadSequence_ = 0;
    double timeCarry_ = 0;  // compensated summation keeps long runs exact
    double unscaledCarry_ = 0;
    std::uint64_t fixedSteps_ = 0;
    bool needsCompact_ = false;
    std::uint64_t componentsVersion_ = 0;
    int nextHookId_ = 1;

    std::vector<SceneEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<TimedDestroy>> timedDestroys_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::vector<std::unique_ptr<SceneRequest>> sceneRequests_;
    std::vector<HookEntry> hooks_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

/// A handle to a world for what may outlive it (process-wide state of engine modules): reads
/// empty once the world's destruction has begun, so nothing calls into a world being torn down.
class WorldRef {
public:
    WorldRef() = default;
    explicit WorldRef(World& world) : world_(&world), life_(world.Life()) {}
    World* get() const { return (life_ && life_->alive) ? world_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    World* world_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

template <class F>
void World::Guard(Component& c, const char* hook, F&& fn) {
    Scene* saved = contextScene_;
    contextScene_ = c.gameObject_->scene_;
    ++hookDepth_;
    try {
        fn();
    } catch (const std::exception& e) {
        ReportHookException(c, hook, e.what());
    } catch (...) {
        ReportHookException(c, hook, nullptr);
    }
    --hookDepth_;
    contextScene_ = saved;
}

}  // namespace engine
