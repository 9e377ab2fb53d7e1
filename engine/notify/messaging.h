#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/base/service_slot.h"

namespace engine::notify {

/// A message pushed to the device.
struct RemoteMessage {
    std::string from;
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

class LocalMessagingService;

/// The push-messaging client. Both events are raised on the main thread from the main-thread
/// queue. A registration token is a credential of the device: log that one arrived, never its
/// value. The slot serves the installed client, else a process-wide `LocalMessagingService`.
/// Main thread only.
class MessagingService : public ServiceSlot<MessagingService, LocalMessagingService> {
public:
    MessagingService() = default;
    virtual ~MessagingService() = default;
    MessagingService(const MessagingService&) = delete;
    MessagingService& operator=(const MessagingService&) = delete;

    Event<std::string> tokenReceived;
    Event<RemoteMessage> messageReceived;

protected:
    /// Raises `messageReceived` with `message` at the next drain, while this client lives.
    void PostMessage(RemoteMessage message);
    void PostToken(std::string token);

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// Messaging on a desktop: no messages come in unless `Deliver` sends one; the registration token
/// (`ServiceSettings::kMessagingToken`) is raised once, `tokenLatency` real seconds after the
/// client's first frame.
class LocalMessagingService final : public MessagingService {
public:
    explicit LocalMessagingService(double tokenLatency = 0.25);
    ~LocalMessagingService() override;

    /// Delivers `message` as if pushed to the device.
    void Deliver(RemoteMessage message);
    bool tokenSent() const { return tokenSent_; }

private:
    int tickId_ = 0;
    double tokenLeft_;
    bool tokenSent_ = false;
};

/// Messaging for tests: raises what the test asks for, from the main-thread queue.
class FakeMessagingService final : public MessagingService {
public:
    void RaiseToken(std::string token) { PostToken(std::move(token)); }
    void RaiseMessage(RemoteMessage message) { PostMessage(std::move(message)); }
};

}  // namespace engine::notify
