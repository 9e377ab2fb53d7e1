/*
 * Resolves names in three ways and checks each: a message name to the handlers registered on an
 * object's components, an object name to a transform in the hierarchy, and a layer name to its
 * number and mask bit. The message cases come from a table that crosses handler kind, text and
 * receiver option, and a log capture shows whether an unanswered message counted as an error. The
 * other tests build a small object tree or query the layer table directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object/layer_mask.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Answers "ShowInterstitial" with the text it gets, and "Ping" without one.
struct Receiver : Component {
    std::vector<std::string> heard;
    bool destroySelf = false;
    void Awake() override {
        RegisterMessage("ShowInterstitial", [this](const std::string& text) {
            // The text is recorded before the destroy, since `heard` belongs to the component that
            // is about to go.
            heard.push_back("text:" + text);
            if (destroySelf) world().DestroyImmediate(this);
        });
        RegisterMessage("Ping", [this] { heard.push_back("plain"); });
    }
};

struct MessageCase {
    const char* name;
    const char* method;
    bool withText;
    SendMessageOptions options;
    bool answered;
    const char* heard;  // what the receiver wrote, "" for nothing
    bool logsError;
};

class Messages : public testsupport::EnvironmentTestWithParam<MessageCase> {};

TEST_P(Messages, TextReachesTextHandlersPlainHandlersAnswerTooAndSilenceIsAChoice) {
    const MessageCase& c = GetParam();
    World world;
    GameObject* ads = world.CreateObject("ADS");
    auto* receiver = ads->AddComponent<Receiver>();
    LogCapture log;
    const bool answered = c.withText ? ads->SendMessage(c.method, "finished_game", c.options)
                                     : ads->SendMessage(c.method, c.options);
    EXPECT_EQ(answered, c.answered);
    // front() on an empty vector is undefined, so nothing heard becomes "", the value the
    // unanswered rows expect.
    const std::string heard = receiver->heard.empty() ? "" : receiver->heard.front();
    EXPECT_EQ(heard, c.heard);
    // The method name is the text searched for, so the error has to say which message found no
    // receiver.
    EXPECT_EQ(log.Has(LogLevel::Error, c.method), c.logsError);
    // Rows without an expected error demand an empty log at all levels. The streamed message is
    // evaluated only on failure, so front() is not reached on an empty log.
    if (!c.logsError) {
        EXPECT_TRUE(log.entries.empty()) << log.entries.front().message;
    }
}

constexpr auto Require = SendMessageOptions::RequireReceiver;
constexpr auto Silent = SendMessageOptions::DontRequireReceiver;

INSTANTIATE_TEST_SUITE_P(
    Table, Messages,
    ::testing::Values(
        MessageCase{"TextToTextHandler", "ShowInterstitial", true, Require, true,
                    "text:finished_game", false},
        MessageCase{"NoTextToTextHandler", "ShowInterstitial", false, Require, true,
                    "text:", false},
        MessageCase{"TextToPlainHandler", "Ping", true, Require, true, "plain", false},
        MessageCase{"UnansweredSilent", "HideBanner", true, Silent, false, "", false},
        MessageCase{"UnansweredRequired", "HideBanner", true, Require, false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessagesEdge, AHandlerThatDestroysItsComponentEndsThatComponentsTurn) {
    testsupport::TestEnvironment env;
    World world;
    GameObject* ads = world.CreateObject("ADS");
    auto* first = ads->AddComponent<Receiver>();
    // Set on the first receiver alone; the second keeps the default and lives on to record the
    // message.
    first->destroySelf = true;
    // A second handler of the same component would run on a destroyed component.
    first->RegisterMessage("ShowInterstitial", [] { FAIL() << "ran after its component went"; });
    auto* second = ads->AddComponent<Receiver>();
    EXPECT_TRUE(ads->SendMessage("ShowInterstitial", "x"));
    // The destroy ends the turn of the first component, not the delivery: the next component still
    // gets the text.
    EXPECT_EQ(second->heard, std::vector<std::string>{"text:x"});
}

TEST(FindDeep, FirstDescendantDepthFirstInChildOrderInactiveIncluded) {
    testsupport::TestEnvironment env;
    World world;
    GameObject* root = world.CreateObject("root");
    auto add = [&](const char* name, GameObject* parent) {
        return world.CreateObject(name, &parent->transform());
    };
    GameObject* a = add("a", root);
    // The inner add runs first, so "a1" already hangs under "a" when "label" is created below it.
    GameObject* deep = add("label", add("a1", a));  // root/a/a1/label
    GameObject* b = add("label", root);             // root/label, a later child
    GameObject* num = add("t_num", b);
    // With "a" inactive, a search that skipped inactive branches would return root/label instead
    // of the deeper one.
    a->SetActive(false);

    EXPECT_EQ(root->transform().FindDeep("label"), &deep->transform())
        << "the first child's whole subtree comes before the next child";
    EXPECT_EQ(b->transform().FindDeep("label"), nullptr) << "itself is no descendant";
    // The subtree of "a" holds no match, so the search has to come back out of it and go on into
    // "b".
    EXPECT_EQ(root->transform().FindDeep("t_num"), &num->transform());
    EXPECT_EQ(root->transform().FindDeep("missing"), nullptr);
    EXPECT_EQ(root->transform().Find("label"), &b->transform()) << "Find looks one level down";
}

TEST(Layers, TheProjectTableByNameAndNumber) {
    struct Row {
        const char* name;
        int layer;
    };
    for (Row row : {Row{"Default", 0}, Row{"Ignore Raycast", 2}, Row{"UI", 5}, Row{"Wall", 8}}) {
        EXPECT_EQ(LayerMask::NameToLayer(row.name), row.layer) << row.name;
        EXPECT_EQ(LayerMask::LayerToName(row.layer), row.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("wall"), -1) << "names are exact";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // 3 is a valid layer number without a name, while 32 and -1 lie outside the 32 bits of a mask;
    // all three give "".
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::GetMask("Wall"), 1 << 8);
    // An unknown name adds no bit and does not spoil the others: 256 | 32 = 288.
    EXPECT_EQ(LayerMask::GetMask("Wall", "UI", "Nowhere"), (1 << 8) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask("Nowhere"), 0);
}

}  // namespace
