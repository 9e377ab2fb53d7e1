#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ToastLength { Short, Long };

/// A short message on screen, as a drawing layer reads it.
struct ToastMessage {
    std::string text;
    ToastLength length = ToastLength::Short;
    /// Real seconds it stays up.
    double secondsLeft = 0;
};

/// Short on-screen messages, as the phone shows them: one at a time, each for a few seconds of
/// real time (counted by `ServicePump`, so they also run out while a full-screen ad pauses the
/// game), the next one after it. Every message is recorded. Main thread only.
class Toast {
public:
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;

    /// Queues `text`; it is visible at once when nothing else is.
    static void Show(std::string text, ToastLength length = ToastLength::Short);
    /// The message on screen now.
    static std::optional<ToastMessage> Visible();
    /// Messages waiting behind the visible one.
    static int PendingCount();
    /// Every message shown since the last `Reset`, oldest first.
    static std::vector<std::string> History();
    /// Forgets the queue and the history (tests, a new session).
    static void Reset();
};

}  // namespace engine
