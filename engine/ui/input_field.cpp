/*
 * Edits UTF-8 text by decoding it to code points, changing it at the caret and encoding it back.
 * Typing and whole-text replacement pass the same filter character by character, and a changed
 * text then refreshes the label before listeners hear of it. Taking the focus first ends the edit
 * of the other focused fields. Callbacks may destroy the field, so events are raised last or a
 * handle is checked before the field is used again.
 */
#include "engine/ui/input_field.h"

#include <vector>

#include "engine/object/world.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsNewline(char32_t c) {
    return c == U'\n' || c == U'\r';
}

}  // namespace

bool InputField::Accepts(const std::u32string& current, int position, char32_t c) const {
    // The size is in code points, so a letter of two bytes uses up one place.
    if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) return false;
    if (IsNewline(c) && lineType == LineType::SingleLine) return false;
    bool signedAhead = !current.empty() && current.front() == U'-';
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            // Nothing may go in front of a leading minus sign.
            if (position == 0 && signedAhead) return false;
            if (IsDigit(c)) return true;
            if (c == U'-') return position == 0;
            // One decimal point per text: "1.2.3" set as a decimal number becomes "1.23".
            if (c == U'.' && contentType == ContentType::DecimalNumber)
                return current.find(U'.') == std::u32string::npos;
            return false;
    }
    return false;
}

void InputField::Replace(std::string_view text, bool notify) {
    // Builds up from empty, so each character is judged against what was kept before it: "a1b2" in
    // an integer field gives "12".
    std::u32string accepted;
    for (char32_t c : DecodeUtf8(text))
        if (Accepts(accepted, static_cast<int>(accepted.size()), c)) accepted.push_back(c);
    std::string next = EncodeUtf8(accepted);
    caret_ = static_cast<int>(accepted.size());
    // The same text raises no event, but the label is still redrawn, since the mask depends on
    // public fields that may have changed.
    if (next == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(next);
    Changed(notify);
}

void InputField::Changed(bool notify) {
    UpdateLabel();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // Handles: an edit-ended callback may destroy fields, this one included.
    Ref<InputField> self(this);
    std::vector<Ref<InputField>> others;
    for (InputField* f : world().FindObjectsOfType<InputField>())
        if (f != this && f->focused_) others.emplace_back(f);
    for (const Ref<InputField>& f : others)
        if (f) f->DeactivateInputField();
    // The callbacks above may also have made this field not interactable, so that is asked again.
    if (!self || !IsInteractable()) return;
    focused_ = true;
    caret_ = Utf8Length(text_);
    RefreshState(false);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a callback that calls this method again returns at once and
    // does not raise it twice.
    focused_ = false;
    RefreshState(false);
    onEndEdit.Raise(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = Mathf::Clamp(position, 0, Utf8Length(text_));
}

bool InputField::InsertText(std::string_view typed) {
    if (!IsInteractable() || readOnly) return false;
    std::u32string current = DecodeUtf8(text_);
    int caret = Mathf::Clamp(caret_, 0, static_cast<int>(current.size()));
    bool changed = false;
    bool submit = false;
    for (char32_t c : DecodeUtf8(typed)) {
        if (IsNewline(c) && lineType == LineType::SingleLine) {
            // For "ab\ncd" the field takes "ab" and drops the rest; the submit waits until the
            // text is stored, so `onEndEdit` carries it.
            submit = true;
            break;
        }
        // A refused character is skipped and the rest still tried, against a text that already
        // holds the earlier ones.
        if (!Accepts(current, caret, c)) continue;
        current.insert(current.begin() + caret, c);
        ++caret;
        changed = true;
    }
    // Stored before the callbacks run, so a listener that moves the caret or sets the text is not
    // overwritten.
    caret_ = caret;
    Ref<InputField> self(this);
    if (changed) {
        text_ = EncodeUtf8(current);
        Changed(true);
    }
    if (submit && self) Submit();
    return changed;
}

bool InputField::Backspace() {
    if (!IsInteractable() || readOnly) return false;
    std::u32string current = DecodeUtf8(text_);
    int caret = Mathf::Clamp(caret_, 0, static_cast<int>(current.size()));
    if (caret == 0) return false;
    // With the caret at 3 in "abcd" this removes "c" and leaves the caret at 2.
    current.erase(current.begin() + (caret - 1));
    caret_ = caret - 1;
    text_ = EncodeUtf8(current);
    Changed(true);
    return true;
}

void InputField::Submit() {
    // A focused field raises the event through DeactivateInputField, an unfocused one below, so it
    // is raised once either way.
    if (focused_) {
        DeactivateInputField();
        return;
    }
    onEndEdit.Raise(text_);
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
    // One mask character per code point, not per byte.
    return EncodeUtf8(std::u32string(DecodeUtf8(text_).size(), asteriskChar));
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Quietly: the object may be going away, so no edit-ended callbacks run now.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::OnPointerClick() {
    if (!IsInteractable()) return;
    ActivateInputField();
}

void InputField::UpdateLabel() const {
    if (Text* label = textComponent.get()) label->text = DisplayText();
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
