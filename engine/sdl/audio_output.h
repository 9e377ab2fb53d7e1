#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

/// One SDL audio device playing a `Mixer`: the mixer's rate (48 kHz), stereo, 32-bit float,
/// in buffers of about 10 ms; SDL converts when the hardware wants another format. The device's
/// thread calls `Mixer::Mix` for every buffer from `Open` until the output is destroyed; the
/// mixer must outlive the output. Open and destroy on the main thread.
class AudioOutput {
public:
    /// Opens the default device (the driver `SDL_AUDIODRIVER` names, if set) and starts it, or
    /// returns nullptr with `error` set: no driver, no device, or a device that refused.
    static std::unique_ptr<AudioOutput> Open(Mixer& mixer, std::string& error);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    AudioOutput(Key, Mixer& mixer) : mixer_(mixer) {}
    /// Stops the device (waiting out a buffer being mixed) and closes it.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    const std::string& driverName() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    int bufferFrames_ = 0;
    std::string driver_;
};

}  // namespace engine
