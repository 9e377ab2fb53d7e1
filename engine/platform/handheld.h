#pragma once

#include <vector>

namespace engine {

/// The phone's own hardware calls. The desktop has nothing to shake, so a vibration is recorded
/// and logged (info "Vibrate") instead; tests read the record. Main thread only.
struct Handheld {
    /// One short vibration of the device.
    static void Vibrate();
    /// Vibrations since start-up or the last `ResetVibrations`.
    static int vibrationCount();
    /// The game time of each, in order (-1 when no world was running).
    static const std::vector<double>& vibrationTimes();
    static void ResetVibrations();
};

}  // namespace engine
