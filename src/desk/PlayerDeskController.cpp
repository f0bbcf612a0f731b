#include "desk/PlayerDeskController.h"

#include "desk/WorkDeskManager.h"
#include "engine/anim/Animator.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"

ENG_REGISTER(PlayerDeskController)

void PlayerDeskController::Reflect(eng::ComponentBuilder<PlayerDeskController>& b) {
    b.Field("cam", &PlayerDeskController::cam)
        .Field("hit", &PlayerDeskController::hit)
        .Field("layer", &PlayerDeskController::layer)
        .Field("deskInfoText", &PlayerDeskController::deskInfoText)
        .Field("approvedStamp", &PlayerDeskController::approvedStamp)
        .Field("deniedStamp", &PlayerDeskController::deniedStamp)
        .Field("gunKey", &PlayerDeskController::gunKey)
        .Field("handAnim", &PlayerDeskController::handAnim)
        .Field("movingStampName", &PlayerDeskController::movingStampName)
        .Field("movingHandObjName", &PlayerDeskController::movingHandObjName)
        .Field("handDropPos", &PlayerDeskController::handDropPos)
        .Field("approvedStampTemplate", &PlayerDeskController::approvedStampTemplate)
        .Field("deniedStampTemplate", &PlayerDeskController::deniedStampTemplate)
        .Field("gunKeyTemplate", &PlayerDeskController::gunKeyTemplate)
        .Field("takeItemPos", &PlayerDeskController::takeItemPos)
        .Field("takeItemPos2", &PlayerDeskController::takeItemPos2)
        .Field("movingObjName", &PlayerDeskController::movingObjName)
        .Field("movingObjName2", &PlayerDeskController::movingObjName2)
        .Field("movingObj", &PlayerDeskController::movingObj)
        .Field("movingObj2", &PlayerDeskController::movingObj2)
        .Field("workDeskManager", &PlayerDeskController::workDeskManager)
        .Field("approvedStampPos", &PlayerDeskController::approvedStampPos)
        .Field("deniedStampPos", &PlayerDeskController::deniedStampPos)
        .Field("_approvedStampPlaceHolder", &PlayerDeskController::_approvedStampPlaceHolder)
        .Field("_deniedStampPlaceHolder", &PlayerDeskController::_deniedStampPlaceHolder)
        .Method("DropAllItems", &PlayerDeskController::DropAllItems)
        .Method("RestartStamp", &PlayerDeskController::RestartStamp);
}

void PlayerDeskController::Start() {
    myCam_ = GetComponent<eng::Camera>();
    if (!cam) cam = myCam_;
}

void PlayerDeskController::Update() {
    eng::Camera* mine = myCam_.get();
    WorkDeskManager* work = workDeskManager.get();
    if (!mine || !mine->isActiveAndEnabled() || !work || !work->isWork) return;
    eng::Camera* c = cam.get();
    if (!c) return;
    hit = {};
    if (!eng::Physics::Raycast(c->transform()->position(), c->transform()->forward(), hit,
                               kRayLength, layer))
        if (eng::Text* t = deskInfoText.get()) t->text.clear();
}

void PlayerDeskController::DropStamp() {
    if (movingStampName.empty()) return;
    if (eng::Animator* a = handAnim.get()) {
        a->SetBool("approved", false);
        a->SetBool("denied", false);
    }
    bool approved = movingStampName == "approved";
    if (eng::GameObject* model = (approved ? approvedStamp : deniedStamp).get())
        model->SetActive(false);
    eng::GameObject* placed =
        eng::InstantiateTemplate(approved ? approvedStampTemplate : deniedStampTemplate);
    if (placed && handDropPos)
        placed->transform()->SetPositionAndRotation(handDropPos->position(), eng::Quat::Identity());
    (approved ? _approvedStampPlaceHolder : _deniedStampPlaceHolder) = placed;
    movingStampName.clear();
    AudioManager::Play(&AudioManager::drop, 0.5f, 0.3f);
}

void PlayerDeskController::DropKey() {
    if (movingHandObjName.empty()) return;
    if (movingHandObjName == "gunkey") {
        if (eng::GameObject* model = gunKey.get()) model->SetActive(false);
        eng::GameObject* key = eng::InstantiateTemplate(gunKeyTemplate);
        if (key && handDropPos) key->transform()->SetPosition(handDropPos->position());
        movingHandObjName.clear();
        if (eng::Animator* a = handAnim.get()) a->SetBool("gunkey", false);
    }
    AudioManager::Play(&AudioManager::drop, 0.5f, 0.3f);
}

void PlayerDeskController::DropAllItems() {
    DropStamp();
    DropKey();
}

void PlayerDeskController::RestartStamp() {
    if (eng::GameObject* s = _approvedStampPlaceHolder.get(); s && approvedStampPos)
        s->transform()->SetPosition(approvedStampPos->position());
    if (eng::GameObject* s = _deniedStampPlaceHolder.get(); s && deniedStampPos)
        s->transform()->SetPosition(deniedStampPos->position());
}
