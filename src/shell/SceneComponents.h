#pragma once
// What each scene shows when it starts. One of these sits at the root of
// every scene of the game.
//
//   StartScene  the splash and the background music
//   MenuScene   the reward shell's main panel over the game's own menu
//   GameScene   the game panel (the pause button)
//   LoadScene   the loading panel on its own
//   FDScene, FDYScene  the two promotional screens

#include <string>

#include "engine/core/Component.h"

class StartScene : public eng::Behaviour {
    ENG_COMPONENT(StartScene)
public:
    // The background music, a resource name the sound catalogue knows.
    std::string music = "Sounds/Music";
    void Start() override;
    static void Reflect(eng::ComponentBuilder<StartScene>& b) {
        b.Field("music", &StartScene::music);
    }
};

class MenuScene : public eng::Behaviour {
    ENG_COMPONENT(MenuScene)
public:
    void Start() override;
    static void Reflect(eng::ComponentBuilder<MenuScene>&) {}
};

class GameScene : public eng::Behaviour {
    ENG_COMPONENT(GameScene)
public:
    void Start() override;
    void ShowAd();
    static void Reflect(eng::ComponentBuilder<GameScene>& b) {
        b.Method("ShowAd", &GameScene::ShowAd);
    }
};

class LoadScene : public eng::Behaviour {
    ENG_COMPONENT(LoadScene)
public:
    void Start() override;
    static void Reflect(eng::ComponentBuilder<LoadScene>&) {}
};

class FDScene : public eng::Behaviour {
    ENG_COMPONENT(FDScene)
public:
    void Start() override;
    static void Reflect(eng::ComponentBuilder<FDScene>&) {}
};

class FDYScene : public eng::Behaviour {
    ENG_COMPONENT(FDYScene)
public:
    void Start() override;
    static void Reflect(eng::ComponentBuilder<FDYScene>&) {}
};
