/*
 * Checks what happens to a link the game wants to open. Links records and logs each address and
 * passes it to an opener if one is installed; without one, nothing is opened. SystemLinkOpener is
 * the opener that starts a real program, so its tests cover which addresses it refuses, how the
 * address reaches the child process and what happens if the program cannot be started.
 */
#include "engine/platform/links.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "support/test_environment.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct RecordingOpener : LinkOpener {
    // The vector belongs to the test, because SetOpener takes ownership of the opener and the test
    // keeps no pointer to it for reading results.
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* out) : opened(out) {}
    bool Open(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
};

class LinksTest : public testsupport::EnvironmentTest {};

TEST_F(LinksTest, EveryLinkIsRecordedAndLoggedAndOpensNothingByDefault) {
    LogCapture log;
    Links::OpenURL("https://crewgames.example.com/privacy-policy");
    Links::OpenURL("market://details?id=x");
    EXPECT_EQ(Links::Opened(),
              (std::vector<std::string>{"https://crewgames.example.com/privacy-policy",
                                        "market://details?id=x"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "https://crewgames.example.com/privacy-policy"));
    EXPECT_EQ(Links::opener(), nullptr);
}

TEST_F(LinksTest, AnInstalledOpenerGetsEachAddress) {
    std::vector<std::string> opened;
    Links::SetOpener(std::make_unique<RecordingOpener>(&opened));
    Links::OpenURL("https://example.com/a");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a"});
}

TEST(SystemLinkOpener, AcceptsOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://example.com/store?id=1&x=2", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"http:/example.com", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nrm", false},
        {"", false},
    };
    SystemLinkOpener opener("/bin/false-not-run");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SystemLinkOpener::IsWebAddress(c.url), c.accepted);
        // Open is called for refused rows only, so the program named above is not started by this
        // test. The log capture is made anew for each row, so a warning from an earlier row cannot
        // satisfy the check.
        if (!c.accepted) {
            LogCapture log;
            EXPECT_FALSE(opener.Open(c.url));
            EXPECT_TRUE(log.Has(LogLevel::Warning, "Refused"));
        }
    }
    EXPECT_TRUE(opener.WaitForChildren().empty()) << "a refused address starts nothing";
}

TEST(SystemLinkOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // directory name is valid only after the call.
    std::string pattern = (fs::path(testing::TempDir()) / "links-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path script = dir / "opener";
    const fs::path out = dir / "args";
    const fs::path marker = dir / "marker";
    {
        // The stream is closed at the end of this block, before the script is run. Its text must
        // be flushed by then, and Linux refuses to execute a file that is still open for writing.
        std::ofstream s(script);
        // The script writes its argument count and its first argument, separated by a bar, so an
        // address split into several words would show up as a count above 1.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);

    // A shell would act on the semicolon, the dollar forms, the backquotes and the quotes here,
    // and the touch command would create the marker file. ${IFS} takes the place of a space, which
    // the address check would refuse.
    const std::string url =
        "https://example.com/?a=1;touch${IFS}" + marker.string() + "&b=$(id)`id`|\"'";
    SystemLinkOpener opener(script.string());
    ASSERT_TRUE(opener.Open(url));
    // Open does not hand back the exit code; WaitForChildren does, one per child. It also has to
    // come before the read below, as the script may still be writing until then.
    EXPECT_EQ(opener.WaitForChildren(), std::vector<int>{0});
    std::ifstream in(out);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "1|" + url);
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}

TEST(SystemLinkOpener, AMissingProgramIsReported) {
    SystemLinkOpener opener("/nonexistent/opener-program");
    LogCapture log;
    // A program that cannot be started makes Open itself return false, so the caller learns of it
    // without waiting for children.
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Could not start"));
}

}  // namespace
