/*
 * Plays music and interface sounds by resource name, through two sources on one object.
 * LoadSoundResource turns a name into a clip, looking in the catalogue map and then in the
 * resources, and the clip goes to the music or the sound source. Callers come in through Instance,
 * which sets the world, writes the factors and has Ensure make the sources. Until the sources
 * exist, their getters give null and the play calls return without effect.
 */
#include "shell/ShellAudio.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "shell/StoredKeys.h"
#include "shell/WorldOwned.h"

namespace shell {

float MusicFactor() {
    return eng::Prefs::GetFloat(keys::kGameMusicValue, 1.0f);
}
float SoundFactor() {
    return eng::Prefs::GetFloat(keys::kGameSoundValue, 1.0f);
}

namespace {

// Maps each resource name to its path under sounds/. The map is built on the first call and kept
// for the rest of the run, so later edits to the catalogue are not seen, and a failed read leaves
// it empty. Entries lacking either string are skipped, and for a repeated name the last entry
// wins.
const std::map<std::string, std::string>& CatalogueResources() {
    static const std::map<std::string, std::string> byName = [] {
        std::map<std::string, std::string> out;
        eng::Value doc;
        std::string err;
        if (!eng::ReadContentJson("sounds/catalogue.json", doc, err)) {
            eng::Debug::LogWarning("the sound catalogue can't be read: " + err);
            return out;
        }
        const eng::Value* list = doc.Find("sounds");
        if (!list || !list->IsArray()) return out;
        for (const eng::Value& e : list->AsArray()) {
            const eng::Value* res = e.Find("resource");
            const eng::Value* file = e.Find("file");
            if (res && file && res->IsString() && file->IsString())
                out[res->AsString()] = "sounds/" + file->AsString();
        }
        return out;
    }();
    return byName;
}

}  // namespace

// Reads the catalogue afresh instead of using the cached map, which has already dropped the
// entries that this function must report. It goes on after a bad entry, so one call lists the
// faults of them all.
std::vector<std::string> SoundCatalogueFaults() {
    constexpr const char* kFile = "sounds/catalogue.json";
    std::vector<std::string> faults;
    eng::Value doc;
    std::string err;
    // Content with no sounds at all (a test's own folder) has no catalogue.
    std::error_code ec;
    const std::string path = eng::Assets::FullPath(kFile, err);
    if (path.empty() || !std::filesystem::exists(path, ec)) return {};
    if (!eng::ReadContentJson(kFile, doc, err))
        return {"the sound catalogue can't be read: " + err};
    const eng::Value* list = doc.Find("sounds");
    if (!list || !list->IsArray()) return {std::string(kFile) + ": expected a \"sounds\" array"};
    const auto& entries = list->AsArray();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string at = std::string(kFile) + ": sounds[" + std::to_string(i) + "]";
        const eng::Value& e = entries[i];
        if (!e.IsObject()) {
            faults.push_back(at + ": expected an object, found " + eng::DescribeValue(e));
            continue;
        }
        // Both keys may be absent; they are faults only when present with another type. The file
        // name below is required.
        for (const char* key : {"resource", "field"})
            if (const eng::Value* v = e.Find(key); v && !v->IsString())
                faults.push_back(at + "." + key + ": expected a string, found " +
                                 eng::DescribeValue(*v));
        const eng::Value* file = e.Find("file");
        if (!file || !file->IsString()) {
            faults.push_back(at + ".file: expected the name of a sound file");
            continue;
        }
        const std::string full = eng::Assets::FullPath("sounds/" + file->AsString(), err);
        std::ifstream in(full.empty() ? std::string() : full, std::ios::binary);
        // A WAV file opens with "RIFF", four bytes of size, then "WAVE", hence the 12 bytes and
        // the comparison at offset 8.
        char head[12] = {};
        in.read(head, sizeof head);
        // Also taken when fewer than 12 bytes could be read, since a short read sets the stream's
        // fail state. The header is compared only once it is complete.
        if (full.empty() || !in)
            faults.push_back(at + ".file: no sound file \"" + eng::Bounded(file->AsString(), 200) +
                             "\" under sounds/");
        else if (std::string_view(head, 4) != "RIFF" || std::string_view(head + 8, 4) != "WAVE")
            faults.push_back(at + ".file: \"" + file->AsString() + "\" is not a WAV file");
    }
    return faults;
}

std::shared_ptr<const eng::AudioClip> LoadSoundResource(const std::string& name) {
    // Shared by both warnings below, so a name asked for every frame fills the log with one line,
    // not hundreds.
    static std::set<std::string> reported;
    const auto& cat = CatalogueResources();
    if (auto it = cat.find(name); it != cat.end()) {
        std::string err;
        if (auto clip = eng::Assets::Load<eng::AudioClip>(it->second, err)) return clip;
        if (reported.insert(name).second) eng::Debug::LogWarning("sound \"" + name + "\": " + err);
        // A catalogued name whose file fails to load ends here; it does not fall back to the
        // resources.
        return nullptr;
    }
    if (!eng::Resources::Find(name).empty()) return eng::Resources::Load<eng::AudioClip>(name);
    if (reported.insert(name).second)
        eng::Debug::LogWarning("no sound \"" + name + "\"; it is skipped");
    return nullptr;
}

struct ShellAudio::Sources {
    eng::Ref<eng::AudioSource> music, sound;
};

ShellAudio& ShellAudio::Instance() {
    ShellAudio& a = PerWorld<ShellAudio>();
    // Runs once for each world's players. world_ must be set before Ensure, which makes nothing
    // without it.
    if (!a.made_) {
        a.made_ = true;
        a.world_ = eng::World::Current();
        eng::Prefs::SetFloat(keys::kGameMusicValue, 1.0f);
        eng::Prefs::SetFloat(keys::kGameSoundValue, 1.0f);
        eng::Prefs::Save();
    }
    a.Ensure();
    return a;
}

void ShellAudio::Ensure() {
    // Instance calls this each time, so if either source has gone, a new object with both is made
    // and the old pair is let go.
    if (sources_ && sources_->music && sources_->sound) return;
    if (!world_) return;
    sources_ = std::make_shared<Sources>();
    eng::GameObject* go = world_->CreateObject("ShellAudio");
    eng::DontDestroyOnLoad(go);
    auto* music = go->AddComponent<eng::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    auto* sound = go->AddComponent<eng::AudioSource>();
    sound->playOnAwake = false;
    // Both through the game's mixer, so the master volume reaches them.
    std::string err;
    if (auto mixer = eng::Assets::Load<eng::AudioMixer>(kGameMixer, err)) {
        music->mixer = mixer;
        music->mixerGroup = "Music";
        sound->mixer = mixer;
        sound->mixerGroup = "Effects";
    }
    sources_->music = music;
    sources_->sound = sound;
}

eng::AudioSource* ShellAudio::musicSource() const {
    return sources_ ? sources_->music.get() : nullptr;
}
eng::AudioSource* ShellAudio::soundSource() const {
    return sources_ ? sources_->sound.get() : nullptr;
}

void ShellAudio::PlayMusic(const std::string& name) {
    eng::AudioSource* src = musicSource();
    if (!src) return;
    // Only a track that is still playing is left alone; the same name after a stop starts from the
    // beginning.
    if (name == musicName_ && src->isPlaying()) return;
    auto clip = LoadSoundResource(name);
    // Returning before musicName_ changes keeps the present track and its name when the new one
    // can't be loaded.
    if (!clip) return;
    musicName_ = name;
    src->clip = clip;
    src->volume = MusicFactor();
    src->Play();
}

void ShellAudio::StopMusic() {
    if (eng::AudioSource* src = musicSource()) src->Stop();
    musicName_.clear();
}

void ShellAudio::PlaySound(const std::string& name, float volume) {
    PlaySound(LoadSoundResource(name), volume);
}

void ShellAudio::PlaySound(std::shared_ptr<const eng::AudioClip> clip, float volume) {
    eng::AudioSource* src = soundSource();
    if (!src || !clip) return;
    // The factor is read at each call, so a switch in the settings counts from the next sound on.
    // A volume of 0.5 plays at 0.5 with the factor at 1, and at 0 with it at 0.
    src->PlayOneShot(std::move(clip), volume * SoundFactor());
}

void ShellAudio::SoundsOff() {
    eng::Prefs::SetFloat(keys::kGameMusicValue, 0.0f);
    eng::Prefs::SetFloat(keys::kGameSoundValue, 0.0f);
    eng::Prefs::Save();
    // The music is silenced, not stopped, so SoundsOn can bring it back by volume alone. PlayMusic
    // set that volume when the track began and won't read the factor again for it, so it is
    // changed here directly.
    if (eng::AudioSource* m = musicSource()) m->volume = 0;
}

void ShellAudio::SoundsOn() {
    eng::Prefs::SetFloat(keys::kGameMusicValue, 1.0f);
    eng::Prefs::SetFloat(keys::kGameSoundValue, 1.0f);
    eng::Prefs::Save();
    if (eng::AudioSource* m = musicSource()) m->volume = 1;
}

}  // namespace shell
