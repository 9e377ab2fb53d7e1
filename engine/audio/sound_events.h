#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"

namespace engine {

/// The 128-bit identifier the sound-event engine gives each event.
struct Guid {
    std::uint32_t data1 = 0, data2 = 0, data3 = 0, data4 = 0;

    bool IsNull() const { return (data1 | data2 | data3 | data4) == 0; }
    /// "{xxxxxxxx-xxxxxxxx-xxxxxxxx-xxxxxxxx}" in lower-case hexadecimal.
    std::string ToString() const;
    friend bool operator==(const Guid&, const Guid&) = default;
};

/// A scene's reference to one event of the sound-event engine: its path ("event:/Kill") and,
/// when the designer set one, its identifier. Builders may write the path alone.
struct EventReference {
    std::string path;
    Guid guid;

    EventReference() = default;
    EventReference(const char* path_) : path(path_) {}
    EventReference(std::string path_) : path(std::move(path_)) {}
    EventReference(std::string path_, Guid guid_) : path(std::move(path_)), guid(guid_) {}

    bool IsNull() const { return path.empty() && guid.IsNull(); }
    /// The path, or the identifier's text when there is no path.
    std::string Id() const { return path.empty() ? guid.ToString() : path; }
    friend bool operator==(const EventReference&, const EventReference&) = default;
};

/// One event played by `SoundEvents::PlayOneShot`, with the game time and frame it was played in
/// (0 when no world runs).
struct SoundEventRecord {
    std::string eventId;
    Vector3 position;
    double time = 0;
    std::uint64_t frame = 0;
};

/// The stand-in for the sound-event engine: an event played once at a position is recorded,
/// logged at info level and handed to the `played` listeners (the desktop player's
/// `SoundPlayer`, which sounds the event's recipe there). Main thread only.
///
/// The record is process-wide and holds at most `recordLimit` entries (the oldest half goes when
/// it is full); tests clear it in their set-up and read it afterwards. A null reference plays
/// nothing and is logged as a warning.
class SoundEvents {
public:
    static void PlayOneShot(const EventReference& event, const Vector3& position = {});

    static const std::vector<SoundEventRecord>& Records();
    /// Records of `eventId` (a path, or an identifier's text).
    static int Count(std::string_view eventId);
    static void Clear();

    static std::size_t recordLimit();
    static void SetRecordLimit(std::size_t limit);

    /// Raised after each event is recorded. An event that a listener plays is recorded but not
    /// raised again.
    static Event<const SoundEventRecord&>& played();
};

}  // namespace engine
