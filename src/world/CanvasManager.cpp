/*
 * Shows the coin count on an overlay that starts hidden and is closed again by a delayed call.
 * Start publishes the object as Instance and finds the text once for later openings.
 */
#include "world/CanvasManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "rewards/BrawnManager.h"

ENG_REGISTER(CanvasManager)

void CanvasManager::Reflect(eng::ComponentBuilder<CanvasManager>& b) {
    b.Field("money", &CanvasManager::money)
        .Method("OpenMoneyNoTab", &CanvasManager::OpenMoneyNoTab)
        .Method("CloseMoneyObject", &CanvasManager::CloseMoneyObject);
}

void CanvasManager::Start() {
    Instance = this;
    if (eng::GameObject* m = money.get()) {
        moneyText_ = m->GetComponentInChildren<eng::Text>(true);
        m->SetActive(false);
    }
}

void CanvasManager::OnDestroy() {
    // A newer manager may have taken Instance already; clearing it then would lose the live one.
    if (Instance.get() == this) Instance = nullptr;
}

void CanvasManager::OpenMoneyNoTab() {
    eng::GameObject* m = money.get();
    if (!m) return;
    m->SetActive(true);
    // Read at each opening; the number does not follow changes while shown.
    if (eng::Text* t = moneyText_.get()) t->text = std::to_string(BrawnManager::Instance().Coins());
    Invoke(&CanvasManager::CloseMoneyObject, kMoneyTime);
}

void CanvasManager::CloseMoneyObject() {
    if (eng::GameObject* m = money.get()) m->SetActive(false);
}
