#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_event_handlers.h"
#include "engine/anim/clip_playback.h"
#include "engine/object/component.h"

namespace engine {

/// A simple player of named clips, one at a time, for popups and small props that need no
/// state machine.
///
/// `Play(name)` starts that clip from its beginning (also when it is already playing, so a
/// popup shown again pops in again); events at time 0 fire in its first update. The clip
/// advances in this component's `Update` by scaled game time (real time with `unscaledTime`)
/// times `speed`. A single-pass clip ends in the update that reaches its length: its pose is
/// sampled at the end, `isPlaying` reads false, then its last events fire (a handler may start
/// another clip). A loop plays until `Stop` or another `Play`.
///
/// With `playAutomatically` the default clip starts each time the object becomes active.
/// Deactivating the object stops the clip where it is; disabling the component pauses it.
/// Events reach the components of this object (see `AnimationEventHandlers`). Main thread only.
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;
    bool playAutomatically = true;
    float speed = 1;
    bool unscaledTime = false;

    void AddClip(AnimationClip clip) { clips.push_back(std::move(clip)); }
    const AnimationClip* GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }

    /// Plays the default clip; false when there is none.
    bool Play();
    /// False (and a warning) when no clip has that name.
    bool Play(std::string_view name);
    /// Stops and rewinds; the pose stays as it was.
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    /// The playing clip's name, or empty.
    std::string_view playingClip() const;
    /// Seconds into the playing clip (wrapped for a loop).
    double time() const;

    int AddEventHandler(std::string functionName, const Component& owner,
                        AnimationEventHandlers::Handler handler);
    void RemoveEventHandler(int id);
    bool RaiseEvent(std::string_view functionName);
    bool RaiseEvent(const AnimationEvent& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Valid() const;

    int playing_ = -1;
    std::string playingName_;  // guards against `clips` being edited while one plays
    double time_ = 0;          // unwrapped seconds
    bool fresh_ = false;
    detail::FrameClock clock_;
    std::vector<std::size_t> order_;
    std::vector<detail::PendingEvent> pending_;
    AnimationEventHandlers handlers_;
};

}  // namespace engine
