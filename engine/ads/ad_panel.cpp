/*
 * Runs one full-screen ad at a time from a single static PanelState. Open stores a request as
 * pending, and Tick, driven by ServicePump, later opens it, counts its real seconds down and marks
 * its end. Finish is the common way down for Close, Skip and the automatic close, while Reset and
 * the loss of the world clear the state without calling back. The world is paused on opening and
 * resumed only if the panel did the pausing.
 */
#include "engine/ads/ad_panel.h"

#include <algorithm>
#include <optional>

#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "engine/platform/service_settings.h"

namespace engine::ads {
namespace {

// Many frame lengths summed do not land exactly on the ad's length.
constexpr double kEndTolerance = 1e-9;

struct PanelState {
    AdPanelState state;
    std::optional<AdPanel::Request> pending;
    AdPanel::Request current;
    bool ended = false;
    World* world = nullptr;
    WorldRef worldToken;  // reads empty once that world is gone
    bool pausedByPanel = false;
    bool closeAutomatically = true;
    int tickId = 0;
};

PanelState& Panel() {
    static PanelState panel;
    return panel;
}

// Leaves pending, closeAutomatically and tickId alone, since they do not belong to the ad being
// shown.
void ClearShowing(PanelState& p) {
    p.state = AdPanelState{};
    p.current = AdPanel::Request{};
    p.ended = false;
    p.world = nullptr;
    p.worldToken = {};
    p.pausedByPanel = false;
}

// The request is moved out and the state cleared before onClosed runs, so that callback sees a
// free panel and a resumed world, and may call Open for the next ad.
void Finish(bool watchedToEnd) {
    PanelState& p = Panel();
    AdPanel::Request request = std::move(p.current);
    World* world = p.pausedByPanel && p.worldToken ? p.world : nullptr;
    ClearShowing(p);
    if (world) world->SetApplicationPaused(false);
    if (request.onClosed) request.onClosed(watchedToEnd);
}

void OpenPending() {
    PanelState& p = Panel();
    p.current = std::move(*p.pending);
    p.pending.reset();
    p.state.showing = true;
    p.state.kind = p.current.kind;
    p.state.title = p.current.title;
    p.state.adUnitId = p.current.adUnitId;
    p.state.length = std::max(0.0, p.current.length);
    p.state.secondsLeft = p.state.length;
    p.state.rewarded = p.current.rewarded;
    p.world = ServicePump::AttachedWorld();
    if (p.world) {
        p.worldToken = WorldRef(*p.world);
        // A world that was already paused is left to whoever paused it; pausedByPanel stays false
        // and closing the ad does not resume it.
        if (!p.world->applicationPaused()) {
            p.pausedByPanel = true;
            p.world->SetApplicationPaused(true);
        }
    }
    if (p.current.onOpened) p.current.onOpened();
}

// An ad of length 5 ticked by 0.5 ends on the tenth tick after the one that opened it. A length of
// 0 still stays up until the following tick.
void Tick(double realSeconds) {
    PanelState& p = Panel();
    if (p.state.showing) {
        if (p.world && !p.worldToken) {
            // The world that asked for the ad is gone, and with it everyone to call back.
            ClearShowing(p);
        } else if (!p.ended) {
            p.state.secondsLeft = std::max(0.0, p.state.secondsLeft - realSeconds);
            if (p.state.secondsLeft <= kEndTolerance) {
                p.state.secondsLeft = 0;
                p.ended = true;
                p.state.canClose = true;
                if (p.state.rewarded) {
                    p.state.rewardEarned = true;
                    if (p.current.onEarned) p.current.onEarned();
                }
                // onEarned may already have taken the ad down through Skip or Close; testing
                // showing again keeps Finish from running twice.
                if (p.closeAutomatically && p.state.showing) Finish(true);
            }
        }
    }
    // Opens after the count, so the frame before the ad opened is not taken from its length.
    if (!p.state.showing && p.pending) OpenPending();
}

}  // namespace

void AdPanel::Open(Request request) {
    PanelState& p = Panel();
    if (p.tickId == 0) p.tickId = ServicePump::Add(Tick);
    ServicePump::Attach();
    // A waiting request blocks the panel as much as a visible ad, so of two calls in one frame the
    // first wins and the second fails at once.
    if (p.state.showing || p.pending) {
        if (request.onFailed)
            request.onFailed(
                AdError{error_code::AnotherAdShowing, "Another ad is already showing.", "local"});
        return;
    }
    p.pending = std::move(request);
}

const AdPanelState& AdPanel::State() {
    return Panel().state;
}

bool AdPanel::IsOpening() {
    return Panel().pending.has_value();
}

bool AdPanel::Close() {
    PanelState& p = Panel();
    if (!p.state.showing || !p.ended) return false;
    Finish(true);
    return true;
}

// Passes on whether the end was reached: skipped with 2 seconds left, onClosed gets false; skipped
// after the end, it gets true.
bool AdPanel::Skip() {
    PanelState& p = Panel();
    if (!p.state.showing) return false;
    Finish(p.ended);
    return true;
}

bool AdPanel::Click() {
    PanelState& p = Panel();
    if (!p.state.showing) return false;
    if (p.current.onClicked) p.current.onClicked();
    return true;
}

void AdPanel::SetCloseAutomatically(bool value) {
    Panel().closeAutomatically = value;
}

bool AdPanel::closeAutomatically() {
    return Panel().closeAutomatically;
}

void AdPanel::Reset() {
    PanelState& p = Panel();
    p.pending.reset();
    World* world = p.pausedByPanel && p.worldToken ? p.world : nullptr;
    ClearShowing(p);
    p.closeAutomatically = true;
    if (world) world->SetApplicationPaused(false);
}

}  // namespace engine::ads
