/*
 * Checks that pooled objects are made once per need, switched off and on between uses, and kept
 * apart by template and by scene. Both prefabs build an object with a component that logs its
 * lifecycle calls, so the log tells a newly made instance (Awake, then OnEnable) from a reused one
 * (OnEnable alone). The tests clear that log before a part they measure, then compare it along
 * with object identity and the pool's counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/pool/object_pool.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Global because the prefabs' build functions receive nothing but the new object. It outlives each
// test, hence the clearing in SetUp.
std::vector<std::string> calls;

struct Piece : Component {
    void Awake() override { calls.push_back("Awake"); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
};

class ObjectPoolTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        calls.clear();
        world.CreateScene("Board");
    }

    World world;
    // The two templates build the same thing on purpose: only the prefab itself can tell the pool
    // which instances belong to which.
    Prefab piece{"Piece", [](GameObject& go) { go.AddComponent<Piece>(); }};
    Prefab other{"Other", [](GameObject& go) { go.AddComponent<Piece>(); }};
};

TEST_F(ObjectPoolTest, ADespawnedInstanceIsReusedByTheNextSpawnWithoutASecondAwake) {
    GameObject* holder = world.CreateObject("Holder");
    holder->transform().SetPosition({10, 0, 0});

    GameObject* a =
        ObjectPool::Spawn(piece, {1, 2, 3}, Quaternion::identity(), &holder->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    // The spawn position is in world space. Read as local to the holder at x = 10, it would have
    // come out as (11, 2, 3).
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(ObjectPool::IsSpawned(*a));

    calls.clear();
    EXPECT_TRUE(ObjectPool::Despawn(*a));
    EXPECT_EQ(calls, std::vector<std::string>{"OnDisable"});
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), nullptr) << "taken out of what it stood in";
    // Leaving the parent keeps the world position, though the holder's offset no longer applies.
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));

    // Despawning twice, or an object the pool never made, changes nothing.
    LogCapture log;
    EXPECT_FALSE(ObjectPool::Despawn(*a));
    EXPECT_FALSE(ObjectPool::Despawn(*holder));
    EXPECT_EQ(log.Count(LogLevel::Warning, "not spawned by the pool"), 2);

    // Another template makes its own instance; the same template gets the old one back.
    calls.clear();
    GameObject* b = ObjectPool::Spawn(other, {0, 0, 0}, Quaternion::identity());
    EXPECT_NE(b, a);
    GameObject* c = ObjectPool::Spawn(piece, {4, 5, 6}, Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(c, a);
    // The first two calls come from the new instance of the other template, the last from the
    // reused one, which isn't awakened again.
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "OnEnable"}));
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().parent(), nullptr);
    EXPECT_EQ(c->transform().position(), (Vector3{4, 5, 6}));
    // Two spawns of this template needed one instance. The spawned count runs across templates and
    // takes in both b and c.
    EXPECT_EQ(ObjectPool::InstanceCount(piece), 1);
    EXPECT_EQ(ObjectPool::SpawnedCount(), 2);
}

TEST_F(ObjectPoolTest, DespawnAllTakesBackEveryInstanceAndNestedPiecesComeApart) {
    GameObject* box = ObjectPool::Spawn(piece);
    // The figure stands inside an instance of another template, so taking back the box alone would
    // leave it parented to a pooled object.
    GameObject* figure =
        ObjectPool::Spawn(other, {0, 1, 0}, Quaternion::identity(), &box->transform());
    GameObject* loose = ObjectPool::Spawn(other);
    calls.clear();

    ObjectPool::DespawnAll();
    EXPECT_EQ(ObjectPool::SpawnedCount(), 0);
    for (GameObject* go : {box, figure, loose}) {
        EXPECT_FALSE(go->activeSelf()) << go->name();
        EXPECT_EQ(go->transform().parent(), nullptr) << go->name();
    }
    // The box's OnDisable ran once (it was despawned first, with the figure inside it); the
    // figure, already inactive in the hierarchy then, is only marked inactive.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnDisable", "OnDisable", "OnDisable"}));

    // A rebuilt board reuses all three and makes nothing new.
    ObjectPool::Spawn(piece);
    ObjectPool::Spawn(other);
    ObjectPool::Spawn(other);
    EXPECT_EQ(ObjectPool::InstanceCount(piece), 1);
    EXPECT_EQ(ObjectPool::InstanceCount(other), 2);
    // Which of the two instances a spawn returns doesn't matter, since both are out by now.
    // Checking the hierarchy also shows that no inactive parent holds the figure.
    EXPECT_TRUE(figure->activeInHierarchy());
}

TEST_F(ObjectPoolTest, InstancesBelongToTheirSceneAndAreForgottenWithIt) {
    world.SetBuildList({{"Level", {}}, {"Menu", {}}});
    world.LoadSceneNow("Level");
    // A Ref turns false when its object is destroyed, so it can be tested after the scene change,
    // where a raw pointer would dangle.
    Ref<GameObject> kept = ObjectPool::Spawn(piece);
    Ref<GameObject> back = ObjectPool::Spawn(piece);
    ObjectPool::Despawn(*back);
    EXPECT_EQ(kept->scene().name(), "Level");

    world.LoadSceneNow("Menu");
    // Both the instance in use and the one waiting in the pool go with their scene.
    EXPECT_FALSE(kept);
    EXPECT_FALSE(back);
    EXPECT_EQ(ObjectPool::InstanceCount(piece), 0);
    EXPECT_EQ(ObjectPool::SpawnedCount(), 0);
    ObjectPool::DespawnAll();  // nothing left to take back

    calls.clear();
    GameObject* fresh = ObjectPool::Spawn(piece);
    EXPECT_EQ(fresh->scene().name(), "Menu");
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));

    // A despawned instance of one scene is not handed to a spawn into another.
    ObjectPool::Despawn(*fresh);
    Scene& side = world.CreateScene("Side");
    GameObject* anchor = side.CreateObject("Anchor");
    // The parent decides the scene here: the new object must join Side, although an idle instance
    // waits in Menu.
    GameObject* there = ObjectPool::Spawn(piece, &anchor->transform());
    EXPECT_NE(there, fresh);
    EXPECT_EQ(&there->scene(), &side);
    // Without a parent the spawn goes to Menu again, and the idle instance passed over above is
    // still available.
    EXPECT_EQ(ObjectPool::Spawn(piece), fresh);
}

}  // namespace
