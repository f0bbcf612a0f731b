/*
 * Gives the shell tests a world with replaceable surroundings and small helpers to move through
 * it. SetUp makes the world current, installs the store and the two recording services, and loads
 * the scene list, which Load() needs to find a scene by name. Tests then call Load(), fetch
 * components with Get() and let time pass with Run(). A fixture that overrides SetUp has to call
 * this one before it loads a scene.
 */
#pragma once
// A fresh world with an empty store, the shipped scene list and a recording
// channel: enough to load the shell's scenes and press their buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/RecordingAds.h"
#include "engine/services/RecordingChannel.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "shell/LookLock.h"

namespace shell_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class ShellWorld : public ::testing::Test {
protected:
    eng::World w;
    eng::RecordingChannel* channel = nullptr;
    eng::RecordingAds* ads = nullptr;

    void SetUp() override {
        w.MakeCurrent();
        eng::Prefs::Install(eng::Store::InMemory());
        auto c = std::make_unique<eng::RecordingChannel>();
        // Taken before ownership moves to Services. The pointer, like ads, is good only until
        // TearDown resets them.
        channel = c.get();
        eng::Services::SetChannel(std::move(c));
        auto a = std::make_unique<eng::RecordingAds>();
        ads = a.get();
        eng::Services::SetAds(std::move(a));
        std::string err;
        ASSERT_TRUE(w.GetSystem<eng::SceneManager>().LoadList(err)) << err;
        // A static flag that outlives the world, so it is cleared before and after each test.
        shell::LookLock::mouseStuck = false;
    }
    void TearDown() override {
        eng::Services::Reset();
        eng::Prefs::Close();
        shell::LookLock::mouseStuck = false;
    }

    void Load(const std::string& scene) {
        auto& sm = w.GetSystem<eng::SceneManager>();
        const eng::SceneInfo* s = sm.Find(scene);
        ASSERT_NE(s, nullptr) << scene;
        std::string err;
        ASSERT_TRUE(sm.LoadNow(*s, err)) << err;
        // Two frames let the new scene's components run before the caller looks at them.
        w.StepFrames(2, kFrame);
    }
    [[nodiscard]] std::string Active() { return w.GetSystem<eng::SceneManager>().active().name; }
    template <class T>
    T* Get(const std::string& path) {
        eng::GameObject* g = w.FindPath(path);
        // A missing object fails the test but does not end it, so callers still get null and have
        // to expect it.
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<T>() : nullptr;
    }
    void Run(float seconds) { w.Advance(seconds, kFrame); }
};

}  // namespace shell_test
