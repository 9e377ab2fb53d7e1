#include "engine/ads/ad_network.h"

#include "engine/ads/local_ad_network.h"
#include "engine/base/main_thread_queue.h"

namespace engine::ads {
namespace {

AdNetwork* installed = nullptr;

}  // namespace

AdNetwork::~AdNetwork() {
    if (installed == this) installed = nullptr;
}

AdNetwork& AdNetwork::Current() {
    if (installed) return *installed;
    static LocalAdNetwork local;
    return local;
}

AdNetwork* AdNetwork::Use(AdNetwork* network) {
    AdNetwork* previous = installed;
    installed = network;
    return previous;
}

void AdNetwork::RunOnMainThread(std::function<void()> work) {
    MainThreadQueue::Post(std::move(work));
}

}  // namespace engine::ads
