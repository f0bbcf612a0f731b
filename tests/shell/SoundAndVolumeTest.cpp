// The master volume between the options slider and the mixer, the shell's
// music and interface-sound players, and the options menu over the game
// with its list of screen sizes.

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "shell/MasterVolume.h"
#include "shell/MenuManager.h"
#include "shell/SettingsMenu.h"
#include "shell/ShellAudio.h"
#include "shell/ShellFixture.h"
#include "shell/StoredKeys.h"

using eng::Prefs;
using shell_test::ShellWorld;

// Follows the volume from a slider position through decibels to the shared mixer, and the sounds
// from a press or a scene to the source that plays them. The menu and the game's options write the
// same stored volume and the same mixer, so a level set in one has to be found in the other. The
// music and click sources belong to ShellAudio rather than to a scene, which lets them play across
// a load. The last test ties the options panel to paused time and the mouse lock.
TEST(MasterVolume, TheSliderLevelBecomesDecibels) {
    struct Case {
        float slider, db;
    };
    // The level is 20 times the base-10 logarithm of the slider: 0.5 gives -6.02 and 0.1 gives
    // -20. Zero has no logarithm and takes the floor of -80, and values outside 0 to 1 are treated
    // as the nearer end.
    for (const Case& c : {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{0, -80},
                          Case{-1, -80}, Case{2, 0}}) {
        SCOPED_TRACE(c.slider);
        EXPECT_NEAR(shell::SliderToDb(c.slider), c.db, 0.01f);
    }
}

namespace {
struct Sound : ShellWorld {
    // Loads the mixer by its asset name and relies on getting the object the shell itself changes,
    // so levels set by the menu can be read here.
    std::shared_ptr<const eng::AudioMixer> Mixer() {
        std::string err;
        auto m = eng::Assets::Load<eng::AudioMixer>(shell::kGameMixer, err);
        EXPECT_TRUE(m) << err;
        return m;
    }
};
}  // namespace

TEST_F(Sound, TheMenuSliderSetsTheMixerAndTheStore) {
    Load("Menu");
    auto* menu = Get<MenuManager>("Menu");
    auto mixer = Mixer();
    EXPECT_FLOAT_EQ(menu->volumeSlider->value(), 1) << "no stored volume is full volume";
    EXPECT_FLOAT_EQ(shell::MixerDb(mixer.get()), 0);

    menu->volumeSlider->SetValue(0);  // the slider's own event reaches SetVolume
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume", -1), 0);
    EXPECT_LE(shell::MixerDb(mixer.get()), eng::AudioMixer::kSilentDb);
    // The floor has to be true silence: a plain conversion of -80 dB would still leave a gain of
    // 0.0001.
    EXPECT_FLOAT_EQ(eng::AudioMixer::DbToGain(shell::MixerDb(mixer.get())), 0);

    menu->volumeSlider->SetValue(0.5f);
    EXPECT_NEAR(shell::MixerDb(mixer.get()), -6.02f, 0.01f);

    // The game scene's options start from what the menu stored.
    Load("Main");
    auto* options = Get<SettingsMenu>("Shell");
    EXPECT_FLOAT_EQ(options->volumeSlider->value(), 0.5f);
    // Called directly this time, to show that the game's options reach the same store key and
    // mixer as the menu's slider.
    options->SetVolume(0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume", -1), 0);
    EXPECT_LE(shell::MixerDb(mixer.get()), eng::AudioMixer::kSilentDb);
}

TEST_F(Sound, FactorsReadFullWhenAbsentAndTheSwitchesSetThem) {
    shell::ShellAudio& audio = shell::ShellAudio::Instance();
    EXPECT_FLOAT_EQ(Prefs::GetFloat(shell::keys::kGameMusicValue), 1) << "written when made";
    // Wipes the values written when the player was made, so the factors now have to supply their
    // default of 1 themselves.
    Prefs::DeleteAll();  // a new game
    EXPECT_FLOAT_EQ(shell::MusicFactor(), 1);
    EXPECT_FLOAT_EQ(shell::SoundFactor(), 1);
    // One switch turns off both: the music factor falls to 0 along with the sound factor.
    audio.SoundsOff();
    EXPECT_FLOAT_EQ(shell::SoundFactor(), 0);
    EXPECT_FLOAT_EQ(shell::MusicFactor(), 0);
    EXPECT_FLOAT_EQ(audio.musicSource()->volume, 0) << "the music playing falls silent";
    audio.SoundsOn();
    EXPECT_FLOAT_EQ(shell::MusicFactor(), 1);
}

TEST_F(Sound, MusicComesFromARealFileAndAMissingOneIsSkippedOnce) {
    Load("Start");
    shell::ShellAudio& audio = shell::ShellAudio::Instance();
    ASSERT_NE(audio.musicSource(), nullptr);
    EXPECT_TRUE(audio.musicSource()->isPlaying()) << "the start scene starts the music";
    ASSERT_NE(audio.musicSource()->clip, nullptr);
    EXPECT_EQ(audio.musicSource()->clip->name, "sounds/music_loop.wav");

    // Stopped first, so that silence at the end shows the missing file started nothing.
    audio.StopMusic();
    // The log is compared with its count from before, so the two requests below must add one entry
    // between them.
    const size_t before = w.log().Count("Sounds/NoSuchMusic");
    audio.PlayMusic("Sounds/NoSuchMusic");
    audio.PlayMusic("Sounds/NoSuchMusic");
    EXPECT_EQ(w.log().Count("Sounds/NoSuchMusic") - before, 1u);
    EXPECT_FALSE(audio.musicSource()->isPlaying());
}

TEST_F(Sound, AClickJustBeforeASceneChangeStillSounds) {
    Load("Menu");
    auto* menu = Get<MenuManager>("Menu");
    menu->ButtonSfx();
    // The menu is left in the same frame.
    eng::Scenes::LoadScene("TestUi");
    w.StepFrames(2);
    ASSERT_EQ(Active(), "TestUi");
    // Asked of ShellAudio after the load, since the menu that triggered the click no longer
    // exists.
    eng::AudioSource* src = shell::ShellAudio::Instance().soundSource();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying()) << "the click goes on in the next scene";
}

// The day restarted (or any scene change) with the options still open: the
// menu goes with its scene, and the next scene's look is free again.
TEST_F(Sound, OptionsThatGoWithTheirSceneLetGoOfTheLook) {
    Load("Main");
    auto* options = Get<SettingsMenu>("Shell");
    w.GetSystem<eng::InputSystem>().PressButton("esc");
    w.StepFrames(2);
    ASSERT_TRUE(options->optionsPanel->activeSelf());
    ASSERT_TRUE(shell::LookLock::mouseStuck);
    eng::Scenes::LoadScene("TestUi");
    w.StepFrames(2);
    ASSERT_EQ(Active(), "TestUi");
    EXPECT_FALSE(shell::LookLock::mouseStuck);
}

TEST_F(Sound, EscapeOpensAndClosesTheOptionsOverTheGame) {
    Load("Main");
    auto* options = Get<SettingsMenu>("Shell");
    auto& input = w.GetSystem<eng::InputSystem>();
    // The third press shows that closing left the toggle in order, and it leaves the panel open
    // for the direct close below.
    for (bool open : {true, false, true}) {
        SCOPED_TRACE(open ? "open" : "close");
        input.PressButton("esc");
        // The press is only queued; stepping the world lets the options menu see it.
        w.StepFrames(2);
        EXPECT_EQ(options->optionsPanel->activeSelf(), open);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), open ? 0 : 1);
        EXPECT_EQ(shell::LookLock::mouseStuck, open);
    }
    // Closing by the button has to undo all three effects, as Escape does: the panel, the stopped
    // time and the mouse lock.
    options->CloseOptionsMenu();
    EXPECT_FALSE(options->optionsPanel->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(shell::LookLock::mouseStuck);

    // Off in the menu's own options: Escape does nothing there.
    options->isMainOptions = false;
    // The panel is closed at this point, so a press that was still heeded would open it.
    input.PressButton("esc");
    w.StepFrames(2);
    EXPECT_FALSE(options->optionsPanel->activeSelf());
}

// The screen-size list of the game's options comes up on the size the game
// runs at, among others of the same width.
TEST_F(Sound, TheScreenSizeListComesUpOnTheCurrentSize) {
    // The screen is the process's: put back as it was, whatever happens.
    struct KeepScreen {
        std::vector<eng::Resolution> list = eng::Screen::resolutions();
        int width = eng::Screen::width(), height = eng::Screen::height();
        ~KeepScreen() {
            eng::Screen::SetResolutions(list);
            eng::Screen::SetSize(width, height);
        }
    } keep;
    eng::Screen::SetResolutions(
        {{1280, 720, 60}, {1280, 800, 60}, {1280, 1024, 60}, {1920, 1080, 60}});
    eng::Screen::SetSize(1280, 800);
    Load("Main");
    auto* options = Get<SettingsMenu>("Shell");
    ASSERT_NE(options->resolutionDropdown.get(), nullptr);
    EXPECT_EQ(options->currentResolutionIndex, 1) << "1280 x 800, not another of its width";
    EXPECT_EQ(options->resolutionDropdown->value(), 1);
}
