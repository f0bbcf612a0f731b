// The computer's start-up screens count down as the officer waits: a bar
// that fills and the seconds still to go, for exactly as long as the desk
// keeps each screen up.

#include <gtest/gtest.h>

#include "desk/BootProgress.h"
#include "desk/DeskFixture.h"
#include "engine/store/Prefs.h"
#include "engine/ui/TextMesh.h"

using desk_test::Desk;

TEST(BootProgress, TheBarFillsAndTheSecondsRunDown) {
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Prefs::SetInt("english", 50);
    eng::World w;
    auto* p = w.CreateObject("Boot")->AddComponent<BootProgress>();
    p->word = "computer.boot";
    p->seconds = 18;
    struct Case {
        float at;
        int filled;
        const char* left;
    } cases[] = {{0, 0, "18 s left"},
                 {8.9f, 4, "10 s left"},
                 {9, 5, "9 s left"},
                 {18, 10, "0 s left"},
                 {30, 10, "0 s left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const std::string t = p->TextAt(c.at);
        EXPECT_EQ(t.rfind("DODUDUDUR OS\nstarting...\n", 0), 0u) << t;
        size_t full = 0;
        for (size_t i = t.find("\u2588"); i != std::string::npos; i = t.find("\u2588", i + 1))
            ++full;
        EXPECT_EQ(full, static_cast<size_t>(c.filled)) << t;
        EXPECT_NE(t.find(c.left), std::string::npos) << t;
    }
    eng::Prefs::Close();
}

TEST_F(Desk, EachStartUpScreenCountsTheTimeTheDeskKeepsItUp) {
    auto* boot = w.FindPath("Booth/Computer/BootScreen")->GetComponent<BootProgress>();
    auto* loading = w.FindPath("Booth/Computer/XpLoading")->GetComponent<BootProgress>();
    ASSERT_TRUE(boot && loading);
    EXPECT_FLOAT_EQ(boot->seconds, PlayerDeskController::kBootTime);
    EXPECT_FLOAT_EQ(loading->seconds, PlayerDeskController::kLoadingTime);
    // Switched on, the screen shows its count at once.
    boot->gameObject()->SetActive(true);
    w.Step(desk_test::kFrame);
    EXPECT_NE(boot->GetComponent<eng::TextMesh>()->text.find("18"), std::string::npos);
}
