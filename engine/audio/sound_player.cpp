/*
 * Turns recorded sound events and audio-source calls into mixer voices, one batch a frame. OnEvent
 * and OnAction only queue requests; Sync, run at the AfterFrame phase, refreshes the listener,
 * works through the queue in order and then calls Follow for each tracked source. Resolve picks a
 * recipe, Samples renders it once and keeps it, and Start hands it to the mixer. Events and point
 * sounds are started and let go, while a source's voices are tracked in sources_ so that later
 * changes of volume, place or pause reach them.
 */
#include "engine/audio/sound_player.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "engine/audio/sound_events.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"

namespace engine {

namespace {

// A stable seed per recipe, so each noise has a grain of its own and renders the same each run.
std::uint32_t SeedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    // The cast gives the same seed whether char is signed or not, and the unsigned product wraps
    // by definition.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

StereoGain Scaled(StereoGain g, float by) {
    return {g.left * by, g.right * by};
}

}  // namespace

SoundPlayer::SoundPlayer(World& world, Mixer& mixer, SoundTable table)
    : world_(world), mixer_(mixer), table_(std::move(table)) {
    // The callbacks capture this, so every subscription and the hook must be undone in the
    // destructor, and the world and mixer must still exist then.
    eventSub_ = SoundEvents::played().Subscribe(
        [this](const SoundEventRecord& r) { OnEvent(r.eventId, r.position); });
    actionSub_ = AudioRecord::recorded().Subscribe([this](const AudioAction& a) { OnAction(a); });
    pauseSub_ = world_.applicationPauseChanged.Subscribe([this](bool p) { mixer_.SetPaused(p); });
    loadSub_ =
        world_.sceneLoaded.Subscribe([this](Scene&, LoadSceneMode) { listenerSearched_ = false; });
    unloadSub_ = world_.sceneUnloaded.Subscribe([this](Scene&) { listenerSearched_ = false; });
    hook_ = world_.AddPhaseHook(Phase::AfterFrame, [this] { Sync(); });
    // A pause already in force raises no change, so it is read once here.
    mixer_.SetPaused(world_.applicationPaused());
}

SoundPlayer::~SoundPlayer() {
    SoundEvents::played().Unsubscribe(eventSub_);
    AudioRecord::recorded().Unsubscribe(actionSub_);
    world_.applicationPauseChanged.Unsubscribe(pauseSub_);
    world_.sceneLoaded.Unsubscribe(loadSub_);
    world_.sceneUnloaded.Unsubscribe(unloadSub_);
    world_.RemovePhaseHook(hook_);
    // Stops every voice of the mixer, including any that were not started here.
    mixer_.StopAll();
}

void SoundPlayer::OnEvent(const std::string& name, const Vector3& position) {
    Pending p;
    p.kind = PendingKind::Event;
    p.name = name;
    p.position = position;
    pending_.push_back(std::move(p));
}

void SoundPlayer::OnAction(const AudioAction& a) {
    // The kind is a placeholder until the switch below sets it.
    Pending p{PendingKind::Event, a.clip, a.object, a.position,
              a.volume,           a.loop, a.source, a.sourceId};
    switch (a.kind) {
        case AudioActionKind::Play:
            p.kind = PendingKind::SourcePlay;
            break;
        case AudioActionKind::Stop:
            p.kind = PendingKind::SourceStop;
            break;
        case AudioActionKind::PlayOneShot:
            p.kind = PendingKind::SourceOneShot;
            break;
        case AudioActionKind::PlayClipAtPoint:
            p.kind = PendingKind::AtPoint;
            break;
        case AudioActionKind::Pause:
        case AudioActionKind::UnPause:
            return;  // followed from the source's state
    }
    pending_.push_back(std::move(p));
}

// Buffers are kept under the name asked for, not the recipe used, so two unknown names each get
// their own rendering of the fallback, with their own seed.
SampleBuffer SoundPlayer::Samples(const std::string& recipe) {
    if (auto it = samples_.find(recipe); it != samples_.end()) return it->second;
    const SoundRecipe* r = table_.Recipe(recipe);
    if (!r) r = table_.Recipe(SoundTable::kFallback);
    auto buffer = std::make_shared<const std::vector<float>>(
        Render(r ? *r : SoundRecipe{}, mixer_.sampleRate(), SeedOf(recipe)));
    samples_.emplace(recipe, buffer);
    return buffer;
}

// A name match on either string beats a keyword match on either, and within each kind the primary
// wins. So a clip found only by keyword gives way to an object found by name.
SoundTable::Match SoundPlayer::Resolve(const std::string& primary, const std::string& secondary) {
    SoundTable::Match first = table_.Find(primary);
    if (first.how == SoundTable::How::Name) return first;
    SoundTable::Match second;
    if (!secondary.empty()) {
        second = table_.Find(secondary);
        if (second.how == SoundTable::How::Name) return second;
    }
    if (first.how == SoundTable::How::Keyword) return first;
    if (second.how == SoundTable::How::Keyword) return second;
    const std::string& shown = primary.empty() ? secondary : primary;
    // The insert succeeds only the first time, so each unknown name is warned about once.
    if (warned_.insert(shown).second)
        Log::Warning("No recipe for the sound \"" + shown + "\": a soft blip plays");
    return first;
}

VoiceId SoundPlayer::Start(const SoundTable::Match& match, const VoiceSettings& settings) {
    return mixer_.Play(Samples(match.recipe), settings);
}

void SoundPlayer::RefreshListener() {
    AudioListener* l = listener_.get();
    if (l && l->isActiveAndEnabled()) return;
    // A search that found nothing is not repeated until a scene loads or unloads, which spares a
    // search of the world every frame.
    if (listenerSearched_ && !l) return;
    listener_ = world_.FindObjectOfType<AudioListener>();
    listenerSearched_ = true;
}

StereoGain SoundPlayer::Placed(const Vector3& position) const {
    const AudioListener* l = listener_.get();
    // Without a listener the sound plays at full gain in both ears.
    return l ? l->Hear(position) : StereoGain{};
}

StereoGain SoundPlayer::SourceGain(const AudioSource& s) const {
    const float volume = s.mute ? 0.0f : std::max(0.0f, s.volume);
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    StereoGain g;
    if (blend > 0) {
        const StereoGain placed = Placed(s.transform().position());
        // Blends from full gain towards the placed gain: a placed left of 0.2 at blend 0.5 gives 1
        // - 0.8 * 0.5 = 0.6.
        g = {1 + (placed.left - 1) * blend, 1 + (placed.right - 1) * blend};
    }
    return Scaled(g, volume);
}

// Brings the voices of one source in line with its state at the end of the frame. False means
// nothing is left to follow and the caller drops the entry; a later call on the source makes a new
// one.
bool SoundPlayer::Follow(Followed& f) {
    AudioSource* s = f.source.get();
    auto stopAll = [&] {
        mixer_.Stop(f.main);
        for (const OneShot& o : f.oneShots) mixer_.Stop(o.voice);
    };
    if (!s || !s->isActiveAndEnabled()) {
        stopAll();
        return false;
    }
    const StereoGain gain = SourceGain(*s);
    const float rate = std::fabs(s->pitch);
    const bool playing = s->isPlaying(), paused = s->isPaused();

    if (f.restart) {
        mixer_.Stop(f.main);
        f.main = 0;
        // A source played and paused within one frame still gets a voice, held at its start, so
        // that UnPause has something to release.
        if (playing || paused)
            f.main = Start(Resolve(f.clip, f.object), {gain, rate, f.loop, paused});
        f.restart = false;
    } else if (f.main) {
        if (!mixer_.IsPlaying(f.main)) {
            f.main = 0;  // the sound ended before the clip's time did
        } else if (!playing && !paused) {
            mixer_.Stop(f.main);
            f.main = 0;
        } else {
            mixer_.SetVoicePaused(f.main, paused);
            mixer_.SetGain(f.main, gain);
        }
    }

    // Handled before the new shots start, so a one-shot requested after Stop in the same frame is
    // still heard.
    if (f.stopShots) {
        for (const OneShot& o : f.oneShots) mixer_.Stop(o.voice);
        f.oneShots.clear();
        f.stopShots = false;
    }
    // Ended shots go first, so the loop below touches only live voices and the result can tell
    // whether any remain.
    std::erase_if(f.oneShots, [&](const OneShot& o) { return !mixer_.IsPlaying(o.voice); });
    for (const OneShot& o : f.oneShots) {
        mixer_.SetVoicePaused(o.voice, paused);
        mixer_.SetGain(o.voice, Scaled(gain, o.scale));
    }
    for (auto& [clip, scale] : f.newShots) {
        VoiceId v = Start(Resolve(clip, f.object), {Scaled(gain, scale), rate, false, paused});
        if (v) f.oneShots.push_back({v, scale});
    }
    f.newShots.clear();
    return f.main != 0 || !f.oneShots.empty();
}

void SoundPlayer::Sync() {
    RefreshListener();
    std::vector<Pending> batch;
    // Empties the queue before any work, so a request that arrives during this pass waits for the
    // next one.
    batch.swap(pending_);
    for (Pending& p : batch) {
        switch (p.kind) {
            case PendingKind::Event: {
                // The origin stands for "not in the world".
                const bool placed = p.position.sqrMagnitude() > 0;
                Start(Resolve(p.name), {placed ? Placed(p.position) : StereoGain{}});
                break;
            }
            case PendingKind::AtPoint:
                Start(Resolve(p.name), {Scaled(Placed(p.position), std::max(0.0f, p.volume))});
                break;
            case PendingKind::SourcePlay:
            case PendingKind::SourceStop:
            case PendingKind::SourceOneShot: {
                AudioSource* s = p.source.get();
                // The source is already gone; if it was tracked, Follow stops its voices below.
                if (!s) break;
                Followed& f = sources_[p.sourceId];
                f.source = p.source;
                f.object = p.object;
                if (p.kind == PendingKind::SourcePlay) {
                    f.restart = true;
                    f.clip = p.name;
                    f.loop = p.loop;
                } else if (p.kind == PendingKind::SourceStop) {
                    // Cancels a Play made earlier in the same frame; a Play after this one sets it
                    // again.
                    f.restart = false;
                    f.stopShots = true;
                    f.newShots.clear();
                } else {
                    // The recorded volume already includes the source's, so it is divided out to
                    // leave the shot's own scale: 0.4 recorded at volume 0.5 gives 0.8. Follow
                    // multiplies the live volume back in, and the check avoids dividing by 0.
                    const float scale = s->volume > 0 ? p.volume / s->volume : 0.0f;
                    f.newShots.emplace_back(p.name, scale);
                }
                break;
            }
        }
    }
    // Runs after the whole batch, so several calls on one source act as one result: Play, Stop,
    // Play starts a single voice. It also visits sources without requests, to keep their gains
    // current.
    for (auto it = sources_.begin(); it != sources_.end();)
        it = Follow(it->second) ? std::next(it) : sources_.erase(it);
}

}  // namespace engine
