/*
 * Starts the game as a child process whose stdout and stderr go to files in a temporary folder,
 * then reads those files back. RunGame and RunGameUnder block until the child ends, while
 * RunningGame leaves it running so that a test can poll the files and send signals. A child is
 * waited for once: by Wait, or by the destructor if Wait was not called. ReadOnlyStore prepares a
 * store that can't be written, and the command head needed to meet it as root.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program; the child inherits the test's environment through
// it.
extern char** environ;

namespace testing_support {

namespace {
// A file that can't be opened reads as empty text, so polling before there is any output simply
// finds nothing.
std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
}  // namespace

namespace {
int Spawn(const std::vector<std::string>& args, const std::string& outPath,
          const std::string& errPath, const std::vector<std::string>& prefix = {}) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Files rather than pipes: a pipe can fill up and block the child while the parent waits for
    // it to end.
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A prefix is the whole head of the command: what runs the game, and
    // the game's program itself.
    std::vector<std::string> all = prefix;
    if (all.empty()) all.push_back(DODUDUDUR_BINARY);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These point into the strings of `all`, which must not change until the spawn is done. The
    // list has to end with a null pointer.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Doesn't search PATH, so a prefix must begin with the path of a program.
    int rc = posix_spawn(&pid, all[0].c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("can't start " DODUDUDUR_BINARY);
    return pid;
}

// Blocks until the child ends and reaps it, so it must not be called twice for one pid. Death by a
// signal is given as a shell would: SIGKILL, which is 9, becomes 137.
int ExitCodeOf(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

ProgramResult RunGame(const std::vector<std::string>& args) {
    return RunGameUnder({}, args);
}

ProgramResult RunGameUnder(const std::vector<std::string>& prefix,
                           const std::vector<std::string>& args) {
    TempDir io;
    // mkdtemp opens the folder to its owner alone; this lets a game started as another user reach
    // it.
    std::filesystem::permissions(io.root(), std::filesystem::perms::all);
    std::string outPath = io.Path("out"), errPath = io.Path("err");
    int pid = Spawn(args, outPath, errPath, prefix);
    ProgramResult r;
    r.exitCode = ExitCodeOf(pid);
    r.out = Slurp(outPath);
    r.err = Slurp(errPath);
    return r;
}

RunningGame::RunningGame(const std::vector<std::string>& args) {
    pid_ = Spawn(args, dir_.Path("out"), dir_.Path("err"));
}

// Kills and reaps a game nobody waited for. The folder is a member, so it is removed after this
// body, once the child is gone.
RunningGame::~RunningGame() {
    if (!done_) {
        kill(pid_, SIGKILL);
        ExitCodeOf(pid_);
    }
}

std::string RunningGame::Out() const {
    return Slurp(dir_.Path("out"));
}

// Searches the whole output so far, so text printed before the call matches at once.
bool RunningGame::WaitForOutput(const std::string& text, double seconds) {
    // Polls the output file: the test waits on the game's own progress, not on a clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (Out().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool RunningGame::WaitForError(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (Slurp(dir_.Path("err")).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Only for use before Wait: after that the pid is reaped and the system may give it to another
// process.
void RunningGame::Signal(int sig) {
    kill(pid_, sig);
}

ProgramResult RunningGame::Wait() {
    ProgramResult r;
    r.exitCode = ExitCodeOf(pid_);
    done_ = true;
    r.out = Out();
    r.err = Slurp(dir_.Path("err"));
    return r;
}

// mkdtemp fills in the XXXXXX in place, so the name is kept only after the call.
TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dodo-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string TempDir::Path(const std::string& name) const {
    return root_ + "/" + name;
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    std::filesystem::path p = Path(name);
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so a game started next sees the
    // whole text.
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> ReadOnlyStore(const TempDir& d, const std::string& file) {
    d.Write("first.txt", "set store money int 10\n");
    // The game itself makes the store, by running a script.
    if (RunGame({"--headless", "--store", d.Path(file), "--script", d.Path("first.txt")})
            .exitCode != 0)
        throw std::runtime_error("the store could not be made");
    namespace fs = std::filesystem;
    fs::permissions(d.root(), fs::perms::all);
    fs::permissions(d.Path(file),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (geteuid() != 0) return {};
    // Nobody may not reach the checkout (a home folder closed to others):
    // the game and its content are copied beside the store, where he can.
    const fs::path game = fs::path(d.root()) / "game";
    fs::create_directories(game);
    fs::copy_file(DODUDUDUR_BINARY, game / "dodududur", fs::copy_options::overwrite_existing);
    fs::copy(DODUDUDUR_CONTENT_DIR, game / "content", fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(game))
        fs::permissions(e.path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    // The walk above covers what is inside the folder but not the folder itself.
    fs::permissions(game, fs::perms::all);
    // The game's path comes last because RunGameUnder appends the arguments after it. env points
    // the copied game at the copied content.
    return {"/usr/bin/setpriv",
            "--reuid=65534",
            "--regid=65534",
            "--clear-groups",
            "--",
            "/usr/bin/env",
            "DODUDUDUR_CONTENT=" + (game / "content").string(),
            (game / "dodududur").string()};
}

}  // namespace testing_support
