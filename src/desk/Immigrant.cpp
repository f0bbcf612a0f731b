/*
 * Drives a citizen through the booth with a state machine run each frame in Update. Query walks
 * him to the window and starts his talk on arrival; Access and Reject hold him until goTime is
 * set, then hand his verdict to ImmigrantManager and walk him to the matching exit, where he is
 * destroyed. speed is the value the steps share: it feeds the agent and the walk animation, and a
 * change in it marks the work that must run once.
 */
#include "desk/Immigrant.h"

#include "desk/AccessPrizesFarmer.h"
#include "desk/Dialog.h"
#include "desk/ImmigrantManager.h"
#include "desk/Papers.h"
#include "desk/SpyMan.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/store/Prefs.h"
#include "shell/AudioManager.h"
#include "shell/StoredKeys.h"

ENG_REGISTER(Immigrant)

void Immigrant::Reflect(eng::ComponentBuilder<Immigrant>& b) {
    b.Field("myAgent", &Immigrant::myAgent)
        .Field("myEnum", &Immigrant::myEnum)
        .Field("queryPos", &Immigrant::queryPos)
        .Field("queryAccessPosition", &Immigrant::queryAccessPosition)
        .Field("queryRejectPosition", &Immigrant::queryRejectPosition)
        .Field("anim", &Immigrant::anim)
        .Field("queryLookPos", &Immigrant::queryLookPos)
        .Field("queryPosDistance", &Immigrant::queryPosDistance)
        .Field("speed", &Immigrant::speed)
        .Field("end", &Immigrant::end)
        .Field("papers", &Immigrant::papers)
        .Field("access", &Immigrant::access)
        .Field("goTime", &Immigrant::goTime)
        .Field("accesPositionDistance", &Immigrant::accesPositionDistance)
        .Field("rejectPositionDistance", &Immigrant::rejectPositionDistance)
        .Field("dialog", &Immigrant::dialog)
        .Field("immigrantManager", &Immigrant::immigrantManager)
        .Field("dropedDocuments", &Immigrant::dropedDocuments)
        .Method("SetEnumAccess", &Immigrant::SetEnumAccess)
        .Method("SetEnumReject", &Immigrant::SetEnumReject)
        .Method("SpawnPapers", &Immigrant::SpawnPapers)
        .Method("TookItem", &Immigrant::TookItem)
        .Method("NextImmigrantOpen", &Immigrant::NextImmigrantOpen);
}

// A state stored in the scene is overwritten here and papers is looked up afresh, while dialog,
// myAgent and immigrantManager are searched for only when empty.
void Immigrant::Awake() {
    // The first time the day's queue switches him on.
    myEnum = ImmigrandEnum::Ranked;
    papers = GetComponent<Papers>();
    if (!dialog) dialog = GetComponent<Dialog>();
    if (!myAgent) myAgent = GetComponent<eng::NavMeshAgent>();
    if (!immigrantManager) immigrantManager = eng::FindObjectOfType<ImmigrantManager>(true);
}

namespace {
// An unset target measures 0, which reads as already there, so a caller that must tell the two
// apart has to check the target itself, as Leave does.
float DistanceTo(const eng::Transform* me, const eng::Ref<eng::Transform>& t) {
    return t ? eng::Vec3::Distance(me->position(), t->position()) : 0.0f;
}
}  // namespace

// Plans again when the agent has no path or the target has moved more than 0.01 from its
// destination, so a moving target is still followed.
void Immigrant::WalkTo(const eng::Ref<eng::Transform>& target) {
    eng::NavMeshAgent* agent = myAgent.get();
    eng::Transform* t = target.get();
    if (!agent || !t) return;
    // Asking for the same place every frame would plan the same path again.
    if (!agent->hasPath() || eng::Vec3::Distance(agent->destination(), t->position()) > 0.01f)
        agent->SetDestination(t->position());
}

// The agent and animator take speed before the switch runs, so a speed set in the switch reaches
// them on the next update.
void Immigrant::Update() {
    if (eng::NavMeshAgent* agent = myAgent.get()) agent->speed = speed;
    queryPosDistance = DistanceTo(transform(), queryPos);
    accesPositionDistance = DistanceTo(transform(), queryAccessPosition);
    rejectPositionDistance = DistanceTo(transform(), queryRejectPosition);
    if (eng::Animator* a = anim.get()) {
        // Exact comparison works because the switch assigns these same constants; a speed of
        // another value leaves the animation as it was.
        if (speed == WALK_SPEED) a->SetBool("walk", true);
        if (speed == STOP_SPEED) a->SetBool("walk", false);
    }
    switch (myEnum) {
        case ImmigrandEnum::Ranked:
            break;
        case ImmigrandEnum::Query:
            if (queryPosDistance > 0.5f) {
                WalkTo(queryPos);
                speed = WALK_SPEED;
            } else {
                // Only the change from moving to stopped starts the talk and the "took" trigger,
                // so standing here for many frames does it once. Moved beyond 0.5 from the spot,
                // he would walk back and start both again.
                if (speed != STOP_SPEED) {
                    speed = STOP_SPEED;
                    Invoke(&Immigrant::TookItem, 1.0f);
                    if (Dialog* d = dialog.get()) d->DialogStart();
                }
                if (eng::Transform* look = queryLookPos.get()) {
                    eng::Vec3 p = look->position();
                    // His own height replaces that of the look point, so he turns without tilting
                    // up or down.
                    transform()->LookAt({p.x, transform()->position().y, p.z});
                }
            }
            break;
        case ImmigrandEnum::Access:
            if (!goTime) break;
            // He waited at STOP_SPEED, so this block runs on the first update after goTime is set
            // and is skipped from then on. The verdict, the gift and the addition below depend on
            // that to happen once.
            if (speed != WALK_SPEED) {
                speed = WALK_SPEED;
                if (ImmigrantManager* m = immigrantManager.get()) m->BeginVerdict(this);
                if (auto* farmer = GetComponent<AccessPrizesFarmer>()) {
                    AudioManager::Play(&AudioManager::dropPassport, 0.6f, 0.3f);
                    if (eng::GameObject* gift = farmer->prizes.get()) {
                        // The gift stays on the desk when he walks off, as
                        // the papers do: it is no longer his.
                        gift->transform()->SetParent(nullptr);
                        gift->SetActive(true);
                        // Without a spawn point the gift is shown where it already stands.
                        if (Papers* p = papers.get(); p && p->papersSpawnPoint)
                            gift->transform()->SetPosition(p->papersSpawnPoint->position());
                    }
                }
                // Letting a SpyMan through raises the stored number by 2, for example from 3 to 5;
                // rejecting him leaves it unchanged.
                if (GetComponent<SpyMan>())
                    eng::Prefs::SetInt(shell::keys::kEndGameScp,
                                       eng::Prefs::GetInt(shell::keys::kEndGameScp) + 2);
            }
            Leave(queryAccessPosition, accesPositionDistance);
            break;
        case ImmigrandEnum::Reject:
            if (!goTime) break;
            if (speed != WALK_SPEED) {
                speed = WALK_SPEED;
                // The manager runs the delay, so the verdict still comes if he reaches the exit
                // and is destroyed first.
                if (ImmigrantManager* m = immigrantManager.get()) m->BeginVerdict(this);
            }
            Leave(queryRejectPosition, rejectPositionDistance);
            break;
    }
}

// The exit is tested as well as the distance, because an unset exit gives a distance of 0 and
// would destroy him on the spot.
void Immigrant::Leave(const eng::Ref<eng::Transform>& exit, float distance) {
    WalkTo(exit);
    if (exit && distance < 0.5f) eng::Destroy(gameObject());
}

// Also called by the manager to lay the papers out again. dropedDocuments stays set until
// RunVerdict clears it, and the manager refuses a new layout without it.
void Immigrant::SpawnPapers() {
    if (Papers* p = papers.get()) p->PapersSpawn();
    AudioManager::Play(&AudioManager::dropPassport, 0.6f, 0.3f);
    dropedDocuments = true;
}

void Immigrant::TookItem() {
    if (eng::Animator* a = anim.get()) a->SetTrigger("took");
}

// Judges at once from his present state, without the 3 s delay. If the delayed verdict follows,
// RunVerdict does not judge him a second time.
void Immigrant::NextImmigrantOpen() {
    if (ImmigrantManager* m = immigrantManager.get())
        m->RunVerdict(ImmigrantManager::VerdictOf(*this));
}
