/*
 * Tests the child helpers of TransformExtensions in a World, then AsyncForeach and Shuffle on
 * plain vectors. The hierarchy tests build a parent whose children are named after their index,
 * run one helper and read back the surviving names or active flags. Ordinary destruction waits for
 * the end of the frame, so those tests step the world before listing what is left. The
 * AsyncForeach tests check how far calls to Continue carry the walk through a list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/helpers/transform_extensions.h"
#include "support/test_environment.h"

using namespace engine;
using core::ListDispatcher;
using core::TransformExtensions;

namespace {

class Children : public testsupport::EnvironmentTest {
protected:
    // The children are created in order as c0, c1 and so on, so a name found later tells which
    // index survived. The parent is owned by the world.
    GameObject* MakeParent(int children) {
        GameObject* p = world.CreateObject("P");
        for (int i = 0; i < children; ++i)
            world.CreateObject("c" + std::to_string(i), &p->transform());
        return p;
    }
    static std::vector<std::string> Names(const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (auto* t : list) out.push_back(t->gameObject().name());
        return out;
    }
    World world;
};

// Covers the index rules of the destroying and disabling helpers. A new parent is built for each
// call, so earlier removals cannot shift the indices.
TEST_F(Children, DestroyAndDisableByIndex) {
    GameObject* p = MakeParent(4);
    // The index is the last child kept, not the first one destroyed: with 1, c0 and c1 stay while
    // c2 and c3 go.
    TransformExtensions::DestroyChildsFrom(p->transform(), 1);
    EXPECT_EQ(p->transform().childCount(), 4) << "deferred to the end of the frame";
    world.Step(0.02);
    EXPECT_EQ(Names(TransformExtensions::GetChilds(p->transform())),
              (std::vector<std::string>{"c0", "c1"}));

    GameObject* q = MakeParent(3);
    TransformExtensions::DestroyChildsExcept(q->transform(), 1);
    world.Step(0.02);
    EXPECT_EQ(Names(TransformExtensions::GetChilds(q->transform())),
              (std::vector<std::string>{"c1"}));

    GameObject* r = MakeParent(3);
    // The excepted child is switched off beforehand. It must still be off afterwards, which shows
    // that the helper leaves it alone and does not switch it on.
    r->transform().GetChild(2)->gameObject().SetActive(false);
    TransformExtensions::DisableChildsExcept(r->transform(), 2);
    for (auto* c : r->transform().children()) EXPECT_FALSE(c->gameObject().activeSelf());
    GameObject* s = MakeParent(2);
    // An index beyond the last child excepts nobody, so both children end up disabled.
    TransformExtensions::DisableChildsExcept(s->transform(), 9);
    for (auto* c : s->transform().children()) EXPECT_FALSE(c->gameObject().activeSelf());

    // No step follows here, because this variant must empty the parent before it returns.
    TransformExtensions::DestroyImmidiateChilds(s->transform());
    EXPECT_EQ(s->transform().childCount(), 0);
}

// GetAllChilds lists a parent before its descendants and finishes one branch before the next: R,
// the child of P, comes ahead of Q. GetChilds with a predicate returns the matching children.
TEST_F(Children, AllChildsDepthFirstAndPredicate) {
    GameObject* o = world.CreateObject("O");
    GameObject* p = world.CreateObject("P", &o->transform());
    world.CreateObject("R", &p->transform());
    world.CreateObject("Q", &o->transform());
    EXPECT_EQ(Names(TransformExtensions::GetAllChilds(o->transform())),
              (std::vector<std::string>{"P", "R", "Q"}));
    EXPECT_EQ(Names(TransformExtensions::GetChilds(
                  o->transform(), [](Transform& t) { return t.gameObject().name() == "Q"; })),
              (std::vector<std::string>{"Q"}));
}

// Insets count inwards from the edges of the stretched parent area. Left and bottom go into
// offsetMin unchanged, while right and top are negated in offsetMax, so a right inset of 20 reads
// back as -20.
TEST_F(Children, RectInsets) {
    auto* rt = world.CreateObject("rt")->AddComponent<RectTransform>();
    rt->Stretch();
    TransformExtensions::SetLeft(*rt, 10);
    TransformExtensions::SetRight(*rt, 20);
    TransformExtensions::SetTop(*rt, 30);
    TransformExtensions::SetBottom(*rt, 40);
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(rt->offsetMax().x, -20);
    EXPECT_FLOAT_EQ(rt->offsetMax().y, -30);
    EXPECT_FLOAT_EQ(rt->offsetMin().y, 40);
}

// The first element is handed over at once, and each further one needs a Continue. With three
// elements and one Continue, elements 0 and 1 arrive and 2 does not. The third Continue of the
// last row comes from the last element and must add neither a call nor a log entry.
TEST(AsyncForeach, HandsOverOnlyAsFarAsContinued) {
    struct Row {
        int size;
        int continues;                    // Continue calls made later, one per handed element
        std::vector<std::string> handed;  // "value:isLast"
        std::vector<std::string> logged;
    };
    const std::vector<Row> rows = {
        {0, 0, {}, {}},
        {3, 0, {"0:0"}, {"0/3"}},
        {3, 1, {"0:0", "1:0"}, {"0/3", "1/3"}},
        {3, 3, {"0:0", "1:0", "2:1"}, {"0/3", "1/3", "2/3"}},
    };
    for (const auto& row : rows) {
        LogCapture log;
        std::vector<int> list;
        for (int i = 0; i < row.size; ++i) list.push_back(i);
        std::vector<std::string> handed;
        std::vector<ListDispatcher> pending;
        TransformExtensions::AsyncForeach<int>(list, [&](int& v, ListDispatcher& d) {
            handed.push_back(std::to_string(v) + ":" + (d.IsLast ? "1" : "0"));
            // The dispatcher is copied, since it is used after the callback has returned; Continue
            // on the copy still moves the walk on.
            pending.push_back(d);
        });
        // Entry i exists by the time it is reached, because the Continue before it ran the
        // callback, which added it.
        for (int i = 0; i < row.continues; ++i) pending[static_cast<std::size_t>(i)].Continue();
        EXPECT_EQ(handed, row.handed) << "size " << row.size << " continues " << row.continues;
        std::vector<std::string> logged;
        for (auto& e : log.entries) logged.push_back(e.message);
        EXPECT_EQ(logged, row.logged) << "size " << row.size << " continues " << row.continues;
    }
}

// Continue may run inside the callback, which nests the next hand-over. The second call on the
// same dispatcher goes on to 30 and does not repeat 20, so the three values arrive though the
// callbacks for 20 and 30 never continue.
TEST(AsyncForeach, ContinueInsideTheCallbackAndTwiceOnOneDispatcher) {
    LogCapture log;
    std::vector<int> list{10, 20, 30};
    std::vector<int> handed;
    TransformExtensions::AsyncForeach<int>(list, [&](int& v, ListDispatcher& d) {
        handed.push_back(v);
        if (v == 10) {
            d.Continue();
            d.Continue();
        }
    });
    EXPECT_EQ(handed, (std::vector<int>{10, 20, 30}));
    // The first element's counter advanced twice before its callback returned.
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().message, "2/3");
}

TEST(Shuffle, PermutesInPlaceAndLeavesTinyListsAlone) {
    testsupport::TestEnvironment env;
    // A fixed seed makes the order repeatable, which the last check of this test relies on.
    TransformExtensions::SeedShuffle(3);
    std::vector<int> empty, one{7}, many{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(TransformExtensions::Shuffle(empty).empty());
    EXPECT_EQ(TransformExtensions::Shuffle(one), std::vector<int>{7});
    auto& same = TransformExtensions::Shuffle(many);
    EXPECT_EQ(&same, &many);
    // Sorting a copy and comparing it with 1 to 8 proves that no value was lost or doubled,
    // whatever the new order is.
    auto sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(many, sorted) << "seed 3 moves something";
}

}  // namespace
