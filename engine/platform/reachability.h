#pragma once

namespace engine {

/// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

/// The network state. The desktop reports the local network; tests set what they need (it stays
/// set until `Reset`). Main thread only.
struct Network {
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    /// Back to the desktop's report.
    static void Reset();
};

}  // namespace engine
