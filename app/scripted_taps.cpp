/*
 * Drives the UI from code: taps an object by name, taps a screen point, or types into a named
 * input field. The calls that take a name return success and set `why` only on failure.
 */
#include "app/build_list.h"
#include "engine/object/world.h"
#include "engine/pointer/pointer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"

namespace app {

bool TapObjectByName(const std::string& name, std::string& why) {
    engine::ClickResult result = engine::Pointer::TapObjectByName(name);
    if (!result) why = result.message;
    return result.ok();
}

void TapScreenPoint(engine::Vector2 point) {
    engine::Pointer::Tap(point);
}

bool TypeIntoField(const std::string& name, const std::string& text, std::string& why) {
    engine::GameObject* go = engine::World::Current().Find(name);
    engine::InputField* field = go ? go->GetComponent<engine::InputField>() : nullptr;
    if (!field) {
        why = go ? "it has no input field" : "no active object has that name";
        return false;
    }
    field->ActivateInputField();
    // Focus shows whether activation worked. It must come first, because TypeText below is not
    // told which field to fill.
    if (!field->isFocused()) {
        why = "the field is not interactable";
        return false;
    }
    if (!engine::EventSystem::Current().TypeText(text)) {
        why = "the field took nothing of it";
        return false;
    }
    return true;
}

}  // namespace app
