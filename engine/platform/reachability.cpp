/*
 * Keeps one process-wide value that starts as the local network, is replaced by the setter and
 * returns to that start on reset.
 */
#include "engine/platform/reachability.h"

namespace engine {
namespace {

constexpr NetworkReachability kDesktop = NetworkReachability::ReachableViaLocalAreaNetwork;
NetworkReachability reported = kDesktop;

}  // namespace

NetworkReachability Network::internetReachability() {
    return reported;
}

void Network::SetInternetReachability(NetworkReachability reachability) {
    reported = reachability;
}

void Network::Reset() {
    reported = kDesktop;
}

}  // namespace engine
