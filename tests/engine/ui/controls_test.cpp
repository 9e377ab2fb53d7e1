/*
 * Drives sliders, toggles and input fields on a canvas, partly through their own methods and
 * partly through simulated pointer and keyboard events. Each test builds its controls, subscribes
 * to their change events and compares what was reported with the state that can be read back. A
 * recurring rule is that a change reports once, while a call that changes nothing, or a
 * WithoutNotify call, reports nothing. Field text is UTF-8 but is limited, masked and edited by
 * code point, and the last test checks the decoder itself.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

class Controls : public UiTest {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
};

// ---- slider ------------------------------------------------------------------------------

struct ClampRow {
    float min, max;
    bool whole;
    float input;
    float expected;
};

TEST_F(Controls, SliderClampsAndRoundsToWholeNumbers) {
    auto* slider = MakeRect("Slider", canvas, 0, 0, 100, 10)->AddComponent<Slider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 2.5 becomes 2, so a half is not rounded up here, and -2.7 becomes -3. Equal limits give that
    // one value, limits the wrong way round still give a result, and NaN falls to the minimum
    // instead of being stored.
    const std::vector<ClampRow> rows = {
        {0, 1, false, 0.5f, 0.5f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {0, 10, true, 3.4f, 3},    {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},
        {0, 10, true, 12, 10},     {5, 5, false, 3, 5},    {10, 0, false, 12, 10},
        {-5, 5, true, -2.7f, -3},  {0, 1, false, nan, 0},
    };
    for (const ClampRow& r : rows) {
        // The limits go in before SetValue because it clamps against the ones in force. The same
        // slider serves each row, so it also carries over the previous value.
        slider->minValue = r.min;
        slider->maxValue = r.max;
        slider->wholeNumbers = r.whole;
        slider->SetValue(r.input);
        EXPECT_EQ(slider->value(), r.expected)
            << r.input << " in " << r.min << ".." << r.max << (r.whole ? " whole" : "");
    }
}

TEST_F(Controls, SliderNotifiesOnlyRealChangesAndReclampsWhenLimitsMove) {
    auto* slider = MakeRect("Slider", canvas, 0, 0, 100, 10)->AddComponent<Slider>();
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValue(15);
    slider->SetValue(20);  // clamps to the same 10
    slider->SetValueWithoutNotify(2);
    // 4 is reported once, 15 as the clamped 10; the second 4 and the 20 change nothing, and the 2
    // is set silently.
    EXPECT_EQ(seen, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
    slider->maxValue = 1;
    EXPECT_EQ(slider->value(), 1) << "a value above new limits reads clamped";
    // With equal limits the share would be a division by zero; it reads 0.
    slider->minValue = slider->maxValue = 1;
    EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(Controls, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    GameObject* go = MakeRect("Volume", canvas, 100, 100, 400, 20);
    go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    GameObject* area = MakeRect("Fill Area", go, 0, 0, 0, 0);
    // The area covers the slider, so anchors inside it are fractions of the slider's 400 units.
    area->GetComponent<RectTransform>()->Stretch();
    GameObject* fill = MakeRect("Fill", area, 0, 0, 0, 0);
    slider->fillRect = fill->GetComponent<RectTransform>();
    GameObject* handle = MakeRect("Handle", area, 0, 0, 10, 10);
    slider->handleRect = handle->GetComponent<RectTransform>();

    // The slider runs from x = 100 to 500, so x = 200 is a quarter of the way, 25 of 100. Likewise
    // 400 gives 75, and 900 lies past the end and clamps to 100.
    EXPECT_EQ(Events().PointerDown({200, 110}).outcome, TapOutcome::Pressed);
    EXPECT_EQ(slider->value(), 25);
    Events().PointerMove({400, 300});
    EXPECT_EQ(slider->value(), 75) << "a drag keeps going off the slider's height";
    Events().PointerMove({900, 110});
    EXPECT_EQ(slider->value(), 100);
    Events().PointerUp({900, 110});
    Events().PointerMove({200, 110});
    EXPECT_EQ(slider->value(), 100) << "no drag after the release";

    slider->SetValue(25);
    auto* f = fill->GetComponent<RectTransform>();
    EXPECT_EQ(f->anchorMin, Vector2(0, 0));
    EXPECT_EQ(f->anchorMax, Vector2(0.25f, 1));
    EXPECT_EQ(handle->GetComponent<RectTransform>()->anchorMin, Vector2(0.25f, 0));
    // A quarter of 400 is 100: the fill has no size of its own, so its width comes from its
    // anchors alone.
    EXPECT_FLOAT_EQ(f->GetScreenRect().width, 100);

    slider->direction = Slider::Direction::RightToLeft;
    // The same point is now three quarters of the way from the right edge, so the value is 75 and
    // the fill spans 0.25 to 1.
    Events().Tap({200, 110});
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(f->anchorMin, Vector2(0.25f, 0));
    EXPECT_EQ(f->anchorMax, Vector2(1, 1));

    slider->interactable = false;
    Events().Tap({450, 110});
    EXPECT_EQ(slider->value(), 75);
}

// ---- toggle ------------------------------------------------------------------------------

Toggle* MakeToggle(GameObject* go, Image** check) {
    // Puts the toggle on go and a child Image on it as the check mark. That Image is handed back
    // through check, which must not be null.
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    *check = go->world().CreateObject("Check", &go->transform())->AddComponent<Image>();
    toggle->graphic = *check;
    return toggle;
}

TEST_F(Controls, ToggleFlipsOnTapAndShowsItsCheckMark) {
    Image* check = nullptr;
    Toggle* toggle = MakeToggle(MakeRect("Sound", canvas, 0, 0, 50, 50), &check);
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    // Sets the starting state silently, so seen begins with the first tap, but the check mark
    // follows all the same.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(Events().Tap({25, 25}).clicked());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    Events().Tap({25, 25});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check->enabled());
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        Image* check = nullptr;
        Toggle* t =
            MakeToggle(MakeRect("T" + std::to_string(i), canvas, i * 100.0f, 0, 50, 50), &check);
        t->SetGroup(group);
        t->onValueChanged.Subscribe(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    world.Step(0.02);  // the group's Start turns the first one on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));

    events.clear();
    Events().Tap({125, 25});
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "1+"}));
    // Tapping the one that is on would leave none, so the group holds it on and no event goes out.
    Events().Tap({125, 25});
    EXPECT_TRUE(toggles[1]->isOn()) << "the last one on stays on";
    EXPECT_EQ(events.size(), 2u);

    group->allowSwitchOff = true;
    Events().Tap({125, 25});
    EXPECT_FALSE(group->AnyTogglesOn());

    // While toggle 2 is inactive, toggle 0 can come on beside it. Both are on until toggle 2 is
    // active again and takes over.
    toggles[2]->SetIsOn(true);
    toggles[2]->gameObject().SetActive(false);
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->isOn()) << "an inactive toggle is out of the group meanwhile";
    toggles[2]->gameObject().SetActive(true);
    EXPECT_FALSE(toggles[0]->isOn()) << "coming back on, it turns the others off";

    group->allowSwitchOff = false;
    // allowSwitchOff holds back taps but not this call, which leaves the group with none on.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

// ---- input field -------------------------------------------------------------------------

class Fields : public Controls {
protected:
    // Fields made here share the lists changes and ends, so with two fields in a test the entries
    // stand in the order they happened.
    InputField* MakeField(const std::string& name, float x) {
        GameObject* go = MakeRect(name, canvas, x, 0, 200, 50);
        go->AddComponent<Image>();
        auto* field = go->AddComponent<InputField>();
        field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
        return field;
    }

    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(Fields, CharacterLimitCountsCodePoints) {
    InputField* field = MakeField("Name", 0);
    field->characterLimit = 5;
    // The return value says whether anything was inserted, so text cut down to fit still gives
    // true. The é takes two bytes but counts once, which leaves room for "héllo".
    EXPECT_TRUE(field->InsertText("h\xC3\xA9llo w\xC3\xB6rld"));  // "héllo wörld"
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_FALSE(field->InsertText("!"));
    EXPECT_TRUE(field->Backspace());
    EXPECT_TRUE(field->InsertText("\xE2\x98\x83"));  // a snowman takes the freed place
    EXPECT_EQ(field->text(), "h\xC3\xA9ll\xE2\x98\x83");
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    // The insert, the Backspace, the snowman and SetText each report; the refused "!" does not.
    EXPECT_EQ(changes.size(), 4u);
}

struct ContentRow {
    InputField::ContentType type;
    const char* typed;
    const char* expected;
};

TEST_F(Fields, ContentTypeFiltersWhatIsTyped) {
    using Type = InputField::ContentType;
    // Unfit characters are dropped one at a time and the rest is kept: "1.5" in an integer field
    // becomes "15", not an error. A minus counts only at the start, a second decimal point is
    // skipped, and Alphanumeric drops the é, which is not ASCII.
    const std::vector<ContentRow> rows = {
        {Type::IntegerNumber, "12a3", "123"},
        {Type::IntegerNumber, "-45", "-45"},
        {Type::IntegerNumber, "4-5", "45"},
        {Type::IntegerNumber, "--1", "-1"},
        {Type::IntegerNumber, "1.5", "15"},
        {Type::DecimalNumber, "-1.2.3", "-1.23"},
        {Type::DecimalNumber, "a.5", ".5"},
        {Type::Alphanumeric, "ab_12 \xC3\xA9!", "ab12"},
        {Type::Pin, "-12x3", "123"},
        {Type::Standard, "a b\tc", "a b\tc"},
        {Type::Password, "s3cr et", "s3cr et"},
    };
    InputField* field = MakeField("Field", 0);
    for (const ContentRow& r : rows) {
        field->contentType = r.type;
        field->SetTextWithoutNotify("");
        field->InsertText(r.typed);
        EXPECT_EQ(field->text(), r.expected) << "typed " << r.typed;
        // Text set by code passes through the same filter as typed text.
        field->SetText(r.typed);
        EXPECT_EQ(field->text(), r.expected) << "set " << r.typed;
    }
}

TEST_F(Fields, IntegerFieldTakesNothingBeforeItsSign) {
    InputField* field = MakeField("Count", 0);
    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText("-5");
    field->SetCaretPosition(0);
    // At caret 0 a digit would stand in front of the minus and a second minus would double it.
    // From position 1 on digits are welcome, giving "-35".
    EXPECT_FALSE(field->InsertText("3"));
    EXPECT_FALSE(field->InsertText("-"));
    field->SetCaretPosition(1);
    EXPECT_TRUE(field->InsertText("3"));
    EXPECT_EQ(field->text(), "-35");
}

TEST_F(Fields, CaretEditsInTheMiddle) {
    InputField* field = MakeField("Word", 0);
    field->SetText("ace");
    EXPECT_EQ(field->caretPosition(), 3);
    field->SetCaretPosition(1);
    field->InsertText("b");
    EXPECT_EQ(field->text(), "abce");
    EXPECT_EQ(field->caretPosition(), 2);
    // The caret is at 2, so the two calls remove "b" and then "a", and the third has nothing left
    // of it.
    EXPECT_TRUE(field->Backspace());
    EXPECT_TRUE(field->Backspace());
    EXPECT_EQ(field->text(), "ce");
    EXPECT_FALSE(field->Backspace()) << "nothing before the caret";
    // Positions past the end are clamped to the length, here 2.
    field->SetCaretPosition(99);
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"ace", "abce", "ace", "ce"}));
}

TEST_F(Fields, TapFocusesTypingGoesToTheFocusedFieldAndEditsEnd) {
    InputField* name = MakeField("Name", 0);
    InputField* code = MakeField("Code", 300);
    EXPECT_FALSE(Events().TypeText("x")) << "no field has the focus";

    Events().Tap({100, 25});
    EXPECT_TRUE(name->isFocused());
    EXPECT_EQ(Events().focusedField(), name);
    EXPECT_EQ(name->currentSelectionState(), SelectionState::Selected);
    EXPECT_TRUE(Events().TypeText("Ann"));
    EXPECT_TRUE(Events().Backspace());
    EXPECT_TRUE(Events().Submit());
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"An"}));

    Events().Tap({100, 25});
    Events().Tap({400, 25});  // focusing another field ends this edit
    EXPECT_TRUE(code->isFocused());
    EXPECT_FALSE(name->isFocused());
    Events().Tap({1000, 1000});  // and so does a tap on the world
    EXPECT_FALSE(code->isFocused());
    // Losing the focus ends an edit even when the text did not change: "An" comes from Submit and
    // again from the move to the other field, and the empty string from the field left by the last
    // tap.
    EXPECT_EQ(ends, (std::vector<std::string>{"An", "An", ""}));

    // A newline in a single-line field submits.
    name->ActivateInputField();
    // "na" goes in after "An", the newline ends the edit, and "me" after it is dropped.
    EXPECT_TRUE(name->InsertText("na\nme"));
    EXPECT_EQ(name->text(), "Anna");
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ends.back(), "Anna");
}

TEST_F(Fields, LockedFieldsRefuseInputAndLabelsFollowTheText) {
    InputField* field = MakeField("Secret", 0);
    field->contentType = InputField::ContentType::Password;
    auto* label = MakeRect("Text", field, 0, 0, 200, 50)->AddComponent<Text>();
    auto* hint = MakeRect("Placeholder", field, 0, 0, 200, 50)->AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = hint;
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
    // Five bytes but four code points, so the label shows four asterisks. The hint is shown only
    // while the text is empty.
    field->SetText("p\xC3\xA4ss");
    EXPECT_EQ(label->text, "****");
    EXPECT_FALSE(hint->enabled());

    field->readOnly = true;
    EXPECT_FALSE(field->InsertText("x"));
    EXPECT_FALSE(field->Backspace());
    field->readOnly = false;
    field->interactable = false;
    EXPECT_FALSE(field->InsertText("x"));
    // A field that is not interactable can't be focused from code either.
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "p\xC3\xA4ss");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    // An overlong spelling of "/", which must not decode to it; each byte is replaced separately.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong";
    // These bytes would spell U+D800. Just the first result is checked, so the number of
    // replacements is left open.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80").front(), char32_t{0xFFFD}) << "surrogate";
    // A four-byte character and the "!" after it survive decoding and encoding unchanged.
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("\xF0\x9F\x98\x80!")), "\xF0\x9F\x98\x80!");
    EXPECT_EQ(Utf8Length("h\xC3\xA9"), 2);
}

}  // namespace
}  // namespace uitest
