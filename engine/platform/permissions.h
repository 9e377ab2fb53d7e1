#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/service_slot.h"

namespace engine {

enum class PermissionResult { Granted, Denied, DeniedAndDontAskAgain };

class LocalPermissionService;

/// Runtime permissions of the platform (posting notifications, ...). The slot serves the installed
/// service, else a process-wide `LocalPermissionService`. Main thread.
class PermissionService : public ServiceSlot<PermissionService, LocalPermissionService> {
public:
    using ResultCallback = std::function<void(const std::string& permission, PermissionResult)>;

    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    virtual ~PermissionService() = default;

    virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
    /// Asks the player. `onResult` (may be empty) runs on the main thread from the main-thread
    /// queue, never inside this call.
    virtual void RequestUserPermission(std::string_view permission, ResultCallback onResult) = 0;
};

/// Every permission is granted, as on a desktop; a request answers "granted".
class LocalPermissionService final : public PermissionService {
public:
    bool HasUserAuthorizedPermission(std::string_view permission) const override;
    void RequestUserPermission(std::string_view permission, ResultCallback onResult) override;
};

/// Scriptable permissions for tests: granted unless set otherwise; a request is counted, answered
/// with `answer`, and leaves the permission granted exactly when the answer grants it.
class FakePermissionService final : public PermissionService {
public:
    bool HasUserAuthorizedPermission(std::string_view permission) const override;
    void RequestUserPermission(std::string_view permission, ResultCallback onResult) override;

    void SetGranted(std::string_view permission, bool granted);
    int AskedCount(std::string_view permission) const;
    /// Every request, oldest first.
    const std::vector<std::string>& requests() const { return requests_; }

    PermissionResult answer = PermissionResult::Granted;

private:
    std::map<std::string, bool, std::less<>> granted_;
    std::vector<std::string> requests_;
};

}  // namespace engine
