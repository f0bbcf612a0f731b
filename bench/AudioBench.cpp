// Sound costs: mixing a full voice table into one device buffer (the audio
// thread's work; the figure is the share of the buffer's own playing time it
// takes), and the main thread's frame with 48 sounding sources.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// Builds one second of sound: rate * channels samples, so stereo gets twice as many values. The
// sine moves on 0.05 radians per sample, about 175 Hz for the mono clip at 22050, and its peak of
// 8000 fits easily in an int16_t.
std::shared_ptr<const AudioClip> Tone(int rate, int channels) {
    std::vector<int16_t> s(static_cast<size_t>(rate * channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
    return AudioClip::FromSamples("tone", rate, channels, std::move(s));
}
}  // namespace

static void BM_MixFullVoiceTable(benchmark::State& state) {
    constexpr int kFrames = 512, kRate = 48000;
    // Neither clip rate, 22050 or 44100, equals the mixer's 48000.
    VoiceMixer m(kRate, 2);
    auto mono = Tone(22050, 1), stereo = Tone(44100, 2);
    // Odd ids play the mono clip and even ids the stereo one. The second value runs from -1 to 1
    // in steps of a third: id 7 gives -1, id 3 gives 0, id 6 gives 1.
    for (uint32_t id = 1; id <= VoiceMixer::kMaxVoices; ++id)
        m.Start(id, id % 2 ? mono : stereo, 0,
                {0.3f, (static_cast<float>(id % 7) - 3) / 3, 0.8f + 0.01f * static_cast<float>(id),
                 true});
    std::vector<float> out(kFrames * 2);
    for (auto _ : state) {
        m.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // 512 frames at 48000 last about 10.7 ms. The inverted rate below divides measured time by the
    // sound time produced, so a mix taking 0.1 ms shows as about 0.009.
    const double bufferSeconds = static_cast<double>(kFrames) / kRate;
    state.counters["share_of_buffer_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * bufferSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixFullVoiceTable)->Unit(benchmark::kMicrosecond);

static void BM_FrameWith48Sources(benchmark::State& state) {
    World w;
    auto clip = Tone(22050, 1);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 48; ++i) {
        auto* s = w.CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->Play();
        sources.push_back(s);
    }
    // One untimed frame first, so that work done only on the first step stays out of the figure.
    w.Step(1 / 60.0f);
    int frame = 0;
    // One source changes per frame, in turn, with a pitch from 1.0 to 1.099: frame 148 sets source
    // 4 to 1.048.
    for (auto _ : state) {
        // A motor sound follows its speed every frame.
        sources[static_cast<size_t>(frame % 48)]->pitch =
            1.0f + 0.001f * static_cast<float>(frame % 100);
        ++frame;
        w.Step(1 / 60.0f);
    }
    state.counters["s_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith48Sources)->Unit(benchmark::kMicrosecond);
