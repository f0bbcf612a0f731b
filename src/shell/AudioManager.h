#pragma once
// The sound catalogue: one audio source and a clip for every effect of the
// game. Everything else plays an effect by naming its clip here, with a
// volume and a delay:
//
//   AudioManager::Play(&AudioManager::micStart, 1.0f, 0.0f);
//
// The delay runs on scaled time (a paused game holds its sounds until it
// resumes); even a delay of 0 waits for the next frame. Effects overlap on
// the one source and never cancel each other.

#include <array>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class AudioClip;
}  // namespace eng

class AudioManager : public eng::Behaviour {
    ENG_COMPONENT(AudioManager)
public:
    using Clip = std::shared_ptr<const eng::AudioClip>;
    using ClipField = Clip AudioManager::*;

    // The catalogue in use: the first one of the running scenes.
    static inline eng::Ref<AudioManager> Instance;

    eng::Ref<eng::AudioSource> mySource;

    // document and item handling
    Clip drop;
    Clip take;

    // stamps
    Clip stamp2;

    // field marking
    Clip objCheckerButton;

    // field comparison
    Clip dataComporision;
    Clip dataIrrelevant;

    // document and item handling
    Clip dropPassport;
    Clip takePassport;

    // field comparison
    Clip dataMatched;
    Clip dataMissed;

    // weapons and locker
    Clip sniperShot;
    Clip locked;
    Clip lockerClose;
    Clip lockerOpen;
    Clip lockOpen;
    Clip smallBoxOpen;
    Clip sniperTake;
    Clip smallBoxClose;
    Clip gunRifleDry;
    Clip gunReload;

    // desk computer
    Clip pcOn;
    Clip pcClose;
    Clip click;

    // announcements
    Clip micStart;
    Clip voice_next;
    Clip voice_no;
    Clip voice_Okay;
    Clip voice_PrepareYourDocuments;
    Clip voice_Talk1;
    Clip voice_Talk2;
    Clip voice_Talk3;
    Clip voice_Talk4;

    // penalty
    Clip error1;
    Clip error2;

    // desk computer
    Clip boot;
    Clip pcShutdown;

    // weapons and locker
    Clip metalLocked;

    // day end
    Clip horn;

    // house and world
    Clip wood_doorOpen;
    Clip wood_doorClose;
    Clip buyMedicine;
    Clip drinkPotion;
    Clip enterbed;
    Clip yawn;
    Clip gasDoorOpen;
    Clip gasDoorClose;
    Clip metalDoorClose;
    Clip metalDoorOpen;
    Clip drawerOpen;
    Clip drawerClose;

    // money and games
    Clip coindrop;
    Clip gamblingClick;
    Clip takecoin;
    Clip throwCoin;
    Clip winCoinSfx;
    Clip lever;
    Clip finishHorse;

    // travel
    Clip truckSfx;

    // booth
    Clip curtain;

    // weapons and locker
    Clip alarm;

    // world
    Clip map;

    // letters and newspaper
    Clip newspaper;

    // booth
    Clip sitChair;
    Clip getUpChair;

    // letters and newspaper
    Clip signature;

    // document hand-over
    Clip documanDrop;
    Clip documanGive;
    Clip documanKeep;
    Clip documanTake;

    // dialogue
    Clip talk;

    // endings
    Clip switchWet;

    // stamps
    Clip stamp;

    void Awake() override;

    // Plays `clip` once on mySource at `volume` after `delay` seconds.
    void PlaySound(Clip clip, float volume, float delay);
    eng::Routine playSound(Clip clip, float volume, float delay);

    // The usual call: through Instance, quietly nothing when there is none.
    static void Play(ClipField clip, float volume, float delay);

    static void Reflect(eng::ComponentBuilder<AudioManager>& b);
    // The clip fields in catalogue order, with their names.
    static const std::array<std::pair<const char*, ClipField>, 72>& ClipFields();
};
