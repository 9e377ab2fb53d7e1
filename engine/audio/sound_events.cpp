/*
 * Records one-shot sound events in a process-wide list and raises them to listeners, who do the
 * actual sounding. PlayOneShot stamps the record with the current world's time and frame, stores
 * it, then raises it; the other methods read or limit that same state.
 */
#include "engine/audio/sound_events.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/record_list.h"
#include "engine/base/log.h"
#include "engine/object/world.h"

namespace engine {

namespace {

struct SoundEventState {
    std::vector<SoundEventRecord> records;
    std::size_t limit = 10000;
    Event<const SoundEventRecord&> played;
    bool raising = false;
};

SoundEventState& State() {
    static SoundEventState state;
    return state;
}

}  // namespace

std::string Guid::ToString() const {
    // Doubled braces print as single ones, and each part is padded to eight digits: 0x1f becomes
    // 0000001f.
    return fmt::format("{{{:08x}-{:08x}-{:08x}-{:08x}}}", data1, data2, data3, data4);
}

void SoundEvents::PlayOneShot(const EventReference& event, const Vector3& position) {
    if (event.IsNull()) {
        Log::Warning("Sound event with an empty reference: nothing plays");
        return;
    }
    SoundEventState& s = State();
    SoundEventRecord record{event.Id(), position, 0, 0};
    if (World* w = World::CurrentOrNull()) {
        record.time = w->time().time;
        record.frame = w->time().frameCount;
    }
    Log::Info(fmt::format("Sound event {} at ({}, {}, {})", record.eventId, position.x, position.y,
                          position.z));
    // Stores a copy; listeners get the local record, which stays valid even if one of them plays
    // an event and the list is moved or cut.
    detail::AppendBounded(s.records, record, s.limit);
    if (s.raising) return;  // a listener playing an event would recurse without end
    s.raising = true;
    s.played.Raise(record);
    s.raising = false;
}

const std::vector<SoundEventRecord>& SoundEvents::Records() {
    return State().records;
}

int SoundEvents::Count(std::string_view eventId) {
    const auto& r = State().records;
    return static_cast<int>(std::count_if(
        r.begin(), r.end(), [&](const SoundEventRecord& e) { return e.eventId == eventId; }));
}

void SoundEvents::Clear() {
    State().records.clear();
}

std::size_t SoundEvents::recordLimit() {
    return State().limit;
}

void SoundEvents::SetRecordLimit(std::size_t limit) {
    SoundEventState& s = State();
    s.limit = limit;
    // Cuts the list at once, oldest first, without waiting for the next event.
    detail::TrimTo(s.records, limit);
}

Event<const SoundEventRecord&>& SoundEvents::played() {
    return State().played;
}

}  // namespace engine
