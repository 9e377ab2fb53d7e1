#include "engine/notify/messaging.h"

#include "engine/base/main_thread_queue.h"
#include "engine/platform/service_settings.h"

namespace engine::notify {
namespace {

MessagingService* installed = nullptr;

}  // namespace

MessagingService::~MessagingService() {
    if (installed == this) installed = nullptr;
}

MessagingService& MessagingService::Current() {
    if (installed) return *installed;
    static LocalMessagingService local;
    return local;
}

MessagingService* MessagingService::Use(MessagingService* service) {
    MessagingService* previous = installed;
    installed = service;
    return previous;
}

void MessagingService::PostMessage(RemoteMessage message) {
    MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), this, message = std::move(message)] {
        if (alive.lock()) messageReceived.Raise(message);
    });
}

void MessagingService::PostToken(std::string token) {
    MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), this, token = std::move(token)] {
        if (alive.lock()) tokenReceived.Raise(token);
    });
}

LocalMessagingService::LocalMessagingService(double tokenLatency) : tokenLeft_(tokenLatency) {
    tickId_ = ServicePump::Add([this](double seconds) {
        if (tokenSent_) return;
        tokenLeft_ -= seconds;
        if (tokenLeft_ > 1e-9) return;
        tokenSent_ = true;
        PostToken(ServiceSettings::Get(ServiceSettings::kMessagingToken));
    });
}

LocalMessagingService::~LocalMessagingService() {
    ServicePump::Remove(tickId_);
}

void LocalMessagingService::Deliver(RemoteMessage message) {
    ServicePump::Attach();
    PostMessage(std::move(message));
}

}  // namespace engine::notify
