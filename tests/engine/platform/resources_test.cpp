/*
 * Checks that shipped text files load by a path relative to the resource folder and that other
 * paths are refused with one logged error each. Both tests read the environment's log, one to show
 * that a good load is silent, the other to count errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

TEST(Resources, LoadsShippedTextsByRelativePath) {
    testsupport::TestEnvironment env;
    auto& log = env.log;
    auto text = Resources::LoadText("box_sort/id_value.csv");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->substr(0, 9), "key,value");
    auto asset = Resources::LoadTextAsset("box_sort/./id_value.csv");
    ASSERT_TRUE(asset);
    // A dot segment is accepted, and the asset keeps the name exactly as it was requested instead
    // of a normalised one.
    EXPECT_EQ(asset->name, "box_sort/./id_value.csv");
    EXPECT_EQ(asset->text, *text);
    EXPECT_TRUE(log.entries.empty());
}

TEST(Resources, RefusesPathsThatLeaveTheFolderOrNameNoFile) {
    const char* paths[] = {"",
                           "/etc/passwd",
                           "../CMakeLists.txt",
                           "box_sort/../../CMakeLists.txt",
                           "box_sort/..",
                           "box_sort\\id_value.csv",
                           "box_sort/missing.csv",
                           "box_sort",
                           "box_sort/\n\x01name"};
    testsupport::TestEnvironment env;
    auto& log = env.log;
    for (const char* path : paths) {
        // Clearing per path makes the count of 1 apply to this path alone.
        log.Clear();
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_EQ(log.Count(LogLevel::Error, "Resource"), 1) << path;
        for (const auto& entry : log.entries)
            EXPECT_EQ(entry.message.find('\n'), std::string::npos);
    }
    // The explicit length keeps the embedded null: 21 characters of a valid path, the null and an
    // x make 23. Cut at the null, the name would match the existing file and load.
    EXPECT_FALSE(Resources::LoadText(std::string("box_sort/id_value.csv\0x", 23)));
}

}  // namespace
