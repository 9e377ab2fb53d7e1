/*
 * Builds the screens of a hunt round: the HUD, the three end screens, the offer to continue and
 * the vote over a found body, along with the object that holds the rewarded ad units. Each builder
 * lays out rectangles, attaches the scripts that work on them and returns the parts its caller
 * still has to use. The end screens and the continue offer are built complete and then switched
 * off, so showing one only means activating its root object. Small helpers make the rows and
 * buttons these panels share, and click handlers go through a Ref so that a press does nothing
 * once its script is gone.
 */
#include "games/hub_hunt/scenes/hunt_panels.h"

#include <utility>

#include "core/scene/loading_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hunt/complite_panel.h"
#include "games/hub_hunt/hunt/free_continue_script.h"
#include "games/hub_hunt/hunt/golden_pass.h"
#include "games/hub_hunt/hunt/home_button.h"
#include "games/hub_hunt/hunt/hunger_manager.h"
#include "games/hub_hunt/hunt/money_in_game2.h"
#include "games/hub_hunt/hunt/pop_up_money.h"
#include "games/hub_hunt/hunt/popup_fale_manager.h"
#include "games/hub_hunt/hunt/popup_instance.h"
#include "games/hub_hunt/hunt/popup_this_round_money.h"
#include "games/hub_hunt/hunt/restart_button.h"
#include "games/hub_hunt/hunt/round_end.h"
#include "games/hub_hunt/hunt/round_rewarded_units.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/menu/get_back_button.h"
#include "games/hub_hunt/scenes/hunt_layout.h"
#include "services/ads/win_ads.h"

namespace hub_hunt::hunt_panels {

using namespace engine;

namespace {

// The background of the win, time-up and continue boxes; the lost panel passes a reddish one of
// its own.
const Color kBox = Color::FromRGB(30, 36, 66);
constexpr Vector2 kEndBox{1100, 880};
constexpr Vector2 kLostBox{1000, 760};
// One size for all ad buttons: two of them at x -220 and 220 keep a gap of 60 between them.
constexpr Vector2 kAdButton{380, 110};

}  // namespace

// Places are given as an anchor in the parent, a centre and a size. The anchor {0, 1} is the top
// left corner and {1, 0} the bottom right, so y is negative going down from the top and positive
// going up from the bottom. The imposter's controls are stored in the result as they are made.
Hud BuildHud(Scene& scene) {
    Hud hud;
    GameObject* canvas = ui::MakeCanvas(scene, "Canvas");
    Transform& ct = canvas->transform();
    hud.canvas = &ct;

    // The top strip: the banner takes the top right corner.
    GameObject* hint =
        ui::MakeRect("Hint", ct, {0, 1}, hunt_layout::kHintCentre, hunt_layout::kHintSize);
    ui::AddImage(*hint, kPanel)->sprite = "round";
    ui::AddText(*hint, "Move with the stick or WASD. Touch a crewmember, then KILL.",
                hunt_layout::kHintFont);

    // Leaving mid-round goes back through the loading screen to the hub.
    Button* leave = ui::MakeButton("LeaveButton", ct, {0, 1}, hunt_layout::kLeaveCentre,
                                   hunt_layout::kLeaveSize, "Leave", Color::FromRGB(90, 100, 130));
    // No click is subscribed here; the component on the button's object is all that is given the
    // way back.
    leave->gameObject().AddComponentWith<hub::GetBackButton>([](hub::GetBackButton& b) {
        b.BackSceneName = core::kLoadingScene;
        b.IsAsyncLoad = true;
    });

    // The stick, bottom left.
    GameObject* stick = ui::MakeRect("Joystick", ct, {0, 0}, {260, 260}, {320, 320});
    ui::AddImage(*stick, Color::FromRGB(255, 255, 255, 50))->sprite = "circle";
    GameObject* knob =
        ui::MakeRect("JoystickHandle", stick->transform(), {0.5f, 0.5f}, {}, {140, 140});
    Image* knobImage = ui::AddImage(*knob, Color::FromRGB(255, 255, 255, 150));
    knobImage->sprite = "knob";
    // The knob lies over the stick. Left as a target, it would take the touches meant for the
    // Joystick on the object below it.
    knobImage->raycastTarget = false;
    auto* joystick = stick->AddComponent<Joystick>();
    joystick->handle = knob->GetComponent<RectTransform>();
    hud.imposter.joystick = joystick;

    // The kill button, bottom right: its fill shows the cool-down passing, its text the seconds.
    Button* kill =
        ui::MakeButton("KillButton", ct, {1, 0}, {-240, 240}, {300, 300}, "KILL", kKillRed);
    kill->GetComponent<Image>()->sprite = "circle";
    // The look while the button is disabled. The short fade makes it change almost at once between
    // this and its normal red.
    kill->colors.disabledColor = Color::FromRGB(110, 110, 120, 200);
    kill->colors.fadeDuration = 0.05f;
    GameObject* fill = ui::MakeFill("KillButtonFill", kill->transform());
    Image* fillImage = ui::AddImage(*fill, Color::FromRGB(255, 255, 255, 90));
    fillImage->sprite = "circle";
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Radial360;
    // Empty at first, so the button shows no cool-down until the amount is set.
    fillImage->SetFillAmount(0);
    // The fill covers the whole button and would otherwise catch the presses meant for it.
    fillImage->raycastTarget = false;
    // Set 85 below the centre and 90 high, the seconds stay inside the circle's radius of 150 and
    // leave the middle to the word KILL. The text is empty until there is something to count.
    GameObject* countdown =
        ui::MakeRect("KillButtonCoolDown", kill->transform(), {0.5f, 0.5f}, {0, -85}, {260, 90});
    Text* coolDown = ui::AddText(*countdown, "", 64, Color::white());
    hud.imposter.killButton = kill;
    hud.imposter.killFill = fillImage;
    hud.imposter.coolDownText = coolDown;
    return hud;
}

namespace {

// Shared by the three end panels. The buttons reach from x -410 to 410 with a gap of 60 between
// them, which fits even the lost panel's box of 1000. Each action component sits on its own
// button's object.
void AddEndButtons(Transform& panel) {
    Button* home = ui::MakeButton("HomeButton", panel, {0.5f, 0}, {-220, 100}, {380, 120}, "Home",
                                  Color::FromRGB(70, 130, 220));
    auto* homeAction = home->gameObject().AddComponent<hunt::HomeButton>();
    Ref<hunt::HomeButton> homeRef = homeAction;
    home->onClick.Subscribe(home, [homeRef] {
        if (hunt::HomeButton* h = homeRef.get()) h->ButtonHome();
    });
    Button* restart = ui::MakeButton("RestartButton", panel, {0.5f, 0}, {220, 100}, {380, 120},
                                     "Play again", Color::FromRGB(60, 170, 90));
    auto* restartAction = restart->gameObject().AddComponent<hunt::RestartButton>();
    Ref<hunt::RestartButton> restartRef = restartAction;
    restart->onClick.Subscribe(restart, [restartRef] {
        if (hunt::RestartButton* r = restartRef.get()) r->RestartButtonPressed();
    });
}

// A box of coins earned: "<prefix>Popup" pays the round's money when it first shows, and
// `textName` shows it.
Text* AddMoneyPopup(Transform& box, const std::string& prefix, const std::string& textName) {
    // The prefix keeps the object names of the two panels apart: "Money" gives "MoneyPopup" and
    // "RoundMoney" gives "RoundMoneyPopup".
    GameObject* popup = ui::MakeRect(prefix + "Popup", box, {0.5f, 1}, {0, -290}, {700, 120});
    ui::AddImage(*popup, Color::FromRGB(50, 56, 96))->sprite = "round";
    ui::AddText(
        *ui::MakeRect(prefix + "PopupLabel", popup->transform(), {0, 0.5f}, {190, 0}, {340, 100}),
        "Coins earned", 44, Color::white(), TextAnchor::MiddleLeft);
    Text* moneyText =
        ui::AddText(*ui::MakeRect(textName, popup->transform(), {1, 0.5f}, {-150, 0}, {260, 100}),
                    "0", 70, kGold, TextAnchor::MiddleRight);
    // The script gets the text to write to; the "0" above only stands until it does.
    popup->AddComponentWith<hunt::PopupThisRoundMoney>(
        [&](hunt::PopupThisRoundMoney& p) { p.MoneyText = moneyText; });
    // The win's text is kept in EndScreens, while the time-up panel's result is not used.
    return moneyText;
}

// "<prefix>Balance": the wallet once the round's coins are in it, under the coins.
void AddCompletion(GameObject& panel, Transform& box, const std::string& prefix,
                   hunt::ThisRoundMoney* money) {
    // The label is aligned right and ends at x -20, and the amount is aligned left and begins at x
    // 20, so the pair meets around the centre however long the number grows.
    ui::AddText(*ui::MakeRect(prefix + "BalanceLabel", box, {0.5f, 1}, {-220, -385}, {400, 60}),
                "Your coins", 40, Color::white(), TextAnchor::MiddleRight);
    Text* balance =
        ui::AddText(*ui::MakeRect(prefix + "Balance", box, {0.5f, 1}, {170, -385}, {300, 60}), "0",
                    48, kGold, TextAnchor::MiddleLeft);
    // A long balance shrinks from 48 down to 20 to stay within its 300 units.
    balance->resizeTextForBestFit = true;
    balance->resizeTextMinSize = 20;
    balance->resizeTextMaxSize = 48;
    // The script goes on the panel's root, which is the object that gets activated, and receives
    // the round's money from the caller.
    panel.AddComponentWith<hunt::Complite_Panel>([&](hunt::Complite_Panel& c) {
        c._countDiamondsText = balance;
        c._thisRoundMoney = money;
    });
}

// The win's golden pass: a badge in the box's top left corner, shown as the scene sets it.
void AddGoldenPass(GameObject& panel, Transform& box) {
    GameObject* badge = ui::MakeRect("GoldenPass", box, {0, 1}, {110, -100}, {130, 130});
    ui::AddImage(*badge, kGold)->sprite = "circle";
    ui::AddText(*ui::MakeFill("GoldenPassText", badge->transform()), "PASS", 30,
                Color::FromRGB(60, 40, 10));
    // The script sits on the panel and not on the badge, so it isn't switched off along with the
    // badge it controls.
    panel.AddComponentWith<hunt::GoldenPass>([&](hunt::GoldenPass& g) { g._goldenPass = badge; });
}

// A hidden notice over the panel that no ad is ready for the multiply offer; its OK closes it.
GameObject* AddAdError(GameObject& panel, const std::string& name) {
    // A child of the panel, so it can only be seen while the panel itself is active.
    GameObject* error = ui::MakeFill(name, panel.transform());
    ui::AddImage(*error, Color::FromRGB(0, 0, 0, 150));
    GameObject* box = ui::MakeRect(name + "Box", error->transform(), {0.5f, 0.5f}, {}, {800, 340});
    ui::AddImage(*box, Color::FromRGB(40, 46, 80))->sprite = "round";
    ui::AddText(*ui::MakeRect(name + "Text", box->transform(), {0.5f, 1}, {0, -100}, {720, 120}),
                "No ad is ready. Check the connection and try again.", 38, Color::white());
    Button* ok = ui::MakeButton(name + "Ok", box->transform(), {0.5f, 0}, {0, 80}, {300, 100}, "OK",
                                Color::FromRGB(60, 170, 90));
    // The script is given the whole notice and not just the box it sits on, so that closing also
    // removes the dimming behind the box.
    auto* okey = box->AddComponentWith<hunt::PopUpMoney>(
        [&](hunt::PopUpMoney& p) { p.InetrnetErrorPanel = error; });
    Ref<hunt::PopUpMoney> ref = okey;
    ok->onClick.Subscribe(ok, [ref] {
        if (hunt::PopUpMoney* p = ref.get()) p->OkeyButton();
    });
    // Hidden on its own as well as through the panel; otherwise it would appear together with the
    // end screen.
    error->SetActive(false);
    return error;
}

// A dimmed full-screen panel `name` with a box and a title; hidden.
Transform& AddEndPanel(Transform& canvas, const std::string& name, Color shade, Color boxColor,
                       Vector2 boxSize, const std::string& title, Color titleColor,
                       const std::string& subtitle, GameObject*& panel) {
    // The caller gets two things: the root through this reference, for showing, hiding and
    // attaching scripts, and the box's transform as the result, for adding rows.
    panel = ui::MakeFill(name, canvas);
    ui::AddImage(*panel, shade);
    GameObject* box = ui::MakeRect(name + "Box", panel->transform(), {0.5f, 0.5f}, {}, boxSize);
    ui::AddImage(*box, boxColor)->sprite = "round";
    Transform& b = box->transform();
    ui::AddText(*ui::MakeRect(name + "Title", b, {0.5f, 1}, {0, -75}, {1000, 130}), title, 110,
                titleColor);
    // Without a subtitle no object is made, and the lost panel uses the free height for its first
    // row.
    if (!subtitle.empty())
        ui::AddText(*ui::MakeRect(name + "Subtitle", b, {0.5f, 1}, {0, -175}, {1000, 70}), subtitle,
                    40);
    return b;
}

}  // namespace

// Fills one canvas with the win, time-up and lost panels. Each is switched off as its last step,
// with its children and scripts in place, and EndsTheRound is attached to all three. minusHunger
// only reaches the win's hunger script, and money only the win and time-up panels.
EndScreens BuildEndScreens(Scene& scene, float minusHunger, hunt::ThisRoundMoney* money) {
    EndScreens out;
    GameObject* canvas = ui::MakeCanvas(scene, "EndCanvas", 10);
    Transform& ct = canvas->transform();
    out.canvas = &ct;

    // The win: the coins, the wallet with them, the pet's food the round used, home or again.
    // Each box in rows from its top: the title, the subtitle, the coins, the wallet, the pet's
    // food (the win only), the multiply offer the round's builder adds, and Home and Play again
    // at the bottom.
    Transform& b = AddEndPanel(ct, "WinPanel", Color::FromRGB(0, 0, 0, 170), kBox, kEndBox,
                               "VICTORY", kKillRed, "The crew never saw it coming.", out.win);
    out.winBox = &b;
    // Kept for the round's builder, unlike the same text of the time-up panel.
    out.winMoneyText = AddMoneyPopup(b, "Money", "MoneyText");
    AddCompletion(*out.win, b, "Win", money);
    AddGoldenPass(*out.win, b);
    // Only the win carries this component and the golden pass above.
    out.win->AddComponent<services::WinAds>();
    // This row covers -420 to -540 from the top of the box. Home and Play again begin at -720, so
    // 180 units stay free between them for the multiply offer.
    GameObject* hunger = ui::MakeRect("Hunger", b, {0.5f, 1}, {0, -480}, {700, 120});
    ui::AddText(*ui::MakeRect("HungerLabel", hunger->transform(), {0.5f, 1}, {0, -20}, {700, 50}),
                "Your pet's food", 36);
    GameObject* bar = ui::MakeRect("HungerBar", hunger->transform(), {0.5f, 0}, {0, 35}, {640, 44});
    ui::AddImage(*bar, Color::FromRGB(60, 64, 90));
    Image* hungerFill =
        ui::AddImage(*ui::MakeFill("HungerFill", bar->transform()), Color::FromRGB(240, 150, 60));
    // A filled image is cut off at its fill amount and keeps its size, so the bar empties without
    // moving. The amount isn't set here: the script below and the caller both get the image.
    hungerFill->type = Image::Type::Filled;
    hungerFill->fillMethod = Image::FillMethod::Horizontal;
    out.hungerFill = hungerFill;
    hunger->AddComponentWith<hunt::HungerManager>([&](hunt::HungerManager& h) {
        h._countHungerImage = hungerFill;
        // How much food the round takes, handed on just as the caller gave it.
        h.MinusHungerFloat = minusHunger;
    });
    AddEndButtons(b);
    out.winAdError = AddAdError(*out.win, "WinAdError");
    out.win->AddComponent<hunt::EndsTheRound>();
    out.win->SetActive(false);

    // Time is up and the player collects what the round earned.
    Transform& m = AddEndPanel(ct, "RoundMoneyPanel", Color::FromRGB(0, 0, 0, 170), kBox, kEndBox,
                               "TIME IS UP", kGold, "The round is over.", out.roundMoney);
    out.roundMoneyBox = &m;
    // The coins and the wallet stand at the same heights as on the win. There is no food row, so
    // the space from -540 up to the wallet stays free as well.
    AddMoneyPopup(m, "RoundMoney", "RoundMoneyText");
    AddCompletion(*out.roundMoney, m, "RoundMoney", money);
    AddEndButtons(m);
    out.roundMoneyAdError = AddAdError(*out.roundMoney, "RoundMoneyAdError");
    out.roundMoney->AddComponent<hunt::EndsTheRound>();
    out.roundMoney->SetActive(false);

    // Ejected and not continued: the experience earned and the wallet, each label and its value
    // apart, home or again.
    Transform& l =
        AddEndPanel(ct, "LostPanel", Color::FromRGB(0, 0, 0, 190), Color::FromRGB(50, 24, 30),
                    kLostBox, "DEFEAT", Color::white(), "", out.lost);
    // One label and its value at height y. The label ends at x -20 and the value starts at x 20,
    // as in AddCompletion. The box is captured by reference, which holds because the helper is
    // only called inside this function.
    auto row = [&l](const std::string& name, const std::string& label, float y) {
        ui::AddText(*ui::MakeRect(name + "Label", l, {0.5f, 1}, {-220, y}, {400, 70}), label, 40,
                    Color::white(), TextAnchor::MiddleRight);
        Text* value = ui::AddText(*ui::MakeRect(name, l, {0.5f, 1}, {170, y}, {300, 90}), "0", 60,
                                  kGold, TextAnchor::MiddleLeft);
        // A wallet of any size is shown whole.
        value->resizeTextForBestFit = true;
        value->resizeTextMinSize = 20;
        value->resizeTextMaxSize = 60;
        return value;
    };
    // The rows are 90 high and stand 100 apart, at -220 and -320, which leaves 10 units between
    // them.
    Text* xp = row("LostXp", "Experience", -220);
    out.lostXp = xp;
    // The script and the caller share this text: one gets it here, the other through lostXp.
    out.lost->AddComponentWith<hunt::Popup_Fale_Manager>(
        [&](hunt::Popup_Fale_Manager& p) { p.EP_This_Round = xp; });
    // The wallet as it stands, each time the panel shows.
    Text* balance = row("LostBalance", "Your coins", -320);
    // Unlike the other two panels, this one is not given the round's money, so it has no coins row
    // and uses a script that only needs the text.
    out.lost->AddComponentWith<hunt::MoneyInGame2>(
        [&](hunt::MoneyInGame2& m) { m.MoneyText = balance; });
    AddEndButtons(l);
    out.lostBox = &l;
    out.lost->AddComponent<hunt::EndsTheRound>();
    out.lost->SetActive(false);
    return out;
}

// An ad button of fixed size and colour, so all offers look alike. The function is subscribed as
// given, with no check for an empty one; a caller that may have none must wrap it, as
// BuildContinuePanel does.
Button* AdButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                 const std::string& label, std::function<void()> show) {
    Button* b = ui::MakeButton(name, parent, anchor, position, kAdButton, label,
                               Color::FromRGB(220, 150, 40));
    b->onClick.Subscribe(b, std::move(show));
    return b;
}

// Puts the five ad units on a single object, so they exist and go together, and returns a typed
// pointer to each. Nothing else is set on them here; that is left to the caller.
RoundUnits BuildRewardedUnits(Scene& scene) {
    GameObject* go = scene.CreateObject("RewardedUnits");
    RoundUnits u;
    u.interstitial = go->AddComponent<hunt::InterstitialRewardedAd>();
    u.interstitialForTime = go->AddComponent<hunt::InterstitialRewardedAdForTime>();
    u.rew = go->AddComponent<hunt::RewAds>();
    u.rewForTime = go->AddComponent<hunt::RewAdsForTime>();
    u.multiply = go->AddComponent<hunt::RewardedAdsToMultiply>();
    return u;
}

namespace {

// A countdown bar `name` in `box`; its fill is what the countdown scripts grow.
Image* AddCountdown(Transform& box, const std::string& name, Vector2 position, Vector2 size) {
    // The dark track, with the gold fill stretched over it. The starting amount is not set here,
    // so it is up to the script that receives the fill.
    GameObject* bar = ui::MakeRect(name, box, {0.5f, 1}, position, size);
    ui::AddImage(*bar, Color::FromRGB(60, 64, 90));
    Image* fill = ui::AddImage(*ui::MakeFill(name + "Fill", bar->transform()), kGold);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // The bar is only for looking at, so its fill lets touches through.
    fill->raycastTarget = false;
    return fill;
}

}  // namespace

// Two offers share the panel: continuing for free and continuing through an ad. Each has its own
// script and countdown bar, and both scripts are given the whole panel as the object to close, so
// accepting one offer puts away the other too.
GameObject* BuildContinuePanel(Transform& ct, const ContinueOffer& offer) {
    const std::string& name = offer.name;
    GameObject* panel = ui::MakeFill(name, ct);
    ui::AddImage(*panel, Color::FromRGB(0, 0, 0, 180));
    GameObject* box = ui::MakeRect(name + "Box", panel->transform(), {0.5f, 0.5f}, {}, {1000, 640});
    ui::AddImage(*box, kBox)->sprite = "round";
    Transform& b = box->transform();
    ui::AddText(*ui::MakeRect(name + "Title", b, {0.5f, 1}, {0, -90}, {900, 110}), offer.title, 64);

    // The free continue and its countdown.
    Image* fill = AddCountdown(b, name + "Countdown", {0, -190}, {700, 36});
    auto* script =
        panel->AddComponentWith<hunt::Free_Continue_Script>([&](hunt::Free_Continue_Script& f) {
            f.ContinueGO = panel;
            f.Time = fill;
        });
    Button* free = ui::MakeButton(name + "Free", b, {0.5f, 0}, {0, 330}, {520, 120},
                                  "Continue for free", Color::FromRGB(60, 170, 90));
    Ref<hunt::Free_Continue_Script> ref = script;
    // The behaviour is copied into the handler, because the offer is only a reference and may be
    // gone by the time of the click.
    free->onClick.Subscribe(free, [ref, behaviour = offer.behaviour] {
        if (hunt::Free_Continue_Script* s = ref.get()) s->ClickCountinue(behaviour);
    });

    // The ad offer runs out with the panel; taking it closes the panel, the ad's reward continues.
    Image* adFill = AddCountdown(b, name + "AdCountdown", {0, -612}, {700, 14});
    auto* adOffer = panel->AddComponentWith<hunt::ContinueScript>([&](hunt::ContinueScript& c) {
        c.ContinueGO = panel;
        c.Time = adFill;
    });
    Ref<hunt::ContinueScript> adRef = adOffer;
    // Wraps an ad's function into a click handler that first closes the offer and then shows the
    // ad. The function is copied, so the handler doesn't depend on the offer that was passed in.
    auto takeAd = [adRef](const std::function<void()>& show) {
        return [adRef, show] {
            // The panel is closed first, so an ad that reports back at once finds the offer
            // already taken.
            if (hunt::ContinueScript* c = adRef.get()) c->ClickCountinue();
            // An offer without a function for this button still closes the panel; calling an empty
            // function would throw.
            if (show) show();
        };
    };
    AdButton(name + "Ad", b, {0.5f, 0}, {-220, 120}, "Watch an ad", takeAd(offer.showAd));
    AdButton(name + "AdPlus", b, {0.5f, 0}, {220, 120}, "Watch an ad+", takeAd(offer.showAdPlus));
    // Switched off only once both scripts and all buttons are in place; the caller shows it
    // through the returned object.
    panel->SetActive(false);
    return panel;
}

// The decision panel over the round: the vote plays out in its clips.
hunt::DecisionPanelParts BuildDecisionPanel(Transform& ct) {
    // Makes the backdrop and the two lines of text. Unlike the other panels it isn't switched off
    // here.
    GameObject* panel = ui::MakeFill("DecisionPanel", ct);
    ui::AddImage(*panel, Color::FromRGB(10, 14, 40, 200));
    ui::AddText(
        *ui::MakeRect("DecisionTitle", panel->transform(), {0.5f, 0.5f}, {0, 80}, {1400, 140}),
        "A BODY WAS FOUND", 96, kKillRed);
    ui::AddText(
        *ui::MakeRect("DecisionSubtitle", panel->transform(), {0.5f, 0.5f}, {0, -40}, {1400, 80}),
        "The crew votes...", 48);
    // Hands the finished panel over for the vote's parts to be added and passes those parts on to
    // the caller.
    return hunt::AddDecisionPanel(*panel);
}

}  // namespace hub_hunt::hunt_panels
