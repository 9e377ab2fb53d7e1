/*
 * Small builders that create an object, give it a rectangle and add the visible parts, returning
 * the new piece for further setup. MakeButton is composed of the others: a placed rectangle, a
 * background image and a stretched child for the caption.
 */
#include "services/ui/ui_parts.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace services::ui {

using namespace engine;

void MakeCanvas(GameObject& go, int sortingOrder) {
    go.AddComponent<RectTransform>()->Stretch();
    go.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = go.AddComponent<CanvasScaler>();
    // Positions and sizes given to the builders are thus in units of a 1920 x 1080 screen, scaled
    // to the real one.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
}

GameObject* MakeRect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject* go = parent.gameObject().scene().CreateObject(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Equal minimum and maximum anchors pin the rectangle to one point of the parent, so sizeDelta
    // is its actual size and does not grow with the parent.
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

GameObject* MakeFill(const std::string& name, Transform& parent) {
    GameObject* go = parent.gameObject().scene().CreateObject(name, &parent);
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

Image* AddImage(GameObject& go, Color color) {
    auto* image = go.AddComponent<Image>();
    image->color = color;
    return image;
}

Text* AddText(GameObject& go, const std::string& text, int fontSize, Color color) {
    auto* label = go.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    // Text does not take pointer hits, so a tap on a button's caption still reaches the button
    // beneath it.
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& label, Color color) {
    GameObject* go = MakeRect(name, parent, anchor, position, size);
    Image* background = AddImage(*go, color);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = background;
    // The caption's font follows the button's height: 110 gives 44 and 160 gives 64, with any
    // fraction cut off.
    AddText(*MakeFill(name + "Text", go->transform()), label, static_cast<int>(size.y * 0.4f));
    return button;
}

}  // namespace services::ui
