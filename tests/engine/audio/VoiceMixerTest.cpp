// The device's mixing, fed directly: levels, pan, overlaps that clamp,
// resampling for rate and pitch, loops, and fades that keep it from clicking.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"

using namespace eng;

namespace {

std::shared_ptr<const AudioClip> Constant(int16_t value, size_t frames, int rate = 48000,
                                          int channels = 1) {
    // frames counts per channel, so the sample count is multiplied up. A value v sounds at v /
    // 32768: 16384 is 0.5.
    return AudioClip::FromSamples(
        "const", rate, channels,
        std::vector<int16_t>(frames * static_cast<size_t>(channels), value));
}

// 0, 100, 200, ... : linear, so resampled values are easy to predict.
std::shared_ptr<const AudioClip> Ramp(size_t frames, int rate) {
    // Keep frames at 328 or fewer: 327 * 100 still fits in 16 bits, and the next sample would not.
    std::vector<int16_t> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(i * 100);
    return AudioClip::FromSamples("ramp", rate, 1, std::move(s));
}

// The braces fill VoiceParams by position, so the order here must follow the order of its fields.
VoiceParams Level(float gain, float pan = 0, float pitch = 1, bool loop = false) {
    return {gain, pan, pitch, loop};
}

TEST(VoiceMixer, ScalesAndPansAVoice) {
    VoiceMixer m(48000, 2);
    // Filled with 9 so that a Mix that added to the buffer, or skipped part of it, would show.
    std::vector<float> out(2 * 64, 9.0f);
    m.Start(1, Constant(16384, 1000), 0, Level(0.5f));        // 0.5 at half gain
    m.Start(2, Constant(8192, 1000), 0, Level(1.0f, -1.0f));  // 0.25, hard left
    m.Mix(out.data(), 64);
    for (int i = 0; i < 64; ++i) {
        // The centred voice gives 0.25 to both sides in full, and the one panned hard left adds
        // its 0.25 to the left alone.
        EXPECT_NEAR(out[static_cast<size_t>(i) * 2], 0.25f + 0.25f, 1e-4f) << i;
        EXPECT_NEAR(out[static_cast<size_t>(i) * 2 + 1], 0.25f, 1e-4f) << i;
    }
    VoiceMixer mono(48000, 1);
    std::vector<float> one(64);
    mono.Start(1, Constant(16384, 1000), 0, Level(1.0f, 1.0f));
    mono.Mix(one.data(), 64);
    // Hard right leaves 0 on the left and 0.5 on the right, so the mean is 0.25.
    EXPECT_NEAR(one[10], 0.25f, 1e-4f) << "mono output takes the mean of the two sides";
}

TEST(VoiceMixer, LoudOverlapsClampInsteadOfWrapping) {
    VoiceMixer m(48000, 2);
    // Four voices at 30000 / 32768 add up to about 3.66, far past full scale.
    for (uint32_t id = 1; id <= 4; ++id) m.Start(id, Constant(30000, 1000), 0, Level(1.0f));
    // At gain 0 it must not pull the sum down, whatever its samples hold.
    m.Start(5, Constant(-30000, 1000), 0, Level(0.0f));
    std::vector<float> out(2 * 32);
    m.Mix(out.data(), 32);
    for (float s : out) EXPECT_FLOAT_EQ(s, 1.0f);
    VoiceMixer n(48000, 2);
    for (uint32_t id = 1; id <= 4; ++id) n.Start(id, Constant(-30000, 1000), 0, Level(1.0f));
    n.Mix(out.data(), 32);
    for (float s : out) EXPECT_FLOAT_EQ(s, -1.0f);
}

TEST(VoiceMixer, ResamplesForTheClipRateAndThePitch) {
    struct Case {
        int rate;
        float pitch;
        // The clip's rate over the output's, times the pitch: 12000 / 48000 * 1.5 = 0.375.
        float step;  // clip frames per output frame
    };
    for (const Case& c :
         {Case{24000, 1.0f, 0.5f}, Case{48000, 2.0f, 2.0f}, Case{12000, 1.5f, 0.375f}}) {
        VoiceMixer m(48000, 1);
        m.Start(1, Ramp(100, c.rate), 0, Level(1.0f, 0, c.pitch));
        std::vector<float> out(400);
        m.Mix(out.data(), 400);
        // Output frame i reads clip position i * step, between two ramp samples.
        for (int i : {1, 3, 7, 20}) {
            // At 24000 Hz, output frame 3 reads position 1.5, halfway between 100 and 200, so 150
            // / 32768.
            const float expect = static_cast<float>(i) * c.step * 100.0f / 32768.0f;
            EXPECT_NEAR(out[static_cast<size_t>(i)], expect, 1e-5f)
                << "rate " << c.rate << " frame " << i;
        }
        // The output frame where the clip runs out: 200, 50 and 266 for the three cases. All are
        // inside the 400 mixed, so one call sees each voice end.
        const int lasts = static_cast<int>(100.0f / c.step);
        EXPECT_GT(out[static_cast<size_t>(lasts - 2)], 0.0f) << "rate " << c.rate;
        EXPECT_EQ(out[static_cast<size_t>(lasts + 1)], 0.0f)
            << "over after its frames, rate " << c.rate;
        EXPECT_FALSE(m.IsPlaying(1));
        ASSERT_EQ(m.retired().size(), 1u) << "the ended voice's clip waits to be released";
    }
}

TEST(VoiceMixer, LoopsWrapAndStereoKeepsItsSides) {
    VoiceMixer m(48000, 2);
    std::vector<int16_t> lr;
    for (int i = 0; i < 10; ++i) {
        lr.push_back(16384);
        lr.push_back(-16384);
    }
    m.Start(7, AudioClip::FromSamples("lr", 48000, 2, lr), 0, Level(1.0f, 0, 1, true));
    std::vector<float> out(2 * 100);
    m.Mix(out.data(), 100);
    // Frame 95 of a 10-frame clip is in its tenth round. The sides have opposite signs, so any
    // leak between them would pull both toward 0.
    EXPECT_NEAR(out[2 * 95], 0.5f, 1e-4f) << "still sounding ten times past the clip's end";
    EXPECT_NEAR(out[2 * 95 + 1], -0.5f, 1e-4f);
    EXPECT_TRUE(m.IsPlaying(7));
}

TEST(VoiceMixer, ChangesRampAndAStopFadesOut) {
    VoiceMixer m(48000, 1);
    std::vector<float> out(100);
    // Long enough to outlast every mix below, so the silence at the end comes from the stop and
    // not from the clip running out.
    m.Start(1, Constant(16384, 100000), 0, Level(1.0f));
    m.Mix(out.data(), 100);
    EXPECT_NEAR(out[0], 0.5f, 1e-4f) << "a clip starts at full level";
    m.Change(1, Level(0.0f));
    m.Mix(out.data(), 100);
    // A change is spread evenly over the next mixed block. Over 100 frames the first is already
    // one step down, 0.495, frame 49 is halfway at 0.25, and the last reaches 0.
    EXPECT_NEAR(out[0], 0.5f * 0.99f, 1e-3f);
    EXPECT_NEAR(out[49], 0.25f, 1e-3f);
    EXPECT_NEAR(out[99], 0.0f, 1e-4f);
    // Back to full level first, so the stop has something to fade from.
    m.Change(1, Level(1.0f));
    m.Mix(out.data(), 100);
    m.Stop(1);
    m.Mix(out.data(), 100);
    EXPECT_GT(out[0], 0.45f);
    EXPECT_NEAR(out[99], 0.0f, 1e-4f);
    // A stopped voice stays for one more block to fade and is gone after it, so the mix that
    // follows is pure silence.
    EXPECT_FALSE(m.IsPlaying(1));
    m.Mix(out.data(), 100);
    for (float s : out) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(VoiceMixer, PausedVoicesHoldTheirPlaceAndFullTablesMakeRoom) {
    VoiceMixer m(48000, 1);
    std::vector<float> out(10);
    m.Start(1, Ramp(100, 48000), 0, Level(1.0f));
    m.Mix(out.data(), 10);
    m.Pause(1, true);
    m.Mix(out.data(), 10);
    EXPECT_EQ(out[5], 0.0f);
    m.Pause(1, false);
    m.Mix(out.data(), 10);
    // The first block read frames 0 to 9, and the paused one moved nothing. The ramp's value gives
    // the position away: frame 10 holds 1000.
    EXPECT_NEAR(out[0], 10 * 100 / 32768.0f, 1e-5f) << "carried on from frame 10";

    VoiceMixer full(48000, 1);
    // Voice 9 is neither the first nor the last started, so its removal shows that the choice goes
    // by level and not by age. This needs kMaxVoices to be from 9 to 99, or 9 would not exist or
    // 100 would already be in use.
    for (uint32_t id = 1; id <= VoiceMixer::kMaxVoices; ++id)
        full.Start(id, Constant(100, 1000), 0, Level(id == 9 ? 0.1f : 1.0f));
    full.Start(100, Constant(100, 1000), 0, Level(1.0f));
    EXPECT_EQ(full.activeVoices(), VoiceMixer::kMaxVoices);
    EXPECT_FALSE(full.IsPlaying(9)) << "the quietest voice made room";
    EXPECT_TRUE(full.IsPlaying(100));
}

}  // namespace
