/*
 * Turns one menu press into a delayed scene change. GoGame raises the overlay and starts a
 * coroutine that waits before asking for the scene, while Update pulses the caption. The loadScene
 * flag joins them: it lets the pulse run and makes a second GoGame return at once.
 */
#include "shell/SceneLoader.h"

#include <cmath>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/StoredKeys.h"
#include "shell/Words.h"

ENG_REGISTER(SceneLoader)

void SceneLoader::Reflect(eng::ComponentBuilder<SceneLoader>& b) {
    b.Field("loadScene", &SceneLoader::loadScene)
        .Field("scene", &SceneLoader::scene)
        .Field("loadingText", &SceneLoader::loadingText)
        .Field("loadingGo", &SceneLoader::loadingGo)
        .Method("GoGame", &SceneLoader::GoGame);
}

void SceneLoader::Start() {
    if (loadingText) loadingText->text.clear();
    // A stored flag of 50 is above 4 and keeps the banner away; 0 lets it show.
    if (eng::Prefs::GetInt(shell::keys::kNoAds) <= 4) eng::Services::Ads().ShowBanner();
}

void SceneLoader::Update() {
    if (!loadScene || !loadingText) return;
    // Up for a second, down for a second.
    float t = std::fmod(eng::Time::time(), 2.0f);
    // At t = 0.25 the alpha is 0.25, at 1 it peaks at 1, and at 1.75 it is down to 0.25 again.
    loadingText->color.a = t < 1 ? t : 2 - t;
}

void SceneLoader::GoGame() {
    if (loadScene) return;
    if (loadingGo) loadingGo->SetActive(true);
    loadScene = true;
    if (loadingText) {
        loadingText->text.clear();
        if (auto caption = shell::Word("loading.caption")) loadingText->text = *caption;
    }
    StartCoroutine(LoadNewScene());
}

eng::Routine SceneLoader::LoadNewScene() {
    co_await eng::WaitForSeconds{kWaitSeconds};
    auto op = eng::Scenes::LoadSceneAsync(scene);
    // With no load operation there is nothing to poll, so the coroutine ends here.
    if (!op) co_return;
    while (!op->isDone && !op->failed) co_await eng::NextFrame{};
}
