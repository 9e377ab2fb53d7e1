#pragma once

#include <functional>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine::ads {

/// The full-screen panel as a drawing layer reads it.
struct AdPanelState {
    bool showing = false;
    AdKind kind = AdKind::Interstitial;
    std::string title;
    std::string adUnitId;
    /// Real seconds the ad plays.
    double length = 0;
    double secondsLeft = 0;
    /// The ad has played to its end and offers its close control.
    bool canClose = false;
    /// The ad pays a reward when watched to the end.
    bool rewarded = false;
    bool rewardEarned = false;
};

/// The one full-screen ad panel of the local stand-ins (ad network and mediation service alike).
///
/// A show asked for during a frame opens at the next frame's input step: the panel goes up and,
/// as on a phone, the world is paused (`World::SetApplicationPaused(true)`: the application pause
/// hooks run and game frames stop). The ad plays for its length of real time (counted by
/// `ServicePump`); at its end a rewarded ad has earned its reward and the close control is
/// offered. `Close` takes it down then; `Skip` takes it down at any time, and a rewarded ad skipped
/// before its end pays nothing. With `SetCloseAutomatically(true)` (the default, for headless
/// runs) it closes itself at its end. Closing resumes the world if the panel paused it.
///
/// The callbacks of a `Request` belong to the stand-ins: they run on the main thread inside the
/// pump's tick or inside `Close`/`Skip`/`Click`, and post what game code should see. Main thread.
class AdPanel {
public:
    struct Request {
        AdKind kind = AdKind::Interstitial;
        std::string title;
        std::string adUnitId;
        double length = 5.0;
        bool rewarded = false;
        std::function<void()> onOpened;
        /// Once, when a rewarded ad reaches its end.
        std::function<void()> onEarned;
        /// `watchedToEnd`: the ad reached its end before it closed.
        std::function<void(bool watchedToEnd)> onClosed;
        std::function<void()> onClicked;
        /// The panel is taken by another ad.
        std::function<void(const AdError&)> onFailed;
    };

    /// Queues `request` to open at the next frame. When another ad is up or waiting to open,
    /// `onFailed` runs at once instead.
    static void Open(Request request);

    static const AdPanelState& State();
    static bool IsShowing() { return State().showing; }
    /// An ad is waiting to open.
    static bool IsOpening();

    /// The close control: takes the ad down once it has played to its end. False otherwise.
    static bool Close();
    /// Takes the ad down now, whether or not it has reached its end. False when none is up.
    static bool Skip();
    /// A tap on the ad itself. False when none is up.
    static bool Click();

    static void SetCloseAutomatically(bool value);
    static bool closeAutomatically();

    /// Takes everything down without calling back and closes automatically again (tests); resumes
    /// the world if the panel paused it.
    static void Reset();
};

}  // namespace engine::ads
