/*
 * Checks two ways of keeping a single instance, and the opening of prefabs by name. A Singleton is
 * made on demand and goes with its scene, while a service registers when it starts, outlives scene
 * loads and yields only to one started from build position 0. Registration and removal take
 * frames, so the tests step the world between an action and its check. Destroyed objects are
 * watched through Ref, because a raw pointer cannot tell that its object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/base/singleton.h"
#include "core/services/prefabs_service.h"
#include "core/services/time_service.h"
#include "support/test_environment.h"

using namespace engine;
using core::PrefabsService;
using core::TimeService;

namespace {

// Counts Init calls, so a test can tell that the kept copy ran it once and a refused one not at
// all.
struct UnifiedAdsManager : core::Singleton<UnifiedAdsManager> {
    int inits = 0;
    void Init() override {
        ++inits;
        core::Singleton<UnifiedAdsManager>::Init();
    }
};

class SingleInstance : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        // Order matters: Loading is position 0, Hub 1 and WithService 2. Starting in Hub keeps the
        // tests away from position 0, where a placed service takes over.
        world.SetBuildList({
            {"Loading", [](Scene& s) { s.CreateObject("loading"); }},
            {"Hub", [](Scene& s) { s.CreateObject("hub"); }},
            {"WithService",
             [](Scene& s) { s.CreateObject("placed")->AddComponent<TimeService>(); }},
        });
        world.LoadSceneNow("Hub");
    }
    World world;
};

TEST_F(SingleInstance, SingletonIsMadeOnFirstUseAndGoesWithItsScene) {
    UnifiedAdsManager* a = UnifiedAdsManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "UnifiedAdsManager");
    EXPECT_EQ(UnifiedAdsManager::Instance(), a);
    EXPECT_EQ(a->inits, 1);
    world.LoadScene("Hub");
    world.Step(0.02);
    // Not compared with the first pointer, because a new object may reuse the old address. The
    // count of one below shows that the reload left no second copy.
    UnifiedAdsManager* b = UnifiedAdsManager::Instance();
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(world.FindObjectsOfType<UnifiedAdsManager>().size(), 1u);
}

TEST_F(SingleInstance, SecondCopyIsRefusedWithOneLogLine) {
    LogCapture log;
    GameObject* first = world.CreateObject("first");
    auto* kept = first->AddComponent<UnifiedAdsManager>();
    GameObject* second = world.CreateObject("second");
    auto* refused = second->AddComponent<UnifiedAdsManager>();
    // Taken while the object still exists; it turns false once the whole object, not just its
    // component, is destroyed.
    Ref<GameObject> secondRef(second);
    EXPECT_EQ(UnifiedAdsManager::Instance(), kept);
    EXPECT_EQ(refused->inits, 0) << "Init does not run for the refused copy";
    world.Step(0.02);
    EXPECT_FALSE(secondRef);
    ASSERT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
    for (auto& e : log.entries) {
        if (e.message == "Two singletons at a time!") {
            // The error is logged against the copy that stays, not the one refused.
            EXPECT_EQ(e.context, "first");
        }
    }
    UnifiedAdsManager::Destroy();
    UnifiedAdsManager::Destroy();  // with none only clears
    world.Step(0.02);
    EXPECT_EQ(world.FindObjectOfType<UnifiedAdsManager>(), nullptr);
}

TEST_F(SingleInstance, ServiceRegistersAtStartWithItsNameAndSurvivesSceneLoads) {
    LogCapture log;
    Random::InitState(7);
    TimeService* a = TimeService::GetInstance();
    TimeService* b = TimeService::GetInstance();
    // GetInstance makes a new object per call until one has started. The step then registers the
    // first and refuses the second.
    EXPECT_NE(a, b) << "nothing registers before the first start";
    EXPECT_EQ(TimeService::instance(), nullptr);
    world.Step(0.02);
    EXPECT_EQ(TimeService::instance(), a);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[TimeService] Service already exists!"));
    EXPECT_EQ(log.Count(LogLevel::Info, "[TimeService] Service initialized"), 1);
    const std::string& name = a->gameObject().name();
    ASSERT_EQ(name.rfind("TimeService$", 0), 0u) << name;
    // "TimeService$" is 12 characters and the number adds 5, which makes 17. The number runs from
    // 10000 to 99998.
    ASSERT_EQ(name.size(), 17u) << name;
    EXPECT_TRUE(std::all_of(name.begin() + 12, name.end(), [](char c) { return std::isdigit(c); }));
    int number = std::stoi(a->gameObject().name().substr(12));
    EXPECT_GE(number, 10000);
    EXPECT_LT(number, 99999);
    world.Step(0.02);
    EXPECT_EQ(world.FindObjectsOfType<TimeService>().size(), 1u) << "the copy's component went";

    world.LoadScene("Hub");
    world.Step(0.02);
    EXPECT_EQ(TimeService::instance(), a);
}

TEST_F(SingleInstance, ServiceStartedAtBuildPositionZeroReplacesTheRegisteredOne) {
    TimeService* old = TimeService::GetInstance();
    world.Step(0.02);
    int fired = 0;
    // Due after 1 s and owned by the old service. The 2 s run at the end would fire it if the
    // timer had outlived its owner.
    TimeService::Delay(1.0f, [&] { ++fired; });
    Ref<TimeService> oldRef(old);

    // Puts a scene with its own service at position 0, the one place from which a newcomer
    // replaces the registered service.
    world.SetBuildList(
        {{"Loading", [](Scene& s) { s.CreateObject("placed")->AddComponent<TimeService>(); }}});
    LogCapture log;
    world.LoadScene(0);
    world.Step(0.02);  // the load happens at the end of this frame
    world.Step(0.02);  // the placed service starts
    EXPECT_FALSE(oldRef) << "destroyed at once, with its timers";
    ASSERT_NE(TimeService::instance(), nullptr);
    EXPECT_NE(TimeService::instance(), old);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[TimeService] Service initialized"));
    world.RunFor(2);
    EXPECT_EQ(fired, 0);
}

TEST_F(SingleInstance, PlacedServiceOutsideBuildPositionZeroDestroysItself) {
    TimeService::GetInstance();
    world.Step(0.02);
    TimeService* registered = TimeService::instance();
    LogCapture log;
    world.LoadScene("WithService", LoadSceneMode::Additive);
    // One frame for the load, one for the placed service to start, and one to spare for its
    // removal.
    world.RunFrames(3);
    EXPECT_EQ(TimeService::instance(), registered);
    EXPECT_TRUE(log.Has(LogLevel::Error, "[TimeService] Service already exists!"));
    ASSERT_NE(world.Find("placed"), nullptr) << "only the component goes";
    EXPECT_EQ(world.Find("placed")->GetComponent<TimeService>(), nullptr);
}

// A prefab here is a name and a function that sets up a new object, so the tag shows whether that
// function ran. An unknown name still gives an object, at the root and without the tag.
TEST_F(SingleInstance, PrefabsServiceOpensCopiesUnderCanvasOrAtTheRoot) {
    auto* service = world.CreateObject("prefabs")->AddComponent<PrefabsService>();
    service->Prefabs.push_back({"Popup", [](GameObject& go) { go.SetTag("Popup"); }});
    world.Step(0.02);

    GameObject* none = PrefabsService::OpenUI("Missing");
    EXPECT_EQ(none->transform().parent(), nullptr);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Popup").empty());

    // Opened after the "Missing" call, so the Canvas error found here comes from opening "Popup"
    // without a canvas.
    LogCapture log;
    GameObject* rootCopy = PrefabsService::OpenUI("Popup");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Canvas"));
    EXPECT_EQ(rootCopy->transform().parent(), nullptr);
    EXPECT_EQ(rootCopy->tag(), "Popup");

    GameObject* canvas = world.CreateObject("Canvas");
    world.CreateObject("a", &canvas->transform());
    world.CreateObject("b", &canvas->transform());
    GameObject* copy = PrefabsService::OpenUI("Popup");
    EXPECT_EQ(copy->transform().parent(), &canvas->transform());
    // The children a and b hold indices 0 and 1, so 2 means the copy was added last.
    EXPECT_EQ(copy->transform().GetSiblingIndex(), 2);
    // Stays at the root even though a Canvas now exists.
    EXPECT_EQ(PrefabsService::IntantiateRoot("Popup")->transform().parent(), nullptr);
}

}  // namespace
