#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PermissionResult { Granted, Denied, DeniedAndDontAskAgain };

/// Runtime permissions of the platform (posting notifications, ...). Main thread.
class PermissionService {
public:
    using ResultCallback = std::function<void(const std::string& permission, PermissionResult)>;

    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    /// Stops being current if it was.
    virtual ~PermissionService();

    virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
    /// Asks the player. `onResult` (may be empty) runs on the main thread from the main-thread
    /// queue, never inside this call.
    virtual void RequestUserPermission(std::string_view permission, ResultCallback onResult) = 0;

    /// The installed service, else a process-wide `LocalPermissionService`.
    static PermissionService& Current();
    /// Makes `service` current (nullptr: the local one) and returns the one installed before. The
    /// service is not owned and must outlive its time as current.
    static PermissionService* Use(PermissionService* service);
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
