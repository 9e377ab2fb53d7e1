/*
 * Instantiates the ad network's service slot where LocalAdNetwork is a complete type, and forwards
 * main-thread work to MainThreadQueue.
 */
#include "engine/ads/ad_network.h"

#include "engine/ads/local_ad_network.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/service_slot_local.h"

template class engine::ServiceSlot<engine::ads::AdNetwork, engine::ads::LocalAdNetwork>;

namespace engine::ads {
void AdNetwork::RunOnMainThread(std::function<void()> work) {
    MainThreadQueue::Post(std::move(work));
}

}  // namespace engine::ads
