#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/base/event.h"

namespace engine {

class GameObject;
class Object;

/// One animation set on a track of an `AnimationState`.
class TrackEntry {
public:
    int trackIndex() const { return track_; }
    const std::string& animationName() const { return motion_.name; }
    bool loop() const { return loop_; }
    /// The animation's length in seconds.
    float duration() const { return motion_.duration; }
    /// Seconds it has played since it was set (a loop keeps counting).
    double trackTime() const { return time_; }
    /// Seconds into the animation: wrapped for a loop, held at `duration` once a single pass ended.
    double animationTime() const;
    /// A single pass that reached its end; a loop never completes.
    bool isComplete() const;

private:
    friend class AnimationState;

    int track_ = 0;
    SkeletonMotion motion_;
    bool loop_ = false;
    double time_ = 0;
    int passes_ = 0;  // ends already reported
};

/// The animations a skinned figure plays, one per track, by name out of its `SkeletonData`.
///
/// `SetAnimation` replaces what the track played and starts from time 0; `Update` advances every
/// track by the seconds given times `timeScale`; `Apply` poses the figure's drawing with every
/// track's animation at its time, lower tracks first (a higher track's pose wins). A single pass
/// holds its last pose until the track is set again or cleared; clearing a track leaves the pose
/// where it is. `Complete` is raised inside `Update`, after the advance, once when a single pass
/// reaches its end and at the end of every pass of a loop, with a copy of the entry; a handler may
/// set or clear any track (the entry it was given stays valid). Main thread only.
class AnimationState {
public:
    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data,
                            const Object* logContext = nullptr) {
        Reset(std::move(data), logContext);
    }
    /// Starts over with `data`: every track cleared; `timeScale` and the handlers stay.
    void Reset(std::shared_ptr<const SkeletonData> data, const Object* logContext = nullptr);

    /// Plays the animation called `animationName` on `trackIndex` (0 and up) from its start and
    /// returns its entry, valid until the track is set again or cleared. An unknown name, a
    /// negative track or a state without data logs a warning, changes nothing and returns nullptr.
    const TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    /// What `trackIndex` plays, or nullptr.
    const TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    /// One more than the highest track ever set.
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    void Update(double seconds);
    void Apply(GameObject& figure) const;

    float timeScale = 1;
    Event<const TrackEntry&> Complete;

private:
    std::shared_ptr<const SkeletonData> data_;
    const Object* logContext_ = nullptr;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

}  // namespace engine
