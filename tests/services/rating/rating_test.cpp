/*
 * Checks the two rating prompts and the session timer. The review panel appears according to
 * stored keys, while the star panel stores a rating and may open the store page. State passes from
 * one component to the next through PlayerPrefs, backed by the fixture's in-memory store, so
 * creating a new component on the same store stands for a later start of the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "services/rating/in_app_review.h"
#include "services/rating/rate_us_controller.h"
#include "services/rating/timer_rate_us.h"
#include "services/support/services_fixture.h"

using namespace engine;
using services::InAppReview;
using services::RateUsController;

namespace {

class RatingTest : public services_test::ServicesTest {
public:
    /// A review component whose panel starts hidden; returns whether the panel showed at start.
    bool ReviewShows() {
        GameObject* panel = world.CreateObject("ReviewPanel");
        // Hidden beforehand, so an active panel after the frame must have been opened by the
        // component.
        panel->SetActive(false);
        review = world.CreateObject("Review")->AddComponentWith<InAppReview>(
            [panel](InAppReview& r) { r.ReviewPanel = panel; });
        Frames(1);
        const bool shown = panel->activeSelf();
        world.DestroyImmediate(panel);
        world.DestroyImmediate(&review->gameObject());
        return shown;
    }
    /// The rate-us panel with five stars, all off, and a hidden rate button.
    RateUsController* RatePanel() {
        GameObject* panel = world.CreateObject("RateUsPanel");
        GameObject* button = world.CreateObject("RateBtn");
        auto* control = button->AddComponent<Button>();
        // The button starts both disabled and hidden, so a tap on a star has to change both before
        // the rating can be sent.
        control->interactable = false;
        button->SetActive(false);
        std::vector<Ref<GameObject>> stars;
        for (int i = 0; i < 5; ++i) {
            GameObject* star = world.CreateObject("Star" + std::to_string(i));
            star->SetActive(false);
            stars.emplace_back(star);
        }
        return world.CreateObject("Rate")->AddComponentWith<RateUsController>(
            [&](RateUsController& r) {
                r._stars = stars;
                r._rateBtn = button;
                r._rateUsPanel = panel;
            });
    }
    // One character per star in list order: "**..." means that stars 0 and 1 are on.
    std::string Lit(const RateUsController& rate) const {
        std::string out;
        for (const auto& star : rate._stars) out += star->activeSelf() ? '*' : '.';
        return out;
    }
    InAppReview* review = nullptr;
};

TEST_F(RatingTest, TheReviewPanelFollowsTheWinAndReviewedKeys) {
    EXPECT_FALSE(ReviewShows()) << "no win yet";
    PlayerPrefs::SetInt("Win", 1);  // the hunt was won
    EXPECT_TRUE(ReviewShows());
    review->NotReview();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Win", -1), 0);
    EXPECT_FALSE(ReviewShows()) << "declined: not before the next win";
    PlayerPrefs::SetInt("Win", 1);
    EXPECT_TRUE(ReviewShows());
    review->Review();
    EXPECT_EQ(PlayerPrefs::GetInt("Reviewed", 0), 1);
    EXPECT_FALSE(ReviewShows()) << "reviewed: never again";
    // Win is set again so that only the Reviewed key can be what keeps the panel hidden.
    PlayerPrefs::SetInt("Win", 1);
    EXPECT_FALSE(ReviewShows());
}

TEST_F(RatingTest, TheFirstWakeStoresRatedZeroAndSaves) {
    RatePanel();
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("Rated"));
    // Writing a key leaves the store with unsaved changes, so this shows that the component also
    // saved.
    EXPECT_FALSE(store.HasUnsavedChanges());
    PlayerPrefs::SetInt("Rated", 1);
    RatePanel();
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), 1) << "a later wake changes nothing";
}

TEST_F(RatingTest, OnlyTheFourthAndFifthStarsRateAndOpenTheStorePage) {
    struct Case {
        int star;
        int rated;
        bool opened;
    };
    // Stars count from 0, so 2 is the third star, the highest that only closes the panel, and 3 is
    // the lowest that rates and opens the page.
    for (Case c : {Case{0, 0, false}, Case{2, 0, false}, Case{3, 1, true}, Case{4, 1, true}}) {
        SCOPED_TRACE(c.star);
        // Has to come before RatePanel(): the component stores Rated as 0 only when the key is
        // missing, and a 1 from the previous row would otherwise stay.
        PlayerPrefs::DeleteAll();
        Links::ClearRecord();
        RateUsController* rate = RatePanel();
        rate->ClickOnStar(c.star);
        EXPECT_TRUE(rate->_rateBtn->activeSelf());
        EXPECT_TRUE(rate->_rateBtn->GetComponent<Button>()->interactable);
        rate->Rate();
        EXPECT_FALSE(rate->_rateUsPanel->activeSelf()) << "closed in every case";
        EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), c.rated);
        EXPECT_EQ(Links::Opened().size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(Links::Opened()[0], ServiceSettings::Get(ServiceSettings::kStorePageUrl));
        }
    }
}

TEST_F(RatingTest, StarsLightUpToTheTappedOneAndAStarOutsideIsIgnored) {
    RateUsController* rate = RatePanel();
    rate->ClickOnStar(1);
    EXPECT_EQ(Lit(*rate), "**...");
    rate->ClickOnStar(4);
    EXPECT_EQ(Lit(*rate), "*****");
    // Tapping a lower star also switches off the ones above it: stars 3 and 4 go dark again.
    rate->ClickOnStar(2);
    EXPECT_EQ(Lit(*rate), "***..");
    // The two nearest indexes outside the valid range 0 to 4. The earlier choice has to survive
    // both.
    for (int outside : {5, -1}) {
        SCOPED_TRACE(outside);
        log.Clear();
        rate->ClickOnStar(outside);
        // The field holds the index of the tapped star, not how many are lit: 2 here with three
        // stars on.
        EXPECT_EQ(rate->_starsCount, 2);
        EXPECT_EQ(Lit(*rate), "***..");
        EXPECT_TRUE(log.Has(LogLevel::Warning, "RateUsController: no star"));
    }
    rate->ResetButtonsAndProperties();
    EXPECT_EQ(rate->_starsCount, 0);
    EXPECT_EQ(Lit(*rate), ".....");
}

TEST_F(RatingTest, TheDefaultRateResetsBothKeysAndSaves) {
    RateUsController* rate = RatePanel();
    // Both keys get values other than 0 first, so the zeros below can only come from the reset.
    // The 77 is arbitrary.
    PlayerPrefs::SetInt("Rated", 1);
    PlayerPrefs::SetInt("RateStartTime", 77);
    rate->SetDefaultGameRate();
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RateStartTime", -1), 0);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(RatingTest, TheSessionClockReadsTheEpochSecondsAtStart) {
    auto* timer = world.CreateObject("Timer")->AddComponent<services::TimerRateUs>();
    Frames(1);
    // 2024-05-01T12:00:00Z
    EXPECT_DOUBLE_EQ(timer->SessionStartTime, 1714564800.0);
    // The start time plus 90.5 gives 1714564890.5, so the fraction of a second is kept.
    clock.AdvanceSeconds(90.5);
    EXPECT_DOUBLE_EQ(services::TimerRateUs::GetCurrentTime(), 1714564890.5);
    EXPECT_FALSE(timer->TimerEnabled);
    // Adding time extends the initial 1800 seconds to 1800 + 200 = 2000 and switches the timer on;
    // setting it replaces the total, leaving 60.
    EXPECT_DOUBLE_EQ(timer->_timerTime, 1800.0);
    timer->AddTimerTime(200);
    EXPECT_TRUE(timer->TimerEnabled);
    EXPECT_DOUBLE_EQ(timer->_timerTime, 2000.0);
    timer->SetTimerTime(60);
    EXPECT_DOUBLE_EQ(timer->_timerTime, 60.0);
}

}  // namespace
