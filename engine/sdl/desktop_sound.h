#pragma once

#include <memory>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_player.h"
#include "engine/audio/sound_table.h"

namespace engine {

class AudioOutput;
class World;

/// The desktop player's sound: a mixer, the player that feeds it what `world` plays, and the
/// audio device that sounds it. Muted, or without a device (no driver, no device, a device that
/// refused), it makes no sound and follows nothing: one line goes to the log and the game runs
/// on exactly as before. Main thread only; `world` must outlive it.
class DesktopSound {
public:
    DesktopSound(World& world, SoundTable table, bool muted);
    ~DesktopSound();
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    /// Whether a device plays the world's sounds.
    bool audible() const { return player_ != nullptr; }
    /// Why it is silent ("" when audible).
    const std::string& silentBecause() const { return why_; }

private:
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<SoundPlayer> player_;
    std::string why_;
};

}  // namespace engine
