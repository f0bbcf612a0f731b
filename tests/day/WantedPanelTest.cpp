// The wanted board at the desk: which three faces each day shows, and the
// days that leave the board as it is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day/WantedPanel.h"
#include "desk/ImmigrantManager.h"
#include "engine/core/World.h"

namespace {

// Each test gets a fresh world with an ImmigrantManager, whose section serves as the day number,
// and a panel wired to it and to one inactive object per image slot. A test sets section, calls
// Show, reads the faces back through Shown and calls Close. The board is reused from day to day
// within a test, so faces left on carry over into the next round.
struct Board : ::testing::Test {
    eng::World w;
    ImmigrantManager* queue = nullptr;
    WantedPanel* board = nullptr;

    void SetUp() override {
        queue = w.CreateObject("Manager")->AddComponent<ImmigrantManager>();
        eng::GameObject* panel = w.CreateObject("WantedPanel");
        // Starting inactive lets the first check after Show prove that Show itself switches the
        // panel on.
        panel->SetActive(false);
        board = panel->AddComponent<WantedPanel>();
        board->immigrationManager = queue;
        for (size_t i = 0; i < board->images.size(); ++i) {
            eng::GameObject* face = w.CreateObject("Image" + std::to_string(i + 1));
            face->SetActive(false);
            board->images[i] = face;
        }
    }
    // The faces shown, as their numbers 1 to 18.
    std::vector<int> Shown() const {
        std::vector<int> on;
        for (size_t i = 0; i < board->images.size(); ++i)
            if (board->images[i]->activeSelf()) on.push_back(static_cast<int>(i) + 1);
        return on;
    }
};

}  // namespace

TEST_F(Board, OpeningShowsOnlyTheDaysThreeFaces) {
    struct Case {
        int day;
        std::vector<int> faces;
    };
    // Day d shows faces 3d-5 to 3d-3, so day 5 gives 10, 11 and 12.
    for (const Case& c : std::vector<Case>{{2, {1, 2, 3}},
                                           {3, {4, 5, 6}},
                                           {5, {10, 11, 12}},
                                           {6, {13, 14, 15}},
                                           {7, {16, 17, 18}}}) {
        SCOPED_TRACE(c.day);
        // Yesterday's faces were up: the board clears them first.
        board->images[0]->SetActive(true);
        // On day 2 face 18 must go out while face 1 stays; on day 7 it is the reverse.
        board->images[17]->SetActive(true);
        queue->section = c.day;
        board->Show();
        EXPECT_TRUE(board->gameObject()->activeSelf());
        EXPECT_EQ(Shown(), c.faces);
        board->Close();
        EXPECT_FALSE(board->gameObject()->activeSelf());
    }
}

TEST_F(Board, OnDayOneOrPastTheLastDayTheFacesStayAsTheyAre) {
    for (int day : {1, 0, 8}) {
        SCOPED_TRACE(day);
        board->images[4]->SetActive(true);
        queue->section = day;
        board->Show();
        // Face 5 belongs to day 3, so finding it alone proves Show neither cleared nor added
        // faces.
        EXPECT_EQ(Shown(), std::vector<int>{5});
        board->Close();
    }
}
