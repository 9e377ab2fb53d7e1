/*
 * Feeds hand-made SDL events to DesktopInput and checks what reaches the UI, the world and the
 * polled Input state. The fixture builds the loading screen, tells the input the window and pixel
 * sizes, and runs one frame before a test starts. Clicks on the UI take effect inside Handle,
 * while polled input and world objects see them in the next world.Step, so the place of the Step
 * calls is part of what is tested. SDL counts y from the top and the engine from the bottom, and a
 * window coordinate stands for the middle of its cell, hence the half pixels in the expected
 * values.
 */
#include <cstring>
#include <vector>

#include "desktop_fixture.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/pointer/pointer_handler.h"
#include "engine/render/camera.h"
#include "engine/sdl/desktop_input.h"

namespace desktoptest {
namespace {

// SDL_Event is a union, so it is zeroed as a whole before the button member is filled; otherwise
// the fields not set here would hold stack garbage.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The repeat flag marks the key-down events that SDL sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The two data values carry the new width and height for a size change; the other window events
// used here leave them at zero.
SDL_Event Window(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

class InputTest : public DesktopTest {
protected:
    // The scene must exist before the frame is stepped, and the sizes must be set before a
    // coordinate is converted. Window and pixel size are equal here, so one window unit is one
    // pixel.
    InputTest() : input(world) {
        BuildLoadingScreen(0.5f);
        input.SetSizes(1280, 720, 1280, 720);
        world.Step(0.02);
    }

    // Declared in the derived class, so it is built after the world it is given and destroyed
    // before it.
    DesktopInput input;

    /// A left click at window coordinates (origin top-left).
    void Click(int x, int y) {
        // Press and release arrive with no frame between them, as with a very quick click.
        input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
        input.Handle(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
    }

    /// Window coordinates of a point given as fractions of the window from its lower-left.
    static std::pair<int, int> At(float fx, float fy, int w, int h) {
        // Flips y and cuts to whole units: the fractions (0.5, 0.2) in a 1280x720 window give
        // about (640, 576).
        return {static_cast<int>(fx * w), static_cast<int>((1 - fy) * h)};
    }
};

TEST_F(InputTest, AClickAtTheButtonsScreenPositionClicksItAndIsTouchZero) {
    engine::Rect r = button->GetComponent<Image>()->GetScreenRect();
    Vector2 c = r.center();
    // Converts a height from the bottom to a row from the top. A centre at 144 gives row 575,
    // whose middle lies 144.5 from the bottom, inside the button.
    int x = static_cast<int>(c.x), y = 720 - 1 - static_cast<int>(c.y);
    Click(x, y);
    EXPECT_EQ(clicks, 1);

    // Both events came before this frame, yet it must still show the press: a click shorter than a
    // frame may not get lost between down and up.
    world.Step(0.02);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Vector2 p = Input::GetTouch(0).position;
    EXPECT_FLOAT_EQ(p.x, x + 0.5f);
    EXPECT_FLOAT_EQ(p.y, 720 - y - 0.5f);
}

TEST_F(InputTest, AClickBesideTheUiIsATouchOnTheWorld) {
    // Hide the full-screen background so nothing but the controls catches taps.
    world.Find("Background")->SetActive(false);
    std::vector<Vector2> touches;
    EventSystem::Current().worldTouched.Subscribe([&](Vector2 p) { touches.push_back(p); });
    Click(20, 30);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(touches.size(), 1u);
    // Cell (20, 30) has its middle at 20.5 from the left and 30.5 from the top, so the height from
    // the bottom is 689.5.
    EXPECT_FLOAT_EQ(touches[0].x, 20.5f);
    EXPECT_FLOAT_EQ(touches[0].y, 720 - 30.5f);
}

TEST_F(InputTest, ADragOffTheButtonDoesNotClickIt) {
    Vector2 c = button->GetComponent<Image>()->GetScreenRect().center();
    int x = static_cast<int>(c.x), y = 720 - static_cast<int>(c.y);
    // The press lands on the button, but the release comes at (5, 5), far outside it. Both ends
    // must be on the button for a click.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
    SDL_Event move;
    std::memset(&move, 0, sizeof move);
    // Motion has its own member in the event union, so the event is built by hand instead of with
    // Mouse, which fills the button member.
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 5;
    move.motion.y = 5;
    input.Handle(move);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5));
    EXPECT_EQ(clicks, 0);
}

// Counts the clicks a world object receives. It has to be a component to live on the object and a
// handler to be called by the pointer code.
struct Tapped : Component, PointerHandler {
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

TEST_F(InputTest, AClickOnAWorldObjectReachesItsHandlerInTheNextFrame) {
    // The background covers the full screen and would take the click before it could reach the
    // world.
    world.Find("Background")->SetActive(false);
    // A screen position needs a camera to become a ray into the world, and the loading screen has
    // none.
    world.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* box = world.CreateObject("Box");
    box->AddComponent<BoxCollider>();
    auto* tapped = box->AddComponent<Tapped>();
    Click(640, 360);  // the middle of the window, where the unit box at the origin is drawn
    EXPECT_EQ(tapped->clicks, 0) << "world objects hear the pointer in the frame's input phase";
    world.Step(0.02);
    EXPECT_EQ(tapped->clicks, 1);
    // 260 pixels right of the middle is past the drawn box, so the count stays at one even after
    // another frame.
    Click(900, 360);
    world.Step(0.02);
    EXPECT_EQ(tapped->clicks, 1);
}

struct ResizeCase {
    int width, height;
};

class Resize : public InputTest, public ::testing::WithParamInterface<ResizeCase> {};

// The button is anchored a fifth of the way up the middle; the canvas scaler keeps it there.
TEST_P(Resize, KeepsTheButtonUnderTheSameRelativePoint) {
    auto [w, h] = GetParam();
    // No frame is stepped after the event: the screen size and the button's rectangle must be
    // right as soon as Handle returns.
    input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, w, h));
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
    Vector2 c = button->GetComponent<Image>()->GetScreenRect().center();
    // Compared as a fraction of the window, so one tolerance serves all sizes; at 1920 wide it
    // allows about two pixels.
    EXPECT_NEAR(c.x / static_cast<float>(w), 0.5f, 1e-3f);
    EXPECT_NEAR(c.y / static_cast<float>(h), 0.2f, 1e-3f);
    auto [x, y] = At(0.5f, 0.2f, w, h);
    Click(x, y);
    EXPECT_EQ(clicks, 1);
}

// The reference size, a narrower 4:3 shape, an upright window and a very wide one. In the last
// three the width and height ratios differ, so the scaler has to blend them.
INSTANTIATE_TEST_SUITE_P(Sizes, Resize,
                         ::testing::Values(ResizeCase{1920, 1080}, ResizeCase{800, 600},
                                           ResizeCase{720, 1280}, ResizeCase{3000, 900}));

TEST_F(InputTest, HighDensityWindowsMapTheMouseToPixels) {
    // The window has 640x360 units over 1280x720 pixels, so a unit covers two pixels. The middle
    // of the first unit is therefore one pixel from the left and one from the top, which is 719
    // from the bottom.
    input.SetSizes(640, 360, 1280, 720);
    Vector2 corner = input.ToScreen(0, 0);
    EXPECT_FLOAT_EQ(corner.x, 1);
    EXPECT_FLOAT_EQ(corner.y, 719);
    auto [x, y] = At(0.5f, 0.2f, 640, 360);
    Click(x, y);
    EXPECT_EQ(clicks, 1);
}

// Whole events are stored instead of key codes, so a mouse button can be a row of the same table.
// The label becomes the test's name and must be unique and made of letters, digits or underscores.
struct KeyCase {
    const char* label;
    SDL_Event down, up;
    KeyCode key;
};

class Keys : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

// Follows a press over three frames. The down edge lasts one frame, the held state stays until the
// release, and the up edge appears in the frame after the release, with the key no longer held.
TEST_P(Keys, ReachInputForOneFrameDownAndUp) {
    const KeyCase& c = GetParam();
    input.Handle(c.down);
    world.Step(0.02);
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetKey(c.key));
    world.Step(0.02);
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetKey(c.key));
    input.Handle(c.up);
    world.Step(0.02);
    EXPECT_TRUE(Input::GetKeyUp(c.key));
    EXPECT_FALSE(Input::GetKey(c.key));
}

// Two rows map to a key other than their own: the extra mouse button acts as Escape, and the
// keypad's Enter as Return.
INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(KeyCase{"Escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE),
                              KeyCode::Escape},
                      KeyCase{"BackButton", Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1),
                              Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 1, 1), KeyCode::Escape},
                      KeyCase{"Arrow", Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYUP, SDLK_LEFT),
                              KeyCode::LeftArrow},
                      KeyCase{"Letter", Key(SDL_KEYDOWN, SDLK_d), Key(SDL_KEYUP, SDLK_d),
                              KeyCode::D},
                      KeyCase{"Enter", Key(SDL_KEYDOWN, SDLK_KP_ENTER),
                              Key(SDL_KEYUP, SDLK_KP_ENTER), KeyCode::Return}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.label; });

TEST_F(InputTest, HeldKeysSteerAndRepeatsAreNotNewPresses) {
    input.Handle(Key(SDL_KEYDOWN, SDLK_d));
    world.Step(0.02);
    // D is the positive end of the horizontal axis.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // The key is still held, so the repeat may not raise a second down edge, though the held state
    // must remain.
    input.Handle(Key(SDL_KEYDOWN, SDLK_d, true));
    world.Step(0.02);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
}

TEST_F(InputTest, TypingGoesToTheFocusedFieldAndNotToTheGame) {
    // At 0.8 of the height the field covers 824 to 904 of the 1080 layout units, just above the
    // title's 620 to 820.
    GameObject* go = Rect("Name", world.Find("Canvas")->transform(), {0.5f, 0.8f}, {}, {600, 80});
    // Gives the field a surface the pointer can hit.
    go->AddComponent<Image>();
    GameObject* label = world.CreateObject("NameText", &go->transform());
    UiLayout::EnsureRectTransform(*label).Stretch();
    Text* text = label->AddComponent<Text>();
    auto* field = go->AddComponentWith<InputField>([&](InputField& f) { f.textComponent = text; });
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });
    auto [x, y] = At(0.5f, 0.8f, 1280, 720);
    Click(x, y);
    ASSERT_TRUE(field->isFocused());

    SDL_Event typed;
    std::memset(&typed, 0, sizeof typed);
    typed.type = SDL_TEXTINPUT;
    // Four two-byte letters, a space and a w: ten bytes and the terminator, well within SDL's
    // fixed text buffer.
    std::strcpy(typed.text.text, "Вася w");
    input.Handle(typed);
    // A typed letter comes both as text and as a key. The key must neither add a second w to the
    // field nor reach the game.
    input.Handle(Key(SDL_KEYDOWN, SDLK_w));
    // The two backspaces take off the w and then the space. The second is a repeat: repeats edit
    // text, although they are no new presses for the game.
    input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    world.Step(0.02);
    EXPECT_EQ(field->text(), "Вася");
    EXPECT_EQ(text->text, "Вася");
    EXPECT_FALSE(Input::GetKey(KeyCode::W));

    // Return ends the edit inside Handle, with no frame needed, and reports the final text exactly
    // once.
    input.Handle(Key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_EQ(ended, (std::vector<std::string>{"Вася"}));
    EXPECT_FALSE(field->isFocused());
}

// Records the pause calls in order, so a doubled or missing call shows and not just the final
// state.
class PauseProbe : public Component {
public:
    std::vector<bool> pauses;
    int quits = 0;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(InputTest, FocusLossAndMinimisingPauseUntilTheWindowIsBack) {
    auto* probe = world.CreateObject("Probe")->AddComponent<PauseProbe>();
    // Lost focus and minimising are separate reasons to pause. The first pauses, the second adds
    // no new call, regained focus leaves the window minimised, and restoring clears the last
    // reason. The probe so hears one pause and one resume for four events.
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(world.applicationPaused());
    input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(world.applicationPaused());  // still minimised
    input.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, ClosingTheWindowQuitsThroughTheQuitHooks) {
    auto* probe = world.CreateObject("Probe")->AddComponent<PauseProbe>();
    // The close event runs the quit hooks at once, without waiting for a frame.
    input.Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(world.hasQuit());
    EXPECT_EQ(probe->quits, 1);
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    // SDL sends its own quit event after the last window closes. Handle answers false to it, and
    // the hooks must not run a second time.
    EXPECT_FALSE(input.Handle(quit));
    EXPECT_EQ(probe->quits, 1);
}

}  // namespace
}  // namespace desktoptest
