// Mixing one 10 ms buffer (480 stereo frames at 48 kHz) with 8, 64 and 512 playing voices, beside
// a floor of copying as many samples (each voice's 960 output samples) without mixing them.
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_recipe.h"
#include "engine/audio/synth.h"
#include "ratio_reporter.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 480;

// A handful of different looping sounds, so the voices do not all read the same memory.
std::vector<engine::SampleBuffer> Sounds() {
    std::vector<engine::SampleBuffer> out;
    for (int i = 0; i < 8; ++i) {
        // The index varies both the pitch and the last argument: sound 0 uses 200 and 0.4, sound 7
        // uses 550 and 0.75.
        engine::SoundRecipe r = engine::recipes::Loop(
            {{engine::Wave::Triangle, 200.0f + 50 * i, 200.0f + 50 * i, 0, 0.3f, 1, {}},
             {engine::Wave::Noise, 2000, 500, 0.1f, 0.2f, 0.5f, {}}},
            0.4f + 0.05f * i);
        out.push_back(std::make_shared<const std::vector<float>>(engine::Render(r, kRate)));
    }
    return out;
}

void BM_Mix(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    const auto sounds = Sounds();
    engine::Mixer mixer(kRate);
    for (int i = 0; i < voices; ++i) {
        // Pan runs from 0 to 1 in steps of 1/8. Pan 0 gives the gains 1 and 0.5, pan 0.5 gives
        // 0.75 twice, and pan 1 gives 0.5 and 1.
        const float pan = static_cast<float>(i % 9) / 8.0f;
        mixer.Play(sounds[static_cast<std::size_t>(i) % sounds.size()],
                   {{1 - pan * 0.5f, 0.5f + pan * 0.5f}, 1, true});
    }
    std::vector<float> out(kFrames * engine::Mixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        // Makes the compiler treat the buffer as used, so the work cannot be dropped from the
        // loop.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mix)->Arg(8)->Arg(64)->Arg(512);

void BM_MixFloor(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    const auto sounds = Sounds();
    std::vector<float> out(kFrames * engine::Mixer::kChannels);
    for (auto _ : state) {
        for (int i = 0; i < voices; ++i) {
            const std::vector<float>& s = *sounds[static_cast<std::size_t>(i) % sounds.size()];
            // Copies one output buffer's worth from the front of the sound, so each sound must
            // hold at least that many samples. With 8 voices this moves 8 * 960 = 7,680 floats per
            // iteration.
            std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(out.size()), out.begin());
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_MixFloor)->Arg(8)->Arg(64)->Arg(512);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The reporter is created here because its measured times are needed again after the run.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    std::printf("\nshare of the buffer's 10 ms of real time:\n");
    for (const char* name : {"BM_Mix/8", "BM_Mix/64", "BM_Mix/512"}) {
        const double ns = reporter.TimeOf(name);
        // Times are in nanoseconds and 10e6 ns is 10 ms, so 250,000 ns prints as 2.5%. A name
        // without a positive time is left out.
        if (ns > 0) std::printf("  %-40s %8.3f%%\n", name, ns / 10e6 * 100);
    }
    benchmark::Shutdown();
    return 0;
}
