#include "engine/sdl/audio_output.h"

#include <SDL.h>

#include "engine/audio/mixer.h"

namespace engine {

std::unique_ptr<AudioOutput> AudioOutput::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    auto out = std::make_unique<AudioOutput>(Key{}, mixer);
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    // A power of two near 10 ms: short enough that a kill is heard with its frame.
    want.samples = 512;
    want.callback = &AudioOutput::Callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No change allowed: SDL converts to what the device wants, so the mixer keeps its format.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = std::string("the audio device did not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->device_ = device;
    out->bufferFrames_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    out->driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(device, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    out->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
