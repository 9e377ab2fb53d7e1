/*
 * Checks position and scale keys over game time, first in a curve on its own and then in clips
 * built from curves. The curve is evaluated before, on, between and after its keys. The clips are
 * played through an Animation component while the world is stepped, or sampled directly, and the
 * result is read from the object's transform.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/anim/pose_curve.h"
#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

TEST(PoseCurveTest, LinearBetweenKeysHeldOutsideAndJumpsAtEqualTimes) {
    // Given out of order on purpose: the curve sorts its keys.
    PoseCurve curve({{1, {2, 0, 0}}, {0.5f, {1, 1, 1}}, {2, {2, 4, 0}}, {2, {0, 0, 0}}});
    // Sorting must keep the given order of the two keys at 2: the way from 1 leads to {2, 4, 0},
    // so 1.5 gives {2, 2, 0}, while 2 itself and later times take {0, 0, 0}.
    struct Row {
        float time;
        Vector3 expected;
    } rows[] = {
        {-1, {1, 1, 1}}, {0.5f, {1, 1, 1}}, {0.75f, {1.5f, 0.5f, 0.5f}},
        {1, {2, 0, 0}},  {1.5f, {2, 2, 0}}, {2, {0, 0, 0}},
        {9, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        Vector3 v = curve.Evaluate(r.time);
        EXPECT_NEAR(v.x, r.expected.x, 1e-6) << r.time;
        EXPECT_NEAR(v.y, r.expected.y, 1e-6) << r.time;
        EXPECT_NEAR(v.z, r.expected.z, 1e-6) << r.time;
    }
    EXPECT_FLOAT_EQ(curve.Duration(), 2);
    EXPECT_TRUE(PoseCurve().empty());
}

class PoseClipTest : public testsupport::EnvironmentTest {
protected:
    World world;
    GameObject* go = world.CreateObject("Pet");
};

TEST_F(PoseClipTest, PlayedClipsPoseScaleAndPositionAndHoldTheLastKey) {
    AnimationClip hop("hop", 0.4f);
    AnimateLocalPosition(hop, {{0, {0, 0, 0}}, {0.2f, {0, 1, 0}}, {0.4f, {0, 0, 0}}});
    AnimateLocalScale(hop, {{0, {1, 1, 1}}, {0.2f, {1.2f, 0.8f, 1}}, {0.4f, {1, 1, 1}}});
    auto* a = go->AddComponentWith<Animation>([&](Animation& anim) {
        anim.playAutomatically = false;
        anim.AddClip(hop);
        anim.AddClip(ScaleClip("ScaleShowFast", 0.2f, Vector3::zero(), Vector3::one()));
    });
    a->Play("hop");
    world.RunFor(0.2, 0.02);
    EXPECT_NEAR(go->transform().localPosition.y, 1, 1e-4);
    EXPECT_NEAR(go->transform().localScale.x, 1.2f, 1e-4);
    EXPECT_NEAR(go->transform().localScale.y, 0.8f, 1e-4);
    world.RunFor(0.3, 0.02);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(go->transform().localPosition.y, 0, 1e-5);

    a->Play("ScaleShowFast");
    // One step of 0.02 s is a tenth of the 0.2 s clip, so the scale is 0.1.
    world.Step(0.02);
    EXPECT_NEAR(go->transform().localScale.x, 0.1f, 1e-4);
    world.RunFor(0.5, 0.02);
    EXPECT_EQ(go->transform().localScale, Vector3::one());
}

TEST_F(PoseClipTest, APartialWeightMovesOnlyThatFractionAndAnEmptyCurveKeepsTheClip) {
    AnimationClip clip = ScaleClip("grow", 1, Vector3::one() * 2, Vector3::one() * 2);
    go->transform().localScale = Vector3::zero();
    // A quarter of the way from the present scale 0 to the sampled 2 is 0.5.
    clip.sample(*go, 0.5f, 0.25f);
    EXPECT_NEAR(go->transform().localScale.x, 0.5f, 1e-6);

    AnimationClip plain("plain", 1);
    // With no keys the clip's sample function stays unset.
    AnimateLocalScale(plain, {});
    EXPECT_FALSE(plain.sample);
}

}  // namespace
