/*
 * Pins down which copy of a singleton component answers Instance() and what happens to the others.
 * Components register in their creation step, which runs while a scene is still being built, so
 * the order in which a builder places objects decides the winner. Refused copies are destroyed
 * with the frame, hence the world.Step before a test checks that they are gone. Manager, based on
 * SingletonMonoDontDestroy, logs an error for a second copy and can outlive its scene; Hub, based
 * on SingletonMono, drops the copy silently.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "games/box_sort/template/singleton_mono.h"
#include "games/box_sort/template/singleton_mono_dont_destroy.h"
#include "support/test_environment.h"

using namespace engine;
using game_template::SingletonMono;
using game_template::SingletonMonoDontDestroy;

namespace {

/// A manager with a designer field and a flag to show which copy answers.
class Manager : public SingletonMonoDontDestroy<Manager> {
public:
    int designerValue = 7;
    // Has to be called before the creation step, as in an AddComponentWith callback, for the flag
    // to count when the component is created.
    void SetSurvives(bool survives) { _dontDestroyOnLoad = survives; }
};

/// Derives from the manager's base without being a manager.
class Impostor : public SingletonMonoDontDestroy<Manager> {};

/// Reads the manager's instance while it is being created.
class EarlyReader : public Component {
public:
    Ref<Manager> seen;

protected:
    // Asks during creation, when a manager placed later in the same scene does not exist yet.
    void Awake() override { seen = Manager::Instance(); }
};

class Hub : public SingletonMono<Hub> {};

/// Reads its own instance from its creation step.
class SelfReader : public SingletonMono<SelfReader> {
public:
    Ref<SelfReader> seen;

protected:
    void Awake() override {
        // The base step goes first, so the instance is asked for only after the base has handled
        // this component.
        SingletonMono<SelfReader>::Awake();
        seen = Instance();
    }
};

class SingletonsTest : public testsupport::EnvironmentTest {
protected:
    // The builders run again on every load of their scene, so placed and next point to the copy
    // from the latest load.
    SingletonsTest() {
        world.SetBuildList({
            {"Level", [this](Scene& s) { placed = Place(s, "PlacedManager"); }},
            {"Next", [this](Scene& s) { next = Place(s, "NextManager"); }},
        });
    }
    static Manager* Place(Scene& s, const char* name) {
        return s.CreateObject(name)->AddComponent<Manager>();
    }

    World world;
    // A plain pointer does not notice destruction. Tests that check whether a copy is gone take a
    // Ref, which turns false when its target is destroyed.
    Manager* placed = nullptr;
    Manager* next = nullptr;
};

TEST_F(SingletonsTest, InstanceMakesANamedObjectWithDefaultsOnceAndNeverSearches) {
    world.CreateScene("Empty");
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Manager");
    EXPECT_EQ(made->designerValue, 7);
    EXPECT_EQ(Manager::Instance(), made);
    EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(log.Count("Two singletons"), 0);
}

TEST_F(SingletonsTest, TheFirstCopyOfASceneWinsAndTheSecondIsRefusedWithOneError) {
    Scene* scene = world.LoadSceneNow("Level");
    Manager* second = Place(*scene, "SecondManager");
    // Taken before the step, while the refused object still exists, so that its end can be
    // observed afterwards.
    Ref<GameObject> secondObject = &second->gameObject();
    world.Step(0.02);
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
    ASSERT_FALSE(log.entries.empty());
    // The error names the copy that stays, not the one that is refused.
    EXPECT_EQ(log.entries.back().context, "PlacedManager");
}

TEST_F(SingletonsTest, AnInstanceReadBeforeTheScenesCopyIsMadeAndKeepsItsPlace) {
    Scene& scene = world.CreateScene("Level2", [&](Scene& s) {
        // The reader must be created before the placed manager. Its creation step calls
        // Instance(), which makes a new object called Manager; PlacedManager then arrives second
        // and is refused.
        s.CreateObject("Reader")->AddComponent<EarlyReader>();
        placed = Place(s, "PlacedManager");
    });
    (void)scene;
    EarlyReader* reader = world.FindObjectOfType<EarlyReader>();
    ASSERT_TRUE(reader->seen);
    EXPECT_EQ(reader->seen->gameObject().name(), "Manager");
    world.Step(0.02);
    EXPECT_EQ(Manager::Instance(), reader->seen.get());
    EXPECT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
}

TEST_F(SingletonsTest, AfterItsSceneGoesTheNextScenesCopyOrANewObjectAnswers) {
    world.LoadSceneNow("Level");
    ASSERT_EQ(Manager::Instance(), placed);
    world.LoadSceneNow("Next");
    EXPECT_EQ(Manager::Instance(), next);

    // Loading Level again runs its builder again, so placed is a new copy here and not the one
    // from the first load.
    world.LoadSceneNow("Level");
    Ref<Manager> placedRef = placed;
    // Destroy takes the live instance away by the end of the frame. The next Instance() call makes
    // a fresh object, and since the old one is gone this does not count as a duplicate.
    SingletonMonoDontDestroy<Manager>::Destroy();
    world.Step(0.02);
    EXPECT_FALSE(placedRef);
    Manager* made = Manager::Instance();
    EXPECT_EQ(made->gameObject().name(), "Manager");
    EXPECT_EQ(log.Count("Two singletons"), 0);
}

TEST_F(SingletonsTest, ASurvivingInstanceRefusesTheNextScenesCopy) {
    world.CreateScene("First", [&](Scene& s) {
        // The callback runs before the creation step, so the survive flag is already set by then.
        // The value 3 differs from the default 7 and so tells the kept manager from a newly made
        // one.
        s.CreateObject("KeptManager")->AddComponentWith<Manager>([](Manager& m) {
            m.SetSurvives(true);
            m.designerValue = 3;
        });
    });
    Manager* kept = Manager::Instance();
    ASSERT_EQ(kept->designerValue, 3);
    // The builder of Next places its own manager while the kept one is alive, which causes the
    // single error expected below.
    world.LoadSceneNow("Next");
    world.Step(0.02);
    EXPECT_EQ(Manager::Instance(), kept);
    EXPECT_TRUE(kept->gameObject().scene().isPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
}

TEST_F(SingletonsTest, DestroyWithoutAnInstanceOnlyForgets) {
    world.CreateScene("Empty");
    SingletonMonoDontDestroy<Manager>::Destroy();
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    // This time there is an instance to destroy. After the step a new one answers, and the count
    // of 1 shows that the old one did not linger.
    SingletonMonoDontDestroy<Manager>::Destroy();
    world.Step(0.02);
    EXPECT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonsTest, AComponentOfTheBaseThatIsNotTheClassNeverBecomesTheInstance) {
    world.CreateScene("Level3",
                      [&](Scene& s) { s.CreateObject("Impostor")->AddComponent<Impostor>(); });
    Impostor* impostor = world.FindObjectOfType<Impostor>();
    ASSERT_NE(impostor, nullptr) << "alone, it stays";
    // The impostor runs the manager's base code but is not a Manager, so it cannot be handed out
    // as one. Instance() makes a real manager instead.
    Manager* made = Manager::Instance();
    EXPECT_EQ(made->gameObject().name(), "Manager");

    // Beside a live instance the same kind of component is refused.
    Ref<GameObject> second = world.CreateObject("SecondImpostor");
    second->AddComponent<Impostor>();
    world.Step(0.02);
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), made);
    EXPECT_EQ(log.Count(LogLevel::Error, "Two singletons at a time!"), 1);
}

TEST_F(SingletonsTest, SingletonMonoFindsAPlacedOneOrMakesOneNamedAfterItsClass) {
    world.CreateScene("WithHub",
                      [](Scene& s) { s.CreateObject("PlacedHub")->AddComponent<Hub>(); });
    Hub* placedHub = world.FindObjectOfType<Hub>();
    EXPECT_EQ(Hub::Instance(), placedHub);
    EXPECT_EQ(world.FindObjectsOfType<Hub>().size(), 1u);

    // A second copy leaves without a word.
    Ref<GameObject> copy = world.CreateObject("CopyHub");
    copy->AddComponent<Hub>();
    world.Step(0.02);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(log.entries.empty());

    world.LoadSceneNow("Level");
    // IsNull must be asked before Instance(), because Instance() would create a hub and change the
    // answer.
    EXPECT_TRUE(Hub::IsNull());
    Hub* made = Hub::Instance();
    EXPECT_EQ(made->gameObject().name(), "Hub");
    EXPECT_FALSE(Hub::IsNull());
}

TEST_F(SingletonsTest, SingletonMonoReadFromItsOwnCreationStepFindsItself) {
    world.CreateScene("Empty");
    // Instance() is entered twice: the outer call creates the object, whose creation step calls it
    // again. The inner call has to return the component being created; making another one would
    // break the count of 1 or recurse.
    SelfReader* made = SelfReader::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seen.get(), made);
    EXPECT_EQ(made->gameObject().name(), "SelfReader");
    EXPECT_EQ(world.FindObjectsOfType<SelfReader>().size(), 1u);
}

}  // namespace
