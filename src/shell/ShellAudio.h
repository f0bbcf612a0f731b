#pragma once
// The shell's two players: the background music and the interface sounds
// ("Sounds/Button", "Sounds/Lost"). Both live on one object kept across
// scene loads, so a click asked for in the frame a scene is left still
// sounds in the next one. Sounds are named as resources; the sound
// catalogue (content/sounds/catalogue.json) says which file each name is.
// A name that is nowhere is logged once and played as nothing.
//
// The music plays at the music factor and the interface sounds at the sound
// factor of the store (1 when absent: a fresh store is not a muted one).

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
class World;
}  // namespace eng

namespace shell {

// The game's mixer, with the master "volume" the options set.
inline constexpr const char* kGameMixer = "mixers/game.json";

// The stored factors, 1 when the key is absent.
[[nodiscard]] float MusicFactor();
[[nodiscard]] float SoundFactor();

// The clip of a resource name, from the catalogue or content/resources/;
// null (logged once per name) when there is none.
std::shared_ptr<const eng::AudioClip> LoadSoundResource(const std::string& name);

// What is wrong with the sound catalogue, one line each naming the entry and
// its field: an entry that is no object, a file that is not there or is no
// WAV file. Empty when it holds or there is none (the game checks it at
// start).
std::vector<std::string> SoundCatalogueFaults();

class ShellAudio {
public:
    // The players of the running world, made on first use. Making them
    // writes both factors as 1, as the shell does when the program starts.
    static ShellAudio& Instance();

    // Background music, looped; the same name again keeps it playing.
    void PlayMusic(const std::string& name);
    void StopMusic();
    // An interface sound once, at the sound factor times `volume`.
    void PlaySound(const std::string& name, float volume = 1);
    void PlaySound(std::shared_ptr<const eng::AudioClip> clip, float volume = 1);
    // The settings panel's switches: both factors 0, or both 1.
    void SoundsOff();
    void SoundsOn();

    [[nodiscard]] eng::AudioSource* musicSource() const;
    [[nodiscard]] eng::AudioSource* soundSource() const;
    [[nodiscard]] const std::string& musicName() const { return musicName_; }

private:
    void Ensure();
    eng::World* world_ = nullptr;
    bool made_ = false;
    std::string musicName_;
    struct Sources;
    std::shared_ptr<Sources> sources_;
};

}  // namespace shell
