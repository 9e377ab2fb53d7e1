/*
 * Builds the pet scene's need bars, its sound mixes with their controller, the music toggle and a
 * small window for trying out the needs. The builders create the visible or audible parts first
 * and then hand pointers to them to the component that drives them, so parts come before their
 * controller. Clicks in the needs window reach their sounds through `SoundController::Call` and a
 * member function pointer, so the sound board is not passed to the buttons.
 */
#include "games/pet/scenes/pet_panels.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/pose_curve.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_kit.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"
#include "games/pet/kit/scale_animator.h"
#include "games/pet/needs/needs_controller.h"
#include "games/pet/needs/smooth_fill_amount.h"
#include "games/pet/scenes/sound_names.h"
#include "games/pet/sound/sound_background.h"

namespace pet::pet_panels {

using namespace engine;

namespace {

const Color kPanel = Color::FromRGB(24, 28, 48, 220);
const Color kTrack = Color::FromRGB(50, 56, 80);

// `name` is the base of three object names: for the first row the track "EatBar", its fill
// "EatBarFill" and its label "EatBarLabel". `label` is the text on screen.
struct BarLook {
    core::TypePopup type;
    const char* name;
    const char* label;
    Color color;
};
// The row order becomes the order of the returned array, which callers expect to follow
// `TypePopup`. The table must keep four rows, because the loop writes one array place per row and
// the array has four.
const BarLook kBars[] = {
    {core::TypePopup::eat, "EatBar", "Eat", Color::FromRGB(240, 150, 60)},
    {core::TypePopup::gas, "GasBar", "Gas", Color::FromRGB(120, 200, 90)},
    {core::TypePopup::sleep, "SleepBar", "Sleep", Color::FromRGB(130, 120, 230)},
    {core::TypePopup::o2, "O2Bar", "O2", Color::FromRGB(80, 190, 230)},
};

// A horizontal filled image on a dark track; returns the fill.
Image* MakeFilledBar(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size, Color color) {
    // The track is the dark background and the fill is its child, so moving the track moves both.
    // Callers add the component that drives the bar to the fill's object, which is why the fill is
    // returned. It starts empty.
    GameObject* track = ui::MakeRect(name, parent, anchor, position, size);
    ui::AddImage(*track, kTrack);
    Image* fill = ui::AddImage(*ui::MakeFill(name + "Fill", track->transform()), color);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0);
    return fill;
}

}  // namespace

std::array<ProgressBar*, 4> BuildNeedBars(Transform& canvas) {
    std::array<ProgressBar*, 4> bars{};
    GameObject* panel = ui::MakeRect("NeedBars", canvas, {0, 1}, {330, -190}, {600, 340});
    ui::AddImage(*panel, kPanel);
    for (std::size_t i = 0; i < std::size(kBars); ++i) {
        const BarLook& look = kBars[i];
        // The rows step down by 80: 120, 40, -40 and -120. The lowest bar is 46 high and so ends
        // at -143, inside the panel's half height of 170.
        float y = 120 - static_cast<float>(i) * 80;
        ui::AddText(*ui::MakeRect(std::string(look.name) + "Label", panel->transform(),
                                  {0.5f, 0.5f}, {-200, y}, {160, 60}),
                    look.label, 40, Color::white(), TextAnchor::MiddleLeft);
        Image* fill = MakeFilledBar(look.name, panel->transform(), {0.5f, 0.5f}, {60, y}, {400, 46},
                                    look.color);
        bars[i] = fill->gameObject().AddComponentWith<ProgressBar>([&](ProgressBar& b) {
            b._typePopup = look.type;
            b._image = fill;
            b._increaseTime = 3600;
            b._reduceTime = 2;
        });
    }
    return bars;
}

Managers::SoundController* BuildSoundBoard(Scene& scene) {
    const PetSounds& s = kPetSounds;
    GameObject* mixes = scene.CreateObject("SoundMixes");
    // One object per mix, each with its sources; a delay of 0 starts with the one before.
    auto mix = [&](const char* name, std::initializer_list<std::pair<float, const char*>> steps,
                   bool loop = false) {
        // Each step gets its own `AudioSource` on the mix's object, kept silent at the start so
        // that the mix decides when it plays. The steps are stored in the order given, which
        // matters because each delay counts from the step before.
        GameObject* go = scene.CreateObject(name);
        go->transform().SetParent(&mixes->transform(), false);
        return go->AddComponentWith<SoundMix>([&](SoundMix& m) {
            m._stopOnPause = true;
            for (const auto& [time, clip] : steps) {
                AudioSource* source = go->AddComponent<AudioSource>();
                source->clip = AudioClip(clip, loop ? 8.f : 0.5f);
                source->playOnAwake = false;
                source->loop = loop;
                m._soundSettings.push_back({time, source});
            }
        });
    };
    // The same clip is listed twice, so two sources are made: the first starts at once and the
    // second 0.35 later. With separate sources the repeat can begin while the first is still
    // sounding.
    SoundMix* eat = mix("EatSound", {{0, s.Eat}, {0.35f, s.Eat}});
    SoundMix* game = mix("GameSound", {{0, s.Game}, {0.3f, s.Game}});
    SoundMix* toilet = mix("ToiletSound", {{0, s.Toilet}});
    SoundMix* sleep = mix("SleepSound", {{0, s.Sleep}});
    SoundMix* getItem = mix("GetItemSound", {{0, s.GetItem}});
    SoundMix* useItem = mix("UseItemSound", {{0, s.UseItem}});
    SoundMix* removeItem = mix("RemoveItemSound", {{0, s.RemoveItem}});
    SoundMix* getMoney = mix("GetMoneySound", {{0, s.GetMoney}});
    SoundMix* error = mix("ErrorCodeSound", {{0, s.ErrorCode}});
    SoundMix* click = mix("ClickSound", {{0, s.Click}});
    SoundMix* background = mix("BackgroundSound", {{0, s.Background}}, true);
    // Overrides what `mix` has just set: this is the one mix that does not stop on pause.
    background->_stopOnPause = false;
    // `front()` is valid because the background mix was given a step just above. Its source is
    // quieter than the default and, unlike the others, starts by itself.
    if (AudioSource* music = background->_soundSettings.front().Sound.get()) {
        music->volume = 0.3f;
        music->playOnAwake = true;
    }
    SoundMix* cat = mix("CatSound", {{0, s.Cat}, {0.25f, s.Cat}});

    // Created last because its fields take the mixes made above. A new mix needs both a `mix` call
    // and an assignment here.
    return scene.CreateObject("SoundController")
        ->AddComponentWith<Managers::SoundController>([&](Managers::SoundController& c) {
            c._animation_eat = eat;
            c._animation_game = game;
            c._animation_toilet = toilet;
            c._animation_sleep = sleep;
            c._get_item = getItem;
            c._use_item = useItem;
            c._remove_item = removeItem;
            c._get_money = getMoney;
            c._error_code = error;
            c._click = click;
            c._background = background;
            c.cat_sound = cat;
        });
}

Button* BuildMusicButton(Transform& canvas) {
    Button* button = ui::MakeButton("MusicButton", canvas, {1, 0}, {-130, 110}, {180, 130}, "Music",
                                    Color::FromRGB(90, 110, 170));
    // The toggle sits on the button's object and takes the button's own image, so it can only be
    // added once `MakeButton` has run.
    auto* toggle = button->gameObject().AddComponentWith<SoundBackground>(
        [&](SoundBackground& t) { t.SoundImg = button->gameObject().GetComponent<Image>(); });
    // The click handler looks the toggle up through a `Ref` each time and does nothing when it
    // gives null, where a captured raw pointer could dangle.
    Ref<SoundBackground> ref = toggle;
    button->onClick.Subscribe(button, [ref] {
        if (SoundBackground* t = ref.get()) t->SoundOffOn();
    });
    return button;
}

namespace {

// `sound` is a pointer to a member function, so the table can name a sound before a controller
// exists. The controller object is found only when `Call` runs on a click.
struct ProtoNeed {
    const char* name;
    const char* label;
    void (Managers::SoundController::*sound)();
};
// This order sets both the rows on screen and the references given to `NeedsController`. It is not
// the order of the four main bars.
const ProtoNeed kProtoNeeds[] = {
    {"Eat", "Eat", &Managers::SoundController::Eat},
    {"Sleep", "Sleep", &Managers::SoundController::Sleep},
    {"Play", "Play", &Managers::SoundController::Game},
    {"Toilet", "Toilet", &Managers::SoundController::Toilet},
};

// A window that fades and scales in and out; starts hidden.
GameObject* MakeWindow(const std::string& name, Transform& parent, Vector2 size) {
    GameObject* window = ui::MakeRect(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    ui::AddImage(*window, kPanel);
    // The group comes before the fade because the fade stores a pointer to it.
    auto* group = window->AddComponentWith<CanvasGroup>([](CanvasGroup& g) {
        g.alpha = 0;
        g.interactable = false;
    });
    window->AddComponentWith<CanvasAnimation>([&](CanvasAnimation& a) {
        a._canvasGroup = group;
        a._time = 0.25f;
    });
    // The hidden size is 60 percent, so the 820 by 640 needs window shrinks to 492 by 384. Scaling
    // takes 0.2 and fading 0.25, so the size settles before the fade ends.
    window->AddComponentWith<ScaleAnimation>([&](ScaleAnimation& a) {
        a._time = 0.2f;
        a._showTarget = Vector3::one();
        a._hideTarget = Vector3(0.6f, 0.6f, 1);
    });
    window->SetActive(false);
    return window;
}

// Starts both effects in the same call, the fade first. A window without one of the two components
// just skips that effect.
void ShowWindow(GameObject& window) {
    if (auto* fade = window.GetComponent<CanvasAnimation>()) fade->Show();
    if (auto* scale = window.GetComponent<ScaleAnimation>()) scale->Show();
}

// Runs the two effects in the opposite order to `ShowWindow`, the scale first and then the fade.
void HideWindow(GameObject& window) {
    if (auto* scale = window.GetComponent<ScaleAnimation>()) scale->Hide();
    if (auto* fade = window.GetComponent<CanvasAnimation>()) fade->Hide();
}

}  // namespace

Button* BuildPrototype(Transform& canvas) {
    Button* open = ui::MakeButton("PrototypeButton", canvas, {0, 0}, {170, 110}, {260, 130},
                                  "Needs lab", Color::FromRGB(110, 90, 170));
    GameObject* window = MakeWindow("PrototypePanel", canvas, {820, 640});
    Transform& wt = window->transform();
    ui::AddText(*ui::MakeRect("PrototypeTitle", wt, {0.5f, 1}, {0, -60}, {700, 80}), "Needs lab",
                52, Color::white());
    GameObject* rows = ui::MakeRect("PrototypeRows", wt, {0.5f, 0.5f}, {0, -20}, {760, 420});
    // Sits on the parent of the rows, each of which carries its own scale clip below.
    rows->AddComponent<ScaleAnimator>();

    std::vector<NeedsController::NeedReference> references;
    for (std::size_t i = 0; i < std::size(kProtoNeeds); ++i) {
        const ProtoNeed& need = kProtoNeeds[i];
        // The rows sit at 150, 50, -50 and -150. Each is 90 high, which leaves gaps of 10, and
        // together they span -195 to 195 inside a parent 420 high.
        float y = 150 - static_cast<float>(i) * 100;
        GameObject* row = ui::MakeRect(std::string(need.name) + "Row", rows->transform(),
                                       {0.5f, 0.5f}, {0, y}, {760, 90});
        // The clip grows the row from nothing to full size in 0.2. It does not play by itself, so
        // it has to be started from outside.
        row->AddComponentWith<Animation>([](Animation& a) {
            a.playAutomatically = false;
            a.AddClip(ScaleClip("ScaleShowFast", 0.2f, Vector3::zero(), Vector3::one()));
        });
        Button* button = ui::MakeButton(need.name, row->transform(), {0, 0.5f}, {110, 0}, {200, 80},
                                        need.label, Color::FromRGB(70, 130, 220));
        Image* fill = MakeFilledBar(std::string(need.name) + "Need", row->transform(), {0.5f, 0.5f},
                                    {60, 0}, {380, 40}, Color::FromRGB(240, 180, 70));
        // The controller is given this component rather than the image, so its changes to the bar
        // pass through the easing.
        auto* smooth = fill->gameObject().AddComponentWith<SmoothFillAmount>(
            [](SmoothFillAmount& s) { s.speed = 5; });
        GameObject* warning = ui::MakeRect(std::string(need.name) + "Warning", row->transform(),
                                           {1, 0.5f}, {-50, 0}, {70, 70});
        ui::AddImage(*warning, Color::FromRGB(220, 60, 60))->sprite = "circle";
        ui::AddText(*ui::MakeFill(std::string(need.name) + "WarningText", warning->transform()),
                    "!", 50, Color::white());
        warning->SetActive(false);
        // Copied into a local so that the handler holds the member pointer itself, not the loop's
        // `need`.
        auto sound = need.sound;
        button->onClick.Subscribe(button, [sound] { Managers::SoundController::Call(sound); });
        // Ties together the button, bar and warning of one need. The sound handler above is
        // separate, so the controller can use the same button without knowing about sounds.
        references.push_back({button, smooth, warning});
    }
    // On the canvas, not the window: the needs run from the scene's start, shown or not.
    canvas.gameObject().AddComponentWith<NeedsController>(
        [&](NeedsController& c) { c.NeedReferences = references; });

    Button* close = ui::MakeButton("PrototypeCloseButton", wt, {0.5f, 0}, {0, 70}, {260, 90},
                                   "Close", Color::FromRGB(200, 70, 70));
    // Both handlers share this `Ref`. The open button is on the canvas and not in the window, so
    // it can still be clicked while the window is inactive.
    Ref<GameObject> windowRef = window;
    open->onClick.Subscribe(open, [windowRef] {
        Managers::SoundController::Call(&Managers::SoundController::Click);
        if (GameObject* w = windowRef.get()) ShowWindow(*w);
    });
    close->onClick.Subscribe(close, [windowRef] {
        Managers::SoundController::Call(&Managers::SoundController::Click);
        if (GameObject* w = windowRef.get()) HideWindow(*w);
    });
    return open;
}

}  // namespace pet::pet_panels
