#pragma once
// One citizen: walks to the window when called, faces it, asks for his
// papers to be taken, and walks off through the exit of his ruling once all
// of them are back.

#include "desk/ImmigrandEnum.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class Papers;
class Dialog;
class ImmigrantManager;

class Immigrant : public eng::Behaviour {
    ENG_COMPONENT(Immigrant)
public:
    static constexpr float WALK_SPEED = 1.5f;
    static constexpr float STOP_SPEED = 0.0f;

    eng::Ref<eng::NavMeshAgent> myAgent;
    ImmigrandEnum myEnum = ImmigrandEnum::Ranked;
    eng::Ref<eng::Transform> queryPos;
    eng::Ref<eng::Transform> queryAccessPosition;
    eng::Ref<eng::Transform> queryRejectPosition;
    eng::Ref<eng::Animator> anim;  // bool "walk", trigger "took"
    eng::Ref<eng::Transform> queryLookPos;
    float queryPosDistance = 0;
    float speed = 0;
    bool end = false;
    eng::Ref<Papers> papers;
    bool access = false;  // the correct ruling: true to let him through
    bool goTime = false;
    float accesPositionDistance = 0;
    float rejectPositionDistance = 0;
    eng::Ref<Dialog> dialog;
    eng::Ref<ImmigrantManager> immigrantManager;
    bool dropedDocuments = false;

    void Awake() override;
    void Update() override;

    void SetEnumAccess() { myEnum = ImmigrandEnum::Access; }
    void SetEnumReject() { myEnum = ImmigrandEnum::Reject; }
    void SpawnPapers();
    void TookItem();
    // The verdict step: judges the ruling, once. Normally the manager runs
    // it 3 s after the citizen starts to leave, whether or not he is still
    // there by then.
    void NextImmigrantOpen();

    static void Reflect(eng::ComponentBuilder<Immigrant>& b);

private:
    void WalkTo(const eng::Ref<eng::Transform>& target);
    void Leave(const eng::Ref<eng::Transform>& exit, float distance);
};
