/*
 * Builds common interface objects by creating a scene object, adding its components and filling in
 * their fields. The larger builders stack on the smaller ones: `MakeButton` uses `MakeRect` for
 * the frame, `AddImage` for the background and `MakeFill` with `AddText` for the label. The
 * returned pointers let the caller adjust the result.
 */
#include "engine/ui/ui_kit.h"

#include <algorithm>

namespace engine::ui {

// Adds its components without looking for existing ones, so pass an object that has none of them
// yet.
void MakeCanvas(GameObject& go, int sortingOrder) {
    go.AddComponent<RectTransform>()->Stretch();
    go.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = go.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
}

GameObject* MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* go = scene.CreateObject(name);
    MakeCanvas(*go, sortingOrder);
    return go;
}

GameObject* MakeRect(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject* go = parent.gameObject().scene().CreateObject(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Equal anchors span no part of the parent, so `sizeDelta` is the whole size. With the default
    // centre pivot, `position` places the middle of the rectangle.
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

Text* AddText(GameObject& go, const std::string& text, int fontSize, Color color,
              TextAnchor alignment) {
    auto* label = go.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // `UiLayout::Raycast` skips the label, so a press on the text hits the graphic behind it.
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& label, Color color) {
    GameObject* go = MakeRect(name, parent, anchor, position, size);
    Image* background = AddImage(*go, color);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = background;
    // The label's size follows the button's height, but its longest word must fit the width
    // (a wide glyph is about 0.75 of the font size), so short wide buttons never split a word.
    std::size_t longest = 0, run = 0;
    for (char c : label) {
        if (c == ' ' || c == '\n') {
            // A space or line break ends the word; only the longest run matters because wrapping
            // can split the label there.
            run = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count code points
            longest = std::max(longest, ++run);
        }
    }
    // The text may use 85% of the width. Counting at least one letter avoids dividing by zero for
    // an empty label.
    float byWidth =
        size.x * 0.85f / (0.75f * static_cast<float>(std::max<std::size_t>(longest, 1)));
    GameObject* text = MakeFill(name + "Text", go->transform());
    // A 200x50 button labelled "Continue" (8 letters) gets min(20, 28.3) = 20; at 100 wide the
    // limit is 14.17, cut to 14. Rounding down keeps the word within the estimate.
    AddText(*text, label, static_cast<int>(std::min(size.y * 0.4f, byWidth)));
    return button;
}

}  // namespace engine::ui
