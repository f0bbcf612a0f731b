/*
 * Plays a random step clip at half volume while the agent moves at walking speed. Update and the
 * Step coroutine share footstepsSFX: Update lowers it when it starts a step and Step raises it
 * half a second later, which sets the rhythm.
 */
#include "desk/ImmigrantFootsteps.h"

#include "desk/Immigrant.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

ENG_REGISTER(ImmigrantFootsteps)

void ImmigrantFootsteps::Reflect(eng::ComponentBuilder<ImmigrantFootsteps>& b) {
    b.Field("mySource", &ImmigrantFootsteps::mySource)
        .Field("myFootstepsClips", &ImmigrantFootsteps::myFootstepsClips)
        .Field("myAgent", &ImmigrantFootsteps::myAgent)
        .Field("footstepsSFX", &ImmigrantFootsteps::footstepsSFX);
}

void ImmigrantFootsteps::Awake() {
    if (!mySource) mySource = GetComponent<eng::AudioSource>();
    if (!myAgent) myAgent = GetComponent<eng::NavMeshAgent>();
}

void ImmigrantFootsteps::Update() {
    eng::NavMeshAgent* agent = myAgent.get();
    // The exact comparison holds because Immigrant::Update copies WALK_SPEED itself into the
    // agent.
    if (agent && agent->speed == Immigrant::WALK_SPEED && footstepsSFX) {
        footstepsSFX = false;
        StartCoroutine(Step());
    }
}

eng::Routine ImmigrantFootsteps::Step() {
    if (eng::AudioSource* s = mySource.get(); s && !myFootstepsClips.empty())
        s->PlayOneShot(myFootstepsClips[static_cast<size_t>(
                           eng::Random::Range(0, static_cast<int>(myFootstepsClips.size())))],
                       0.5f);
    // The wait and the reset run even without a source or clips; if the flag stayed down, no later
    // step could start.
    co_await eng::WaitForSeconds{0.5f};
    footstepsSFX = true;
}
