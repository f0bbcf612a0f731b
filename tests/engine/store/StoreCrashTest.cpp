// A game killed outright (SIGKILL: no destructors, no exit handlers) while it
// writes: the store opens cleanly afterwards and holds exactly the last save.
// The writer runs in a forked child so the kill is a real one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/Store.h"
#include "engine/store/TempFolder.h"

using namespace eng;

namespace {

// Forks a child that runs `body` with the write end of a pipe; the parent
// gets the child's id and the read end.
template <class F>
pid_t Fork(int& readEnd, F body) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

bool ReadInt(int fd, int& v) {
    return read(fd, &v, sizeof v) == static_cast<ssize_t>(sizeof v);
}
void WriteInt(int fd, int v) {
    if (write(fd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(3);
}

void KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace

TEST(StoreCrash, KilledBetweenWritesTheFileHoldsTheLastSave) {
    testutil::TempFolder dir;
    const std::string file = dir.File("store.db");
    int fd = -1;
    pid_t pid = Fork(fd, [&](int out) {
        std::string err;
        auto s = Store::Open(file, err);
        if (!s) _exit(2);
        s->SetInt("money", 15);
        s->SetString("BrawnsTime", "saved");
        s->Save();
        s->SetInt("money", 999);  // never saved
        s->SetInt("immigrationsection", 4);
        s->DeleteKey("BrawnsTime");
        WriteInt(out, 1);
        pause();  // wait for the kill
    });
    ASSERT_GT(pid, 0);
    int ready = 0;
    ASSERT_TRUE(ReadInt(fd, ready));
    close(fd);
    KillAndReap(pid);

    std::string err;
    auto s = Store::Open(file, err);
    ASSERT_TRUE(s) << err;
    EXPECT_TRUE(s->setAsidePath().empty());
    EXPECT_EQ(s->GetInt("money"), 15);
    EXPECT_EQ(s->GetString("BrawnsTime"), "saved");
    EXPECT_FALSE(s->HasKey("immigrationsection"));
}

TEST(StoreCrash, KilledMidSaveTheFileHoldsOneWholeSave) {
    testutil::TempFolder dir;
    const std::string file = dir.File("store.db");
    int fd = -1;
    // Round r writes three keys that agree with each other, saves, reports
    // r, then dirties a key that the next round's save carries along.
    pid_t pid = Fork(fd, [&](int out) {
        std::string err;
        auto s = Store::Open(file, err);
        if (!s) _exit(2);
        for (int round = 1;; ++round) {
            s->SetInt("round", round);
            s->SetInt("check", round * 7);
            s->SetString("text", "round " + std::to_string(round));
            for (int k = 0; k < 20; ++k) s->SetInt("filler" + std::to_string(k), round + k);
            s->Save();
            WriteInt(out, round);
            s->SetInt("round", -1);
            s->SetInt("previous", round);
        }
    });
    ASSERT_GT(pid, 0);
    int reported = 0, r = 0;
    while (reported < 40 && ReadInt(fd, r)) reported = r;
    KillAndReap(pid);
    close(fd);
    ASSERT_EQ(reported, 40);

    std::string err;
    auto s = Store::Open(file, err);
    ASSERT_TRUE(s) << err;
    EXPECT_TRUE(s->setAsidePath().empty());
    const int round = s->GetInt("round");
    // The child may have finished saves after the last one it reported.
    EXPECT_GE(round, reported);
    EXPECT_EQ(s->GetInt("check"), round * 7);
    EXPECT_EQ(s->GetString("text"), "round " + std::to_string(round));
    EXPECT_EQ(s->GetInt("previous"), round - 1);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(s->GetInt("filler" + std::to_string(k)), round + k);
}
