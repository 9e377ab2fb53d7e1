#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

/// An editable line of UTF-8 text. A tap focuses it (and a tap anywhere else ends the edit);
/// keys reach the focused field through `EventSystem::TypeText`/`Backspace`/`Submit`, and scripts
/// may type into a field directly with the methods below, focused or not. Every edit, and
/// `SetText`, keeps to `contentType` and `characterLimit` (counted in code points); characters
/// that do not fit are dropped. The caret is a code-point index.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };
    enum class LineType { SingleLine, MultiLineNewline };

    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    /// 0: no limit.
    int characterLimit = 0;
    bool readOnly = false;
    /// Shows the text (masked for Password and Pin).
    Ref<Text> textComponent;
    /// Enabled while the text is empty.
    Ref<Graphic> placeholder;
    char32_t asteriskChar = U'*';

    /// Raised with the text after every change.
    Event<const std::string&> onValueChanged;
    /// Raised with the text when an edit ends: `Submit`, or focus lost while focused.
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered as typing would be) and puts the caret at its end.
    void SetText(std::string_view text) { Replace(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

    bool isFocused() const { return focused_; }
    /// Takes the focus from any other field and puts the caret at the end (when interactable).
    void ActivateInputField();
    /// Drops the focus and raises `onEndEdit` if it was focused.
    void DeactivateInputField();

    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    /// Inserts at the caret what the field accepts of `typed`; a newline in a single-line field
    /// submits instead. Returns whether the text changed. Refused (false) when not interactable
    /// or read-only.
    bool InsertText(std::string_view typed);
    /// Deletes the code point before the caret; returns whether the text changed.
    bool Backspace();
    /// Ends the edit: raises `onEndEdit` and drops the focus.
    void Submit();

    /// The text as drawn: masked for Password and Pin.
    std::string DisplayText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick() override;
    bool IsSelected() const override { return focused_; }

private:
    /// Whether `c` may go in at `position` of `current`.
    bool Accepts(const std::u32string& current, int position, char32_t c) const;
    void Replace(std::string_view text, bool notify);
    void Changed(bool notify);
    void UpdateLabel() const;

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine
