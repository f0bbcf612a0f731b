#pragma once
// Runs the game program as a player's script would, capturing what it prints.

#include <string>
#include <vector>

namespace testing_support {

// The console lines of a player who walks up to the desk of the booth test
// scene and sits down: the view changes 1 s after "keye" and the curtain
// goes up 2 s later. Seven lines, for scripts that count theirs.
inline const std::string kSitDownAtTheDesk = R"(axis Vertical 1
wait 1
axis Vertical 0
lookat Booth/Desk/Top
frames 1
press keye
wait 3.2
)";

struct ProgramResult {
    int exitCode = -1;
    std::string out, err;
};

ProgramResult RunGame(const std::vector<std::string>& args);
// The same, started through a command that runs it (`prefix` then the game
// and its arguments): a test drops the rights of root that way.
// `prefix`, when given, is the whole head of the command: what runs the game
// and the game's program.
ProgramResult RunGameUnder(const std::vector<std::string>& prefix,
                           const std::vector<std::string>& args);

// A fresh folder under the system's temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& root() const { return root_; }
    [[nodiscard]] std::string Path(const std::string& name) const;
    // Writes a file below the folder, making the folders on its way.
    void Write(const std::string& name, const std::string& text) const;

private:
    std::string root_;
};

// A store at `d`/`file` holding money 10, then made read-only. Root writes
// to any file, so as root the game must run as nobody to meet it, from a
// copy of the game and its content beside the store (nobody may not reach
// the checkout): the head of the command that runs it (empty for anyone
// else), for RunGameUnder.
std::vector<std::string> ReadOnlyStore(const TempDir& d, const std::string& file);

// The game started in the background, for tests that talk to it while it runs.
class RunningGame {
public:
    explicit RunningGame(const std::vector<std::string>& args);
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    // What it has printed so far.
    [[nodiscard]] std::string Out() const;
    // True once its output holds `text`; gives up after `seconds` of waiting.
    bool WaitForOutput(const std::string& text, double seconds);
    // The same for what it has printed on stderr.
    bool WaitForError(const std::string& text, double seconds);
    void Signal(int sig);
    // Waits for it to end and returns how it ended.
    ProgramResult Wait();

private:
    TempDir dir_;
    int pid_ = -1;
    bool done_ = false;
};

}  // namespace testing_support
