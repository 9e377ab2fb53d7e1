#include "engine/sdl/desktop_sound.h"

#include "engine/base/log.h"
#include "engine/sdl/audio_output.h"

namespace engine {

DesktopSound::DesktopSound(World& world, SoundTable table, bool muted) {
    if (muted) {
        why_ = "muted";
        Log::Info("Sound is off: muted (--mute or CREW_MUTE)");
        return;
    }
    output_ = AudioOutput::Open(mixer_, why_);
    if (!output_) {
        Log::Warning("Sound is off: " + why_);
        return;
    }
    player_ = std::make_unique<SoundPlayer>(world, mixer_, std::move(table));
}

DesktopSound::~DesktopSound() {
    // The device goes first, so nothing mixes while the player stops its voices.
    output_.reset();
    player_.reset();
}

}  // namespace engine
