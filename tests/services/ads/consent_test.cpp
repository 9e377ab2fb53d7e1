/*
 * Follows the player's consent answer from the question to the ad requests. A manager that wakes
 * without a stored answer shows a canvas and stops game time; a button stores the answer under
 * "npa", time resumes and the ad network starts. Requests made afterwards carry the answer as an
 * extra, with "1" when none is stored. Asking again drops the ads and returns the manager to the
 * state before its first start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ad_manager.h"
#include "services/ads/appodial_ads_manager.h"
#include "services/ads/consent.h"
#include "services/ads/gdpr.h"
#include "services/ads/google_ads_manager.h"
#include "services/ads/simple_ads.h"
#include "services/support/services_fixture.h"

using namespace engine;
using namespace engine::ads;
using services::AdManager;

namespace {

class ConsentTest : public services_test::ServicesTest {
public:
    // The template has to be set inside the callback: the manager looks for it as it wakes, during
    // the add itself, and logs an error if there is none. Setting it on the returned pointer would
    // be too late.
    AdManager* MakeManager() {
        return world.CreateObject("ADS")->AddComponentWith<AdManager>(
            [](AdManager& m) { m.canvasGDPR = services::CanvasGDPRPrefab(); });
    }
    // Sees only the copy made from the template, which is found by its "(Clone)" name. It is false
    // both when there is no copy and when the copy is inactive.
    bool CanvasUp() const {
        GameObject* canvas = world.Find("CanvasGDPR(Clone)");
        return canvas && canvas->activeInHierarchy();
    }
    // A failed assertion here leaves this helper only, not the test that called it, so the test
    // runs on with the button not pressed.
    void Click(const char* name) {
        ASSERT_TRUE(EventSystem::Current().ClickByName(name).ok()) << name;
    }
    /// Every load asked since `from`.
    std::vector<AdRequestRecord> Since(std::size_t from) const {
        // Returns a copy, which stays valid when later requests make the network's own list grow.
        return {ads.requests().begin() + static_cast<std::ptrdiff_t>(from), ads.requests().end()};
    }
};

// Covers answers given now, stored earlier and taken back. The expected extra is "0" only while 0
// is stored; a refusal and a missing answer both give "1".
TEST_F(ConsentTest, EveryRequestOfEveryUnitCarriesTheStoredAnswer) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // before the manager wakes; empty: never answered
        bool asksAtWake;
        std::function<void(ConsentTest&)> answer;
        // -1 stands for no stored answer, the default with which the preference is read below.
        int storedAfter;
        std::string npa;
    };
    const std::vector<Case> cases = {
        {"no answer", std::nullopt, true, [](ConsentTest&) {}, -1, "1"},
        {"accept", std::nullopt, true, [](ConsentTest& t) { t.Click("Accept"); }, 0, "0"},
        {"refuse", std::nullopt, true, [](ConsentTest& t) { t.Click("Cancle"); }, 1, "1"},
        {"already accepted", 0, false, [](ConsentTest&) {}, 0, "0"},
        {"already refused", 1, false, [](ConsentTest&) {}, 1, "1"},
        {"asked again after accepting", 0, false,
         [](ConsentTest& t) {
             // Lets the network start and load under the old answer first, so that asking again
             // has ads to drop.
             t.Frames(3);
             AdManager::Instance->ClickAD();
         },
         -1, "1"},
        {"answer reset by the button", 0, false,
         [](ConsentTest&) { AdManager::Instance->AdsButtonPressed(); }, -1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) services::Consent::Store(*c.stored);
        // Both totals run on through the cases, so "nothing happened" means that they are
        // unchanged, not that they are zero.
        const int initializations = ads.initializeCount();
        const std::size_t loads = ads.requests().size();

        MakeManager();
        Frames(1);
        EXPECT_EQ(CanvasUp(), c.asksAtWake);
        EXPECT_EQ(Time::timeScale(), c.asksAtWake ? 0.0f : 1.0f);
        if (c.asksAtWake) {
            // Time is stopped, but frames still run. They give a manager that did not wait for the
            // answer the chance to load.
            Frames(3);
            EXPECT_EQ(ads.initializeCount(), initializations) << "no ad before an answer";
            EXPECT_EQ(ads.requests().size(), loads);
        }
        c.answer(*this);
        Frames(3);
        EXPECT_EQ(PlayerPrefs::GetInt("npa", -1), c.storedAfter);
        // Taken after the answer. In the case that asks again, the first loads went out with "0"
        // and would fail the comparison with "1" if they were included.
        const std::size_t mark = ads.requests().size();

        // Whatever the manager asks now, and the other units of the ad network.
        if (c.storedAfter != -1) {
            EXPECT_FALSE(CanvasUp());
        }
        AdManager::Instance->ShowBanner();
        AdManager::Instance->RequestInterstitialAd();
        AdManager::Instance->RequestRewardAd();
        services::GoogleAdsManager::Instance()->LoadBannerAd();
        world.CreateObject("Hunt")->AddComponent<services::SimpleAds>();
        Frames(3);

        const auto asked = Since(mark);
        // banner + interstitial + rewarded of each manager, the hunt unit's interstitial
        ASSERT_GE(asked.size(), 7u);
        for (const AdRequestRecord& r : asked) {
            SCOPED_TRACE(std::string(AdKindName(r.kind)) + " " + r.adUnitId);
            // A request without the extra compares as "absent", so it fails with a readable value
            // instead of passing by accident.
            EXPECT_EQ(r.request.Extra("npa").value_or("absent"), c.npa);
        }
        // The mediation service is told the same answer before it is asked for anything.
        mediation.consent.reset();
        services::AppodialAdsManager::Instance()->AppodialCanShowInterstitial();
        ASSERT_TRUE(mediation.consent.has_value());
        // The service takes a yes or no, so the extra is turned round: "0" becomes true and "1"
        // becomes false.
        EXPECT_EQ(*mediation.consent, c.npa == "0");
        // Must also remove the stored answer: "refuse" follows "accept" and expects the question
        // to come up again.
        ClearWorld();
    }
}

TEST_F(ConsentTest, AcceptingResumesTimeAndStartsTheNetworkWithAPersonalisedBottomBanner) {
    MakeManager();
    Frames(1);
    ASSERT_TRUE(CanvasUp());
    EXPECT_EQ(RequestCount(AdKind::Banner), 0);
    Click("Accept");
    // Read before any frame has run: time resumes within the click, while the network start is
    // checked after three frames.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(3);
    EXPECT_EQ(world.Find("CanvasGDPR(Clone)"), nullptr) << "the canvas is destroyed";
    EXPECT_EQ(ads.initializeCount(), 1);
    ASSERT_EQ(RequestCount(AdKind::Banner), 1);
    const AdRequestRecord banner = Requests(AdKind::Banner).back();
    EXPECT_EQ(banner.request.Extra("npa"), "0");
    EXPECT_TRUE(banner.request.keywords.empty()) << "the banner carries no keyword";
    const FakeAdNetwork::AdRecord* view = ads.FindAd(ads.LastAd(AdKind::Banner));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->position, AdPosition::Bottom);
    EXPECT_EQ(view->size, AdSize::Banner());
    // The full-screen loads carry the keyword besides the answer.
    ASSERT_EQ(RequestCount(AdKind::Rewarded), 1);
    ASSERT_EQ(RequestCount(AdKind::Interstitial), 1);
    EXPECT_TRUE(Requests(AdKind::Interstitial)
                    .back()
                    .request.HasKeyword(ServiceSettings::Get(ServiceSettings::kAdRequestKeyword)));
    EXPECT_FALSE(AdManager::Instance->_firstInit);
}

// The second answer has to work like the first. Asking again sets the first-start flag back, and
// without that the accepted answer would not initialise the network a second time.
TEST_F(ConsentTest, AskingAgainDropsTheAdsShowsTheCanvasAndTheNextAnswerStartsAgain) {
    services::Consent::Store(1);
    AdManager* manager = MakeManager();
    Frames(3);
    ASSERT_EQ(RequestCount(AdKind::Banner), 1);
    // One ad is loaded and the banner only requested, so the drop is checked for both states.
    Fill(AdKind::Interstitial);
    const std::uint64_t banner = ads.LastAd(AdKind::Banner);
    const std::uint64_t interstitial = ads.LastAd(AdKind::Interstitial);

    manager->ClickAD();
    EXPECT_TRUE(ads.FindAd(banner)->destroyed);
    EXPECT_TRUE(ads.FindAd(interstitial)->destroyed);
    EXPECT_EQ(manager->AdBanner, nullptr);
    EXPECT_FALSE(manager->AdInterstitial);
    EXPECT_TRUE(manager->_firstInit);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Time stops inside the call itself; the new canvas is looked for a frame later.
    Frames(1);
    ASSERT_TRUE(CanvasUp()) << "made again from the template";

    Click("Accept");
    Frames(3);
    EXPECT_EQ(ads.initializeCount(), 2);
    EXPECT_EQ(LastNpa(AdKind::Banner), "0");
}

// If time were stopped here, no button could ever start it again, so the manager logs the error
// and leaves the clock alone. With no answer it does not start the network either.
TEST_F(ConsentTest, AMissingTemplateIsAnErrorAndTheGameGoesOn) {
    world.CreateObject("ADS")->AddComponent<AdManager>();
    EXPECT_TRUE(log.Has(LogLevel::Error, "CanvasGDPR"));
    EXPECT_EQ(Time::timeScale(), 1.0f) << "no question to answer, so time is not stopped";
    Frames(3);
    EXPECT_EQ(ads.initializeCount(), 0);
}

TEST_F(ConsentTest, TheScenesOwnCanvasIsShownAndItsButtonsAnswer) {
    world.CreateScene("Game", [](Scene& s) {
        GameObject* canvas = s.CreateObject("Consent");
        // Builds the template's content into the scene's own object, so the same button names can
        // be clicked on it.
        services::CanvasGDPRPrefab().build(*canvas);
        // The canvas starts hidden, so finding it active later shows that the manager opened it.
        canvas->SetActive(false);
        s.CreateObject("ADS")->AddComponentWith<AdManager>(
            [canvas](AdManager& m) { m.GDPR = canvas; });
    });
    Frames(1);
    GameObject* canvas = world.Find("Consent");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->activeInHierarchy());
    EXPECT_EQ(world.Find("CanvasGDPR(Clone)"), nullptr) << "no copy while the scene has one";

    Click("ShowPP");
    // Opening the policy does not count as an answer: the canvas stays, and the refusal clicked
    // next still works.
    EXPECT_EQ(Links::Opened(),
              std::vector<std::string>{ServiceSettings::Get(ServiceSettings::kPrivacyPolicyUrl)});
    Click("Cancle");
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("npa", -1), 1);
    EXPECT_EQ(world.Find("Consent"), nullptr);
    EXPECT_EQ(LastNpa(AdKind::Banner), "1");
}

}  // namespace
