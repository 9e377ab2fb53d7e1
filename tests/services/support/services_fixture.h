#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/profile/wallet.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/ads/fake_mediation.h"
#include "engine/analytics/fake_analytics.h"
#include "engine/engine.h"
#include "engine/notify/fake_notification_service.h"
#include "engine/notify/messaging.h"
#include "engine/platform/links.h"
#include "engine/platform/permissions.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/toast.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "support/test_environment.h"

namespace services_test {

/// Every outside service replaced by its fake, an in-memory store and a manual clock, then a
/// fresh world (declared last, so it goes first and its components' last calls still reach the
/// fakes); the log is the environment's capture.
class ServicesTest : public testsupport::EnvironmentTest {
public:
    ServicesTest() { engine::PlayerPrefs::Use(&store); }

    /// The loads of `kind` asked of the ad network so far, oldest first.
    std::vector<engine::ads::AdRequestRecord> Requests(engine::ads::AdKind kind) const {
        std::vector<engine::ads::AdRequestRecord> out;
        for (const auto& r : ads.requests())
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    int RequestCount(engine::ads::AdKind kind) const {
        return static_cast<int>(Requests(kind).size());
    }
    /// The consent extra of the newest load of `kind` ("absent" when it carries none).
    std::string LastNpa(engine::ads::AdKind kind) const {
        auto all = Requests(kind);
        if (all.empty()) return "no request";
        return all.back().request.Extra("npa").value_or("absent");
    }
    /// Fills the oldest pending load of `kind` and lets the callback arrive.
    std::uint64_t Fill(engine::ads::AdKind kind) {
        std::uint64_t id = ads.FillLoad(kind, {"response-1", "fake"});
        world.Step(0.02);
        return id;
    }
    void Frames(int n = 1) { world.RunFrames(n); }
    /// Between the rows of a table: every object destroyed and every pending load failed, so
    /// the next row starts from nothing.
    void ClearWorld() {
        std::vector<engine::Ref<engine::GameObject>> all;
        for (engine::GameObject* go : world.AllObjects()) all.emplace_back(go);
        for (auto& go : all)
            if (go) world.DestroyImmediate(go.get());
        for (auto kind : {engine::ads::AdKind::Banner, engine::ads::AdKind::Interstitial,
                          engine::ads::AdKind::Rewarded, engine::ads::AdKind::RewardedInterstitial})
            while (ads.PendingLoads(kind) > 0) ads.FailLoad(kind, {});
        world.Step(0.02);
        store.DeleteAll();
        engine::Time::SetTimeScale(1);
    }

    engine::PreferenceStore store;
    engine::ads::FakeAdNetwork ads;
    engine::ads::FakeMediationService mediation;
    engine::analytics::FakeAnalyticsClient analytics;
    engine::notify::FakeNotificationService notifications;
    engine::notify::FakeMessagingService messaging;
    engine::FakePermissionService permissions;
    engine::ScopedUse<engine::ads::AdNetwork> useAds{ads};
    engine::ScopedUse<engine::ads::MediationService> useMediation{mediation};
    engine::ScopedUse<engine::analytics::AnalyticsClient> useAnalytics{analytics};
    engine::ScopedUse<engine::notify::NotificationService> useNotifications{notifications};
    engine::ScopedUse<engine::notify::MessagingService> useMessaging{messaging};
    engine::ScopedUse<engine::PermissionService> usePermissions{permissions};
    engine::ManualClock clock{engine::DateTime::FromParts(2024, 5, 1, 12).AsUtc()};
    engine::ScopedClock useClock{clock};
    engine::World world;
};

}  // namespace services_test
