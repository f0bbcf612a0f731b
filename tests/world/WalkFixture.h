#pragma once
// The walking test scene, loaded into a fresh world with an empty store (the
// letter already signed, English chosen), and the officer's eyes and buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/LookLock.h"
#include "world/PlayerRaycast.h"
#include "world/WalkingMotor.h"

namespace world_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class Walk : public ::testing::Test {
protected:
    eng::World w;
    eng::GameObject* player = nullptr;
    WalkingMotor* motor = nullptr;
    PlayerRaycast* ray = nullptr;

    // Store keys written before the scene starts.
    virtual void Keys() {
        eng::Prefs::SetInt("letter", 50);
        eng::Prefs::SetInt("english", 50);
    }

    void SetUp() override {
        w.random().Seed(5);
        std::string err;
        ASSERT_TRUE(w.GetSystem<eng::SceneManager>().LoadList(err)) << err;
        Reload();
    }
    // A fresh store and the scene loaded anew.
    void Reload() {
        eng::Prefs::Install(eng::Store::InMemory());
        Keys();
        auto& sm = w.GetSystem<eng::SceneManager>();
        std::string err;
        const eng::SceneInfo* s = sm.Find("TestWalk");
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(sm.LoadNow(*s, err)) << err;
        player = w.FindPath("Town/Player");
        ASSERT_NE(player, nullptr);
        motor = player->GetComponent<WalkingMotor>();
        ray = player->GetComponent<PlayerRaycast>();
        ASSERT_TRUE(motor && ray);
        w.StepFrames(2, kFrame);
    }
    void TearDown() override {
        WalkingMotor::mouseStuck = false;
        shell::LookLock::mouseStuck = false;
        eng::Prefs::Close();
    }

    eng::InputSystem& In() { return w.GetSystem<eng::InputSystem>(); }
    eng::Transform* Eye() { return motor->camera->transform(); }
    // A tap of a named button, read in the frame that follows.
    void Press(const std::string& button) {
        In().PressButton(button);
        w.Step(kFrame);
        w.Step(kFrame);
    }
    // Puts the officer at `feet` (x, z) standing on the ground there.
    void StandAt(float x, float z, float yaw = 0) {
        player->transform()->SetPosition({x, 0.95f, z});
        player->transform()->SetRotation(eng::Quat::Euler(0, yaw, 0));
        Eye()->SetLocalRotation({});
        w.Advance(0.3f);
    }
    // Turns the camera onto the middle of an object's collider, one frame later.
    void Look(const std::string& path) {
        eng::GameObject* g = w.FindPath(path);
        ASSERT_NE(g, nullptr) << path;
        eng::Vec3 centre = g->transform()->position();
        if (auto* c = g->GetComponentInChildren<eng::Collider>()) centre = c->bounds().center;
        Eye()->LookAt(centre);
        w.Step(kFrame);
    }
    // Up into the sky, where the ray finds nothing.
    void LookAway() {
        Eye()->LookAt(Eye()->position() + eng::Vec3{0, 1, 0.1f});
        w.Step(kFrame);
    }
    std::string TextOf(const std::string& path) {
        eng::GameObject* g = w.FindPath(path);
        return g ? g->GetComponent<eng::Text>()->text : "<missing " + path + ">";
    }
    std::string Info() { return TextOf("Town/Canvas/GeneralInfo"); }
    std::string Prompt() { return TextOf("Town/Canvas/Prompt/Text"); }
    bool Shown(const std::string& path) {
        eng::GameObject* g = w.FindPath(path);
        return g && g->activeSelf();
    }
    // The officer's footsteps so far (not his jumps and landings).
    std::vector<std::string> Footsteps() {
        std::vector<std::string> out;
        for (const auto& p : w.GetSystem<eng::AudioSystem>().headless()->plays())
            if (p.info.source == "Town/Player" &&
                p.info.clip.find("/footstep_") != std::string::npos)
                out.push_back(p.info.clip);
        return out;
    }
    size_t PlaysOf(const std::string& clip) {
        return w.GetSystem<eng::AudioSystem>().headless()->PlaysOf(clip).size();
    }
};

}  // namespace world_test
