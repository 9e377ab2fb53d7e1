#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "support/test_environment.h"

namespace uitest {

using namespace engine;

/// A world with a 1920x1080 screen. Helpers place rectangles by their lower-left corner in
/// canvas units, so under an unscaled canvas a rectangle's screen rect is exactly what was asked.
class UiTest : public testsupport::EnvironmentTest {
protected:
    World world;

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = world.CreateObject(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    static RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
        RectTransform& rt = UiLayout::EnsureRectTransform(*go);
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return &rt;
    }

    /// Either an object or a component's object, so helpers nest naturally.
    struct Parent {
        Parent(GameObject* go) : object(go) {}
        Parent(Component* c) : object(&c->gameObject()) {}
        GameObject* object;
    };

    GameObject* MakeRect(const std::string& name, Parent parent, float x, float y, float w,
                         float h) {
        GameObject* go = world.CreateObject(name, &parent.object->transform());
        Place(go, x, y, w, h);
        return go;
    }

    Image* MakeImage(const std::string& name, Parent parent, float x, float y, float w, float h) {
        return MakeRect(name, parent, x, y, w, h)->AddComponent<Image>();
    }

    /// A button with an image as its target graphic, counting its clicks in `*clicks`.
    Button* MakeButton(const std::string& name, Parent parent, float x, float y, float w, float h,
                       int* clicks = nullptr) {
        GameObject* go = MakeRect(name, parent, x, y, w, h);
        go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        button->colors.fadeDuration = 0;
        if (clicks) button->onClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }

    EventSystem& Events() { return EventSystem::Current(); }
};

}  // namespace uitest
