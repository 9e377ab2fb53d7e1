/*
 * Covers the JSON writer and reader for plain structs. A record lists its members in a static
 * Fields function and names itself with JsonType; Write and Read walk that list, so the tests
 * define small records instead of using the game's. Problems are collected as texts with a member
 * path, and the rest of the record is still handled; Read gives no value only when the text holds
 * no record object. The writer's output is compared as exact text, then fed back to the reader to
 * show that both agree.
 */
#include "engine/store/json_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "support/test_environment.h"

namespace engine::json {
namespace {

// Stored as its number, so the values are part of the saved form: renumbering would change the
// meaning of existing text.
enum class Need { eat = 0, gas = 1, sleep = 2, o2 = 3 };

struct Bar {
    Need Kind = Need::eat;
    float Fill = 0;
    // Written as the "$type" tag and used in messages such as "expected Bar, found an array".
    static constexpr const char* JsonType = "Bar";
    // The order of these calls is the order of the members in the text, and the strings are the
    // names used there. A member not listed is neither written nor read.
    static void Fields(json::Fields<Bar>& f) {
        f("Kind", &Bar::Kind);
        f("Fill", &Bar::Fill);
    }
    bool operator==(const Bar&) const = default;
};

struct Wardrobe {
    std::vector<std::int32_t> Colours;
    std::vector<std::int32_t> Hats;
    std::int32_t Worn = 0;
    static constexpr const char* JsonType = "Wardrobe";
    static void Fields(json::Fields<Wardrobe>& f) {
        f("Colours", &Wardrobe::Colours);
        f("Hats", &Wardrobe::Hats);
        f("Worn", &Wardrobe::Worn);
    }
    bool operator==(const Wardrobe&) const = default;
};

// Shaped like a save file: a date, a list of records, a number with a default other than zero, and
// a nested record.
struct Profile {
    DateTime Saved;
    std::vector<Bar> Bars;
    std::int32_t Money = 100;
    Wardrobe Clothes;
    static constexpr const char* JsonType = "Profile";
    static void Fields(json::Fields<Profile>& f) {
        f("Saved", &Profile::Saved);
        f("Bars", &Profile::Bars);
        f("Money", &Profile::Money);
        f("Clothes", &Profile::Clothes);
    }
    bool operator==(const Profile&) const = default;
};

// Equal when both are the same pointer, which includes two nulls, or when both exist and hold
// equal bars. One null against a bar is a difference.
bool SameBar(const std::shared_ptr<Bar>& a, const std::shared_ptr<Bar>& b) {
    return a == b || (a && b && *a == *b);
}

// One member of every supported kind, with defaults that differ from zero so a member that was
// wrongly overwritten shows.
struct Everything {
    bool Flag = true;
    std::int32_t Level = 3;
    std::int64_t Big = 42;
    std::uint32_t Count = 7;
    float Weight = 0.25f;
    double Ratio = 0.5;
    std::string Title = "untitled";
    Need Mood = Need::gas;
    DateTime When = DateTime::FromParts(2020, 1, 2, 3, 4, 5).AsUtc();
    Bar Inner{Need::sleep, 0.75f};
    std::vector<std::string> Tags{"a"};
    std::vector<std::vector<std::int32_t>> Grid;
    std::vector<float> Weights;
    std::vector<bool> Switches;
    std::vector<DateTime> Dates;
    // Not null by default, so a null that was read can be told from a member that was left alone.
    std::shared_ptr<Bar> Pinned = std::make_shared<Bar>(Bar{Need::o2, 1});
    std::vector<std::shared_ptr<Bar>> Slots;
    // Listed last in Fields as well. The wrong-kind tests set it after the faulty member to see
    // that reading went on.
    std::string Name;

    static constexpr const char* JsonType = "Everything";
    static void Fields(json::Fields<Everything>& f) {
        f("Flag", &Everything::Flag);
        f("Level", &Everything::Level);
        f("Big", &Everything::Big);
        f("Count", &Everything::Count);
        f("Weight", &Everything::Weight);
        f("Ratio", &Everything::Ratio);
        f("Title", &Everything::Title);
        f("Mood", &Everything::Mood);
        f("When", &Everything::When);
        f("Inner", &Everything::Inner);
        f("Tags", &Everything::Tags);
        f("Grid", &Everything::Grid);
        f("Weights", &Everything::Weights);
        f("Switches", &Everything::Switches);
        f("Dates", &Everything::Dates);
        f("Pinned", &Everything::Pinned);
        f("Slots", &Everything::Slots);
        f("Name", &Everything::Name);
    }

    // Written by hand because a defaulted comparison would compare the shared pointers by address,
    // and two equal records read from text never share them. The sizes are checked first, which
    // keeps the index valid in both lists.
    bool operator==(const Everything& o) const {
        if (!SameBar(Pinned, o.Pinned) || Slots.size() != o.Slots.size()) return false;
        for (std::size_t i = 0; i < Slots.size(); ++i)
            if (!SameBar(Slots[i], o.Slots[i])) return false;
        return Flag == o.Flag && Level == o.Level && Big == o.Big && Count == o.Count &&
               Weight == o.Weight && Ratio == o.Ratio && Title == o.Title && Mood == o.Mood &&
               When == o.When && Inner == o.Inner && Tags == o.Tags && Grid == o.Grid &&
               Weights == o.Weights && Switches == o.Switches && Dates == o.Dates && Name == o.Name;
    }
};

// Can refer to its own kind both singly and in a list, which is what loops and deep chains need.
struct Node {
    std::int32_t Id = 0;
    std::shared_ptr<Node> Next;
    std::vector<std::shared_ptr<Node>> Children;
    static constexpr const char* JsonType = "Node";
    static void Fields(json::Fields<Node>& f) {
        f("Id", &Node::Id);
        f("Next", &Node::Next);
        f("Children", &Node::Children);
    }
};

// The same number can be written as a float, as a double and as a list element, to compare their
// forms.
struct Numbers {
    float F = 0;
    double D = 0;
    std::vector<float> Many;
    static constexpr const char* JsonType = "Numbers";
    static void Fields(json::Fields<Numbers>& f) {
        f("F", &Numbers::F);
        f("D", &Numbers::D);
        f("Many", &Numbers::Many);
    }
};

// The Hats list stays empty, so the expected texts below also show how an empty list is written.
// Changing a value here means changing both of them.
Profile SampleProfile() {
    Profile p;
    p.Saved = *DateTime::ParseIso8601("2024-05-06T07:08:09.5+02:00");
    p.Bars = {{Need::eat, 0.6f}, {Need::sleep, 1.0f}};
    p.Money = 250;
    p.Clothes.Colours = {0, 3};
    p.Clothes.Worn = 3;
    return p;
}

// Fills the record with extreme values: integer limits, an empty string in a list, an empty inner
// list and null pointers. Each member differs from its default, so one that was not read back
// shows.
Everything SampleEverything() {
    Everything e;
    e.Flag = false;
    e.Level = std::numeric_limits<std::int32_t>::min();
    e.Big = std::numeric_limits<std::int64_t>::max();
    e.Count = std::numeric_limits<std::uint32_t>::max();
    e.Weight = 0.1f;
    e.Ratio = 1.0 / 3.0;
    // Covers what needs care in a JSON string: quotes, a backslash, line break, tab, a control
    // character and letters of two to four UTF-8 bytes.
    e.Title = "Ünïcødé \"quoted\" \\ back\nslash\ttab \x01 😀";
    e.Mood = Need::o2;
    // Seven fraction digits and a negative offset with a half hour: both must survive the trip.
    e.When = *DateTime::ParseIso8601("1999-12-31T23:59:59.9999999-11:30");
    e.Inner = {Need::gas, -2.5f};
    e.Tags = {"", "x", "y z"};
    e.Grid = {{}, {1, -2}, {std::numeric_limits<std::int32_t>::max()}};
    // Negative zero, the smallest positive float and the largest finite one, along with a value
    // that has no exact binary form.
    e.Weights = {0.6f, -0.0f, 1e-45f, 3.4028235e38f};
    e.Switches = {true, false, true};
    e.Dates = {DateTime(), *DateTime::ParseIso8601("2024-02-29T12:00:00Z")};
    e.Pinned = nullptr;
    e.Slots = {std::make_shared<Bar>(Bar{Need::eat, 0.5f}), nullptr};
    e.Name = "sample";
    return e;
}

// The exact text expected for SampleProfile. Lists are wrapped in an object with their type and a
// "$values" array, a whole float keeps its ".0", and the date keeps the offset it was given.
constexpr const char* kTaggedProfile =
    R"({"$type":"Profile","Saved":"2024-05-06T07:08:09.5+02:00",)"
    R"("Bars":{"$type":"List<Bar>","$values":[{"$type":"Bar","Kind":0,"Fill":0.6},)"
    R"({"$type":"Bar","Kind":2,"Fill":1.0}]},"Money":250,)"
    R"("Clothes":{"$type":"Wardrobe","Colours":{"$type":"List<Int32>","$values":[0,3]},)"
    R"("Hats":{"$type":"List<Int32>","$values":[]},"Worn":3}})";

// The same data without tags; lists are then bare arrays.
constexpr const char* kPlainProfile =
    R"({"Saved":"2024-05-06T07:08:09.5+02:00","Bars":[{"Kind":0,"Fill":0.6},)"
    R"({"Kind":2,"Fill":1.0}],"Money":250,"Clothes":{"Colours":[0,3],"Hats":[],"Worn":3}})";

TEST(JsonRecordWrite, TaggedFormPutsTypeFirstAndWrapsLists) {
    auto result = Write(SampleProfile());
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.text, kTaggedProfile);
}

TEST(JsonRecordWrite, PlainFormHasNoTags) {
    auto result = Write(SampleProfile(), {.tagged = false});
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.text, kPlainProfile);
}

TEST(JsonRecordWrite, IndentedFormBreaksLines) {
    auto text = Write(SampleProfile(), {.tagged = true, .indented = true}).text;
    // Searching backwards from position zero matches at the very start or not at all, so this
    // checks the beginning of the text.
    EXPECT_EQ(text.rfind("{\n  \"$type\": \"Profile\",\n  \"Saved\": ", 0), 0u) << text;
    // Two spaces per level: the record's members have two, "$values" four, the list's elements six
    // and their members eight.
    EXPECT_NE(text.find("\n      {\n        \"$type\": \"Bar\""), std::string::npos) << text;
    // Parsed, the indented text equals the compact one, so the layout changes nothing but spacing.
    EXPECT_EQ(Value::parse(text), Value::parse(kTaggedProfile));
}

struct FloatCase {
    float value;
    const char* text;
};

// A float must be printed with the fewest digits that give the same float back. Going through
// double would turn 0.6f into 0.6000000238418579.
TEST(JsonRecordWrite, FloatsUseTheirOwnShortestForm) {
    const FloatCase cases[] = {
        {0.6f, "0.6"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {-0.0f, "-0.0"},
        {1e20f, "1e+20"},
        {-7.125f, "-7.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Numbers n;
        n.F = c.value;
        auto text = Write(n, {.tagged = false}).text;
        // The other two members are still written at their defaults, since the writer leaves out
        // no value for being a default.
        EXPECT_EQ(text, std::string(R"({"F":)") + c.text + R"(,"D":0.0,"Many":[]})");
        auto back = Read<Numbers>(text);
        ASSERT_TRUE(back.value);
        // Bits are compared because -0.0 == 0.0 holds for floats and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.value->F),
                  std::bit_cast<std::uint32_t>(c.value));
    }
    Numbers n;
    n.D = 0.6;
    EXPECT_EQ(Write(n, {.tagged = false}).text, R"({"F":0.0,"D":0.6,"Many":[]})");
    n.D = 0.6f;  // a float widened to double is a double and keeps all its digits
    EXPECT_EQ(Write(n, {.tagged = false}).text, R"({"F":0.0,"D":0.6000000238418579,"Many":[]})");
}

TEST(JsonRecordWrite, EveryFiniteFloatReadsBackBitForBit) {
    // A fixed seed, so a failure can be repeated with the same numbers.
    std::mt19937 random(20240506);
    Numbers n;
    while (n.Many.size() < 20000) {
        // Any 32 random bits are some float, which spreads the values over all exponents and
        // includes subnormals. The NaNs and infinities, about one in 256, are dropped and drawn
        // again.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) n.Many.push_back(value);
    }
    auto back = Read<Numbers>(Write(n).text);
    ASSERT_TRUE(back.value);
    ASSERT_EQ(back.value->Many.size(), n.Many.size());
    for (std::size_t i = 0; i < n.Many.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.value->Many[i]),
                  std::bit_cast<std::uint32_t>(n.Many[i]))
            << "index " << i << " value " << n.Many[i];
}

TEST(JsonRecordWrite, NonFiniteNumbersAreLeftOutWithAnError) {
    Numbers n;
    n.F = std::numeric_limits<float>::quiet_NaN();
    n.D = -std::numeric_limits<double>::infinity();
    // The middle element goes and the others close up, so the text holds two. The message still
    // names index 1, the place in the list in memory.
    n.Many = {1, std::numeric_limits<float>::infinity(), 2};
    auto result = Write(n, {.tagged = false});
    EXPECT_EQ(result.text, R"({"Many":[1.0,2.0]})");
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_EQ(result.errors[0], "member 'F': a Single that is not finite has no JSON form");
    EXPECT_EQ(result.errors[1], "member 'D': a Double that is not finite has no JSON form");
    EXPECT_EQ(result.errors[2], "member 'Many[1]': a Single that is not finite has no JSON form");
}

TEST(JsonRecordWrite, InvalidUtf8IsReplacedAndReported) {
    Everything e;
    // The byte 0xff never occurs in UTF-8. It comes back as the three bytes EF BF BD, the
    // replacement character U+FFFD, and the text around it is kept.
    e.Title = "bad \xff byte";
    auto result = Write(e);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("UTF-8"), std::string::npos);
    auto back = Read<Everything>(result.text);
    ASSERT_TRUE(back.value) << result.text;
    EXPECT_EQ(back.value->Title, "bad \xEF\xBF\xBD byte");
}

class JsonRecordLoops : public testsupport::EnvironmentTest {
protected:
    static std::shared_ptr<Node> MakeNode(std::int32_t id) {
        auto node = std::make_shared<Node>();
        node->Id = id;
        return node;
    }
    // Shared pointers in a ring keep each other alive. Clearing the links of the listed nodes lets
    // them go even when the test failed early.
    void TearDown() override {
        // Break the cycles so the nodes are freed.
        for (auto& node : nodes) {
            node->Next.reset();
            node->Children.clear();
        }
    }
    // A test that ties nodes into a ring puts them in here.
    std::vector<std::shared_ptr<Node>> nodes;
};

// The chain is root, 1, 2, and node 2 points back to 1 twice. A member that would close the loop
// is dropped with its name, so node 2 has no "Next"; a list element is dropped alone, so node 3
// stays and becomes the first child.
TEST_F(JsonRecordLoops, LoopIsLeftOutWithAnErrorOrSilently) {
    auto a = MakeNode(1), b = MakeNode(2);
    nodes = {a, b};
    a->Next = b;
    b->Next = a;
    b->Children = {a, MakeNode(3)};
    Node root;
    root.Next = a;

    constexpr const char* kExpected =
        R"({"Id":0,"Next":{"Id":1,"Next":{"Id":2,"Children":[{"Id":3,"Next":null,"Children":[]}]},)"
        R"("Children":[]},"Children":[]})";
    auto reported = Write(root, {.tagged = false});
    EXPECT_EQ(reported.text, kExpected);
    ASSERT_EQ(reported.errors.size(), 2u);
    EXPECT_EQ(reported.errors[0],
              "member 'Next.Next.Next': self-referencing loop of a Node left out");
    EXPECT_EQ(reported.errors[1],
              "member 'Next.Next.Children[0]': self-referencing loop of a Node left out");

    // Only the reporting changes with the option; the text is the same.
    auto silent = Write(root, {.tagged = false, .ignoreLoops = true});
    EXPECT_EQ(silent.text, kExpected);
    EXPECT_TRUE(silent.errors.empty());
}

// A record counts as a loop only while it is itself being written, that is, when it is its own
// ancestor. Two siblings pointing to one node are no loop, and the sharing is lost: reading this
// gives two separate nodes.
TEST_F(JsonRecordLoops, SharedRecordMetTwiceWithoutALoopIsWrittenTwice) {
    auto shared = MakeNode(5);
    Node root;
    root.Children = {shared, shared};
    auto result = Write(root, {.tagged = false});
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.text, R"({"Id":0,"Next":null,"Children":[{"Id":5,"Next":null,"Children":[]},)"
                           R"({"Id":5,"Next":null,"Children":[]}]})");
}

// Builds a chain 50 nodes longer than the limit. The writer has to cut it and say so, and what it
// wrote must still be a complete text.
TEST_F(JsonRecordLoops, DeepChainsStopAtTheDepthLimit) {
    auto head = MakeNode(0);
    auto tail = head;
    for (int i = 1; i < MaxDepth + 50; ++i) {
        tail->Next = MakeNode(i);
        tail = tail->Next;
    }
    Node root;
    root.Next = head;
    auto result = Write(root);
    ASSERT_FALSE(result.errors.empty());
    for (const auto& error : result.errors)
        EXPECT_NE(error.find("nested deeper than the writer allows"), std::string::npos) << error;
    // No errors here means the depth the writer allows is also accepted by the reader.
    auto back = Read<Node>(result.text);
    EXPECT_TRUE(back.value);
    EXPECT_TRUE(back.errors.empty());
    // Unlink iteratively so tearing the chain down does not recurse.
    while (head) head = std::exchange(head->Next, nullptr);
}

// Runs one test over all four combinations of tagged and indented.
class JsonRecordRoundTrip : public testsupport::EnvironmentTestWithParam<WriteOptions> {};

TEST_P(JsonRecordRoundTrip, ReadsBackWhatItWrote) {
    auto profileText = Write(SampleProfile(), GetParam());
    auto profile = Read<Profile>(profileText.text);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(profile.errors.empty()) << profile.errors.front();
    ASSERT_TRUE(profile.value);
    EXPECT_EQ(*profile.value, SampleProfile());

    auto everythingText = Write(SampleEverything(), GetParam());
    EXPECT_TRUE(everythingText.errors.empty());
    auto everything = Read<Everything>(everythingText.text);
    EXPECT_TRUE(everything.errors.empty()) << everything.errors.front();
    ASSERT_TRUE(everything.value);
    EXPECT_TRUE(*everything.value == SampleEverything()) << everythingText.text;

    // The title contains a line break, but it is written as an escape. A raw one in the text can
    // therefore come only from indenting.
    EXPECT_EQ(everythingText.text.find('\n') != std::string::npos, GetParam().indented);
    EXPECT_EQ(everythingText.text.find("$type") != std::string::npos, GetParam().tagged);
}

INSTANTIATE_TEST_SUITE_P(AllForms, JsonRecordRoundTrip,
                         testing::Values(WriteOptions{.tagged = true, .indented = false},
                                         WriteOptions{.tagged = true, .indented = true},
                                         WriteOptions{.tagged = false, .indented = false},
                                         WriteOptions{.tagged = false, .indented = true}),
                         [](const auto& info) {
                             return std::string(info.param.tagged ? "Tagged" : "Plain") +
                                    (info.param.indented ? "Indented" : "Compact");
                         });

// Tags and wrappers are optional one by one, not for the text as a whole. The third text mixes
// them and also writes a Fill as 1 instead of 1.0.
TEST(JsonRecordRead, AcceptsBothFormsAndTheirMixtures) {
    const char* texts[] = {
        kTaggedProfile,
        kPlainProfile,
        // Lists wrapped without a tag, tags on some records only.
        R"({"Saved":"2024-05-06T07:08:09.5+02:00","Bars":{"$values":[{"Kind":0,"Fill":0.6},)"
        R"({"$type":"Bar","Kind":2,"Fill":1}]},"Money":250,)"
        R"("Clothes":{"Colours":{"$type":"List<Int32>","$values":[0,3]},"Hats":[],"Worn":3}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto result = Read<Profile>(text);
        EXPECT_TRUE(result.errors.empty());
        ASSERT_TRUE(result.value);
        EXPECT_EQ(*result.value, SampleProfile());
    }
}

// The record built follows from the C++ type asked for. The text claims a Wardrobe and a list of
// them, yet a Profile with bars comes out, and the claims raise no error. Colours is skipped
// because Profile declares no such member.
TEST(JsonRecordRead, TypeTagInTheTextNeverChoosesWhatIsBuilt) {
    auto result = Read<Profile>(
        R"({"$type":"Wardrobe","Money":7,"Colours":[1],)"
        R"("Bars":{"$type":"List<Wardrobe>","$values":[{"$type":"Profile","Kind":1,"Fill":0.5}]}})");
    EXPECT_TRUE(result.errors.empty());
    ASSERT_TRUE(result.value);
    Profile expected;
    expected.Money = 7;
    expected.Bars = {{Need::gas, 0.5f}};
    EXPECT_EQ(*result.value, expected);
}

// Names are matched with their case: "money":9 comes after "Money":5 and would win if case were
// ignored. Unknown members are skipped at any depth with whatever they contain, so text with
// additional members can still be read.
TEST(JsonRecordRead, SkipsUndeclaredMembersSilently) {
    auto result = Read<Profile>(
        R"({"Extra":{"deep":[1,2,{"x":null}]},"Money":5,"money":9,"$values":[],)"
        R"("Bars":[{"Kind":1,"Colour":"red","Fill":0.5,"Bars":[]}],"Clothes":{"Worn":2,"Shoes":[1]}})");
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_TRUE(result.value);
    Profile expected;
    expected.Money = 5;
    expected.Bars = {{Need::gas, 0.5f}};
    expected.Clothes.Worn = 2;
    EXPECT_EQ(*result.value, expected);
}

// The value is raw JSON text, so a string needs its quotes inside it. The error is given without
// the leading member path, which the test adds.
struct WrongKindCase {
    const char* member;
    const char* value;
    const char* error;
};

class JsonRecordWrongKind : public testsupport::EnvironmentTestWithParam<WrongKindCase> {};

// The member keeps the default of a new record, and the member after it is still read.
TEST_P(JsonRecordWrongKind, KeepsTheDefaultAndGoesOn) {
    const auto& c = GetParam();
    // For Level and 1.5 this gives {"$type":"Everything","Level":1.5,"Name":"kept"}.
    std::string text = std::string(R"({"$type":"Everything",")") + c.member + "\":" + c.value +
                       R"(,"Name":"kept"})";
    auto result = Read<Everything>(text);
    ASSERT_TRUE(result.value) << text;
    // All members other than Name must equal those of a new record, which also catches a faulty
    // value that spilled into a neighbour.
    Everything expected;
    expected.Name = "kept";
    EXPECT_TRUE(*result.value == expected) << text;
    ASSERT_EQ(result.errors.size(), 1u) << text;
    EXPECT_EQ(result.errors[0], std::string("member '") + c.member + "': " + c.error);
}

// Integer rows sit one step past the limits, such as 2147483648 for Int32, to pin the range check.
// Text is never turned into a number or a boolean. Mood reports Int32 because an enum is read as
// its number. An object in place of a list is refused unless it has a "$values" array, and the
// last row shows a long string cut to 39 characters and dots in the message.
INSTANTIATE_TEST_SUITE_P(
    Members, JsonRecordWrongKind,
    testing::Values(
        WrongKindCase{"Level", R"("12")", R"(expected Int32, found string "12")"},
        WrongKindCase{"Level", "1.5", "expected Int32, found number 1.5"},
        WrongKindCase{"Level", "true", "expected Int32, found boolean true"},
        WrongKindCase{"Level", "2147483648", "number 2147483648 is out of range for Int32"},
        WrongKindCase{"Level", "-2147483649", "number -2147483649 is out of range for Int32"},
        WrongKindCase{"Level", "1e10", "number 10000000000.0 is out of range for Int32"},
        WrongKindCase{"Level", "[3]", "expected Int32, found an array"},
        WrongKindCase{"Big", "9223372036854775808",
                      "number 9223372036854775808 is out of range for Int64"},
        WrongKindCase{"Big", "1e19", "number 1e+19 is out of range for Int64"},
        WrongKindCase{"Big", "{}", "expected Int64, found an object"},
        WrongKindCase{"Count", "-1", "number -1 is out of range for UInt32"},
        WrongKindCase{"Count", "4294967296", "number 4294967296 is out of range for UInt32"},
        WrongKindCase{"Flag", "1", "expected Boolean, found number 1"},
        WrongKindCase{"Flag", R"("true")", R"(expected Boolean, found string "true")"},
        WrongKindCase{"Weight", "1e39", "number 1e+39 is out of range for Single"},
        WrongKindCase{"Weight", R"("0.5")", R"(expected Single, found string "0.5")"},
        WrongKindCase{"Ratio", "false", "expected Double, found boolean false"},
        WrongKindCase{"Title", "5", "expected String, found number 5"},
        WrongKindCase{"Title", "[]", "expected String, found an array"},
        WrongKindCase{"Mood", R"("eat")", R"(expected Int32, found string "eat")"},
        WrongKindCase{"Mood", "0.5", "expected Int32, found number 0.5"},
        WrongKindCase{"When", R"("yesterday")",
                      R"(expected an ISO 8601 DateTime, found string "yesterday")"},
        WrongKindCase{"When", R"("2024-02-30T00:00:00")",
                      R"(expected an ISO 8601 DateTime, found string "2024-02-30T00:00:00")"},
        WrongKindCase{"When", "20240101", "expected DateTime, found number 20240101"},
        WrongKindCase{"Inner", "[1]", "expected Bar, found an array"},
        WrongKindCase{"Inner", "0", "expected Bar, found number 0"},
        WrongKindCase{"Tags", R"("a")", R"(expected List<String>, found string "a")"},
        WrongKindCase{"Tags", R"({"$type":"List<String>"})",
                      "expected List<String>, found an object"},
        WrongKindCase{"Tags", R"({"$values":{}})", "expected List<String>, found an object"},
        WrongKindCase{"Pinned", "5", "expected Bar, found number 5"},
        WrongKindCase{"Pinned", "[]", "expected Bar, found an array"},
        WrongKindCase{
            "Level", R"("0123456789012345678901234567890123456789xyz")",
            R"(expected Int32, found string "012345678901234567890123456789012345678...)"}));

// What counts is the value and not the spelling: -3.0 and 4e3 are whole and fit, while 1.5 is
// refused above.
TEST(JsonRecordRead, WholeNumbersWrittenWithAFractionPartAreIntegers) {
    auto result = Read<Everything>(R"({"Level":-3.0,"Big":4e3,"Count":0.0})");
    EXPECT_TRUE(result.errors.empty());
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->Level, -3);
    EXPECT_EQ(result.value->Big, 4000);
    EXPECT_EQ(result.value->Count, 0u);
}

// Unlike a member, a faulty list element has no default to fall back on, so it is removed and the
// list gets shorter. The paths in the errors count positions in the text: "y" is at Grid[2][1],
// although its list ends up at index 1.
TEST(JsonRecordRead, ElementsOfTheWrongKindAreLeftOutOfTheirList) {
    auto result = Read<Everything>(R"({"Grid":[[1],"x",[2,"y",3]],"Weights":[1,"two",3],)"
                                   R"("Slots":[{"Kind":1,"Fill":"full"},7,null]})");
    ASSERT_TRUE(result.value);
    EXPECT_EQ(result.value->Grid, (std::vector<std::vector<std::int32_t>>{{1}, {2, 3}}));
    EXPECT_EQ(result.value->Weights, (std::vector<float>{1, 3}));
    ASSERT_EQ(result.value->Slots.size(), 2u);
    ASSERT_TRUE(result.value->Slots[0]);
    // A record whose member is wrong is still built, with that member at its default.
    EXPECT_EQ(*result.value->Slots[0], (Bar{Need::gas, 0}));
    // The 7 was dropped, but the null is a valid pointer element and keeps its place, which leaves
    // two slots.
    EXPECT_FALSE(result.value->Slots[1]);
    const std::vector<std::string> expected = {
        R"(member 'Grid[1]': expected List<Int32>, found string "x")",
        R"(member 'Grid[2][1]': expected Int32, found string "y")",
        R"(member 'Weights[1]': expected Single, found string "two")",
        R"(member 'Slots[0].Fill': expected Single, found string "full")",
        R"(member 'Slots[1]': expected Bar, found number 7)",
    };
    EXPECT_EQ(result.errors, expected);
}

// Null means "no value" and is not an error. A plain member keeps its default, a shared pointer
// becomes null, and a null list element becomes an empty value of its type, so the list keeps its
// length.
TEST(JsonRecordRead, NullMembersKeepTheirDefault) {
    auto result = Read<Everything>(
        R"({"Flag":null,"Level":null,"Title":null,"When":null,"Inner":null,"Tags":null,)"
        R"("Pinned":null,"Slots":[null,{"Fill":0.5}],"Grid":[null,[1]],"Weights":[null],)"
        R"("Name":null})");
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_TRUE(result.value);
    Everything expected;
    expected.Pinned = nullptr;  // a null reference reads back as null
    expected.Slots = {nullptr, std::make_shared<Bar>(Bar{Need::eat, 0.5f})};
    expected.Grid = {{}, {1}};
    expected.Weights = {0};
    EXPECT_TRUE(*result.value == expected);
}

// Parsing is strict: a trailing comma, single quotes or a second object after the first spoils the
// whole text. Valid JSON of another kind fails as well, since there is no record to fill. In each
// case there is one error and no value.
TEST(JsonRecordRead, TextThatHoldsNoRecordFails) {
    const char* cases[] = {"",      "   ",         "null",   "[1]",           "42",
                           "true",  R"("text")",   "{",      R"({"Money":})", "garbage",
                           "{} {}", R"({"a":1,})", "{'a':1}"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto result = Read<Profile>(text);
        EXPECT_FALSE(result.value);
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_FALSE(result.errors[0].empty());
    }
    EXPECT_EQ(Read<Profile>("[1]").errors[0], "the text holds an array, not a record object");
    EXPECT_EQ(Read<Profile>("null").errors[0], "the text holds null, not a record object");
    // Just the prefix is compared, as the rest comes from the parser and may change with it.
    EXPECT_EQ(Read<Profile>("{").errors[0].rfind("the text is not JSON: ", 0), 0u);
}

// Missing members are no error, so Money is 100 here, the default of a new Profile.
TEST(JsonRecordRead, EmptyObjectGivesADefaultRecord) {
    auto result = Read<Profile>("{}");
    EXPECT_TRUE(result.errors.empty());
    ASSERT_TRUE(result.value);
    EXPECT_EQ(*result.value, Profile());
}

TEST(JsonRecordRead, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    std::string text;
    // Far more levels than a recursive reader could follow on a normal stack. The text itself is
    // valid JSON, so the refusal comes from the depth limit and not from a syntax error.
    constexpr int kLevels = 100'000;
    for (int i = 0; i < kLevels; ++i) text += R"({"Next":)";
    text += "null";
    for (int i = 0; i < kLevels; ++i) text += "}";
    auto result = Read<Node>(text);
    // The levels above the limit are kept, and the cut is reported once and not for each level
    // below it.
    ASSERT_TRUE(result.value);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("nested deeper than the reader allows"), std::string::npos);
    // The chain is taken out of the record and unlinked node by node, since destroying it from the
    // top would recurse.
    auto head = std::move(result.value->Next);
    while (head) head = std::exchange(head->Next, nullptr);
}

// FromValue changes the record it is given, so members missing from the text keep their present
// values, here the two bars. Read differs in starting from a new record.
TEST(JsonRecordValue, ReadsIntoAnExistingRecord) {
    Profile profile = SampleProfile();
    std::vector<std::string> errors;
    EXPECT_TRUE(FromValue(Value::parse(R"({"Money":1})"), profile, errors));
    EXPECT_EQ(profile.Money, 1);
    EXPECT_EQ(profile.Bars, SampleProfile().Bars);
    // Refused at the top, so the message has no member path. The list of errors is added to by
    // each call, and its single entry shows that the first call reported nothing.
    EXPECT_FALSE(FromValue(Value::parse("[]"), profile, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "expected Profile, found an array");
    // The default options give the tagged form, the same as Write without options.
    EXPECT_EQ(ToValue(SampleProfile(), {}, errors), Value::parse(kTaggedProfile));
}

}  // namespace
}  // namespace engine::json
