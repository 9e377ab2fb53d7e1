/*
 * Drives the clothes shop in the built pet scene through taps, back key presses and typed codes.
 * Item states live in the store as one number for each item, and the tests set them before opening
 * the scene, then compare the stored number, the wallet and the visible windows. Windows open and
 * close over several frames, so the helpers step the world after an action before anything is
 * checked. The final test needs no scene and checks the date window of a code by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_record.h"
#include "engine/input/input.h"
#include "engine/platform/service_settings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/pet/codes/code_check.h"
#include "games/pet/codes/code_data.h"
#include "games/pet/outfit/clothes_item.h"
#include "games/pet/scenes/pet_scene.h"
#include "games/pet/scenes/sound_names.h"
#include "games/pet/shop/popup_buy_item.h"
#include "games/pet/shop/popup_item.h"
#include "games/scene_names.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;

/// The pet scene with its clothes shop, over a fresh profile with `money` coins.
class DressTest : public PetTest {
protected:
    // The wallet is set after the profile is loaded, so that `money` is what counts. The second,
    // empty scene gives a test somewhere to go when it leaves the pet scene.
    void Open(int money = 100) {
        LoadProfile();
        core::Wallet::LoadValue(money);
        world.SetBuildList({{games::kPetScene, pet::BuildPetScene}, {"Elsewhere", [](Scene&) {}}});
        world.LoadSceneNow(0);
        Step(2);
    }
    void OpenShop() {
        Tap("ClothesShopButton");
        Step(20);
    }
    bool Shown(const char* name) { return world.Find(name) != nullptr; }
    // Reports the key as down for `heldFrames` frames and then as up; the 20 frames afterwards
    // give the window time to close.
    void Back(int heldFrames = 1) {
        Input::ReportKey(KeyCode::Escape, true);
        Step(heldFrames);
        Input::ReportKey(KeyCode::Escape, false);
        Step(20);
    }
    std::string Label(const char* name) {
        GameObject* go = world.Find(name);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    void Type(const std::string& code) {
        if (!Shown("Code")) {  // an error keeps it open
            Tap("CodeButton");
            Step(15);
        }
        GameObject* field = world.Find("CodeInput");
        // A fatal assertion needs a void function and returns from this helper alone; the calling
        // test goes on.
        ASSERT_NE(field, nullptr);
        field->GetComponent<InputField>()->SetText(code);
        Tap("CodeCheckButton");
        Step(15);
    }
    std::string CodeError() {
        GameObject* error = world.Find("CodeError");
        return error ? error->GetComponent<Text>()->text : "";
    }
    // Counts items stored as exactly 1, owned but not worn. One that is put on holds 2 and would
    // drop out of the count.
    int CodeOnlyOwned() {
        int n = 0;
        for (const char* key : {"Clothes4", "Clothes5", "Hairstyles5", "Accessories4"})
            n += store.GetInt(key) == 1;
        return n;
    }
};

// Nothing stored and 0 both mean not owned: the wallet then decides between buying and the
// no-money popup, with 50 too little for the price of 60. State 1 offers to put the item on, 2 to
// take it off, and the unknown 7 opens no popup although the backdrop still appears. Clothes4
// cannot be bought, so until it is owned it leads to the code-only popup with its separate
// backdrop.
TEST_F(DressTest, ACellOpensThePopupItsStateAndTheWalletCallFor) {
    struct Row {
        const char* key;
        int state;  // -1: nothing stored
        int money;
        const char* popup;
        bool itemBackdrop;
        const char* control;  // the take-off/on control shown, or nullptr
    } rows[] = {
        {"Clothes0", -1, 100, "PopupBuyItem", true, nullptr},
        {"Clothes0", 0, 50, "PopupNoMoney", true, nullptr},
        {"Clothes0", 1, 100, "PopupTakeOffOn", true, "TakeOnButton"},
        {"Clothes0", 2, 0, "PopupTakeOffOn", true, "TakeOffButton"},
        {"Clothes0", 7, 100, nullptr, true, nullptr},
        {"Clothes4", -1, 100, "PopupCodeOnly", false, nullptr},
        {"Clothes4", 1, 100, "PopupTakeOffOn", true, "TakeOnButton"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.state));
        // Clears what the previous row stored; the state must be in place before Open builds the
        // scene.
        store.DeleteAll();
        if (r.state >= 0) store.SetInt(r.key, r.state);
        Open(r.money);
        OpenShop();
        Tap(std::string("Cell_") + r.key);
        Step(20);
        for (const char* popup :
             {"PopupBuyItem", "PopupNoMoney", "PopupTakeOffOn", "PopupCodeOnly", "PopupConten"})
            EXPECT_EQ(Shown(popup), r.popup && std::string(popup) == r.popup) << popup;
        EXPECT_EQ(Shown("PopupBlock"), r.itemBackdrop);
        EXPECT_EQ(Shown("PopupBlock 2"), !r.itemBackdrop);
        if (r.control) {
            EXPECT_TRUE(Shown(r.control));
            EXPECT_NE(Shown("TakeOnButton"), Shown("TakeOffButton"));
        }
        // Building a std::string from a null pointer is undefined, so rows without a popup are
        // compared as an empty string.
        if (std::string(r.popup ? r.popup : "") == "PopupNoMoney") {
            EXPECT_EQ(Label("NoMoneyMoney"), "50");
            EXPECT_EQ(core::Wallet::GetValue(), 50);
        }
        if (std::string(r.popup ? r.popup : "") == "PopupCodeOnly") {
            EXPECT_EQ(Label("Name"), "Star suit");
        }
    }
}

TEST_F(DressTest, BuyingWithTheExactBalancePaysOnceAndShowsTheItem) {
    Open(60);
    OpenShop();
    Tap("Cell_Clothes0");
    Step(20);
    // Drops the sounds of opening the shop and the popup, leaving those of the purchase.
    AudioRecord::Clear();
    Tap("BuyItemButton");
    EXPECT_EQ(core::Wallet::GetValue(), 0);
    EXPECT_EQ(store.GetInt("Clothes0"), 1);
    EXPECT_TRUE(Shown("PopupConten"));
    EXPECT_EQ(Label("ContentName"), "Jacket");
    EXPECT_GE(AudioRecord::Count(AudioActionKind::Play, pet::kPetSounds.GetItem), 1);
    EXPECT_FALSE(EventSystem::Current().ClickByName("BuyItemButton").ok()) << "closing";
    // The wallet is filled again so that a second purchase could be afforded, and Buy is called
    // directly because the closing popup no longer takes clicks. The owned state is then what
    // prevents a second charge.
    core::Wallet::LoadValue(100);
    world.Find("PopupItem")->GetComponent<pet::PopupItem>()->_popupBuyItem->Buy();
    EXPECT_EQ(core::Wallet::GetValue(), 100) << "an owned item is not charged again";
    Step(20);
    EXPECT_FALSE(Shown("PopupBuyItem"));
    EXPECT_TRUE(Shown("PopupBlock")) << "the backdrop stays under the item received";
    Tap("TakeButton");
    Step(20);
    EXPECT_FALSE(Shown("PopupBlock"));
    EXPECT_TRUE(world.Find("Cell_Clothes0")
                    ->GetComponent<pet::ItemInShop>()
                    ->_spriteWithoutPrice->gameObject()
                    .activeSelf())
        << "the cell shows it owned";
}

// The tap stores the new state at once, but the body is swapped when the popup closes. Both ways
// of closing are covered: the back key after putting the jacket on, the popup's own button after
// taking it off.
TEST_F(DressTest, TheJacketSwapsThePetsBodyWhenThePopupCloses) {
    store.SetInt("Clothes0", 1);
    Open();
    EXPECT_TRUE(Shown("BodyPlain"));
    EXPECT_FALSE(Shown("BodyJacket"));
    OpenShop();
    Tap("Cell_Clothes0");
    Step(20);
    Tap("TakeOnButton");
    EXPECT_EQ(store.GetInt("Clothes0"), 2);
    EXPECT_FALSE(Shown("BodyJacket")) << "dressed when the popup closes";
    Back();
    EXPECT_TRUE(Shown("BodyJacket"));
    EXPECT_FALSE(Shown("BodyPlain"));
    EXPECT_TRUE(Shown("ClothesShop")) << "one press closed one window";

    Tap("Cell_Clothes0");
    Step(20);
    Tap("TakeOffButton");
    Tap("TakeCloseButton");
    Step(20);
    EXPECT_TRUE(Shown("BodyPlain"));
    EXPECT_FALSE(Shown("BodyJacket"));
}

TEST_F(DressTest, BackPressesCloseOneWindowEachAndQuitOnlyFromTheMainScreen) {
    Open();
    OpenShop();
    Tap("Cell_Clothes1");
    Step(20);
    // Acting on the key in each frame it is down would close the shop behind the popup as well.
    Back(30);  // held for half a second: one press
    EXPECT_FALSE(Shown("PopupBuyItem"));
    EXPECT_TRUE(Shown("ClothesShop"));
    Tap("CodeButton");
    Step(20);
    Back();
    EXPECT_FALSE(Shown("Code"));
    EXPECT_TRUE(Shown("ClothesShop"));
    Back();
    EXPECT_FALSE(Shown("ClothesShop"));
    // The press that closed the shop must not also count as one on the main screen.
    EXPECT_FALSE(world.hasQuit());
    Back();
    EXPECT_TRUE(world.hasQuit()) << "the back key on the main screen quits";
}

// Instance is static and can outlive the scene, so it must read as empty once the scene that set
// it is gone.
TEST_F(DressTest, ALeftSceneLeavesNoDressingInstanceBehind) {
    store.SetInt("Clothes0", 2);
    store.SetInt("Hairstyles2", 2);
    Open();
    EXPECT_TRUE(Shown("BodyJacket"));
    EXPECT_TRUE(pet::ClothesItem::Instance);
    world.LoadSceneNow(1);
    Step(2);
    EXPECT_FALSE(pet::ClothesItem::Instance);
}

// A used code is stored under its own text with the value "1", and that entry is how a second try
// is recognised. The lower-case form is refused as wrong, so case matters.
TEST_F(DressTest, ACodeUnlocksOneCodeOnlyItemOnceAndIsStored) {
    Open();
    OpenShop();
    Type("CREWPET");
    EXPECT_EQ(store.GetString("CREWPET"), "1");
    EXPECT_EQ(CodeOnlyOwned(), 1);
    EXPECT_TRUE(Shown("PopupConten"));
    Tap("TakeButton");
    Step(20);
    Type("CREWPET");
    EXPECT_EQ(CodeError(), "Цей код вже був введений.");
    EXPECT_EQ(CodeOnlyOwned(), 1);
    Type("crewpet");
    EXPECT_EQ(CodeError(), "Неправильний код!");
    const std::string profile = store.GetString("UserData");
    // This key does exist in the store. Looking typed text up there before checking the list of
    // codes would report it as already used, and storing it as a code would overwrite the profile.
    Type("UserData");
    EXPECT_EQ(CodeError(), "Неправильний код!") << "typed text is never a store key";
    EXPECT_EQ(store.GetString("UserData"), profile);
}

// With nothing left to give, the code must not be marked as used, and the window stays open with
// the message.
TEST_F(DressTest, WithEveryCodeOnlyItemOwnedTheCodeStaysUnused) {
    for (const char* key : {"Clothes4", "Clothes5", "Hairstyles5", "Accessories4"})
        store.SetInt(key, 1);
    Open();
    OpenShop();
    Type("CREWPET");
    EXPECT_EQ(CodeError(), "Усі предмети за кодами вже отримано.");
    EXPECT_FALSE(store.HasKey("CREWPET"));
    EXPECT_TRUE(Shown("Code"));
}

TEST_F(DressTest, TwoEntriesOfOneCodeAcceptWhenEitherWindowDoes) {
    // The adjacent raw strings join into one JSON array. The first SPRING window ended in 2020, so
    // acceptance depends on going on to the second entry instead of stopping at the first match.
    ServiceSettings::Set(pet::kPromoCodesSetting,
                         R"([{"Code":"SPRING","From":{"Day":1,"Month":1,"Year":2020},)"
                         R"("To":{"Day":1,"Month":2,"Year":2020}},)"
                         R"({"Code":"SPRING","From":{"Day":1,"Month":5,"Year":2026},)"
                         R"("To":{"Day":30,"Month":6,"Year":2026}},)"
                         R"({"Code":"","From":{"Day":1,"Month":1,"Year":2020},)"
                         R"("To":{"Day":1,"Month":1,"Year":2030}},)"
                         R"({"Code":"FirstLaunch","From":{"Day":1,"Month":1,"Year":2020},)"
                         R"("To":{"Day":1,"Month":1,"Year":2030}}])");
    // FirstLaunch is a key the game itself uses, so a code of that name would clash with it; its
    // entry is one of the two left out with an error.
    store.SetInt("FirstLaunch", 3);
    Open();
    EXPECT_EQ(log.Count(LogLevel::Error, "it is left out"), 2);
    OpenShop();
    Type("CREWPET");
    EXPECT_EQ(CodeError(), "Неправильний код!") << "the setting replaces the default";
    Type("SPRING");
    EXPECT_EQ(store.GetString("SPRING"), "1");
}

// Both end days count, and dates are compared whole. Checking day and month separately would
// accept 25 August for midSummer, since 25 is past 20 and August is its last month, although the
// window closes on the 10th. The winter window crosses the new year, so its start month is greater
// than its end month.
TEST(CodeWindowTest, TheWindowHoldsFromItsFirstDayToItsLastAsDates) {
    using pet::CodeData;
    const CodeData summer{"A", {1, 6, 2024}, {31, 8, 2024}};
    const CodeData midSummer{"B", {20, 6, 2024}, {10, 8, 2024}};
    const CodeData winter{"C", {1, 11, 2024}, {31, 1, 2025}};
    struct Row {
        const CodeData* code;
        int day, month, year;
        bool accepted;
    } rows[] = {
        {&summer, 15, 7, 2024, true},     {&summer, 1, 6, 2024, true},
        {&summer, 31, 8, 2024, true},     {&summer, 1, 9, 2024, false},
        {&summer, 31, 5, 2024, false},    {&midSummer, 1, 6, 2024, false},
        {&midSummer, 25, 8, 2024, false}, {&midSummer, 1, 9, 2024, false},
        {&midSummer, 20, 6, 2024, true},  {&midSummer, 10, 8, 2024, true},
        {&winter, 15, 12, 2024, true},    {&winter, 15, 1, 2025, true},
        {&winter, 15, 3, 2024, false},    {&winter, 1, 2, 2025, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.code->Accepts(DateTime::FromParts(r.year, r.month, r.day, 23, 59)), r.accepted)
            << r.code->Code << " " << r.day << "." << r.month << "." << r.year;
}

}  // namespace
}  // namespace pettest
