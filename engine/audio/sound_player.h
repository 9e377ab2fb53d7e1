#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_table.h"
#include "engine/base/math.h"

namespace engine {

class World;

/// Hears what a world plays and sounds it on a mixer: every `SoundEvents::PlayOneShot`, every
/// call on an `AudioSource` and every `AudioSource::PlayClipAtPoint`, each name rendered by the
/// recipe `table` gives it (rendered once, on first use, then shared).
///
/// When: the calls of a frame are collected as they are made and applied after the frame (the
/// world's AfterFrame hook, or `Sync` called by hand), so the last word of a frame wins: a source
/// played and stopped in one frame makes no sound. Also after each frame every playing source is
/// followed: its `volume`, `mute`, position and pause are heard as they are now, and a source
/// that stopped, ended (in game time, as `isPlaying` says), was disabled or destroyed falls
/// silent.
///
/// Where: an event at the world origin is the games' sound that is not in the world (menus, the
/// kill, a round's outcome) and is heard centred at full volume; one anywhere else, and a clip
/// played at a point, is heard from the scene's `AudioListener` (`AudioListener::Hear`). Sources
/// blend between the two by their `spatialBlend`. Without a listener every sound is centred. The
/// listener is looked up when a scene loads or unloads and when the one found goes away.
///
/// Names: a source's sound is its clip's name, or, when that has no entry of its own, the name
/// of the source's object. A name that only the fallback matches plays the soft blip and is
/// logged once (a warning) per name.
///
/// A paused application (`World::SetApplicationPaused`: focus lost, a full-screen ad) pauses the
/// whole mixer; every voice goes on from where it was when it resumes.
///
/// Main thread only; the mixer may be read by its audio thread meanwhile. The player takes the
/// mixer as its own: it stops every voice when it goes. The world must outlive it.
class SoundPlayer {
public:
    SoundPlayer(World& world, Mixer& mixer, SoundTable table = {});
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Applies the calls made since the last time and follows the playing sources.
    void Sync();

    const SoundTable& table() const { return table_; }
    /// The samples of the recipe called `recipe` (the fallback's for an unknown one).
    SampleBuffer Samples(const std::string& recipe);
    /// What a name of a scene plays as: `primary`, or `secondary` when only it has an entry.
    SoundTable::Match Resolve(const std::string& primary, const std::string& secondary = {});
    /// Sources being followed (playing, paused, or with one-shots sounding).
    std::size_t followedSources() const { return sources_.size(); }

private:
    enum class PendingKind { Event, AtPoint, SourcePlay, SourceStop, SourceOneShot };
    struct Pending {
        PendingKind kind = PendingKind::Event;
        std::string name;
        std::string object;
        Vector3 position;
        float volume = 1;
        bool loop = false;
        Ref<AudioSource> source;
        std::uint64_t sourceId = 0;
    };
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1;
    };
    struct Followed {
        Ref<AudioSource> source;
        VoiceId main = 0;
        std::vector<OneShot> oneShots;
        // Set by this frame's calls:
        bool restart = false;
        std::string clip, object;
        bool loop = false;
        bool stopShots = false;
        std::vector<std::pair<std::string, float>> newShots;  // clip, volume scale
    };

    void OnEvent(const std::string& name, const Vector3& position);
    void OnAction(const AudioAction& action);
    void RefreshListener();
    StereoGain Placed(const Vector3& position) const;
    StereoGain SourceGain(const AudioSource& source) const;
    VoiceId Start(const SoundTable::Match& match, const VoiceSettings& settings);
    /// Follows one source; false when nothing of it sounds any more.
    bool Follow(Followed& f);

    World& world_;
    Mixer& mixer_;
    SoundTable table_;
    std::unordered_map<std::string, SampleBuffer> samples_;
    std::unordered_set<std::string> warned_;
    std::vector<Pending> pending_;
    std::unordered_map<std::uint64_t, Followed> sources_;
    Ref<AudioListener> listener_;
    bool listenerSearched_ = false;
    int eventSub_ = 0, actionSub_ = 0, pauseSub_ = 0, loadSub_ = 0, unloadSub_ = 0, hook_ = 0;
};

}  // namespace engine
