/*
 * Builds the caring part of the pet scene in code: the speech bubble, need buttons, animated pet,
 * quiz, coins and the manager that connects them. BuildCare runs the helpers in order of
 * dependence, because each takes components made by the ones before it, and fills in the
 * references that point backwards afterwards. The helpers return plain pointers to components that
 * live on scene objects. The four bars passed in set the need kinds, and their order must match
 * the table of needs.
 */
#include "games/pet/scenes/pet_care.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/pose_curve.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_kit.h"
#include "engine/ui/ui_layout.h"
#include "games/pet/avatar/avatar.h"
#include "games/pet/avatar/avatar_animation.h"
#include "games/pet/avatar/follow_shadow.h"
#include "games/pet/avatar/ui_button.h"
#include "games/pet/bubbles/bable.h"
#include "games/pet/bubbles/popup_bable.h"
#include "games/pet/coins/spawner_coin.h"
#include "games/pet/coins/ui_coin.h"
#include "games/pet/coins/wallet_ui.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"
#include "games/pet/quiz/popup.h"
#include "games/pet/quiz/popup_manager.h"
#include "games/pet/quiz/ui_answer_button.h"
#include "games/pet/sound/sound_controller.h"
#include "services/notify/notifications.h"

namespace pet::pet_care {

using namespace engine;
using Sounds = Managers::SoundController;

namespace {

const Color kPanel = Color::FromRGB(24, 28, 48, 220);
const Color kGold = Color::FromRGB(255, 214, 64);

// A group that fades and scales in and out, hidden at first.
CanvasAnimation* MakeFading(GameObject& go, float time, bool scale) {
    auto* group = go.AddComponentWith<CanvasGroup>([](CanvasGroup& g) {
        g.alpha = 0;
        g.interactable = false;
    });
    auto* fade = go.AddComponentWith<CanvasAnimation>([&](CanvasAnimation& a) {
        a._canvasGroup = group;
        a._time = time;
    });
    // The scale is optional: the quiz window asks for it, while the bubble and the quiz backdrop
    // just fade.
    if (scale)
        go.AddComponentWith<ScaleAnimation>([](ScaleAnimation& s) {
            s._time = 0.2f;
            // The window grows from 0.6 of its size to full size when shown and shrinks back when
            // hidden; z stays 1 because the interface is flat.
            s._showTarget = Vector3::one();
            s._hideTarget = Vector3(0.6f, 0.6f, 1);
        });
    return fade;
}

// The two components that later builders need. The struct owns neither of them; they belong to
// their scene objects.
struct Bubble {
    Bable* bable = nullptr;
    PopupBable* messages = nullptr;
};

// The speech bubble above the pet's head; it greets the player at start.
Bubble BuildBubble(Scene& scene, Transform& canvas) {
    GameObject* go = ui::MakeRect("Bubble", canvas, {0.5f, 0.5f}, {190, 330}, {560, 150});
    ui::AddImage(*go, Color::FromRGB(245, 245, 250));
    GameObject* tail = ui::MakeRect("BubbleTail", go->transform(), {0.5f, 0}, {-60, -20}, {44, 44});
    ui::AddImage(*tail, Color::FromRGB(245, 245, 250))->sprite = "circle";
    Text* text =
        ui::AddText(*ui::MakeRect("BubbleText", go->transform(), {0.5f, 0.5f}, {0, 0}, {520, 130}),
                    "", 36, Color::FromRGB(30, 30, 40));
    // This text has the same rectangle and size as the one above but an alpha of 0, so its colour
    // alone draws nothing.
    Text* shadow = ui::AddText(
        *ui::MakeRect("BubbleRichText", go->transform(), {0.5f, 0.5f}, {0, 0}, {520, 130}), "", 36,
        Color::FromRGB(30, 30, 40, 0));
    CanvasAnimation* fade = MakeFading(*go, 0.25f, false);
    Bubble b;
    b.bable = go->AddComponentWith<Bable>([&](Bable& bb) {
        bb._text = text;
        bb._textTmp = shadow;
        bb._timeShowMessage = 3;
        bb._canvasAnimation = fade;
    });
    // This component is still incomplete here: its avatar and progress bars are set in BuildCare,
    // since the avatar is built from the buttons and the buttons already need this component.
    b.messages = scene.CreateObject("PopupBable")->AddComponentWith<PopupBable>([&](PopupBable& p) {
        p._bable = b.bable;
    });
    return b;
}

struct NeedLook {
    const char* button;
    const char* label;
    int price;
    // A pointer to a member function of the sound controller, so the table can name a sound
    // without having an instance.
    void (Sounds::*sound)();
};
// Row i belongs to bars[i], so reordering the rows would pair a price, label and sound with
// another need. The bars array has exactly four elements, and the loop over this table indexes it
// without a check, so a fifth row needs a fifth bar.
const NeedLook kNeeds[] = {
    {"EatButton", "Feed", 20, &Sounds::Eat},
    {"GasButton", "Fuel", 30, &Sounds::Toilet},
    {"SleepButton", "Rest", 30, &Sounds::Sleep},
    {"O2Button", "Air", 40, &Sounds::Game},
};

GameObject* BuildCristalShop(Transform& canvas) {
    GameObject* panel = ui::MakeFill("CristalShop", canvas);
    ui::AddImage(*panel, Color::FromRGB(0, 0, 0, 170));
    GameObject* box =
        ui::MakeRect("CristalShopBox", panel->transform(), {0.5f, 0.5f}, {0, 0}, {860, 420});
    ui::AddImage(*box, Color::FromRGB(40, 46, 80));
    ui::AddText(
        *ui::MakeRect("CristalShopTitle", box->transform(), {0.5f, 1}, {0, -90}, {800, 100}),
        "Not enough coins", 60, kGold);
    ui::AddText(
        *ui::MakeRect("CristalShopText", box->transform(), {0.5f, 0.5f}, {0, 0}, {800, 100}),
        "Play a game of the hub to earn more.", 36, Color::white());
    Button* close = ui::MakeButton("CristalShopClose", box->transform(), {0.5f, 0}, {0, 80},
                                   {300, 100}, "OK", Color::FromRGB(60, 170, 90));
    // The click handler keeps a Ref and checks it on each click, where a raw pointer could not
    // tell whether the panel still exists.
    Ref<GameObject> self = panel;
    close->onClick.Subscribe(close, [self] {
        if (GameObject* p = self.get()) p->SetActive(false);
    });
    // Hidden once its content is complete. The need buttons receive this panel as their
    // CristalShop, and its own OK button hides it again.
    panel->SetActive(false);
    return panel;
}

// The need buttons to the right of the bars, each with its price and a warning mark.
std::vector<UIButton*> BuildNeedButtons(Transform& canvas, const std::array<ProgressBar*, 4>& bars,
                                        PopupBable* messages, GameObject* shop) {
    std::vector<UIButton*> buttons;
    for (std::size_t i = 0; i < std::size(kNeeds); ++i) {
        const NeedLook& need = kNeeds[i];
        // Rows run down from the top edge in steps of 80: -70, -150, -230 and -310. The warning
        // mark reuses the same y, so it stays level with its button.
        float y = -70 - static_cast<float>(i) * 80;
        Button* b = ui::MakeButton(need.button, canvas, {0, 1}, {730, y}, {210, 70},
                                   std::string(need.label) + " " + std::to_string(need.price),
                                   Color::FromRGB(70, 130, 220));
        // The mark is a child of the canvas rather than of the button, so switching it on or off
        // leaves the button alone, and its place must be changed along with the button's.
        GameObject* warning =
            ui::MakeRect(std::string(need.button) + "Warning", canvas, {0, 1}, {870, y}, {50, 50});
        ui::AddImage(*warning, Color::FromRGB(220, 60, 60))->sprite = "circle";
        ui::AddText(*ui::MakeFill(std::string(need.button) + "WarningText", warning->transform()),
                    "!", 36, Color::white());
        // Copied to a local so that the clip's lambda can capture the pointer by value; the lambda
        // is called long after this loop has ended.
        auto sound = need.sound;
        UIButton* ui = b->gameObject().AddComponentWith<UIButton>([&](UIButton& u) {
            u.Coast = need.price;
            u.CristalShop = shop;
            // The kind comes from the bar, not from the table, so the button and its bar agree on
            // the need even if the rows are wrongly ordered.
            u._typePopup = bars[i]->_typePopup;
            u._button = b;
            u._progressBar = bars[i];
            u.Warning = warning;
            u._PopupBable = messages;
            u.AnimationClip = {[sound] { Sounds::Call(sound); }};
        });
        Ref<UIButton> ref = ui;
        // The generic button knows nothing of needs; this handler passes its click on to the
        // UIButton on the same object.
        b->onClick.Subscribe(b, [ref] {
            if (UIButton* u = ref.get()) u->OnClick();
        });
        buttons.push_back(ui);
    }
    return buttons;
}

// One short clip per need: a hop, a squash, a nod and a sway of the pet's figure.
std::shared_ptr<AnimatorController> PetController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Pet";
    // These names must match the trigger column of the actions below, where each one is used as a
    // condition.
    c->AddTrigger("eat").AddTrigger("gas").AddTrigger("sleep").AddTrigger("o2");
    c->AddState("Idle", AnimationClip("Idle", 1, true));
    const Vector3 rest = Vector3::zero();
    const Vector3 one = Vector3::one();
    // This clip and the three after it start and end in the rest pose, zero offset and unit scale,
    // so the return to Idle does not make the figure jump. New clips should keep to that.
    AnimationClip hop("Hop", 0.8f);
    AnimateLocalPosition(
        hop, {{0, rest}, {0.2f, {0, 0.9f, 0}}, {0.4f, rest}, {0.6f, {0, 0.5f, 0}}, {0.8f, rest}});
    AnimationClip squash("Squash", 0.8f);
    AnimateLocalScale(squash,
                      {{0, one}, {0.25f, {1.25f, 0.75f, 1}}, {0.5f, {0.9f, 1.1f, 1}}, {0.8f, one}});
    AnimationClip nod("Nod", 1.0f);
    AnimateLocalScale(
        nod, {{0, one}, {0.3f, {1, 0.85f, 1}}, {0.6f, one}, {0.8f, {1, 0.9f, 1}}, {1.0f, one}});
    // The figure sinks by 0.15 while it flattens at 0.3, and both are back at rest at 0.6; the
    // second, smaller nod at 0.8 changes the scale alone.
    AnimateLocalPosition(nod, {{0, rest}, {0.3f, {0, -0.15f, 0}}, {0.6f, rest}});
    AnimationClip sway("Sway", 1.0f);
    AnimateLocalPosition(
        sway,
        {{0, rest}, {0.25f, {-0.4f, 0, 0}}, {0.5f, rest}, {0.75f, {0.4f, 0, 0}}, {1.0f, rest}});
    const struct {
        const char* trigger;
        AnimationClip clip;
    } actions[] = {{"eat", hop}, {"gas", squash}, {"sleep", nod}, {"o2", sway}};
    for (const auto& a : actions) {
        // An action state goes back to Idle by its exit time, with no condition, so nothing has to
        // signal the end of a clip. The transition from any state lets a trigger start its action
        // whichever state is playing.
        c->AddState(a.clip.name, a.clip).AddTransition("Idle").SetExitTime(1);
        c->AddAnyStateTransition(a.clip.name).AddCondition(AnimatorCondition::Trigger(a.trigger));
    }
    c->defaultState = "Idle";
    return c;
}

AvatarAnimation* BuildAvatar(Scene& scene, GameObject& pet, Bable* bable,
                             const std::vector<UIButton*>& buttons) {
    auto* animator = pet.AddComponentWith<Animator>(
        [](Animator& a) { a.runtimeAnimatorController = PetController(); });
    GameObject* shadow = scene.CreateObject("PetShadow");
    // The shadow takes the pet's x at the start but a fixed height of -2.1, so it does not depend
    // on how high the pet stands when the scene is built.
    shadow->transform().SetPosition({pet.transform().position().x, -2.1f, 0});
    ShapeRenderer::Add(*shadow, ShapeKind::Circle, {2.2f, 0.45f}, Color::FromRGB(30, 26, 44), -5);
    shadow->AddComponentWith<FollowShadow>([&](FollowShadow& f) {
        f._target = &pet;
        f._offset = Vector3::zero();
    });
    // Made after the Animator and before the Avatar, because it refers to the first and the second
    // refers to it.
    auto* avatar = pet.AddComponentWith<AvatarAnimation>([&](AvatarAnimation& a) {
        a._animator = animator;
        a._bable = bable;
        for (UIButton* b : buttons) a._UIButtons.push_back(b);
    });
    pet.AddComponentWith<Avatar>([&](Avatar& a) { a._avatarAnimation = avatar; });
    return avatar;
}

QuestionSO Question(core::TypePopup kind, const char* text,
                    std::initializer_list<std::pair<const char*, const char*>> answers) {
    QuestionSO q;
    q.TypePopup = kind;
    q.Question = text;
    // The place in the list decides the pay, so answers must be written from best to worst. On a
    // base of 80 they pay 80, 48, 32 and 16. A question may have at most four answers, since the
    // index into this array is not checked.
    const int coefficients[] = {100, 60, 40, 20};
    int i = 0;
    for (const auto& [answer, message] : answers) {
        Answer a;
        a.Text = answer;
        a.SizeText = 34;
        a.RewardCoefficient = coefficients[i];
        // The first answer listed is the right one. The player cannot tell from the position,
        // because ShowQuestion shuffles the answers.
        a.RightAnswer = i == 0;
        a.Message = message;
        q.Answers.push_back(a);
        ++i;
    }
    return q;
}

std::vector<QuestionSO> Questions() {
    using core::TypePopup;
    // One question for each of the four kinds, with four answers for the quiz's four buttons.
    // PopupManager checks both numbers at start: a second question for a kind, or one with fewer
    // answers, makes that need pay without the quiz.
    return {
        Question(TypePopup::eat, "What does a crewmate like to eat?",
                 {{"Space pizza", "Yum! My favourite."},
                  {"Fresh salad", "Crunchy, thank you."},
                  {"Dry crackers", "Well, it fills me up."},
                  {"Raw potato", "Hmm... not my taste."}}),
        Question(TypePopup::gas, "What keeps the engines running?",
                 {{"Rocket fuel", "Tank full, ready to fly!"},
                  {"Solar power", "Slow, but it works."},
                  {"Steam", "Puff puff..."},
                  {"Lemonade", "That will not burn."}}),
        Question(TypePopup::sleep, "Where does a crewmate sleep best?",
                 {{"In a bunk", "Sweet dreams!"},
                  {"In a sleeping bag", "Cosy enough."},
                  {"On the couch", "My back hurts a bit."},
                  {"In the vent", "That is where imposters hide!"}}),
        Question(TypePopup::o2, "What fixes the oxygen?",
                 {{"New filters", "I can breathe again!"},
                  {"Open a window", "Not in space, please."},
                  {"A big fan", "It only moves the air."},
                  {"Hold my breath", "I cannot hold it forever."}}),
    };
}

Popup* BuildQuiz(Transform& canvas, GameObject*& happy) {
    GameObject* root = ui::MakeFill("QuizPopup", canvas);
    GameObject* backdrop = ui::MakeFill("QuizBackdrop", root->transform());
    ui::AddImage(*backdrop, Color::FromRGB(0, 0, 0, 140));
    CanvasAnimation* backdropFade = MakeFading(*backdrop, 0.25f, false);
    GameObject* window =
        ui::MakeRect("QuizWindow", root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 640});
    ui::AddImage(*window, kPanel);
    CanvasAnimation* windowFade = MakeFading(*window, 0.25f, true);
    ui::AddText(*ui::MakeRect("QuizTitle", window->transform(), {0.5f, 1}, {0, -70}, {820, 90}),
                "Pick an answer", 50, Color::white());
    std::vector<Ref<UIAnswerButton>> answers;
    for (int i = 0; i < 4; ++i) {
        // With the 40 taken off below, the buttons stand at 100, -20, -140 and -260 from the
        // window's centre, which leaves the top of the window to the title.
        float y = 140 - static_cast<float>(i) * 120;
        Button* b =
            ui::MakeButton("AnswerButton" + std::to_string(i), window->transform(), {0.5f, 0.5f},
                           {0, y - 40}, {700, 100}, "", Color::FromRGB(70, 130, 220));
        // Relies on MakeButton placing its label as the first child; the result is used without a
        // null check, so a change in that layout breaks this line.
        Text* label = b->gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>();
        answers.push_back(b->gameObject().AddComponentWith<UIAnswerButton>([&](UIAnswerButton& u) {
            u._button = b;
            u._text = label;
            u._image = b->gameObject().GetComponent<Image>();
        }));
    }
    // The backdrop and the window start inactive, but the root that carries the Popup stays
    // active, so the Popup keeps its subscriptions to the answer buttons while the quiz is closed.
    backdrop->SetActive(false);
    window->SetActive(false);
    // Placed on the canvas, outside the quiz, because the Popup shows it just when the quiz is
    // hidden. It starts visible, which fits the closed quiz.
    happy = ui::MakeRect("Happy", canvas, {0.5f, 0.5f}, {-200, 60}, {90, 90});
    ui::AddImage(*happy, Color::FromRGB(255, 200, 80))->sprite = "circle";
    ui::AddText(*ui::MakeFill("HappyText", happy->transform()), ":)", 44,
                Color::FromRGB(60, 40, 20));
    return root->AddComponentWith<Popup>([&](Popup& p) {
        p.happy = happy;
        p._answerButtons = answers;
        p._popupCanvasAnimation = backdropFade;
        p._canvasAnimation = windowFade;
        // Found by lookup because MakeFading returns the fade alone; it exists since the window
        // was made with scaling on.
        p._scaleAnimation = window->GetComponent<ScaleAnimation>();
    });
}

// The balance at the top and the coin that flies to it: the spawn and end points share the
// coins' layer so a coin moves in one plane.
SpawnerCoin* BuildCoins(Transform& canvas, PopupBable* messages) {
    GameObject* balance = ui::MakeRect("PetBalance", canvas, {1, 1}, {-420, -90}, {300, 110});
    ui::AddImage(*balance, kPanel);
    ui::AddImage(
        *ui::MakeRect("PetBalanceCoin", balance->transform(), {0, 0.5f}, {50, 0}, {56, 56}), kGold)
        ->sprite = "circle";
    Text* label = ui::AddText(
        *ui::MakeRect("PetBalanceText", balance->transform(), {0.5f, 0.5f}, {30, 0}, {200, 80}),
        "0", 52, kGold, TextAnchor::MiddleLeft);
    balance->AddComponentWith<WalletUI>([&](WalletUI& w) {
        w._text = label;
        w._PopupBable = messages;
    });

    GameObject* layer = ui::MakeFill("Coins", canvas);
    GameObject* spawn =
        ui::MakeRect("CoinSpawn", layer->transform(), {0.5f, 0.5f}, {190, 60}, {10, 10});
    // With centred pivots on a 1920 by 1080 canvas, the balance's coin picture lies at x = 960 -
    // 420 - 150 + 50 = 440 and y = 540 - 90 = 450 from the centre, which is this point. The
    // balance hangs from the top right corner and this point from the centre, so moving one means
    // moving the other.
    GameObject* end =
        ui::MakeRect("CoinEnd", layer->transform(), {0.5f, 0.5f}, {440, 450}, {10, 10});
    // A recipe that builds a coin on the object it is given. It captures no locals of this
    // function, so it can run after BuildCoins has returned.
    Prefab coin{"Coin", [](GameObject& go) {
                    auto& rt = UiLayout::EnsureRectTransform(go);
                    rt.sizeDelta = {120, 120};
                    ui::AddImage(go, kGold)->sprite = "circle";
                    auto* group = go.AddComponent<CanvasGroup>();
                    // A flying coin must not catch taps meant for the controls it passes over.
                    group->blocksRaycasts = false;
                    Text* text = ui::AddText(*ui::MakeFill("CoinText", go.transform()), "", 44,
                                             Color::FromRGB(120, 80, 10));
                    go.AddComponentWith<UICoin>([&](UICoin& c) {
                        c._text = text;
                        c._canvasGroup = group;
                    });
                }};
    return layer->AddComponentWith<SpawnerCoin>([&](SpawnerCoin& s) {
        s._pfCoin = coin;
        s._parent = layer;
        s._spawnPoint = spawn;
        s._endPoint = end;
    });
}

}  // namespace

GameObject* BuildCare(Scene& scene, Transform& canvas, const std::array<ProgressBar*, 4>& bars,
                      GameObject& pet) {
    // The bubble and the shop come first because the need buttons refer to both, and the buttons
    // come before the avatar, which keeps a list of them.
    Bubble bubble = BuildBubble(scene, canvas);
    GameObject* shop = BuildCristalShop(canvas);
    std::vector<UIButton*> buttons = BuildNeedButtons(canvas, bars, bubble.messages, shop);
    AvatarAnimation* avatar = BuildAvatar(scene, pet, bubble.bable, buttons);
    // Closes the circle left open in BuildBubble: the messages need the avatar, which could not
    // exist before the buttons.
    bubble.messages->_avatarAnimation = avatar;
    for (ProgressBar* bar : bars) bubble.messages->_progressBars.push_back(bar);

    // The cover under the quiz, from an action's start until its coin has paid.
    GameObject* panel = ui::MakeFill("ActionPanel", canvas);
    ui::AddImage(*panel, Color::FromRGB(0, 0, 0, 40));
    // Stays off until PopupManager's click handler switches it on.
    panel->SetActive(false);
    GameObject* happy = nullptr;
    Popup* quiz = BuildQuiz(canvas, happy);
    // Created after the cover and the quiz, so the coins' layer follows both among the canvas's
    // children.
    SpawnerCoin* spawner = BuildCoins(canvas, bubble.messages);

    scene.CreateObject("PopupManager")->AddComponentWith<PopupManager>([&](PopupManager& m) {
        m._cutVersion = false;
        m._bable = bubble.bable;
        m._PopupBable = bubble.messages;
        m._panel = panel;
        m._popup = quiz;
        m._spawnerCoin = spawner;
        for (UIButton* b : buttons) m._UIButtons.push_back(b);
        m._questions = Questions();
        // Fills up to a half pay at half rate and larger ones in full: 0.4 gives a base of 20 and
        // 0.8 a base of 80. The chosen answer then scales that base.
        m._calculatePolicies = {{0, 50, 0.5f}, {50, 100, 1}};
        m._avatarAnimation = avatar;
    });

    // After the bars in scene order, so it reads their loaded fills.
    scene.CreateObject("Notifications")
        ->AddComponentWith<services::Notifications>([&](services::Notifications& n) {
            for (ProgressBar* bar : bars) n.ProgressBars.push_back(bar);
        });
    return happy;
}

}  // namespace pet::pet_care
