/*
 * Measures the real game's user interface: controls and texts must stay inside their holders and
 * off each other. A fixture brings the game to the hunt or the hub, a ScreenLayout made from the
 * world gives named rectangles, and Inside, Overlap and Overlaps compare them. Each test makes its
 * ScreenLayout only once the scene is in the state to be measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/profile/wallet.h"
#include "engine/ui/text.h"
#include "screen_layout.h"

using namespace apptest;

namespace {

/// The real game's round at 16:9, its banner up.
class HuntLayout : public AppTest {
protected:
    HuntLayout() : AppTest("layout") {}
    // Goes through the hub to the hunt, then runs one more second so that the round is under way.
    // A failed wait is fatal, and gtest then skips the test body.
    void SetUp() override {
        StartToHub();
        Tap("HuntButton");
        ASSERT_TRUE(WaitForScene(hub_hunt::kHuntScene, 10));
        world().RunFor(1.0, kFrame);
    }
    /// The object named `name`, shown or not.
    GameObject* Hidden(const std::string& name) {
        // Takes the first match and gives null when there is none, so callers check the result
        // before using it.
        for (GameObject* go : world().AllObjects())
            if (go->name() == name) return go;
        return nullptr;
    }
};

TEST_F(HuntLayout, EveryControlIsOnTheScreenApartFromTheOthersAndFromTheBanner) {
    ScreenLayout screen(world());
    auto banners = screen.Banners();
    ASSERT_EQ(banners.size(), 1u) << "the round's banner";
    // The controls of the round, those shown only in a vent included.
    std::vector<Placed> controls = screen.Buttons("Canvas");
    for (const char* name : {"VentsEnter", "VentsExit", "VentsArrow1", "VentsArrow2"}) {
        GameObject* go = Hidden(name);
        ASSERT_NE(go, nullptr) << name;
        // These are hidden outside a vent, so their rectangles are worked out from the layout and
        // added by hand to the buttons listed above.
        controls.push_back({name, UiLayout::ScreenRect(*go)});
    }
    controls.push_back({"Joystick", screen.RectOf("Joystick")});
    // Eight buttons on show, four vent controls and the joystick. A button added to or taken from
    // the round changes this number.
    ASSERT_EQ(controls.size(), 13u);
    for (const Placed& c : controls)
        EXPECT_TRUE(Inside(c.rect, screen.screen())) << Describe(c) << " leaves the screen";
    std::vector<Placed> all = controls;
    all.push_back(banners[0]);
    // The top strip's hint and timer are no controls but must not be covered either.
    all.push_back({"Hint", screen.RectOf("Hint")});
    all.push_back({"TimeBar", screen.RectOf("TimeBar")});
    all.push_back({"RoundActions", screen.RectOf("RoundActions")});
    // The callback names the pairs that may overlap. It tests both orders, as either of the two
    // may come first.
    auto overlaps = Overlaps(all, [](const Placed& a, const Placed& b) {
        // The actions panel holds its buttons.
        auto inPanel = [](const Placed& p) {
            return p.name.rfind("Sabotage", 0) == 0 || p.name.rfind("Doors", 0) == 0;
        };
        return (a.name == "RoundActions" && inPanel(b)) || (b.name == "RoundActions" && inPanel(a));
    });
    EXPECT_TRUE(overlaps.empty()) << ::testing::PrintToString(overlaps);
    // Every action button sits inside the panel.
    for (const Placed& c : controls) {
        if (c.name.rfind("Sabotage", 0) == 0 || c.name.rfind("Doors", 0) == 0) {
            EXPECT_TRUE(Inside(c.rect, screen.RectOf("RoundActions"))) << Describe(c);
        }
    }

    // The ship's room labels in view lie clear of every control, the strip and the banner.
    int labels = 0;
    for (const Placed& ink : screen.Inks("")) {
        // Leaves out texts that are not room labels, and labels that lie wholly outside the view.
        if (ink.name.rfind("Label", 0) != 0 || !Overlap(ink.rect, screen.screen())) continue;
        ++labels;
        for (const Placed& p : all)
            EXPECT_FALSE(Overlap(ink.rect, p.rect)) << Describe(ink) << " under " << Describe(p);
    }
    // Without a minimum the loop above could pass by finding no label at all.
    EXPECT_GE(labels, 3);
}

TEST_F(HuntLayout, TheActionButtonsShareOneSizeAndSayWhatTheyDo) {
    ScreenLayout screen(world());
    std::vector<std::string> words;
    int size = -1;
    for (Button* b : world().FindObjectsOfType<Button>()) {
        if (!ScreenLayout::Under(b->gameObject(), "RoundActions")) continue;
        Text* label = b->gameObject().GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        words.push_back(label->text);
        // The first label found sets the size, with -1 meaning none yet; the later ones are held
        // to it.
        if (size < 0) size = label->fontSize;
        EXPECT_EQ(label->fontSize, size) << label->text;
    }
    // The order counts as well as the words: they are compared in the order the buttons were
    // found.
    EXPECT_EQ(words, (std::vector<std::string>{"O2 off", "Comms off", "Reactor off", "Lights off",
                                               "Doors up", "Doors down"}));
    // Each label's ink fits its button.
    for (const Placed& ink : screen.Inks("RoundActions")) {
        std::string button = ink.name.substr(0, ink.name.size() - 4);  // "<button>Text"
        EXPECT_TRUE(Inside(ink.rect, screen.RectOf(button))) << Describe(ink);
    }
}

TEST_F(HuntLayout, EachPanelKeepsItsButtonsInsideAndItsTextsApart) {
    // The panel is the object switched on, and the box is the rectangle its contents must stay in.
    // For TimeOverPanel the two are the same object.
    struct PanelCase {
        const char* panel;
        const char* box;
    };
    for (const PanelCase& c :
         {PanelCase{"TimeOverPanel", "TimeOverPanel"},
          PanelCase{"DecisionContinuePanel", "DecisionContinuePanelBox"},
          PanelCase{"TimeContinuePanel", "TimeContinuePanelBox"},
          PanelCase{"WinPanel", "WinPanelBox"}, PanelCase{"RoundMoneyPanel", "RoundMoneyPanelBox"},
          PanelCase{"LostPanel", "LostPanelBox"}}) {
        SCOPED_TRACE(c.panel);
        GameObject* panel = Hidden(c.panel);
        ASSERT_NE(panel, nullptr);
        // Panels are shown one at a time and switched off again below, so each is measured without
        // the others on top of it.
        panel->SetActive(true);
        {
            // Made after the panel is switched on, so that its buttons and texts are measured as
            // shown.
            ScreenLayout screen(world());
            const Rect box = screen.RectOf(c.box);
            EXPECT_TRUE(Inside(box, screen.screen()));
            std::vector<Placed> buttons = screen.Buttons(c.panel);
            EXPECT_GE(buttons.size(), 2u);
            for (const Placed& b : buttons) EXPECT_TRUE(Inside(b.rect, box)) << Describe(b);
            EXPECT_TRUE(
                Overlaps(buttons, [](const Placed&, const Placed&) { return false; }).empty());
            // Texts apart from each other and from the buttons they are not on; a label and
            // its value at least a space apart.
            std::vector<Placed> inks = screen.Inks(c.panel);
            for (const Placed& ink : inks) EXPECT_TRUE(Inside(ink.rect, box)) << Describe(ink);
            std::vector<Placed> both = inks;
            both.insert(both.end(), buttons.begin(), buttons.end());
            auto overlaps = Overlaps(both, [](const Placed& a, const Placed& b) {
                // A pair passes when one name begins with the other, as with a button and the text
                // on it. This also lets through a value and its label, such as LostXp and
                // LostXpLabel, which is why their gap is measured separately below.
                return a.name.rfind(b.name, 0) == 0 || b.name.rfind(a.name, 0) == 0;
            });
            EXPECT_TRUE(overlaps.empty()) << ::testing::PrintToString(overlaps);
            for (const char* value : {"LostXp", "LostBalance", "WinBalance", "RoundMoneyBalance"}) {
                const Placed* label = nullptr;
                const Placed* number = nullptr;
                for (const Placed& ink : inks) {
                    if (ink.name == std::string(value) + "Label") label = &ink;
                    if (ink.name == value) number = &ink;
                }
                // A panel has only some of these values, so a pair that is not found here is
                // passed over.
                if (!label || !number) continue;
                // The gap runs from the label's right edge to the number's left edge: a label
                // ending at 400 needs its number at 415 or further right.
                EXPECT_GE(number->rect.x - label->rect.xMax(), 15) << value;
            }
        }
        panel->SetActive(false);
    }
}

class HubLayout : public AppTest {
protected:
    HubLayout() : AppTest("hublayout") {}
};

TEST_F(HubLayout, TheStoreSignStaysInTheRoomAndTheBalanceShowsWhole) {
    StartToHub();
    // The largest signed 32-bit number, whose ten digits make it the widest balance such a value
    // can show.
    core::Wallet::LoadValue(2147483647);
    // The label needs a frame to take up the new balance before the layout is measured.
    world().Step(kFrame);
    ScreenLayout screen(world());
    const DrawItem* sign = screen.list().Find("StoreCounter", DrawShape::Rectangle);
    ASSERT_NE(sign, nullptr);
    const Rect games = screen.RectOf("GamesPanel");
    EXPECT_FALSE(Overlap(sign->rect(), games)) << Describe({"StoreCounter", sign->rect()});
    EXPECT_TRUE(Inside(sign->rect(), screen.screen()));
    for (const Placed& b : screen.Buttons("Canvas"))
        EXPECT_FALSE(Overlap(sign->rect(), b.rect)) << Describe(b);

    const DrawItem* money = screen.list().Find("MoneyText", DrawShape::Text);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->text.text, "2147483647");
    // The label may hold the whole number and still draw less of it, so the digits shown are
    // counted as well.
    EXPECT_EQ(screen.Shown(*money), 10) << "the balance is cut";
    EXPECT_TRUE(Inside(screen.Ink(*money), money->rect()));
}

}  // namespace
