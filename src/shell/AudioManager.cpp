/*
 * Plays the game's sound effects from one shared catalogue. A call to the static Play names a clip
 * by member pointer, finds the catalogue through Instance and starts a coroutine that waits out
 * the delay before playing the clip on mySource. One table of names and member pointers,
 * ClipFields, also drives Reflect, so a clip is made known to the engine by its entry there.
 */
#include "shell/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

ENG_REGISTER(AudioManager)

const std::array<std::pair<const char*, AudioManager::ClipField>, 72>& AudioManager::ClipFields() {
    // Built on the first call, so it is ready whenever Reflect asks for it, even during static
    // initialisation. A new clip needs an entry here and a larger size in both declarations and
    // this line: too many entries do not compile, while too few leave a null name at the end that
    // Reflect would pass on.
    static const std::array<std::pair<const char*, ClipField>, 72> fields = {{
        {"drop", &AudioManager::drop},
        {"take", &AudioManager::take},
        {"stamp2", &AudioManager::stamp2},
        {"objCheckerButton", &AudioManager::objCheckerButton},
        {"dataComporision", &AudioManager::dataComporision},
        {"dataIrrelevant", &AudioManager::dataIrrelevant},
        {"dropPassport", &AudioManager::dropPassport},
        {"takePassport", &AudioManager::takePassport},
        {"dataMatched", &AudioManager::dataMatched},
        {"dataMissed", &AudioManager::dataMissed},
        {"sniperShot", &AudioManager::sniperShot},
        {"locked", &AudioManager::locked},
        {"lockerClose", &AudioManager::lockerClose},
        {"lockerOpen", &AudioManager::lockerOpen},
        {"lockOpen", &AudioManager::lockOpen},
        {"smallBoxOpen", &AudioManager::smallBoxOpen},
        {"sniperTake", &AudioManager::sniperTake},
        {"smallBoxClose", &AudioManager::smallBoxClose},
        {"gunRifleDry", &AudioManager::gunRifleDry},
        {"gunReload", &AudioManager::gunReload},
        {"pcOn", &AudioManager::pcOn},
        {"pcClose", &AudioManager::pcClose},
        {"click", &AudioManager::click},
        {"micStart", &AudioManager::micStart},
        {"voice_next", &AudioManager::voice_next},
        {"voice_no", &AudioManager::voice_no},
        {"voice_Okay", &AudioManager::voice_Okay},
        {"voice_PrepareYourDocuments", &AudioManager::voice_PrepareYourDocuments},
        {"voice_Talk1", &AudioManager::voice_Talk1},
        {"voice_Talk2", &AudioManager::voice_Talk2},
        {"voice_Talk3", &AudioManager::voice_Talk3},
        {"voice_Talk4", &AudioManager::voice_Talk4},
        {"error1", &AudioManager::error1},
        {"error2", &AudioManager::error2},
        {"boot", &AudioManager::boot},
        {"pcShutdown", &AudioManager::pcShutdown},
        {"metalLocked", &AudioManager::metalLocked},
        {"horn", &AudioManager::horn},
        {"wood_doorOpen", &AudioManager::wood_doorOpen},
        {"wood_doorClose", &AudioManager::wood_doorClose},
        {"buyMedicine", &AudioManager::buyMedicine},
        {"drinkPotion", &AudioManager::drinkPotion},
        {"enterbed", &AudioManager::enterbed},
        {"yawn", &AudioManager::yawn},
        {"gasDoorOpen", &AudioManager::gasDoorOpen},
        {"gasDoorClose", &AudioManager::gasDoorClose},
        {"metalDoorClose", &AudioManager::metalDoorClose},
        {"metalDoorOpen", &AudioManager::metalDoorOpen},
        {"drawerOpen", &AudioManager::drawerOpen},
        {"drawerClose", &AudioManager::drawerClose},
        {"coindrop", &AudioManager::coindrop},
        {"gamblingClick", &AudioManager::gamblingClick},
        {"takecoin", &AudioManager::takecoin},
        {"throwCoin", &AudioManager::throwCoin},
        {"winCoinSfx", &AudioManager::winCoinSfx},
        {"lever", &AudioManager::lever},
        {"finishHorse", &AudioManager::finishHorse},
        {"truckSfx", &AudioManager::truckSfx},
        {"curtain", &AudioManager::curtain},
        {"alarm", &AudioManager::alarm},
        {"map", &AudioManager::map},
        {"newspaper", &AudioManager::newspaper},
        {"sitChair", &AudioManager::sitChair},
        {"getUpChair", &AudioManager::getUpChair},
        {"signature", &AudioManager::signature},
        {"documanDrop", &AudioManager::documanDrop},
        {"documanGive", &AudioManager::documanGive},
        {"documanKeep", &AudioManager::documanKeep},
        {"documanTake", &AudioManager::documanTake},
        {"talk", &AudioManager::talk},
        {"switchWet", &AudioManager::switchWet},
        {"stamp", &AudioManager::stamp},
    }};
    return fields;
}

void AudioManager::Reflect(eng::ComponentBuilder<AudioManager>& b) {
    b.Field("mySource", &AudioManager::mySource);
    // The names in the table become the field names, so changing a string there changes the name
    // under which the clip is set, even if the member keeps its own.
    for (const auto& [name, field] : ClipFields()) b.Field(name, field);
}

void AudioManager::Awake() {
    // Taken over only when no catalogue is set or the old one went with its scene.
    if (!Instance) Instance = this;
}

void AudioManager::PlaySound(Clip clip, float volume, float delay) {
    // Returns at once; each call starts its own coroutine, so several delays can run side by side.
    StartCoroutine(playSound(std::move(clip), volume, delay));
}

// The clip is taken by value so that the coroutine owns its share across the wait; a reference
// could outlive the caller's variable.
eng::Routine AudioManager::playSound(Clip clip, float volume, float delay) {
    co_await eng::WaitForSeconds{delay};
    // Checked after the wait, not before, since the source can go while the delay runs. An unset
    // clip ends here without a sound.
    if (mySource && clip) mySource->PlayOneShot(clip, volume);
}

void AudioManager::Play(ClipField clip, float volume, float delay) {
    AudioManager* m = Instance.get();
    // Covers menus and scene changes with no catalogue, and one that is switched off and should
    // not start coroutines.
    if (!m || !m->isActiveAndEnabled()) return;
    // The member pointer is applied only after the null check; it picks the clip from the
    // catalogue in use at the time of the call, not at the end of the delay.
    m->PlaySound(m->*clip, volume, delay);
}
