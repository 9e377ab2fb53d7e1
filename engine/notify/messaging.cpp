/*
 * Delivers tokens and messages through the main-thread queue, so handlers run at a later drain and
 * not inside the posting call.
 */
#include "engine/notify/messaging.h"

#include "engine/base/main_thread_queue.h"
#include "engine/base/service_slot_local.h"
#include "engine/platform/service_settings.h"

template class engine::ServiceSlot<engine::notify::MessagingService,
                                   engine::notify::LocalMessagingService>;

namespace engine::notify {
void MessagingService::PostMessage(RemoteMessage message) {
    // The closure holds a raw this, so it also carries a weak pointer to alive_, which expires
    // with the client; an entry drained afterwards does nothing.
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
        // The tolerance absorbs rounding: 0.25 less five frames of 0.05 may end a hair above zero
        // and would otherwise cost another frame.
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
