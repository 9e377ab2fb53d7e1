/*
 * Answers permission requests in two ways: the local service grants everything, while the fake one
 * replies with a preset answer and remembers requests and grants. Both hand results to the main
 * thread queue instead of calling back directly, so a caller must not rely on its callback having
 * run when the request returns.
 */
#include "engine/platform/permissions.h"

#include <algorithm>
#include <memory>

#include "engine/base/main_thread_queue.h"
#include "engine/base/service_slot_local.h"

template class engine::ServiceSlot<engine::PermissionService, engine::LocalPermissionService>;

namespace engine {
namespace {

void PostResult(const PermissionService::ResultCallback& onResult, std::string permission,
                PermissionResult result) {
    if (!onResult) return;
    // The lambda owns copies of the callback and the name, so neither depends on the caller's
    // arguments staying alive.
    MainThreadQueue::Post(
        [onResult, permission = std::move(permission), result] { onResult(permission, result); });
}

}  // namespace

bool LocalPermissionService::HasUserAuthorizedPermission(std::string_view) const {
    return true;
}

void LocalPermissionService::RequestUserPermission(std::string_view permission,
                                                   ResultCallback onResult) {
    PostResult(onResult, std::string(permission), PermissionResult::Granted);
}

bool FakePermissionService::HasUserAuthorizedPermission(std::string_view permission) const {
    auto it = granted_.find(permission);
    // A name with no entry counts as granted.
    return it == granted_.end() || it->second;
}

void FakePermissionService::RequestUserPermission(std::string_view permission,
                                                  ResultCallback onResult) {
    requests_.emplace_back(permission);
    // Stored before posting, so the callback already sees the new state.
    SetGranted(permission, answer == PermissionResult::Granted);
    PostResult(onResult, std::string(permission), answer);
}

void FakePermissionService::SetGranted(std::string_view permission, bool granted) {
    granted_.insert_or_assign(std::string(permission), granted);
}

int FakePermissionService::AskedCount(std::string_view permission) const {
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), permission));
}

}  // namespace engine
