// The program as players and their scripts meet it: flags, exit codes, and
// a saved game that is there again on the next run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/RunProgram.h"

using testing_support::RunGame;
using testing_support::TempDir;

TEST(Program, RunsHeadlessForSomeFramesAndExits) {
    // No frames at all is a run too: the game starts and stops at once.
    for (const char* frames : {"60", "0"}) {
        SCOPED_TRACE(frames);
        TempDir d;
        auto r = RunGame({"--headless", "--frames", frames, "--store", d.Path("s.db")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

// The terminal gets the game's warnings and errors; --verbose adds the rest
// of its log (the services' requests, the game's own notes), which the
// console's `log` always has.
TEST(Program, VerboseWritesTheWholeLogToTheTerminal) {
    TempDir d;
    d.Write("sit.txt", R"(load Main
frames 2
lookat Booth/Desk/Top
press keye
wait 3.5
)");
    auto quiet = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("sit.txt")});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("channel:"), std::string::npos) << quiet.err;
    auto loud = RunGame(
        {"--headless", "--verbose", "--store", d.Path("s.db"), "--script", d.Path("sit.txt")});
    ASSERT_EQ(loud.exitCode, 0) << loud.err;
    EXPECT_NE(loud.err.find("channel:"), std::string::npos) << loud.err;
    d.Write("log.txt", "load Main\nframes 2\nlookat Booth/Desk/Top\npress keye\nwait 3.5\nlog\n");
    auto logged = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("log.txt")});
    EXPECT_NE(logged.out.find("channel:"), std::string::npos) << "the console's log has it all";
}

// A script line naming a three-megabyte object is refused in a line of
// readable length, not megabytes of error output.
TEST(Program, AHugeNameInAScriptIsQuotedShort) {
    TempDir d;
    d.Write("huge.txt", "get " + std::string(3'000'000, 'q') + ":Transform.position\n");
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("huge.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_LT(r.err.size(), 2000u);
    EXPECT_NE(r.err.find("characters left out"), std::string::npos) << r.err.substr(0, 300);
}

TEST(Program, BadFlagsPrintTheUsageAndExitTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--frames", "ten"},
             {"--frames"},
             {"--seed", "-3"},
             {"--headless=yes"},
             {"--script", "/nonexistent/script.txt", "--headless"}}) {
        SCOPED_TRACE(args[0]);
        auto r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("usage: dodududur"), std::string::npos) << r.err;
    }
    auto help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    EXPECT_NE(RunGame({"--version"}).out.find("dodududur "), std::string::npos);
}

TEST(Program, AScriptSavesAKeyThatTheNextRunReadsBack) {
    TempDir d;
    const std::string store = d.Path("save.db");
    d.Write("first.txt",
            "set store k int 7\nexpect store k == 7\nset store name string Ana Kovic\n");
    d.Write("second.txt", "expect store k == 7\nexpect store name == \"Ana Kovic\"\nget store k\n");
    d.Write("wrong.txt", "expect store k == 8\n");
    d.Write("broken.txt", "expect store k == 7\nfly away\n");
    auto first = RunGame({"--headless", "--store", store, "--script", d.Path("first.txt")});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    auto second = RunGame({"--headless", "--store", store, "--script", d.Path("second.txt")});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, "7\n");
    auto wrong = RunGame({"--headless", "--store", store, "--script", d.Path("wrong.txt")});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("wrong.txt:1: expect store k == 8 failed: the value is 7"),
              std::string::npos)
        << wrong.err;
    auto broken = RunGame({"--headless", "--store", store, "--script", d.Path("broken.txt")});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("broken.txt:2: unknown command \"fly\""), std::string::npos)
        << broken.err;
}

TEST(Program, TheStoreCanComeFromTheEnvironment) {
    TempDir d;
    d.Write("set.txt", "set store via int 3\n");
    d.Write("check.txt", "expect store via == 3\n");
    setenv("DODUDUDUR_STORE", d.Path("env.db").c_str(), 1);
    auto a = RunGame({"--headless", "--script", d.Path("set.txt")});
    auto b = RunGame({"--headless", "--script", d.Path("check.txt")});
    unsetenv("DODUDUDUR_STORE");
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;
}

TEST(Program, AnUnknownSceneIsABadValue) {
    TempDir d;
    auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--scene", "NoSuchScene"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
}

TEST(Program, StoppedFromOutsideItKeepsTheLastWrites) {
    // Writes made since the last periodic save are not lost to Ctrl+C or a
    // closing terminal: the game ends as if asked to quit, with the code of
    // a program stopped by that signal.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir d;
        d.Write("write.txt", "set store last int 41\nget store last\n");
        testing_support::RunningGame game({"--headless", "--store", d.Path("s.db"), "--script",
                                           d.Path("write.txt"), "--frames", "100000000"});
        ASSERT_TRUE(game.WaitForOutput("41\n", 60)) << game.Out();
        game.Signal(sig);
        auto r = game.Wait();
        EXPECT_EQ(r.exitCode, 128 + sig) << r.err;
        d.Write("read.txt", "expect store last == 41\n");
        auto check =
            RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("read.txt")});
        EXPECT_EQ(check.exitCode, 0) << check.err;
    }
}

TEST(Program, AScriptStoppedFromOutsideHasNotPassed) {
    // Stopped in the middle of its script, the run saves what it wrote but
    // does not exit 0: a test run cut short must not look passed.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir d;
        d.Write("long.txt", "set store last int 42\nget store last\nwait 80000\nget store last\n");
        testing_support::RunningGame game(
            {"--headless", "--store", d.Path("s.db"), "--script", d.Path("long.txt")});
        ASSERT_TRUE(game.WaitForOutput("42\n", 60)) << game.Out();
        game.Signal(sig);
        auto r = game.Wait();
        EXPECT_EQ(r.exitCode, 128 + sig) << r.err;
        EXPECT_EQ(r.out, "42\n") << "the script stopped where it was";
        d.Write("read.txt", "expect store last == 42\n");
        auto check =
            RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("read.txt")});
        EXPECT_EQ(check.exitCode, 0) << check.err;
    }
}

TEST(Program, ASecondSignalEndsTheGameAtOnceEvenInAStuckFrame) {
    // Baking the walkable area of a field 200 m across in 10 cm cells keeps
    // the game busy inside one call for a good while: the first signal waits
    // for it, the second does not. Ended at once, the game has no time to
    // save the write it made just before.
    TempDir content;
    content.Write("scenes/scenes.json",
                  R"({"scenes": [{"name": "Field", "file": "scenes/field.json"}]})");
    content.Write("scenes/field.json", R"({"objects": [{"name": "Field", "components": [
        {"type": "NavMeshSurface", "cellSize": 0.1},
        {"type": "BoxCollider", "size": [200, 1, 200]}]}]})");
    TempDir d;
    d.Write("stuck.txt",
            "set store last int 43\nget store last\ncall Field:NavMeshSurface.BuildNavMesh\n");
    setenv("DODUDUDUR_CONTENT", content.root().c_str(), 1);
    testing_support::RunningGame game(
        {"--headless", "--store", d.Path("s.db"), "--script", d.Path("stuck.txt")});
    unsetenv("DODUDUDUR_CONTENT");
    ASSERT_TRUE(game.WaitForOutput("43\n", 60)) << game.Out();
    game.Signal(SIGTERM);
    // Two signals sent at once arrive as one: the second goes once the game
    // has taken the first.
    ASSERT_TRUE(game.WaitForError("signal again to stop at once", 60));
    game.Signal(SIGTERM);
    auto r = game.Wait();
    EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.err;
    d.Write("read.txt", "expect store last == 43\n");
    auto check = RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("read.txt")});
    EXPECT_EQ(check.exitCode, 1) << "ended before the bake was done, with no save: " << check.err;
}

TEST(Program, AStoreThatCantBeWrittenIsSaidAndTheLastSaveFailingExitsOne) {
    // A store file gone read-only: the game still starts and plays, keeps the
    // writes, and at exit says they could not be saved. Root writes to any
    // file, so as root the game runs as nobody.
    TempDir d;
    const std::vector<std::string> prefix = testing_support::ReadOnlyStore(d, "s.db");
    d.Write("more.txt", "set store money int 25\nwait 4\nexpect store money == 25\n");
    auto r = testing_support::RunGameUnder(
        prefix, {"--headless", "--store", d.Path("s.db"), "--script", d.Path("more.txt")});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("can't save the store"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("could not be saved at exit"), std::string::npos) << r.err;

    // Nothing was written over: the file holds the last save that went through.
    d.Write("check.txt", "expect store money == 10\n");
    auto check =
        RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("check.txt")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST(Program, AScriptMustBeAFileOfAtMostFourMegabytes) {
    TempDir d;
    d.Write("folder/inside.txt", "quit\n");
    d.Write("big.txt", std::string(4u << 20, '#') + "\nset store k int 1\n");
    struct Case {
        std::string script, says;
    };
    for (const Case& c : std::vector<Case>{
             {d.Path("folder"), "the script " + d.Path("folder") + " is a folder"},
             {"/dev/zero", "the script /dev/zero is larger than 4 MB"},
             {d.Path("big.txt"), "is larger than 4 MB"},
             {d.Path("missing.txt"), "can't be read"},
         }) {
        SCOPED_TRACE(c.script);
        auto r = RunGame({"--headless", "--store", d.Path("s.db"), "--script", c.script});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: dodududur"), std::string::npos) << r.err;
    }
}

TEST(Program, FramesBoundsTheWholeRunAScriptIncluded) {
    TempDir d;
    d.Write("long.txt", "wait 100\nset store after int 1\n");
    d.Write("short.txt", "frames 10\nset store fits int 1\n");
    d.Write("check.txt", "expect store after == 0\nexpect store fits == 1\n");
    auto cut = RunGame({"--headless", "--store", d.Path("s.db"), "--frames", "10", "--script",
                        d.Path("long.txt")});
    EXPECT_EQ(cut.exitCode, 1) << "a script cut short does not pass";
    EXPECT_NE(cut.err.find("long.txt:1: --frames 10 ended the run here"), std::string::npos)
        << cut.err;
    auto fits = RunGame({"--headless", "--store", d.Path("s.db"), "--frames", "10", "--script",
                         d.Path("short.txt")});
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    auto check =
        RunGame({"--headless", "--store", d.Path("s.db"), "--script", d.Path("check.txt")});
    EXPECT_EQ(check.exitCode, 0) << check.err;
}
