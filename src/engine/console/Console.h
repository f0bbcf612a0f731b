#pragma once
// The command console: how tests, bots and players drive the game, one
// command a line (`#` starts a comment). Scripts run with --script FILE;
// the same commands are typed into the game's console.
//
//   load SCENE                       load a scene (by name), wait for it
//   wait SECONDS                     run the game that long
//   frames N                         run N frames
//   press BUTTON | hold BUTTON | release BUTTON
//   axis NAME VALUE                  set an axis (-1 to 1)
//   key NAME                         tap a keyboard key ("tab", "f10")
//   lookat OBJECT_PATH               turn the main camera to the object's centre
//   click UI_PATH                    pointer down and up on an element's centre
//   get store KEY | get OBJECT_PATH:Component.field
//   set store KEY int|float|string VALUE
//   set OBJECT_PATH:Component.field VALUE
//   del store KEY
//   call OBJECT_PATH:Component.Method [ARG]
//   expect EXPR OP VALUE             EXPR as for get; OP one of == != < <= > >=
//   log                              print the log lines written since the last `log`
//   screenshot FILE                  write the last frame as a PNG
//   quit
//
// A failed `expect` (or a command that names a missing object, field or
// method) ends a script with exit code 1; a malformed line ends it with 2.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

class World;

class Console {
public:
    enum class Outcome { Ok, Failed, Malformed, Quit };

    // `stepFrame` runs one frame of the game (the program's loop step);
    // `frameSeconds` is the real time one such frame stands for.
    Console(World& w, std::function<void()> stepFrame, float frameSeconds, std::ostream& out,
            std::ostream& err);

    // Runs a whole script and returns the exit code (0, 1 or 2).
    int RunScript(const std::string& text, const std::string& name);
    // Runs one line. Messages (values, failures) go to the streams.
    Outcome Execute(const std::string& line, int lineNo = 0);

    // Splits a line into words; double quotes keep spaces, \" and \\ escape.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words,
                         std::string& err);

    // Engine services that come with their own modules register their
    // commands here (click, screenshot...). A handler returns the outcome
    // and may write to the message.
    using Handler = std::function<Outcome(const std::vector<std::string>& args, std::string& msg)>;
    static void RegisterCommand(const std::string& name, Handler h);

private:
    Outcome Fail(int line, const std::string& what);
    Outcome Malformed(int line, const std::string& what);
    bool ReadExpr(const std::vector<std::string>& w, size_t at, Value& out, std::string& err);
    void RunFrames(int n);
    void RunSeconds(double s);

    World& world_;
    std::function<void()> step_;
    float frameSeconds_;
    std::ostream& out_;
    std::ostream& err_;
    std::string scriptName_ = "console";
};

}  // namespace eng
