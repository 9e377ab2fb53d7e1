#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

namespace engine {

class AudioSource;

enum class AudioActionKind { Play, Stop, Pause, UnPause, PlayOneShot, PlayClipAtPoint };

/// One call on an audio source (or `AudioSource::PlayClipAtPoint`, which has none: `sourceId`
/// 0 and an empty `object`). `volume` is what the call plays at (the source's volume, times the
/// scale of a one-shot); `position` is the source's world position or the given point.
struct AudioAction {
    AudioActionKind kind = AudioActionKind::Play;
    std::uint64_t sourceId = 0;
    std::string object;
    std::string clip;
    float volume = 1;
    Vector3 position;
    bool loop = false;
    double time = 0;  // game time of the frame
    /// The source that made the call, while it lives; empty for `PlayClipAtPoint`.
    Ref<AudioSource> source;
};

/// Every audio action of the process, for tests and the desktop player's sound. Process-wide and
/// bounded like the sound-event record (`recordLimit`, oldest half dropped when full); tests
/// clear it in their set-up. Main thread only.
class AudioRecord {
public:
    static const std::vector<AudioAction>& Actions();
    /// The actions of one source, in order.
    static std::vector<AudioAction> Of(const AudioSource& source);
    /// Actions of `kind`, of clip `clip` when it is not empty.
    static int Count(AudioActionKind kind, std::string_view clip = {});
    static void Clear();

    static std::size_t recordLimit();
    static void SetRecordLimit(std::size_t limit);

    /// Raised after each action is recorded; an action that a listener makes is recorded but not
    /// raised again.
    static Event<const AudioAction&>& recorded();

    /// Used by `AudioSource`.
    static void Add(AudioAction action);
};

const char* AudioActionName(AudioActionKind kind);

}  // namespace engine
