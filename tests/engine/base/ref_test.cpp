/*
 * Checks that handles to components and worlds turn empty when their target goes, whatever type
 * they were converted to. The fixture keeps one component of a derived type and one unrelated, so
 * casts can be tried both ways, and targets are destroyed at once to see the handles react.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

struct Base : Component {};
struct Derived : Base {
    int value = 7;
};
struct Other : Component {};

class RefTest : public testsupport::EnvironmentTest {
protected:
    // Members are initialised in this order, and each one needs those above it.
    World world;
    GameObject* go = world.CreateObject("Holder");
    Derived* derived = go->AddComponent<Derived>();
    Other* other = go->AddComponent<Other>();
};

TEST_F(RefTest, AnUpCastFollowsTheTargetsLife) {
    Ref<Component> asComponent = Ref<Derived>(derived);
    Ref<Base> asBase = Ref<Derived>(derived);
    EXPECT_EQ(asComponent.get(), derived);
    EXPECT_EQ(asBase.get(), derived);
    world.DestroyImmediate(derived);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(asBase);
}

TEST_F(RefTest, RefCastIsCheckedAndEmptyOnAWrongTypeOrAGoneTarget) {
    const Ref<Component> empty;
    const Ref<Component> toDerived(derived);
    const Ref<Component> toOther(other);
    EXPECT_EQ(RefCast<Derived>(toDerived).get(), derived);
    // A cast to a class between the handle's type and the real one succeeds too.
    EXPECT_EQ(RefCast<Base>(toDerived).get(), derived);
    EXPECT_FALSE(RefCast<Derived>(toOther));
    EXPECT_FALSE(RefCast<Derived>(empty));
    Ref<Derived> cast = RefCast<Derived>(toDerived);
    world.DestroyImmediate(derived);
    EXPECT_FALSE(cast);
    EXPECT_FALSE(RefCast<Derived>(toDerived));
}

TEST_F(RefTest, ReadingThroughAnEmptyHandleAborts) {
    // This style runs the death test in a freshly started process, which avoids forking one that
    // may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Derived> never;
    EXPECT_DEATH((void)never->value, "An empty Ref<Derived> was dereferenced");
    Ref<Derived> gone(derived);
    world.DestroyImmediate(derived);
    EXPECT_DEATH((void)(*gone).value, "An empty Ref<Derived> was dereferenced");
}

TEST(WorldRef, ReadsTheWorldUntilItsDestructionBegins) {
    testsupport::TestEnvironment env;
    auto world = std::make_unique<World>();
    WorldRef ref(*world);
    EXPECT_EQ(ref.get(), world.get());
    // Starts as true, so false at the end proves that OnDestroy ran and already saw an empty
    // handle.
    bool aliveInTeardown = true;
    struct Watcher : Component {
        WorldRef ref;
        bool* alive = nullptr;
        void OnDestroy() override { *alive = static_cast<bool>(ref); }
    };
    world->CreateObject("Watcher")->AddComponentWith<Watcher>([&](Watcher& w) {
        w.ref = ref;
        w.alive = &aliveInTeardown;
    });
    // Destroys the world, and with it the watcher, while the outer ref lives on and must read as
    // empty.
    world.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(aliveInTeardown);
    EXPECT_FALSE(WorldRef());
}

}  // namespace
