/*
 * Tests the JSON facade on small records that list their members through Fields. Sample gives one
 * filled profile, which the tests write to text, compare literally and read back. Two forms are
 * covered: a tagged one with $type and $values, and a plain one without them. Reading damaged text
 * never fails as a whole: a bad member keeps its default and an error goes to the log, which the
 * fixture's tests read through ErrorMessages. The last tests cover the rewriting of tags for
 * storage in a database.
 */
#include "core/json/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/date_time.h"
#include "support/test_environment.h"

namespace core {
namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;

// Members of this type are written as their number, so these values are part of the expected
// texts: o2 appears as 3.
enum class Need { eat = 0, gas = 1, sleep = 2, o2 = 3 };

// The order of the calls in Fields is the order of the members in the written text, and the names
// given there are the keys. JsonType supplies the $type tag and the element name in List<Bar>.
struct Bar {
    Need Kind = Need::eat;
    float Fill = 0;
    static constexpr const char* JsonType = "Bar";
    static void Fields(engine::json::Fields<Bar>& f) {
        f("Kind", &Bar::Kind);
        f("Fill", &Bar::Fill);
    }
    bool operator==(const Bar&) const = default;
};

struct Skins {
    std::vector<std::int32_t> Colours;
    std::vector<std::int32_t> Hats;
    std::int32_t Colour = 0;
    std::int32_t Hat = 0;
    static constexpr const char* JsonType = "Skins";
    static void Fields(engine::json::Fields<Skins>& f) {
        f("Colours", &Skins::Colours);
        f("Hats", &Skins::Hats);
        f("Colour", &Skins::Colour);
        f("Hat", &Skins::Hat);
    }
    bool operator==(const Skins&) const = default;
};

// The default of 100 for Money differs from zero, so a test can tell a member that kept its
// default from one that was cleared.
struct Profile {
    DateTime Saved;
    std::vector<Bar> Bars;
    std::int32_t Money = 100;
    Skins Skin;
    static constexpr const char* JsonType = "Profile";
    static void Fields(engine::json::Fields<Profile>& f) {
        f("Saved", &Profile::Saved);
        f("Bars", &Profile::Bars);
        f("Money", &Profile::Money);
        f("Skin", &Profile::Skin);
    }
    bool operator==(const Profile&) const = default;
};

// A record that can point to itself, used for a null reference and for a cycle. Weight stands
// after Next, so the tests also show that writing goes on past the reference.
struct Link {
    std::int32_t Id = 0;
    std::shared_ptr<Link> Next;
    float Weight = 0;
    static constexpr const char* JsonType = "Link";
    static void Fields(engine::json::Fields<Link>& f) {
        f("Id", &Link::Id);
        f("Next", &Link::Next);
        f("Weight", &Link::Weight);
    }
};

class JsonTest : public testsupport::EnvironmentTest {
protected:
    // The values are picked to be checked in text: a date with seven fraction digits and an
    // offset, and floats that must appear as 0.6 and 0.05 without extra digits.
    static Profile Sample() {
        Profile p;
        p.Saved = *DateTime::ParseIso8601("2024-11-03T01:30:00.1234567-04:00");
        p.Bars = {{Need::eat, 0.6f}, {Need::o2, 0.05f}};
        p.Money = 250;
        p.Skin.Colours = {0, 3};
        p.Skin.Hats = {2};
        p.Skin.Colour = 3;
        p.Skin.Hat = 2;
        return p;
    }

    // Collects the logged texts in order and fails the calling test if an entry has a level other
    // than Error, so callers need to compare the texts alone.
    std::vector<std::string> ErrorMessages() const {
        std::vector<std::string> messages;
        for (const auto& entry : log.entries) {
            EXPECT_EQ(entry.level, LogLevel::Error) << entry.message;
            messages.push_back(entry.message);
        }
        return messages;
    }
};

// Records carry $type as their first member, and a list becomes an object with its own $type and
// the elements under $values. Numbers and dates stay untagged.
TEST_F(JsonTest, ToWritesTypeFirstAndTaggedListsAndFromReadsItBack) {
    auto text = JSON::To(Sample());
    EXPECT_EQ(text, R"({"$type":"Profile","Saved":"2024-11-03T01:30:00.1234567-04:00",)"
                    R"("Bars":{"$type":"List<Bar>","$values":[{"$type":"Bar","Kind":0,"Fill":0.6},)"
                    R"({"$type":"Bar","Kind":3,"Fill":0.05}]},"Money":250,)"
                    R"("Skin":{"$type":"Skins","Colours":{"$type":"List<Int32>","$values":[0,3]},)"
                    R"("Hats":{"$type":"List<Int32>","$values":[2]},"Colour":3,"Hat":2}})");
    EXPECT_EQ(JSON::From<Profile>(text), Sample());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(JsonTest, PrettyPrintFlagChoosesIndentation) {
    auto compact = JSON::To(Sample(), false);
    auto indented = JSON::To(Sample(), true);
    EXPECT_EQ(compact, JSON::To(Sample()));
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    // This check works because no string in the sample contains a space; a name with one would
    // break it without any indentation being present.
    EXPECT_EQ(compact.find(' '), std::string::npos);
    EXPECT_EQ(indented.rfind("{\n  \"$type\": \"Profile\",\n", 0), 0u) << indented;
    EXPECT_EQ(JSON::From<Profile>(indented), Sample());
    EXPECT_TRUE(log.entries.empty());
}

// Gems and the nested Shoes object have no declared member and are skipped with their contents.
// Skin has no $type here and still loads, and Hats, which the text leaves out, stays empty.
TEST_F(JsonTest, UndeclaredMemberIsIgnoredAndNothingIsLogged) {
    auto profile = JSON::From<Profile>(
        R"({"$type":"Profile","Money":250,"Gems":12,"Skin":{"Colours":[0,3],"Shoes":{"a":[]}}})");
    Profile expected;
    expected.Money = 250;
    expected.Skin.Colours = {0, 3};
    EXPECT_EQ(profile, expected);
    EXPECT_TRUE(log.entries.empty());
}

// One bad member does not stop the rest: Money stays 100 while Bars loads, here from a bare array
// without the $values wrapper. Without a callback the log entry ends with the whole input.
TEST_F(JsonTest, WrongKindIsLoggedWithTheWholeTextAndKeepsTheDefault) {
    const std::string input =
        R"({"$type":"Profile","Money":"lots","Bars":[{"Kind":2,"Fill":0.5}]})";
    auto profile = JSON::From<Profile>(input);
    EXPECT_EQ(profile.Money, 100);
    EXPECT_EQ(profile.Bars, (std::vector<Bar>{{Need::sleep, 0.5f}}));
    auto messages = ErrorMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "[JSON DESERIALIZING ERROR]member 'Money': expected Int32, found "
              "string \"lots\"; JSON: " +
                  input);
}

// Errors come in the order of the text, not of the declared members: Hat is reported before Hats
// because the input names it first. A bad list element is dropped and the good ones stay, so
// [1,"x"] gives {1}, and its path carries the index.
TEST_F(JsonTest, EachErrorIsItsOwnEntry) {
    const std::string input = R"({"Money":1.5,"Skin":{"Hat":"top","Hats":[1,"x"]}})";
    auto profile = JSON::From<Profile>(input);
    EXPECT_EQ(profile.Money, 100);
    EXPECT_EQ(profile.Skin.Hats, std::vector<std::int32_t>{1});
    auto messages = ErrorMessages();
    ASSERT_EQ(messages.size(), 3u);
    const std::string prefix = "[JSON DESERIALIZING ERROR]";
    const std::string suffix = "; JSON: " + input;
    for (const auto& message : messages) {
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        // Must hold before the next line, since the unsigned difference would wrap for a shorter
        // message and substr would throw.
        ASSERT_GE(message.size(), suffix.size());
        EXPECT_EQ(message.substr(message.size() - suffix.size()), suffix) << message;
    }
    EXPECT_NE(messages[0].find("'Money'"), std::string::npos);
    EXPECT_NE(messages[1].find("'Skin.Hat'"), std::string::npos);
    EXPECT_NE(messages[2].find("'Skin.Hats[1]'"), std::string::npos);
}

// Text without a record at its root gives a default profile from From and an empty result from
// TryFrom. Each call logs one error, so an input leaves two equal entries. An empty object does
// count as a record and is read without an error.
TEST_F(JsonTest, TextThatHoldsNoRecordGivesADefaultAndSaysSo) {
    const char* cases[] = {"", "null", "garbage", "[]", "{\"Money\":"};
    for (const char* input : cases) {
        SCOPED_TRACE(input);
        // The log is shared by the loop's rounds and must start empty for the count of two to
        // hold.
        log.Clear();
        EXPECT_EQ(JSON::From<Profile>(input), Profile());
        EXPECT_FALSE(JSON::TryFrom<Profile>(input));
        auto messages = ErrorMessages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], messages[1]);
        EXPECT_EQ(messages[0].rfind("[JSON DESERIALIZING ERROR]", 0), 0u);
        const std::string suffix = std::string("; JSON: ") + input;
        EXPECT_EQ(messages[0].substr(messages[0].size() - suffix.size()), suffix);
    }
    log.Clear();
    auto found = JSON::TryFrom<Profile>("{}");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, Profile());
    EXPECT_TRUE(log.entries.empty());
}

// With a callback the caller receives the bare message, and the log gets the same message behind
// the prefix but without the input text. TryFrom follows the same rule when it finds no record.
TEST_F(JsonTest, FromWithCallbackReportsThenLogsWithoutTheText) {
    std::vector<std::string> reported;
    const std::string input = R"({"Money":true,"Bars":[{"Fill":0.5}]})";
    auto profile = JSON::From<Profile>(input, [&](const std::string& m) { reported.push_back(m); });
    EXPECT_EQ(profile.Money, 100);
    EXPECT_EQ(profile.Bars, (std::vector<Bar>{{Need::eat, 0.5f}}));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "member 'Money': expected Int32, found boolean true");
    EXPECT_EQ(ErrorMessages(),
              std::vector<std::string>{"[JSON DESERIALIZING ERROR]" + reported[0]});

    reported.clear();
    log.Clear();
    EXPECT_FALSE(
        JSON::TryFrom<Profile>("null", [&](const std::string& m) { reported.push_back(m); }));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(ErrorMessages(),
              std::vector<std::string>{"[JSON DESERIALIZING ERROR]" + reported[0]});
}

// JSON has no form for NaN, so Weight is left out and logged, while the null reference is still
// written as null.
TEST_F(JsonTest, ToLogsEachSerializingErrorAndLeavesTheMemberOut) {
    Link link;
    link.Id = 4;
    link.Weight = std::numeric_limits<float>::quiet_NaN();
    auto text = JSON::To(link);
    EXPECT_EQ(text, R"({"$type":"Link","Id":4,"Next":null})");
    EXPECT_EQ(ErrorMessages(), std::vector<std::string>{
                                   "[JSON SERIALIZING ERROR]member 'Weight': a Single that is not "
                                   "finite has no JSON form"});
}

// The overload with a callback writes the plain form, without $type. Sink and callback append to
// one list, which makes their relative order visible: the report comes first, then the log entry.
TEST_F(JsonTest, ToWithCallbackWritesPlainTextAndReportsBeforeLogging) {
    std::vector<std::string> order;
    int sink = engine::Log::AddSink(
        [&](const engine::LogEntry& entry) { order.push_back("log " + entry.message); });
    auto loop = std::make_shared<Link>();
    loop->Id = 1;
    // The record now owns itself, so its reference count cannot fall to zero until this link is
    // cut again.
    loop->Next = loop;
    loop->Weight = std::numeric_limits<float>::infinity();
    auto text = JSON::To(*loop, [&](const std::string& m) { order.push_back("report " + m); });
    // The sink refers to the local list and must be gone before that list is destroyed.
    engine::Log::RemoveSink(sink);
    loop->Next.reset();

    // The record met again inside itself is left out silently; the bad number is reported.
    EXPECT_EQ(text, R"({"Id":1})");
    const std::string message = "member 'Weight': a Single that is not finite has no JSON form";
    EXPECT_EQ(order, (std::vector<std::string>{"report " + message,
                                               "log [JSON SERIALIZING ERROR]" + message}));
}

// UTo writes no tags at any depth, yet UFrom reads plain and tagged text alike. Text that is not
// JSON gives a default profile and a single log entry.
TEST_F(JsonTest, UToAndUFromUseThePlainForm) {
    auto text = JSON::UTo(Sample());
    EXPECT_EQ(text, R"({"Saved":"2024-11-03T01:30:00.1234567-04:00","Bars":[{"Kind":0,"Fill":0.6},)"
                    R"({"Kind":3,"Fill":0.05}],"Money":250,"Skin":{"Colours":[0,3],"Hats":[2],)"
                    R"("Colour":3,"Hat":2}})");
    EXPECT_EQ(JSON::UFrom<Profile>(text), Sample());
    EXPECT_EQ(JSON::UFrom<Profile>(JSON::To(Sample())), Sample());
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(JSON::UFrom<Profile>("nope"), Profile());
    EXPECT_EQ(log.entries.size(), 1u);
}

// The written date must match the input character for character: .5 is not padded to seven digits,
// and Z does not turn into +00:00.
TEST_F(JsonTest, DatesKeepTheirOffsetAndFraction) {
    const char* dates[] = {"2024-11-03T01:30:00-04:00", "2024-11-03T01:30:00.1234567-04:00",
                           "2024-11-03T01:30:00.5+13:45", "2024-11-03T01:30:00Z"};
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        Profile p;
        p.Saved = *DateTime::ParseIso8601(date);
        auto text = JSON::To(p);
        EXPECT_NE(text.find(std::string("\"Saved\":\"") + date + "\""), std::string::npos) << text;
        auto back = JSON::From<Profile>(text);
        EXPECT_EQ(back.Saved, p.Saved);
        // The offset is compared separately, so the test does not depend on whether equality of
        // two dates takes it into account.
        EXPECT_EQ(back.Saved.OffsetMinutes(), p.Saved.OffsetMinutes());
    }
    EXPECT_TRUE(log.entries.empty());
}

struct Rewrite {
    const char* in;
    const char* out;
};

// The replacement works on raw text, not on parsed JSON, so it also hits keys and values that
// merely contain a tag: my$type becomes my_type. A dollar sign that starts neither tag stays, as
// in $$type, which becomes $_type.
TEST(JsonDataBase, ConvertReplacesTagsEverywhere) {
    const Rewrite cases[] = {
        {R"({"$type":"A","$values":[]})", R"({"_type":"A","_values":[]})"},
        {R"({"my$type":"x$typey","$valuesX":1})", R"({"my_type":"x_typey","_valuesX":1})"},
        {"$values$type$$type", "_values_type$_type"},
        {"no tags", "no tags"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(JSON::ConvertToDataBase(c.in), c.out) << c.in;
}

// The way back is just as literal: snake_typed turns into snake$typed although it never held a
// tag. Text with its own _type or _values is therefore changed by this call.
TEST(JsonDataBase, DeconvertRestoresTagsEverywhere) {
    const Rewrite cases[] = {
        {R"({"_type":"A","_values":[]})", R"({"$type":"A","$values":[]})"},
        {R"({"my_type":"snake_typed","user_values":1})",
         R"({"my$type":"snake$typed","user$values":1})"},
        {"_values_type__type", "$values$type_$type"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(JSON::DeconvertFromDataBase(c.in), c.out) << c.in;
}

// The round trip is exact here because the names and values of the profile contain neither _type
// nor _values. The dollar signs in its text belong to tags, so none remain in the stored form.
TEST(JsonDataBase, TaggedTextSurvivesTheRoundTrip) {
    LogCapture log;
    Profile p;
    p.Bars = {{Need::gas, 0.25f}};
    auto text = JSON::To(p);
    auto stored = JSON::ConvertToDataBase(text);
    EXPECT_EQ(stored.find('$'), std::string::npos);
    EXPECT_EQ(JSON::DeconvertFromDataBase(stored), text);
    EXPECT_EQ(JSON::From<Profile>(JSON::DeconvertFromDataBase(stored)), p);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace core
