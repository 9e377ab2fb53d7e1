/*
 * Checks the hunger display, which does its work on being shown: it lowers the stored eat need at
 * once and then runs the image's fill from the old value to the new one. Tests prepare the object
 * inactive, show it, advance the world's time, and compare the saved need with the visible fill,
 * which differ while the run is going on.
 */
#include "hunt_fixture.h"

namespace {

using namespace hunttest;

/// The hunger display on an object of its own, hidden until a test shows it.
class HungerTest : public HuntTest {
protected:
    void Open(float eat, float minus) {
        StoreProfile(100, eat);
        // The record must be in the store by now, because the holder reads it when it is created.
        LoadProfile();
        GameObject* go = world.CreateObject("Hunger");
        // Inactive before the component is added, so that the first showing happens in Show and
        // not here.
        go->SetActive(false);
        image = go->AddComponent<Image>();
        image->type = Image::Type::Filled;
        image->SetFillAmount(1);
        display = go->AddComponentWith<hunt::HungerManager>([&](hunt::HungerManager& h) {
            h._countHungerImage = image;
            h.MinusHungerFloat = minus;
        });
    }
    void Show(bool shown = true) { display->gameObject().SetActive(shown); }

    Image* image = nullptr;
    hunt::HungerManager* display = nullptr;
};

TEST_F(HungerTest, ShowingItLowersTheNeedAndRunsTheFillDownOverThreeSeconds) {
    Open(0.5f, 0.2f);
    world.Step(0.02);
    Show();
    EXPECT_NEAR(*StoredEat(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(display->transitionDuration, 3);
    // The first step ran at once, with the time of the frame it was shown in.
    EXPECT_NEAR(image->fillAmount(), 0.5f - 0.2f * 0.02f / 3, 1e-5f);
    // With the first 0.02 this makes 1.5 of 3 seconds: half of the 0.2 drop, so 0.5 has come down
    // to 0.4.
    world.RunFor(1.48);
    EXPECT_NEAR(image->fillAmount(), 0.4f, 0.002f);
    world.RunFor(1.5);
    EXPECT_NEAR(image->fillAmount(), 0.3f, 1e-5f);
    world.RunFor(1);
    EXPECT_NEAR(image->fillAmount(), 0.3f, 1e-6f);
}

TEST_F(HungerTest, ANeedThatWouldGoBelowNothingIsStoredAsAHundredthAndShowsEmpty) {
    Open(0.1f, 0.2f);
    Show();
    world.RunFor(3.5);
    // 0.1 - 0.2 is negative, so the store gets the floor of 0.01 while the image goes to 0.
    EXPECT_NEAR(*StoredEat(), 0.01f, 1e-6f);
    EXPECT_EQ(image->fillAmount(), 0);
}

TEST_F(HungerTest, EveryShowingLowersTheNeedAgain) {
    Open(0.9f, 0.2f);
    Show();
    world.RunFor(4);
    Show(false);
    Show();
    // Two showings take 0.2 each from 0.9, leaving 0.5.
    EXPECT_NEAR(*StoredEat(), 0.5f, 1e-5f);
    world.RunFor(4);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5f);
}

TEST_F(HungerTest, HidingItStopsTheFillWhereItIs) {
    Open(0.8f, 0.3f);
    Show();
    world.RunFor(1);
    // After one of three seconds a third of the 0.3 drop is done, so the fill is near 0.7.
    float at = image->fillAmount();
    EXPECT_GT(at, 0.6f);
    EXPECT_LT(at, 0.75f);
    Show(false);
    world.RunFor(3);
    EXPECT_EQ(image->fillAmount(), at);
    // The stored need already has the full drop, however early the fill was stopped.
    EXPECT_NEAR(*StoredEat(), 0.5f, 1e-5f);
}

TEST_F(HungerTest, AProfileWithoutAnEatNeedGetsOne) {
    LoadProfile();  // a new profile: no needs stored
    GameObject* go = world.CreateObject("Hunger");
    go->SetActive(false);
    // No image is set here, so the need must be saved without one to draw on.
    go->AddComponentWith<hunt::HungerManager>(
        [](hunt::HungerManager& h) { h.MinusHungerFloat = 0.2f; });
    go->SetActive(true);
    world.RunFor(4);
    ASSERT_TRUE(StoredEat().has_value());
    EXPECT_NEAR(*StoredEat(), 0.01f, 1e-6f);
}

}  // namespace
