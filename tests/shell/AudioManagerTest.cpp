// The sound catalogue: delayed one-shots on scaled time, overlapping, and
// every clip the game plays is a real file with sound in it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "shell/AudioManager.h"

namespace {
// Spawns the sound catalogue from its template in a fresh world and reads back what the headless
// audio backend recorded. A request names its clip by member pointer, with a volume and a delay,
// and nothing is recorded until the world moves on. The tests therefore ask for sounds first,
// advance the world, and only then look at Plays(). SetUp makes sure that the spawned catalogue is
// also the one behind AudioManager::Instance, since the static Play calls take no object.
struct Catalogue : ::testing::Test {
    eng::World w;
    AudioManager* am = nullptr;
    void SetUp() override {
        eng::GameObject* g = eng::InstantiateTemplate("templates/audio_manager.json");
        ASSERT_NE(g, nullptr);
        am = g->GetComponent<AudioManager>();
        ASSERT_NE(am, nullptr);
        ASSERT_EQ(AudioManager::Instance.get(), am);
    }
    std::vector<eng::PlayRecord> Plays() {
        return w.GetSystem<eng::AudioSystem>().headless()->plays();
    }
};
}  // namespace

TEST_F(Catalogue, DelaysRunOnScaledTimeAndShorterOnesPlayFirst) {
    // Asked for first but due at 1.2 s, so it must come out second: the click without a delay is
    // recorded one frame in, at 1/60 s.
    AudioManager::Play(&AudioManager::horn, 0.15f, 1.2f);
    AudioManager::Play(&AudioManager::micStart, 1.0f, 0.0f);
    EXPECT_TRUE(Plays().empty()) << "even no delay waits for the next frame";
    w.Advance(1.3f);
    auto p = Plays();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].info.clip,
              "sounds/"
              "mic_click.wav")
        << p[0].info.clip;
    EXPECT_NEAR(p[0].info.time, 1 / 60.0, 1e-3);
    EXPECT_FLOAT_EQ(p[0].info.volume, 1.0f);
    EXPECT_TRUE(p[0].info.oneShot);
    EXPECT_NEAR(p[1].info.time, 1.2, 1 / 60.0 + 1e-3);
    EXPECT_FLOAT_EQ(p[1].info.volume, 0.15f);
    EXPECT_EQ(p[1].info.source, "AudioManager");
}

TEST_F(Catalogue, ASoundAskedForWhilePausedWaitsForTheGameToResume) {
    eng::Time::SetTimeScale(0);
    AudioManager::Play(&AudioManager::click, 0.7f, 0.0f);
    // Two unscaled seconds go by while scaled time stands still, so even a zero delay is not yet
    // due.
    w.Advance(2.0f);
    EXPECT_TRUE(Plays().empty());
    eng::Time::SetTimeScale(1);
    w.StepFrames(1);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_NEAR(Plays()[0].info.unscaledTime, 2.0 + 1 / 60.0, 2 / 60.0);
}

TEST_F(Catalogue, ASecondCatalogueLeavesTheFirstInUse) {
    eng::GameObject* g = eng::InstantiateTemplate("templates/audio_manager.json");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(AudioManager::Instance.get(), am);
    // The second catalogue is still alive here, yet Instance must end up empty: a catalogue
    // already awake does not step in for the destroyed one.
    eng::Destroy(am->gameObject());
    w.StepFrames(1);
    EXPECT_FALSE(AudioManager::Instance) << "the next one to wake takes it";
}

TEST_F(Catalogue, EveryClipTheGamePlaysIsAFileWithSoundInIt) {
    // The seven clips no code plays may stay empty.
    const std::set<std::string> unplayed = {"takePassport", "voice_no",    "voice_Okay",
                                            "voice_Talk1",  "voice_Talk2", "voice_Talk3",
                                            "voice_Talk4"};
    for (const auto& [name, field] : AudioManager::ClipFields()) {
        SCOPED_TRACE(name);
        const auto& clip = am->*field;
        // Only an empty clip is let off; an unplayed one that does have a file goes through the
        // same checks as the rest.
        if (unplayed.count(name) && !clip) continue;
        ASSERT_TRUE(clip) << "no file for " << name;
        ASSERT_GT(clip->frames(), 0u);
        double sum = 0;
        // Summed in double because one squared 16-bit sample can reach 1073741824, so two of them
        // would overflow an int.
        for (int16_t s : clip->data()) sum += static_cast<double>(s) * s;
        // Dividing by 32768 puts full scale at 1, so the limit of 0.01 below means a mean level of
        // about 328 in sample units.
        double rms = std::sqrt(sum / static_cast<double>(clip->data().size())) / 32768.0;
        EXPECT_GT(rms, 0.01) << "silent: " << clip->assetPath;
    }
}
