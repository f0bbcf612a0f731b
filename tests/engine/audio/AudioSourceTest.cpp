// Sources over frames, heard through the headless recorder: one-shots with
// their volume and delay, overlaps on one source, the mixer's "volume" in
// decibels, real-time playback through a pause, and sources that stop when
// their object goes.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// The step the tests run at, about 16.7 ms. Starts and ends fall on steps, which is why several
// checks allow about one frame of slack.
constexpr float kFrame = 1.0f / 60.0f;

// The game's sound call: wait `delay` s of game time, then a one-shot on the
// board's source, each call on its own.
class SoundBoard : public Behaviour {
    ENG_COMPONENT(SoundBoard)
public:
    // Must be set before a delay runs out, since the routine goes through it when it wakes, not
    // when PlaySound is called.
    Ref<AudioSource> mySource;
    void PlaySound(std::shared_ptr<const AudioClip> clip, float volume, float delay) {
        // Each call starts a routine with its own clip, volume and delay, so a later call can
        // sound before an earlier one.
        StartCoroutine(PlayLater(std::move(clip), volume, delay));
    }
    static void Reflect(ComponentBuilder<SoundBoard>& b) {
        b.Field("mySource", &SoundBoard::mySource);
    }

private:
    // The parameters are values because the routine outlives the call that starts it. They are
    // kept with the suspended coroutine, while references could dangle by the time the wait ends.
    Routine PlayLater(std::shared_ptr<const AudioClip> clip, float volume, float delay) {
        co_await WaitForSeconds{delay};
        mySource->PlayOneShot(clip, volume);
    }
};
ENG_REGISTER(SoundBoard)

class AudioSourceTest : public ::testing::Test {
protected:
    // Everything is loaded up front, and a failed ASSERT here keeps the test's body from running
    // on null clips.
    void SetUp() override {
        std::string err;
        tone = Assets::Load<AudioClip>("test/audio/tone.wav", err);         // 0.25 s
        blip = Assets::Load<AudioClip>("test/audio/blip_stereo.wav", err);  // 0.1 s
        mixer = Assets::Load<AudioMixer>("test/audio/game_mixer.json", err);
        ASSERT_TRUE(tone && blip && mixer) << err;
        rec = audio().headless();
        ASSERT_TRUE(rec) << "worlds start on the recorder";
    }
    AudioSystem& audio() { return world.GetSystem<AudioSystem>(); }
    AudioSource* Source(const char* name, Transform* parent = nullptr) {
        auto* s = world.CreateObject(name, parent)->AddComponent<AudioSource>();
        return s;
    }
    // Gives null unless exactly one voice sounds, so a test that asserts it also checks the count.
    // It points into the recorder's list, so use it at once and ask again after a step.
    const HeadlessVoice* Only() const {
        return rec->voices().size() == 1 ? &rec->voices()[0] : nullptr;
    }

    World world;
    std::shared_ptr<const AudioClip> tone, blip;
    std::shared_ptr<const AudioMixer> mixer;
    // Borrowed from the audio system. After a switch to a device headless() gives null, so don't
    // use this pointer from then on.
    HeadlessAudio* rec = nullptr;
};

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheirVolumeAfterTheirDelay) {
    GameObject* game = world.CreateObject("Game");
    AudioSource* src = Source("Audio", game->transform());
    src->volume = 0.8f;
    auto* board = game->AddComponent<SoundBoard>();
    board->mySource = src;
    world.Step(kFrame);
    // Taken after the first step and before the calls, so both delays are measured from here.
    const double t0 = world.time().time;
    board->PlaySound(tone, 0.5f, 1.2f);
    board->PlaySound(blip, 0.7f, 0.0f);
    // Six frames or so are enough for the call with no delay and far short of the other's 1.2 s.
    world.Advance(0.1f, kFrame);
    ASSERT_EQ(rec->plays().size(), 1u) << "the later call with no delay sounds first";
    const PlayRecord& first = rec->plays()[0];
    EXPECT_EQ(first.info.clip, "test/audio/blip_stereo.wav");
    EXPECT_EQ(first.info.source, "Game/Audio");
    // The source's volume times the call's: 0.8 * 0.7 = 0.56. There is no mixer here, so the
    // volume and the final gain agree.
    EXPECT_FLOAT_EQ(first.info.volume, 0.8f * 0.7f);
    EXPECT_FLOAT_EQ(first.params.gain, 0.8f * 0.7f);
    EXPECT_TRUE(first.info.oneShot);
    EXPECT_LE(first.info.time - t0, kFrame * 1.01);

    // Brings the total to about 1.3 s, just past the tone's delay.
    world.Advance(1.2f, kFrame);
    ASSERT_EQ(rec->PlaysOf("test/audio/tone.wav").size(), 1u);
    const PlayRecord second = rec->PlaysOf("test/audio/tone.wav")[0];
    EXPECT_NEAR(second.info.time - t0, 1.2, kFrame * 1.01);
    // 0.8 * 0.5, the source's volume again scaling the call's.
    EXPECT_FLOAT_EQ(second.info.volume, 0.4f);
}

TEST_F(AudioSourceTest, ADelayedSoundWaitsOutAPauseOnGameTime) {
    AudioSource* src = Source("Audio");
    auto* board = src->gameObject()->AddComponent<SoundBoard>();
    board->mySource = src;
    world.Step(kFrame);
    world.time().timeScale = 0;
    const double called = world.time().unscaledTime;
    board->PlaySound(tone, 1.0f, 0.5f);
    // Two seconds of real time pass while game time stands still, so none of the 0.5 s wait is
    // used up.
    world.Advance(2.0f, kFrame);
    EXPECT_TRUE(rec->plays().empty());
    world.time().timeScale = 1;
    world.Advance(0.6f, kFrame);
    ASSERT_EQ(rec->plays().size(), 1u);
    // 2.0 s paused and 0.5 s waited make about 2.5 s of real time, less a little for frame
    // rounding. A wait on real time would have ended near 0.5 s.
    EXPECT_GT(rec->plays()[0].info.unscaledTime - called, 2.45);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndCountAsPlaying) {
    AudioSource* src = Source("Desk");
    src->PlayOneShot(tone, 1.0f);
    // Puts the second one-shot 0.1 s behind the first, so they end at about 0.25 s and 0.35 s and
    // the later checks can fall between the two.
    world.Advance(0.1f, kFrame);
    src->PlayOneShot(tone, 0.5f);
    world.Step(kFrame);
    EXPECT_EQ(rec->voices().size(), 2u);
    EXPECT_TRUE(src->isPlaying());
    world.Advance(0.2f, kFrame);  // the first ended at 0.25 s
    ASSERT_EQ(rec->voices().size(), 1u);
    // The gain tells which voice is left: 0.5 belongs to the second call.
    EXPECT_FLOAT_EQ(rec->voices()[0].params.gain, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    // About 0.42 s in, past the end of the second tone too.
    world.Advance(0.1f, kFrame);
    EXPECT_TRUE(rec->voices().empty());
    EXPECT_FALSE(src->isPlaying());

    // The clip and one-shots side by side; Stop ends them all.
    src->clip = tone;
    // Looping keeps the clip from ending by itself, so its silence below is Stop's doing.
    src->loop = true;
    src->Play();
    src->PlayOneShot(blip);
    world.Step(kFrame);
    EXPECT_EQ(rec->voices().size(), 2u);
    src->Stop();
    // Checked with no step in between: Stop acts at once.
    EXPECT_TRUE(rec->voices().empty());
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, TheMixerVolumeInDecibelsScalesWhatSoundsAndWhatStarts) {
    AudioSource* src = Source("Radio");
    src->mixer = mixer;
    src->mixerGroup = "Effects";
    src->clip = tone;
    src->loop = true;
    src->Play();
    world.Step(kFrame);
    ASSERT_TRUE(Only());
    // Full gain before anything is set shows that the groups above this source add no change of
    // their own.
    EXPECT_FLOAT_EQ(Only()->params.gain, 1.0f);

    struct Case {
        float db, gain;
    };
    // Gain is 10 to the power of dB / 20: -20 dB gives 0.1 and -6.0206 dB gives 0.5. The last case
    // returns to 0 dB, which shows that a voice faded to nothing comes back.
    for (const Case& c :
         {Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f}, Case{0.0f, 1.0f}}) {
        EXPECT_TRUE(mixer->SetFloat("volume", c.db));
        // A voice that already sounds takes the new value on the next step.
        world.Step(kFrame);
        EXPECT_NEAR(Only()->params.gain, c.gain, 1e-4f) << c.db << " dB";
        float back = 1;
        EXPECT_TRUE(mixer->GetFloat("volume", back));
        EXPECT_FLOAT_EQ(back, c.db);
    }
    mixer->SetFloat("volume", -6.0206f);
    src->PlayOneShot(blip, 0.5f);
    // No step is needed here, because a new one-shot takes the mixer's level as it starts: 0.5 *
    // 0.5.
    EXPECT_NEAR(rec->plays().back().params.gain, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(rec->plays().back().info.volume, 0.5f) << "the volume before the mixer";

    // The music group carries its own -6 dB under the master's.
    AudioSource* music = Source("Music");
    music->mixer = mixer;
    music->mixerGroup = "Music";
    music->PlayOneShot(blip);
    // Decibels along the path to the master add up, so the gains multiply: half from the group and
    // half from the master.
    EXPECT_NEAR(rec->plays().back().params.gain, 0.25f, 1e-4f);

    EXPECT_TRUE(mixer->ClearFloat("volume"));
    world.Step(kFrame);
    // Clearing gives the file's own value back. The first play recorded is the looping clip, which
    // still sounds and returns to full gain.
    EXPECT_NEAR(rec->Voice(rec->plays()[0].voice)->params.gain, 1.0f, 1e-4f);
    EXPECT_FALSE(mixer->SetFloat("Volume", -3.0f));
    // The exposed name is matched by case. Both calls fail, yet the log keeps one warning, so a
    // script that sets a wrong name every frame doesn't flood it.
    EXPECT_FALSE(mixer->SetFloat("Volume", -3.0f));
    EXPECT_EQ(world.log().Count("no exposed parameter \"Volume\""), 1u);
}

TEST_F(AudioSourceTest, MixerValuesBelongToTheirWorld) {
    // The mixer is shared and const; the value set here is held for the current world and not in
    // the loaded file.
    mixer->SetFloat("volume", -40.0f);
    // Creating a world makes it the current one, so the next read asks it and not the fixture's
    // world.
    World other;
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("volume", db));
    EXPECT_FLOAT_EQ(db, 0.0f) << "a new world starts from the file's volume";
    world.MakeCurrent();
    EXPECT_TRUE(mixer->GetFloat("volume", db));
    EXPECT_FLOAT_EQ(db, -40.0f);
}

TEST_F(AudioSourceTest, SoundsGoOnThroughAPauseOnRealTime) {
    AudioSource* src = Source("Computer");
    src->clip = tone;
    src->Play();
    world.time().timeScale = 0;
    world.Advance(0.1f, kFrame);
    EXPECT_TRUE(src->isPlaying());
    // The step that starts the sound doesn't count toward its position, which leaves about 0.083
    // s.
    EXPECT_NEAR(src->time(), 0.1f - kFrame, 0.001f) << "its first frame is heard from the next";
    // Carries the total to 0.3 s, past the clip's 0.25 s, with game time still stopped.
    world.Advance(0.2f, kFrame);
    EXPECT_FALSE(src->isPlaying());
    // The recorder counts voices that ran out apart from voices that were stopped, so the two
    // totals tell how the sound finished.
    EXPECT_EQ(rec->ends(), 1u) << "played to its end, not cut";
    EXPECT_EQ(rec->stops(), 0u);
}

TEST_F(AudioSourceTest, SourcesStopWhenSwitchedOffOrDestroyedAndPlayOnAwakeRestarts) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*off)(AudioSource*);
    };
    // Four ways for a source to go quiet. The parent case switches off the car and leaves the
    // engine's own object alone, so it checks that the state passes down the tree.
    const Case cases[] = {
        {"object off", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"parent off",
         [](AudioSource* s) { s->transform()->parent()->gameObject()->SetActive(false); }},
        {"source off", [](AudioSource* s) { s->SetEnabled(false); }},
        {"destroyed", [](AudioSource* s) { Destroy(s->gameObject()); }},
    };
    for (const Case& c : cases) {
        GameObject* car = world.CreateObject("Car");
        AudioSource* engine = Source("Engine", car->transform());
        engine->clip = tone;
        engine->loop = true;
        engine->Play();
        world.Step(kFrame);
        ASSERT_EQ(rec->voices().size(), 1u) << c.name;
        c.off(engine);
        world.Step(kFrame);
        EXPECT_TRUE(rec->voices().empty()) << c.name;
        // Clears the car away before the next round, which asserts that exactly one voice sounds.
        // A voice left over here would fail the following case instead of its own.
        Destroy(car);
        world.Step(kFrame);
    }

    // The engine loop, switched on again: it plays by itself.
    AudioSource* loop = Source("Loop");
    // Switched off before it has a clip, so switching it on again is the moment it can start.
    loop->gameObject()->SetActive(false);
    loop->clip = tone;
    loop->loop = true;
    const size_t before = rec->plays().size();
    loop->gameObject()->SetActive(true);
    // No Play call and no step: turning the object on starts the clip, as playOnAwake is on unless
    // changed.
    EXPECT_EQ(rec->plays().size(), before + 1);
    loop->playOnAwake = false;
    // Switching off ends the loop, and with playOnAwake cleared, switching on doesn't bring it
    // back.
    loop->SetEnabled(false);
    loop->SetEnabled(true);
    EXPECT_EQ(rec->plays().size(), before + 1);
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsEverySound) {
    AudioSource* a = Source("A");
    AudioSource* b = Source("B");
    a->clip = b->clip = tone;
    a->Play();
    b->Play();
    world.Advance(0.05f, kFrame);
    // B is paused by itself before the listener's pause covers both, which lets the release below
    // tell the two apart.
    b->Pause();
    // A static call that holds every sound; this world has no listener component.
    AudioListener::SetPause(true);
    const float at = a->time();
    world.Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(a->time(), at);
    EXPECT_TRUE(rec->Voice(rec->plays()[0].voice)->paused);
    AudioListener::SetPause(false);
    EXPECT_FALSE(rec->Voice(rec->plays()[0].voice)->paused);
    // Voices are looked up in the order they were played: 0 is A and 1 is B. A voice moves on when
    // neither pause holds it.
    EXPECT_TRUE(rec->Voice(rec->plays()[1].voice)->paused) << "its own pause still holds";
    world.Advance(0.1f, kFrame);
    EXPECT_NEAR(a->time(), at + 0.1f, 0.002f);
}

TEST_F(AudioSourceTest, PauseSeekAndPlayDelayed) {
    AudioSource* src = Source("Race");
    src->clip = tone;
    src->loop = true;
    src->Play();
    world.Advance(0.1f, kFrame);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Only()->paused);
    const float at = src->time();
    world.Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(src->time(), at);
    src->UnPause();
    world.Advance(0.2f, kFrame);
    // The position wraps at the clip's length: from about 0.08 s, another 0.2 s reaches 0.28 s and
    // lands near 0.03 s.
    EXPECT_NEAR(src->time(), std::fmod(at + 0.2f, 0.25f), 0.002f) << "loops wrap";
    src->SetTime(0.05f);
    EXPECT_NEAR(Only()->seekedTo, 0.05, 1e-6);

    src->Stop();
    // With nothing sounding, the time set is kept as the place where the next play begins.
    src->SetTime(0.2f);
    src->PlayDelayed(0.5f);
    EXPECT_TRUE(src->isPlaying()) << "waiting to start counts as playing";
    // 0.45 s stays short of the 0.5 s delay and the next 0.1 s passes it, so the start is pinned
    // between the two.
    world.Advance(0.45f, kFrame);
    EXPECT_TRUE(rec->voices().empty());
    world.Advance(0.1f, kFrame);
    ASSERT_TRUE(Only());
    EXPECT_NEAR(rec->plays().back().offset, 0.2, 0.02) << "starts where its time was set";
}

TEST_F(AudioSourceTest, VolumePitchAndMuteReachWhatSounds) {
    AudioSource* src = Source("Motor");
    src->clip = tone;
    src->Play();
    world.Step(kFrame);
    src->volume = 0.3f;
    src->pitch = 2.0f;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(Only()->params.gain, 0.3f);
    EXPECT_FLOAT_EQ(Only()->params.pitch, 2.0f);
    src->mute = true;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(Only()->params.gain, 0.0f);
    // At double speed the clip lasts 0.125 s. The steps so far and these come to about 0.17 s,
    // enough for that and too little at normal speed. It also shows that a muted voice keeps
    // moving toward its end.
    world.Advance(0.11f, kFrame);  // 0.25 s of clip at double speed
    EXPECT_FALSE(src->isPlaying());
    src->mute = false;
    // The volume counts as 1 at most, while the call's 2.0 is not held down: 1 * 2 * 0.5 = 1.
    // Without the limit this would be 3.
    src->volume = 3.0f;
    AudioListener::SetVolume(0.5f);
    src->PlayOneShot(blip, 2.0f);
    EXPECT_FLOAT_EQ(rec->plays().back().params.gain, 1.0f)
        << "volume 1 at most, times 2, times 0.5";
}

TEST_F(AudioSourceTest, ThreeDimensionalSourcesFallOffAndPan) {
    GameObject* ears = world.CreateObject("Camera");
    ears->AddComponent<AudioListener>();
    AudioSource* right = Source("Right");
    right->transform()->SetPosition({4, 0, 0});
    right->spatialBlend = 1;
    right->minDistance = 1;
    right->PlayOneShot(tone);
    // With a minimum distance of 1, the level at 4 units is 1 / 4. The place is taken when the
    // sound starts, so no step is needed.
    EXPECT_NEAR(rec->plays().back().params.gain, 0.25f, 1e-4f);
    EXPECT_NEAR(rec->plays().back().params.pan, 1.0f, 1e-4f);
    ears->transform()->SetEulerAngles({0, 180, 0});  // turned round: now on the left
    // Half blended means halfway between flat and placed: the gain is (1 + 0.25) / 2 = 0.625, and
    // the pan is half of hard left, -0.5.
    right->spatialBlend = 0.5f;
    right->PlayOneShot(tone);
    EXPECT_NEAR(rec->plays().back().params.gain, 0.625f, 1e-4f);
    EXPECT_NEAR(rec->plays().back().params.pan, -0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, AFullVoiceTableDropsTheQuietest) {
    AudioSource* src = Source("Crowd");
    src->PlayOneShot(tone, 0.01f);
    // All of these start with no step between them, so no voice can end by itself and the table
    // has to drop some to stay at its limit.
    for (int i = 0; i < 60; ++i) src->PlayOneShot(tone, 1.0f);
    EXPECT_EQ(audio().voiceCount(), AudioSystem::kMaxVoices);
    EXPECT_EQ(rec->Voice(rec->plays()[0].voice), nullptr) << "the quiet one went first";
}

TEST_F(AudioSourceTest, PlayingNothingOrFromASwitchedOffSourceWarnsOnce) {
    AudioSource* src = Source("Empty");
    src->Play();
    src->Play();
    src->PlayOneShot(nullptr);
    src->PlayOneShot(nullptr);
    // The source has to be switched off last, so that the calls above meet the missing clip and
    // not the switched-off source.
    src->SetEnabled(false);
    src->PlayOneShot(tone);
    src->PlayOneShot(tone);
    // Each mistake is made twice and logged once, and the three have separate warnings.
    EXPECT_EQ(world.log().Count("Play with no clip"), 1u);
    EXPECT_EQ(world.log().Count("PlayOneShot with no clip"), 1u);
    EXPECT_EQ(world.log().Count("switched off does nothing"), 1u);
    EXPECT_TRUE(rec->plays().empty());
}

TEST_F(AudioSourceTest, WithNoSoundDeviceTheGameRunsSilentAfterOneWarning) {
    EXPECT_FALSE(audio().UseDeviceOutput("no-such-driver"));
    EXPECT_FALSE(audio().UseDeviceOutput("no-such-driver"));
    EXPECT_EQ(world.log().Count("runs silent"), 1u);
    AudioSource* src = Source("Horn");
    src->PlayOneShot(tone);
    // Longer than the 0.25 s tone: with no device the source still finishes on time, so game code
    // that waits for isPlaying to turn false isn't stuck.
    world.Advance(0.5f, kFrame);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(AudioSourceTest, TheDeviceOutputOpensOnSdlsDummyDriver) {
    AudioSource* src = Source("Bell");
    src->clip = tone;
    src->loop = true;
    src->Play();
    world.Step(kFrame);
    // The loop is already playing on the recorder, so the switch has a live voice to hand over.
    // SDL's dummy driver needs no sound hardware, which lets this run on any machine.
    ASSERT_TRUE(audio().UseDeviceOutput("dummy"));
    EXPECT_EQ(audio().headless(), nullptr);
    // A one-shot started after the switch goes to the device while the carried-over loop is still
    // playing.
    src->PlayOneShot(blip);
    world.Advance(0.5f, kFrame);
    EXPECT_TRUE(src->isPlaying()) << "the loop carried over to the device";
    src->Stop();
    world.Step(kFrame);
    EXPECT_EQ(world.log().Count("runs silent"), 0u);
}

}  // namespace
