/*
 * Picks which wanted faces are visible from the day number held by the queue. Show and Close only
 * play the click and switch the board's object; the faces are chosen in OnEnable, so they follow
 * the day each time the board is enabled.
 */
#include "day/WantedPanel.h"

#include <string>

#include "desk/ImmigrantManager.h"
#include "shell/AudioManager.h"

ENG_REGISTER(WantedPanel)

void WantedPanel::Reflect(eng::ComponentBuilder<WantedPanel>& b) {
    // The index counts from 0 but the names from 1, so the 18 elements are "image1" to "image18".
    b.Elements(&WantedPanel::images, [](size_t i) { return "image" + std::to_string(i + 1); })
        .Field("immigrationManager", &WantedPanel::immigrationManager)
        .Method("OpenWantedPanel", &WantedPanel::OpenWantedPanel)
        .Method("CloseAllImage", &WantedPanel::CloseAllImage)
        .Method("Show", &WantedPanel::Show)
        .Method("Close", &WantedPanel::Close);
}

void WantedPanel::OnEnable() {
    OpenWantedPanel();
}

void WantedPanel::CloseAllImage() {
    for (auto& image : images)
        if (eng::GameObject* g = image.get()) g->SetActive(false);
}

void WantedPanel::OpenWantedPanel() {
    const ImmigrantManager* queue = immigrationManager.get();
    // Without a queue the day counts as 0, which the range test below turns away.
    const int day = queue ? queue->section : 0;
    // Day 2 starts at index 0 and day 7 at 15, whose last face is 17, the end of the array.
    const int first = (day - 2) * kFacesPerDay;
    // Both tests are needed: day 1 gives first = -3, which the upper bound alone would let
    // through, and day 8 gives 18, past the end. Returning before CloseAllImage leaves the faces
    // untouched.
    if (day < 2 || first + kFacesPerDay > static_cast<int>(images.size())) return;
    CloseAllImage();
    for (int i = first; i < first + kFacesPerDay; ++i)
        if (eng::GameObject* g = images[static_cast<size_t>(i)].get()) g->SetActive(true);
}

void WantedPanel::Show() {
    AudioManager::Play(&AudioManager::click, 0.3f, 0.0f);
    gameObject()->SetActive(true);
}

void WantedPanel::Close() {
    AudioManager::Play(&AudioManager::click, 0.3f, 0.0f);
    gameObject()->SetActive(false);
}
