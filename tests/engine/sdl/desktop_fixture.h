/*
 * Builds the scene the desktop tests share and looks after the process settings they change. A
 * test calls BuildLoadingScreen once, which fills the world with a canvas and its controls and
 * leaves pointers to the bar's fill and the button in the fixture. Clicks on the button are
 * counted through a subscription, so input tests can read one integer. EnvGuard stands apart from
 * the scene: it swaps an environment variable, such as the one naming SDL's driver, and puts the
 * former state back when it goes out of scope.
 */
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "support/test_environment.h"

namespace desktoptest {

using namespace engine;

/// A world with a loading-like screen laid out for 1920x1080 and scaled to the screen: a dark
/// background, a title, a bar with a green fill and a percentage, and a button below.
class DesktopTest : public testsupport::EnvironmentTest {
protected:
    static constexpr Color kBackground = Color::FromRGB(24, 28, 48);
    static constexpr Color kFrame = Color::FromRGB(60, 64, 90);
    static constexpr Color kFill = Color::FromRGB(90, 200, 110);
    static constexpr Color kButton = Color::FromRGB(70, 130, 220);

    // Two thirds of the 1920x1080 layout in both directions, so a layout length of 1200 covers 800
    // pixels. Tests that need another size set it after this constructor.
    DesktopTest() { Screen::SetResolution(1280, 720); }

    World world;
    Image* fill = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    // Both anchors sit on one point, so sizeDelta is the whole size and not a margin added to a
    // stretched parent. Position is the offset from that anchor in layout units, with y upwards.
    GameObject* Rect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
        GameObject* go = world.CreateObject(name, &parent);
        RectTransform& rt = UiLayout::EnsureRectTransform(*go);
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return go;
    }

    Text* Label(GameObject& go, const std::string& text, int size) {
        auto* t = go.AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = Color::white();
        t->alignment = TextAnchor::MiddleCenter;
        // Labels must not catch the pointer, or a click on a caption would stop at the text.
        t->raycastTarget = false;
        return t;
    }

    void BuildLoadingScreen(float fillAmount) {
        GameObject* canvas = world.CreateObject("Canvas");
        UiLayout::EnsureRectTransform(*canvas).Stretch();
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        // Halfway between matching width and height. At 1280x720 both ratios are 2/3, so the
        // choice shows only when the window's shape differs from 16:9.
        scaler->matchWidthOrHeight = 0.5f;

        GameObject* background = world.CreateObject("Background", &canvas->transform());
        UiLayout::EnsureRectTransform(*background).Stretch();
        background->AddComponent<Image>()->color = kBackground;
        Label(*Rect("Title", canvas->transform(), {0.5f, 0.5f}, {0, 180}, {1400, 200}),
              "Crew Games", 120);
        GameObject* bar =
            Rect("LoadingBar", canvas->transform(), {0.5f, 0.5f}, {0, -120}, {1200, 70});
        bar->AddComponent<Image>()->color = kFrame;
        GameObject* fillObject = world.CreateObject("LoadingBarFill", &bar->transform());
        UiLayout::EnsureRectTransform(*fillObject).Stretch();
        fill = fillObject->AddComponent<Image>();
        fill->color = kFill;
        // The fill amount cuts the image only in the Filled type; the rectangle itself stays
        // stretched over the whole bar.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->SetFillAmount(fillAmount);
        Label(*Rect("LoadingPercent", canvas->transform(), {0.5f, 0.5f}, {0, -220}, {600, 90}),
              "60%", 64);

        // Anchored at a fifth of the height: in a 720 pixel high screen the centre is 144 pixels
        // from the bottom, and the button is about 267 by 80 pixels.
        GameObject* b = Rect("PlayButton", canvas->transform(), {0.5f, 0.2f}, {0, 0}, {400, 120});
        Image* face = b->AddComponent<Image>();
        face->color = kButton;
        button = b->AddComponent<Button>();
        button->targetGraphic = face;
        // With no fade the button's state colours apply at once, so a picture does not depend on
        // how much time has passed.
        button->colors.fadeDuration = 0;
        button->onClick.Subscribe([this] { ++clicks; });
    }
};

/// Sets an environment variable for the life of the guard.
class EnvGuard {
public:
    // A null value removes the variable for the guard's lifetime. The old text is copied before
    // the change because the pointer from getenv may not survive a later setenv or unsetenv.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    // Empty when the variable was not set at all, which is kept apart from a variable set to an
    // empty text: the first is unset again, the second is set again.
    std::optional<std::string> old_;
};

}  // namespace desktoptest
