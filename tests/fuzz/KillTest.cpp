// The game killed outright (kill -9) at the moments a saved game is at risk:
// while it saves every few seconds, while it makes a new store, while it
// loads a scene. Afterwards the store opens with every row readable, and at
// most the flush interval of game time is lost.
//
// A few kills a moment in the normal run; `scripts/fuzz kills COUNT` runs
// COUNT in all (DODUDUDUR_KILLS).

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "engine/store/StoreFlusher.h"
#include "support/RunProgram.h"

using testing_support::RunningGame;
using testing_support::TempDir;

namespace {

constexpr int kFramesATick = 6;  // a tick is a tenth of a second of game time
constexpr double kTick = kFramesATick / 60.0;
constexpr int kTicks = 900;

// A script that counts ticks into the store, printing each once it is set;
// `between` runs after each (a scene load, say).
std::string Counting(const std::string& between) {
    std::ostringstream s;
    for (int k = 1; k <= kTicks; ++k)
        s << "set store tick int " << k << "\nget store tick\n"
          << between << "frames " << kFramesATick << "\n";
    return s.str();
}

// The last tick the game printed before it died.
int LastPrinted(const std::string& out) {
    std::istringstream in(out);
    int last = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::all_of(line.begin(), line.end(), ::isdigit))
            last = std::max(last, std::stoi(line));
    return last;
}

struct Moment {
    const char* name;
    const char* scene;
    std::string between;  // what each tick does besides counting ("" for no script)
    bool script;
    int lastMarker;     // the kill comes after a tick up to this one...
    int longestWaitMs;  // ...and this long at most after it
};

struct Tally {
    int kills = 0, unreadable = 0;
    double mostLost = 0;
};

int KillsAsked() {
    const char* v = std::getenv("DODUDUDUR_KILLS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 18;
}

}  // namespace

TEST(Kills, AtEveryMomentNoSaveIsUnreadableAndAtMostTheFlushIsLost) {
    const std::vector<Moment> moments = {
        {"while saving", "Main", "", true, 200, 30},
        {"while loading a scene", "TestUi", "load Menu\n", true, 40, 120},
        {"while making the store", "Start", "", false, 0, 80},
    };
    const int each = std::max(1, KillsAsked() / static_cast<int>(moments.size()));
    std::mt19937 random(20270101);
    for (const Moment& m : moments) {
        Tally t;
        for (int i = 0; i < each; ++i) {
            TempDir d;
            const std::string store = d.Path("store.db");
            std::vector<std::string> args = {"--headless", "--store", store};
            int marker = 0;
            if (m.script) {
                d.Write("count.txt", Counting(m.between));
                args.insert(args.end(), {"--scene", m.scene, "--script", d.Path("count.txt")});
                marker = std::uniform_int_distribution<int>(10, m.lastMarker)(random);
            } else {
                args.insert(args.end(), {"--scene", m.scene, "--frames", "100000"});
            }
            RunningGame game(args);
            if (marker) {
                ASSERT_TRUE(game.WaitForOutput("\n" + std::to_string(marker) + "\n", 120))
                    << m.name << ": the game did not count to " << marker;
            }
            usleep(std::uniform_int_distribution<int>(0, m.longestWaitMs)(random) * 1000);
            game.Signal(SIGKILL);
            const auto ended = game.Wait();
            // A script that got to its end before the kill is no sample.
            if (m.script && LastPrinted(ended.out) == kTicks) continue;
            ++t.kills;
            if (!std::filesystem::exists(store)) continue;  // killed before it was made
            std::string err;
            auto s = eng::Store::Open(store, err);
            ASSERT_NE(s, nullptr) << m.name << ": " << err;
            if (!s->setAsidePath().empty() || !s->resetKeys().empty()) {
                ++t.unreadable;
                continue;
            }
            if (!m.script) continue;
            const int printed = LastPrinted(ended.out);
            const int saved = s->GetInt("tick", 0);
            EXPECT_LE(saved, printed) << m.name;
            t.mostLost = std::max(t.mostLost, (printed - saved) * kTick);
        }
        std::printf("%s: %d kills, %d unreadable stores, at most %.2f s of game time lost\n",
                    m.name, t.kills, t.unreadable, t.mostLost);
        EXPECT_GE(t.kills, each / 2) << m.name << ": most runs ended before their kill";
        EXPECT_EQ(t.unreadable, 0) << m.name;
        // A save every flush interval, and the tick being counted when it came.
        EXPECT_LE(t.mostLost, eng::StoreFlusher::kInterval + kTick + 1e-9) << m.name;
    }
}
