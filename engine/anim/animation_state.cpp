/*
 * Keeps at most one animation per numbered track and poses a figure from them. SetAnimation fills
 * a track with an entry that holds its own copy of the motion, Update advances the entries and
 * reports finished passes, and Apply poses the figure at the times reached. Update never touches
 * the figure, so a new time shows only after the next Apply.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/game_object.h"

namespace engine {

namespace {

// A pass that ends within this many seconds of a frame's end counts as ended in that frame, so
// single-precision lengths do not leave a pass one frame short.
constexpr double kEndEpsilon = 1e-6;

}  // namespace

double TrackEntry::animationTime() const {
    const double length = std::max(0.0f, motion_.duration);
    if (length <= 0) return 0;
    if (!loop_) return isComplete() ? length : std::min(time_, length);
    // With length 2, time 5 gives 1, while time 4 wraps to 0 and is shown as 2.
    const double wrapped = std::fmod(time_, length);
    // The end of a pass shows as its end, not as the next one's start.
    return (wrapped < kEndEpsilon && time_ > 0) ? length : wrapped;
}

// A loop is never complete; a single pass of zero length is complete at once.
bool TrackEntry::isComplete() const {
    return !loop_ && time_ + kEndEpsilon >= std::max(0.0f, motion_.duration);
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data, const Object* logContext) {
    data_ = std::move(data);
    logContext_ = logContext;
    tracks_.clear();
}

const TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                               bool loop) {
    if (!data_) {
        Log::Warning(
            fmt::format("An animation state without data has no animation '{}'", animationName),
            logContext_);
        return nullptr;
    }
    const SkeletonMotion* motion = data_->FindAnimation(animationName);
    if (!motion) {
        Log::Warning(fmt::format("Skeleton {} has no animation '{}'", data_->name, animationName),
                     logContext_);
        return nullptr;
    }
    if (trackIndex < 0) {
        Log::Warning(fmt::format("No track {} for animation '{}'", trackIndex, animationName),
                     logContext_);
        return nullptr;
    }
    // Setting track 3 on an empty state makes four slots and leaves 0 to 2 empty. Growing moves
    // only the owning pointers, so entries handed out earlier stay where they are.
    if (static_cast<std::size_t>(trackIndex) >= tracks_.size()) tracks_.resize(trackIndex + 1);
    auto entry = std::make_unique<TrackEntry>();
    entry->track_ = trackIndex;
    entry->motion_ = *motion;
    entry->loop_ = loop;
    // Destroys the track's previous entry, so pointers to it must not be used afterwards.
    tracks_[trackIndex] = std::move(entry);
    return tracks_[trackIndex].get();
}

const TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[trackIndex].get();
}

// The slot itself remains, so other tracks keep their numbers.
void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < tracks_.size())
        tracks_[trackIndex].reset();
}

void AnimationState::ClearTracks() {
    for (auto& t : tracks_) t.reset();
}

void AnimationState::Update(double seconds) {
    const double dt = std::max(0.0, seconds * std::max(0.0f, timeScale));
    // Holds copies, raised only after the loop, because a Complete handler may replace or clear
    // tracks and so destroy the entries.
    std::vector<TrackEntry> ended;
    for (auto& t : tracks_) {
        if (!t) continue;
        t->time_ += dt;
        const double length = std::max(0.0f, t->motion_.duration);
        int passes = 0;
        if (!t->loop_)
            passes = t->time_ + kEndEpsilon >= length ? 1 : 0;
        else if (length > 0)
            passes = static_cast<int>(std::floor((t->time_ + kEndEpsilon) / length));
        // Several passes finished in one step raise Complete once: with length 1, going from 0.9
        // to 3.2 takes the count from 0 to 3 and adds one copy. A single pass counts at most 1, so
        // it is reported once, and a loop of zero length never is.
        if (passes > t->passes_) {
            t->passes_ = passes;
            ended.push_back(*t);
        }
    }
    for (const TrackEntry& e : ended) Complete.Raise(e);
}

void AnimationState::Apply(GameObject& figure) const {
    auto life = figure.Life();
    // Tracks pose in ascending order, so where two set the same thing the higher track's value
    // stands.
    for (const auto& t : tracks_) {
        if (!t || !t->motion_.pose) continue;
        try {
            t->motion_.pose(figure, static_cast<float>(t->animationTime()));
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("Exception in the pose of animation {}: {}", t->motion_.name,
                                   ex.what()),
                       logContext_);
        }
        // A pose may have destroyed the figure, and the remaining tracks must not touch it then.
        if (!life->alive) return;
    }
}

}  // namespace engine
