#pragma once
// The command console: how tests, bots and players drive the game, one
// command a line (`#` starts a comment). Scripts run with --script FILE;
// the same commands are typed into the game's console. The commands are the
// rows of one table (Console::Commands()): each row's usage is what `help`
// prints and what a malformed line is answered with.
//
// A failed `expect` (or a command that names a missing object, field or
// method, or a value the game refuses) ends a script with exit code 1; a
// malformed line ends it with 2.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace eng {

class World;
class DesktopInput;

class Console {
public:
    enum class Outcome { Ok, Failed, Malformed, Quit };

    // The longest wait a line may ask for: a day of game time.
    static constexpr double kMaxWaitSeconds = 24 * 60 * 60;
    // The longest script read (a script is typed by hand, or made by a tool).
    static constexpr size_t kMaxScriptBytes = 4u << 20;

    // `stepFrame` runs one frame of the game (the program's loop step);
    // `frameSeconds` is the real time one such frame stands for.
    Console(World& w, std::function<void()> stepFrame, float frameSeconds, std::ostream& out,
            std::ostream& err);

    // Runs a whole script and returns the exit code (0, 1 or 2).
    int RunScript(const std::string& text, const std::string& name);
    // Runs one line. Messages (values, failures) go to the streams.
    Outcome Execute(const std::string& line, int lineNo = 0);
    // The desktop's keyboard and mouse: with one, `key` and `mouse` go through
    // the key table as a player's keys do (E holds "hand", the mouse turns
    // the view). Without one they reach the game as bare keys.
    void UseDesktop(DesktopInput* desktop) { desktop_ = desktop; }
    // The line running now, or the last one run.
    [[nodiscard]] int line() const { return line_; }

    // Splits a line into words; double quotes keep spaces, \" and \\ escape.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words,
                         std::string& err);

    using Words = std::vector<std::string>;  // the line's words, the command's name first
    struct Command {
        const char* name;
        const char* usage;        // its forms, for `help` and for a malformed line
        const char* what;         // one line for `help`
        size_t minArgs, maxArgs;  // words after the name
        Outcome (Console::*run)(const Words& w, int line);
    };
    static const std::vector<Command>& Commands();

private:
    Outcome Fail(int line, const std::string& what);
    Outcome Malformed(int line, const std::string& what);
    Outcome Usage(int line, const std::string& command);
    Outcome ReadExpr(const Words& w, size_t at, Value& out, int line);
    Outcome RunFrames(long long n);
    void RunSeconds(double s);

    Outcome Help(const Words& w, int line);
    Outcome Load(const Words& w, int line);
    Outcome Wait(const Words& w, int line);
    Outcome Frames(const Words& w, int line);
    Outcome Button(const Words& w, int line);
    Outcome Axis(const Words& w, int line);
    Outcome Key(const Words& w, int line);
    Outcome LookAt(const Words& w, int line);
    Outcome Pointer(const Words& w, int line);
    Outcome Point(const Words& w, int line);
    Outcome Mouse(const Words& w, int line);
    void MovePointer(Vec2 screen);
    Outcome Click(const Words& w, int line);
    Outcome Get(const Words& w, int line);
    Outcome Set(const Words& w, int line);
    Outcome SetStore(const Words& w, int line);
    Outcome Del(const Words& w, int line);
    Outcome Call(const Words& w, int line);
    Outcome Expect(const Words& w, int line);
    Outcome ExpectPlayed(const Words& w, int line);
    Outcome Sounds(const Words& w, int line);
    Outcome Log(const Words& w, int line);
    Outcome Screenshot(const Words& w, int line);
    Outcome FrameTimes(const Words& w, int line);
    Outcome Quit(const Words& w, int line);

    World& world_;
    DesktopInput* desktop_ = nullptr;
    Vec2 pointer_{};  // where the console's mouse pointer is
    std::function<void()> step_;
    float frameSeconds_;
    std::ostream& out_;
    std::ostream& err_;
    std::string scriptName_ = "console";
    int line_ = 0;
    size_t soundsSeen_ = 0;  // plays started before the last `sounds`
};

}  // namespace eng
