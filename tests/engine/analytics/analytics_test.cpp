/*
 * Exercises the analytics layer from logged event to stored result. The static Analytics calls go
 * to whichever client a ScopedUse has made current, while other tests call Record on a client
 * directly. The file-writing tests give each case its own temporary directory and a manual clock,
 * so the JSON lines can be read back and their timestamps compared exactly. The remaining tests
 * cover a client without a directory, the in-memory fake, and how parameters tell numbers from
 * text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/analytics.h"
#include "engine/analytics/fake_analytics.h"
#include "engine/analytics/local_analytics.h"
#include "engine/base/log.h"
#include "engine/platform/service_settings.h"
#include "engine/time/clock.h"
#include "support/test_environment.h"

using namespace engine;
using namespace engine::analytics;
namespace fs = std::filesystem;

namespace {

std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // Each line has to be a complete JSON document, because parse throws on anything else and so
    // fails the test. A file that cannot be opened yields an empty vector, which the size
    // assertions in the callers catch.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class LocalAnalyticsTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "analytics-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string and dir
        // may be taken from it only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    ManualClock clock{DateTime::FromParts(2024, 3, 5, 10, 30, 0).AsUtc()};
    // Declared after clock, so it is destroyed first and the manual clock outlives its use.
    ScopedClock useClock{clock};
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineWithItsParameters) {
    LocalAnalyticsClient client(dir);
    ScopedUse<AnalyticsClient> use(client);
    Analytics::LogEvent("wheel_started");
    Analytics::LogEvent("Buy_Hat", "Hat", std::string("Кепка"));
    // Splits the timestamps: the two events before it carry 10:30:00, the level-up after it
    // 10:30:02.
    clock.AdvanceSeconds(2);
    Analytics::LogLevelUp(-3);
    Analytics::LogAdImpression({{"Ad_Type", "Rewarded_Ad"}});
    Analytics::LogEvent("Round", {{"Scene_Name", "Hunt"}, {"Kills", 0}});

    auto lines = ReadLines(client.filePath());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(client.filePath(), dir / "analytics.jsonl");
    EXPECT_EQ(lines[0]["name"], "wheel_started");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_EQ(lines[0]["time"], "2024-03-05T10:30:00Z");
    EXPECT_EQ(lines[1]["parameters"]["Hat"], "Кепка");
    EXPECT_EQ(lines[2]["name"], kEventLevelUp);
    EXPECT_EQ(lines[2]["parameters"][kParameterLevel].get<std::int64_t>(), -3);
    EXPECT_EQ(lines[2]["time"], "2024-03-05T10:30:02Z");
    EXPECT_EQ(lines[3]["name"], kEventAdImpression);
    EXPECT_EQ(lines[3]["parameters"]["Ad_Type"], "Rewarded_Ad");
    EXPECT_TRUE(lines[4]["parameters"]["Kills"].is_number_integer());
    EXPECT_EQ(client.writtenCount(), 5);
}

TEST_F(LocalAnalyticsTest, ANewClientAppendsToTheFile) {
    {
        LocalAnalyticsClient first(dir);
        first.Record({"first", {}});
    }
    LocalAnalyticsClient second(dir);
    second.Record({"second", {}});
    auto lines = ReadLines(dir / LocalAnalyticsClient::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[1]["name"], "second");
}

TEST_F(LocalAnalyticsTest, TextThatIsNotUtf8IsWrittenWithReplacements) {
    LocalAnalyticsClient client(dir);
    // The byte 0xFF never occurs in UTF-8, so it must come back as U+FFFD, the bytes EF BF BD. The
    // literal is split because b is a hex digit and would otherwise be read as part of the \xff
    // escape.
    client.Record({"bad",
                   {{"text", std::string("a\xff"
                                         "b")}}});
    auto lines = ReadLines(client.filePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"]["text"],
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsAreDropped) {
    // The temporary stream closes at the end of this statement, so a regular file already occupies
    // the path the client is given as its directory.
    std::ofstream(dir / "blocker") << "a file where a directory should be";
    LocalAnalyticsClient client(dir / "blocker");
    LogCapture log;
    client.Record({"a", {}});
    client.Record({"b", {}});
    EXPECT_EQ(log.Count(LogLevel::Error, "Analytics"), 1);
    EXPECT_EQ(client.writtenCount(), 0);
}

TEST(LocalAnalytics, WithoutADirectoryNothingIsWritten) {
    LocalAnalyticsClient client;
    client.Record({"a", {}});
    EXPECT_TRUE(client.filePath().empty());
    EXPECT_EQ(client.writtenCount(), 0);
}

TEST(FakeAnalytics, RecordsEveryEventAndTheDefaultComesBackAfterwards) {
    testsupport::TestEnvironment env;
    AnalyticsClient* before = &AnalyticsClient::Current();
    {
        FakeAnalyticsClient fake;
        ScopedUse<AnalyticsClient> use(fake);
        Analytics::LogEvent("wheel_Button_X_2");
        Analytics::LogLevelUp(7);
        Analytics::LogLevelUp(8);
        EXPECT_EQ(fake.Count(kEventLevelUp), 2);
        ASSERT_TRUE(fake.Last(kEventLevelUp));
        EXPECT_EQ(fake.Last(kEventLevelUp)->parameters[0].number(), 8);
        EXPECT_EQ(fake.events[0].name, "wheel_Button_X_2");
        EXPECT_TRUE(fake.events[0].parameters.empty());
    }
    // Comparing addresses shows that the very same default client is back, not merely an equal
    // one.
    EXPECT_EQ(&AnalyticsClient::Current(), before);
}

TEST(AnalyticsParameter, IntegersOfAnyWidthAreNumbersAndTextsAreTexts) {
    // A literal 0 is also a null pointer constant, so this guards against it being taken for text.
    EXPECT_FALSE(Parameter("zero", 0).isText());
    EXPECT_EQ(Parameter("int", -5).number(), -5);
    // 1 << 40 does not fit in 32 bits; a narrowing on the way would turn it into 0.
    EXPECT_EQ(Parameter("wide", std::int64_t{1} << 40).number(), std::int64_t{1} << 40);
    EXPECT_TRUE(Parameter("text", "x").isText());
    EXPECT_EQ(Parameter("text", std::string("y")).text(), "y");
}

}  // namespace
