/*
 * Checks how a round's coins and experience are earned, paid into the wallet and tripled, then
 * when the round counts as won and what the home and restart buttons do. Kills add to the round's
 * money object, which also remembers how much has been paid. A popup pays the open part when it
 * starts and an ad reward tops it up to three times the total, so several popups can share one
 * round without paying twice. A popup added by a test starts only with the next step, so tests
 * step before they read labels and wallet.
 */
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "games/hub_hunt/hunt/complite_panel.h"
#include "games/hub_hunt/hunt/full_mask_script.h"
#include "games/hub_hunt/hunt/money_in_game2.h"
#include "games/hub_hunt/hunt/pop_up_money.h"
#include "games/hub_hunt/hunt/popup_instance.h"
#include "hunt_fixture.h"
#include "services/ads/baner.h"

namespace {

using namespace hunttest;

// A parameter that is missing and one that is not text give the same marker, so a failed
// comparison shows a readable value.
std::string Param(const analytics::AnalyticsEvent& e, const std::string& name) {
    for (const auto& p : e.parameters)
        if (p.name == name && p.isText()) return p.text();
    return "<none>";
}

/// The round's money on its own: a profile with 100 coins, a round without end screens unless a
/// test adds them.
class RoundMoneyTest : public HuntTest {
protected:
    void SetUp() override {
        // Stored first and loaded afterwards, so the wallet and the store both begin at 100 coins.
        // The second value is the eat need, which kills lower.
        StoreProfile(100, 0.5f);
        LoadProfile();
    }
    /// A popup with its own label in the round's scene, started at the next frame.
    Text* AddPopup(const std::string& name) {
        GameObject* go = round->CreateObject(name);
        Text* label = go->AddComponent<Text>();
        // The label is handed over in the initializer because the popup writes to it as it starts.
        popups.push_back(go->AddComponentWith<hunt::PopupThisRoundMoney>(
            [&](hunt::PopupThisRoundMoney& p) { p.MoneyText = label; }));
        return label;
    }
    // Plain pointers in the order of the AddPopup calls. They are valid only as long as the
    // round's scene is loaded.
    std::vector<hunt::PopupThisRoundMoney*> popups;
};

TEST_F(RoundMoneyTest, KillsAddTheirPayAndExperienceWhichTheLostPanelShows) {
    MapOptions o;
    o.crew = 2;
    OpenRound(o);
    world.Step(0.02);
    // Each kill brings 25 coins and 100 experience and takes 0.1 from the eat need: three make 75
    // and 300, and 0.5 falls to 0.2.
    for (int i = 0; i < 3; ++i) money->PlusMoneyForKill();
    EXPECT_EQ(money->MoneyInThisRound, 75);
    EXPECT_FLOAT_EQ(money->XP_In_this_round, 300);
    EXPECT_NEAR(*StoredEat(), 0.2f, 1e-5f);
    lostPanel->SetActive(true);
    world.Step(0.02);
    EXPECT_EQ(lostXpText->text, "300");

    // The experience without the coins; the eat need bottoms out at 0.01.
    money->MinusHunger();
    money->MinusHunger();
    // The need goes from 0.2 to 0.1 with the first call, and the other two leave it at the floor
    // of 0.01. The experience still grows by 100 each time, from 300 to 600.
    money->MinusHunger();
    EXPECT_EQ(money->MoneyInThisRound, 75);
    EXPECT_FLOAT_EQ(money->XP_In_this_round, 600);
    EXPECT_NEAR(*StoredEat(), 0.01f, 1e-6f);
    // The wallet is untouched until a popup pays.
    EXPECT_EQ(core::Wallet::GetValue(), 100);
}

TEST_F(RoundMoneyTest, APopupPaysTheRoundOnceAndTheAdRewardMakesItThreeTimes) {
    MapOptions o;
    OpenRound(o);
    money->MoneyInThisRound = 75;
    Text* label = AddPopup("MoneyPopup");
    world.Step(0.02);
    EXPECT_EQ(label->text, "75");
    EXPECT_EQ(core::Wallet::GetValue(), 175);
    EXPECT_EQ(StoredMoney(), 175);

    // Showing the popup again pays nothing.
    popups[0]->gameObject().SetActive(false);
    // Payment belongs to the popup's start, which happens once, and not to its being shown.
    popups[0]->gameObject().SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(core::Wallet::GetValue(), 175);

    // Three times 75 is 225, of which 75 are already paid. The reward adds the other 150, so the
    // wallet goes from 175 to 325.
    popups[0]->PlusMoneyForAds();
    EXPECT_EQ(label->text, "225");
    EXPECT_EQ(core::Wallet::GetValue(), 325);
}

TEST_F(RoundMoneyTest, TheMultiplyIsOncePerRoundWhicheverPopupOffersIt) {
    MapOptions o;
    OpenRound(o);
    money->MoneyInThisRound = 75;
    // After time is up: paid, then tripled.
    Text* first = AddPopup("TimeUpPopup");
    world.Step(0.02);
    popups[0]->PlusMoneyForAds();
    EXPECT_EQ(first->text, "225");
    EXPECT_EQ(core::Wallet::GetValue(), 100 + 225);
    // The round goes on to a win without another kill: the win's multiply adds nothing.
    popups[0]->gameObject().SetActive(false);
    // The second popup starts with nothing left to pay, as the first has already brought the paid
    // amount to 225.
    Text* second = AddPopup("WinPopup");
    world.Step(0.02);
    popups[1]->PlusMoneyForAds();
    popups[1]->PlusMoneyForAds();
    EXPECT_EQ(second->text, "225");
    EXPECT_EQ(core::Wallet::GetValue(), 100 + 225);
    EXPECT_FALSE(money->CanMultiply());

    // A kill after the first multiply: only its coins are paid and tripled, three times the
    // round's 100 in all.
    money->PlusMoneyForKill();
    EXPECT_TRUE(money->CanMultiply());
    // The round's own coins are now 75 + 25 = 100, so 300 are due and 225 of them are paid. The
    // remaining 75 take the wallet from 325 to 400.
    popups[1]->PlusMoneyForAds();
    EXPECT_EQ(second->text, "300");
    EXPECT_EQ(core::Wallet::GetValue(), 100 + 300);
    EXPECT_EQ(StoredMoney(), 400);
}

TEST_F(RoundMoneyTest, ALaterPopupPaysOnlyWhatIsNotPaidYet) {
    MapOptions o;
    OpenRound(o);
    money->MoneyInThisRound = 75;
    AddPopup("FirstPopup");
    world.Step(0.02);
    // This is the running total of what the wallet has received from the round. Later popups pay
    // only the difference to it.
    EXPECT_EQ(money->paidIntoWallet, 75);
    money->PlusMoneyForKill();  // 25 more after the first popup
    Text* second = AddPopup("SecondPopup");
    world.Step(0.02);
    EXPECT_EQ(second->text, "100");
    // 100 from the profile, 75 from the first popup and 25 from the second, while the label shows
    // the whole round.
    EXPECT_EQ(core::Wallet::GetValue(), 200);
    // Nothing is left to pay, however often it is asked.
    popups[1]->PlusMoney();
    AddPopup("ThirdPopup");
    world.Step(0.02);
    EXPECT_EQ(core::Wallet::GetValue(), 200);
    EXPECT_EQ(money->PayIntoWallet(), 0);
}

TEST_F(RoundMoneyTest, TheWinPanelsPopupShowsTheMoneyWithTheLastKillIncluded) {
    MapOptions o;
    o.crew = 2;
    // Without task points the crew stays where it was put, so the victim does not walk off between
    // the touch and the click.
    o.points = {};
    o.starts = {{-5, 0, -3}, {5, 0, -3}};
    OpenRound(o);
    world.Step(0.02);
    Touch(0);
    ASSERT_TRUE(ClickKill());
    // One body of a crew of two is enough to win, and the panel opens within the click. Its popup
    // starts in the following step, when the 25 coins of this kill are already counted.
    EXPECT_TRUE(winPanel->activeSelf());
    world.Step(0.02);
    EXPECT_EQ(popupMoneyText->text, "25");
    EXPECT_EQ(core::Wallet::GetValue(), 125);
}

TEST_F(RoundMoneyTest, TheCompletionPanelPaysItsAmountEachTimeItShows) {
    // Replaces the 100 coins of the fixture's profile, so the sums below start from 40.
    core::Wallet::LoadValue(40);
    GameObject* go = world.CreateObject("CompletePanel");
    // Built while inactive, so its fields are filled before it is first shown. Showing it does the
    // paying.
    go->SetActive(false);
    auto* panel = go->AddComponentWith<hunt::Complite_Panel>([&](hunt::Complite_Panel& c) {
        c._countDiamondsForTisRound = 10;
        c._countDiamondsText = go->AddComponent<Text>();
        c._countDiamondsForTisRoundText = world.CreateObject("Amount")->AddComponent<Text>();
    });
    go->SetActive(true);
    EXPECT_EQ(panel->_countDiamondsForTisRoundText->text, "10");
    EXPECT_EQ(panel->_countDiamondsText->text, "50");
    EXPECT_EQ(core::Wallet::GetValue(), 50);
    // Unlike the round's popup, this panel pays at each showing: 40 becomes 50, then 60.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(panel->_countDiamondsText->text, "60");
    EXPECT_EQ(core::Wallet::GetValue(), 60);
}

TEST_F(RoundMoneyTest, SmallEndScreenPartsDoWhatTheirButtonsSay) {
    MapOptions o;
    OpenRound(o);
    money->MoneyInThisRound = 30;

    // The balance label reads the wallet each time it is shown.
    GameObject* balance = round->CreateObject("Balance");
    auto* label = balance->AddComponentWith<hunt::MoneyInGame2>(
        [&](hunt::MoneyInGame2& m) { m.MoneyText = balance->AddComponent<Text>(); });
    // No step is needed, because the label is filled as soon as the component is added to an
    // active object.
    EXPECT_EQ(label->MoneyText->text, "100");

    // A scene event opens the money popup, which pays as it starts.
    GameObject* popup = round->CreateObject("MoneyPanel");
    popup->AddComponentWith<hunt::PopupThisRoundMoney>(
        [&](hunt::PopupThisRoundMoney& p) { p.MoneyText = popup->AddComponent<Text>(); });
    // Hidden again before the next frame, so the popup has not started and has paid nothing until
    // the opener shows it.
    popup->SetActive(false);
    auto* opener = round->CreateObject("Opener")->AddComponentWith<hunt::PopupInstance>(
        [&](hunt::PopupInstance& p) { p.PopupMoneyPanel = popup; });
    // The method is found by its name as text, so renaming it would break the scene event without
    // an error from the compiler.
    opener->gameObject().SendMessage("ActivateMoneyPanel");
    world.Step(0.02);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(core::Wallet::GetValue(), 130);
    // The label reads the balance when it is shown, so it has to be hidden and shown to pick up
    // the new 130.
    balance->SetActive(false);
    balance->SetActive(true);
    EXPECT_EQ(label->MoneyText->text, "130");

    GameObject* error = round->CreateObject("InternetError");
    auto* ok = round->CreateObject("Ok")->AddComponentWith<hunt::PopUpMoney>(
        [&](hunt::PopUpMoney& p) { p.InetrnetErrorPanel = error; });
    ok->OkeyButton();
    EXPECT_FALSE(error->activeSelf());

    GameObject* glasses = round->CreateObject("Glasses");
    GameObject* mask = round->CreateObject("Mask");
    // Inactive while the glasses are assigned, because showing the mask hides them and hiding the
    // mask brings them back.
    mask->SetActive(false);
    mask->AddComponentWith<hunt::FullMaskScript>(
        [&](hunt::FullMaskScript& f) { f.glases = glasses; });
    mask->SetActive(true);
    EXPECT_FALSE(glasses->activeSelf());
    mask->SetActive(false);
    EXPECT_TRUE(glasses->activeSelf());
}

// ---- the win check ------------------------------------------------------------------------------

TEST_F(RoundMoneyTest, TheWinCheckCountsTheBodiesOfOneLivingCrewmemberAgainstTheCrew) {
    struct Case {
        int crew;
        int bodies;  // in the first living crewmember's list
        bool won;
    };
    // The round is won once the bodies number at least the crew less one. A crew of five needs
    // four, so three fail. A crew of three needs two, so one fails, and a crew of one has won with
    // none.
    const Case cases[] = {{5, 3, false}, {5, 4, true}, {5, 5, true}, {1, 0, true}, {3, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bodies << " of " << c.crew);
        MapOptions o;
        o.crew = c.crew;
        OpenRound(o);
        // The same object is added repeatedly, since the check goes by the number of entries and
        // not by who they are.
        for (int i = 0; i < c.bodies; ++i) Vision(0).target.emplace_back(&Crew(0).gameObject());
        auto* check = world.FindObjectOfType<hunt::WinPanel>();
        check->WinPanelStart();
        EXPECT_EQ(winPanel->activeSelf(), c.won);
        EXPECT_EQ(store.GetInt("Win"), c.won ? 1 : 0);
        // Removed so that a win stored by this case cannot be read by the next.
        store.DeleteKey("Win");
        CloseRound();
    }
}

TEST_F(RoundMoneyTest, WithNoLivingCrewmemberLeftTheKillsCountAsNone) {
    MapOptions o;
    o.crew = 3;
    OpenRound(o);
    auto* check = world.FindObjectOfType<hunt::WinPanel>();
    // With no one left alive there is no list of bodies to read, so the count is 0 although all
    // three are dead. That is short of the two needed, and the panel stays closed.
    for (int i = 0; i < 3; ++i) Crew(i).gameObject().SetTag("Dead");
    EXPECT_EQ(check->CountCrewmembersKilled(), 0);
    EXPECT_EQ(check->CountAllCrewmembers(), 3);
    check->WinPanelStart();
    EXPECT_FALSE(winPanel->activeSelf());
    // The crew's size comes from this object. When it is inactive the check does not find it and
    // counts nobody.
    directions->gameObject().SetActive(false);
    EXPECT_EQ(check->CountAllCrewmembers(), 0);
}

TEST_F(RoundMoneyTest, TheWinIsReportedOnlyWhileTheAnalyticsFlagIsSet) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        analytics.events.clear();
        // A static flag, set anew in each pass before the win check reads it.
        Analytics::GameAnalytics::_canUseAnalytics = flag;
        MapOptions o;
        // A crew of one counts as won without a kill, so calling the check is enough to reach the
        // report.
        o.crew = 1;
        OpenRound(o);
        world.FindObjectOfType<hunt::WinPanel>()->WinPanelStart();
        if (!flag) {
            EXPECT_TRUE(analytics.events.empty());
        } else {
            ASSERT_EQ(analytics.events.size(), 2u);
            EXPECT_EQ(analytics.events[0].name, "Continue_Level");
            EXPECT_EQ(Param(analytics.events[0], "Scene_Name"), "Hunt");
            EXPECT_EQ(Param(analytics.events[0], "Result"), "WIN");
            EXPECT_EQ(analytics.events[1].name, "Show_Simple_Ad");
        }
        CloseRound();
    }
}

// ---- home and restart ---------------------------------------------------------------------------

class EndButtonsTest : public RoundMoneyTest {
protected:
    void SetUp() override {
        RoundMoneyTest::SetUp();
        // The order gives the build positions: Loading is 0, Hub 1 and Hunt 2. Hunt's builder
        // makes the whole map again at each load, which is what a restart relies on.
        world.SetBuildList({{"Loading", [](Scene& s) { s.CreateObject("LoadingMarker"); }},
                            {"Hub", [](Scene&) {}},
                            {"Hunt", [this](Scene& s) {
                                 MapOptions o;
                                 o.crew = 2;
                                 BuildMap(s, o);
                             }}});
        round = world.LoadSceneNow("Hunt");
        world.Step(0.02);
        winPanel->SetActive(true);
        world.Step(0.02);
    }
    std::vector<std::string> loads;
};

TEST_F(EndButtonsTest, HomeLoadsPositionZeroAfterTheFrameAndReportsTheRoundsScene) {
    Analytics::GameAnalytics::_canUseAnalytics = true;
    auto* banner = round->CreateObject("Banner")->AddComponent<services::Baner>();
    banner->CreateBannerView();
    LogCapture log;
    // Subscribed after the round was loaded, so the list holds only what the button causes.
    world.sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode) { loads.push_back(s.name()); });
    ASSERT_TRUE(EventSystem::Current().ClickByName("HomeButton").ok());
    // Nothing changes inside the click but the banner and the report.
    EXPECT_EQ(world.GetActiveScene()->name(), "Hunt");
    EXPECT_TRUE(log.Has("Destroying banner ad."));
    EXPECT_EQ(banner->_bannerView, nullptr);
    const analytics::AnalyticsEvent* e = analytics.Last("Home_Button_Pressed");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Param(*e, "Scene_Name"), "Hunt");
    world.Step(0.02);
    // Comparing the whole list also shows that nothing else was loaded on the way.
    EXPECT_EQ(loads, (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(world.GetActiveScene()->buildIndex(), 0);
}

TEST_F(EndButtonsTest, HomeWithoutABannerStillGoesHome) {
    ASSERT_TRUE(EventSystem::Current().ClickByName("HomeButton").ok());
    world.Step(0.02);
    EXPECT_EQ(world.GetActiveScene()->name(), "Loading");
}

TEST_F(EndButtonsTest, RestartLoadsTheRoundAgainFromNothing) {
    Analytics::GameAnalytics::_canUseAnalytics = true;
    money->MoneyInThisRound = 50;
    // A second reference to the old object, because rebuilding the map sets the fixture's own one
    // again.
    Ref<hunt::ThisRoundMoney> old = money;
    ASSERT_TRUE(EventSystem::Current().ClickByName("RestartButton").ok());
    const analytics::AnalyticsEvent* e = analytics.Last("RESTART_Level");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Param(*e, "Scene_Name"), "Hunt");
    world.Step(0.02);
    ASSERT_EQ(world.GetActiveScene()->name(), "Hunt");
    auto* fresh = world.FindObjectOfType<hunt::ThisRoundMoney>();
    ASSERT_NE(fresh, nullptr);
    // The 50 coins were never paid or carried over: the new scene has its own money object,
    // starting at zero.
    EXPECT_EQ(fresh->MoneyInThisRound, 0);
    // A reference to a destroyed object compares equal to null, which shows that the old round is
    // really gone.
    EXPECT_EQ(old, nullptr);
}

}  // namespace
