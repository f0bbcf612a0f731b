#pragma once
// A walking citizen's steps: one step sound every half second while he walks.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class AudioClip;
class NavMeshAgent;
}  // namespace eng

class ImmigrantFootsteps : public eng::Behaviour {
    ENG_COMPONENT(ImmigrantFootsteps)
public:
    eng::Ref<eng::AudioSource> mySource;
    std::vector<std::shared_ptr<const eng::AudioClip>> myFootstepsClips;
    eng::Ref<eng::NavMeshAgent> myAgent;
    bool footstepsSFX = true;

    void Awake() override;
    void Update() override;
    static void Reflect(eng::ComponentBuilder<ImmigrantFootsteps>& b);

private:
    eng::Routine Step();
};
