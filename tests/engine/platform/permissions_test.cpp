/*
 * Checks the two permission services: the local one, which grants everything, and the fake one,
 * whose grants and answers a test can choose. In both, a request returns first and its callback
 * runs later, when the World steps, so the tests look at the collected answers before or after a
 * Step on purpose.
 */
#include "engine/platform/permissions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

TEST(LocalPermissions, GrantsEverythingAndAnswersARequestThroughTheQueue) {
    testsupport::TestEnvironment env;
    World world;
    LocalPermissionService local;
    EXPECT_TRUE(local.HasUserAuthorizedPermission(PermissionService::kPostNotifications));
    std::vector<PermissionResult> answers;
    local.RequestUserPermission(PermissionService::kPostNotifications,
                                [&](const std::string& permission, PermissionResult result) {
                                    EXPECT_EQ(permission, PermissionService::kPostNotifications);
                                    answers.push_back(result);
                                });
    // The callback must not run inside RequestUserPermission; a caller may rely on its own code
    // after the request finishing first. The Step below delivers the answer.
    EXPECT_TRUE(answers.empty());
    world.Step(0.02);
    EXPECT_EQ(answers, std::vector<PermissionResult>{PermissionResult::Granted});
}

TEST(FakePermissions, CanBeDeniedAndCountsEveryRequest) {
    testsupport::TestEnvironment env;
    World world;
    FakePermissionService fake;
    // While this object lives, Current returns the fake, so the calls through service below reach
    // it.
    ScopedUse<PermissionService> use(fake);
    PermissionService& service = PermissionService::Current();
    const std::string post = PermissionService::kPostNotifications;
    EXPECT_TRUE(service.HasUserAuthorizedPermission(post)) << "granted by default";
    fake.SetGranted(post, false);
    EXPECT_FALSE(service.HasUserAuthorizedPermission(post));

    fake.answer = PermissionResult::Denied;
    std::vector<PermissionResult> answers;
    auto record = [&](const std::string&, PermissionResult r) { answers.push_back(r); };
    service.RequestUserPermission(post, record);
    service.RequestUserPermission(post, record);
    // Requests are counted when they are made, before any answer is delivered, and separately for
    // each permission name.
    EXPECT_EQ(fake.AskedCount(post), 2);
    EXPECT_EQ(fake.AskedCount("android.permission.CAMERA"), 0);
    world.Step(0.02);
    EXPECT_EQ(answers,
              (std::vector<PermissionResult>{PermissionResult::Denied, PermissionResult::Denied}));
    EXPECT_FALSE(service.HasUserAuthorizedPermission(post));

    // A granted answer changes the permission itself: the check below succeeds without a Step in
    // between. The empty callback shows that a caller may ignore the answer.
    fake.answer = PermissionResult::Granted;
    service.RequestUserPermission(post, {});
    EXPECT_TRUE(service.HasUserAuthorizedPermission(post));
}

}  // namespace
