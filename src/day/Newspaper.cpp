// The newspaper on the table at home: "keye" opens it and holds the officer
// while he reads. (The paper's own pages come with the day's news.)

#include "shell/AudioManager.h"
#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"
#include "world/WalkingMotor.h"

namespace {
const shell::UseRow<PlayerRaycast> kNewspaperRow{
    "newspaper",

    [](PlayerRaycast& ray, eng::GameObject&) {
        return shell::Offer(shell::Word("walk.newspaper.prompt"), !ray.NewspaperShown());
    },

    [](PlayerRaycast& ray, eng::GameObject&) {
        if (eng::GameObject* p = ray.newspaperPanel.get()) p->SetActive(true);
        ray.SetGeneralInfo({});
        AudioManager::Play(&AudioManager::newspaper, 0.5f, 0.0f);
        if (WalkingMotor* m = ray.playerMotor.get()) m->stuck = true;
    }};
}  // namespace
