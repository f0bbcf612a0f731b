/*
 * Runs typed command lines against a live world and reports what happened. RunScript takes a
 * script line by line, Execute splits each into words and finds the command in one table, and the
 * method named there acts on the world's systems, the saved game or the input, answering with an
 * Outcome that decides whether the script goes on. The game advances through the step_ callback,
 * which load, wait, frames and frametimes call; the other commands leave their change for the next
 * step to pick up. Values read from the game and values typed on a line both become a Value, so
 * get, set and expect share the same readers. Two things carry over between lines: the pointer's
 * last place, which mouse move adds to, and the count of sounds already printed.
 */
#include "engine/console/Console.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/Json.h"
#include "engine/content/ObjectAddress.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/KeyNames.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/VirtualButton.h"
#include "engine/ui/VirtualJoystick.h"

namespace eng {

namespace {

// How a number typed on a line reads: not a number at all (a malformed
// line), a number past what the value can hold (a refused value), or fine.
enum class Number { Bad, OutOfRange, Ok };

// The whole text must be the number, so "1.5x" and "+1" are Bad. `out` may be written even then
// (1.5 for "1.5x"), so callers have to look at the result before using it.
Number ParseDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Checked before the range, so "1e999x" counts as malformed and only a complete "1e999" as out
    // of range.
    if (p != s.data() + s.size() || s.empty()) return Number::Bad;
    if (ec == std::errc::result_out_of_range) return Number::OutOfRange;
    if (ec != std::errc() || std::isnan(out)) return Number::Bad;
    // from_chars also reads "inf" and "nan": an infinity is out of range, while a NaN was turned
    // away above as no number.
    return std::isfinite(out) ? Number::Ok : Number::OutOfRange;
}

// Goes through double so that 1e39, a good double but more than a float holds, is told apart from
// bad text before the cast. `out` is written only on Ok.
Number ParseFloat(const std::string& s, float& out) {
    double d = 0;
    Number n = ParseDouble(s, d);
    if (n != Number::Ok) return n;
    if (std::fabs(d) > std::numeric_limits<float>::max()) return Number::OutOfRange;
    out = static_cast<float>(d);
    return Number::Ok;
}

// Whole decimal numbers only: "3.0" and "1e3" stop at the second character and are Bad. A run of
// digits too long for a long long is still read to its end, so it comes out as OutOfRange and not
// Bad.
Number ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (p != s.data() + s.size() || s.empty()) return Number::Bad;
    if (ec == std::errc::result_out_of_range) return Number::OutOfRange;
    return ec == std::errc() ? Number::Ok : Number::Bad;
}

// Narrows in a second step: 3000000000 fits a long long but not an int, so it is OutOfRange here.
// `out` is written only on Ok.
Number ParseInt32(const std::string& s, int& out) {
    long long i = 0;
    Number n = ParseInt(s, i);
    if (n != Number::Ok) return n;
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        return Number::OutOfRange;
    out = static_cast<int>(i);
    return Number::Ok;
}

// A value typed on a line: JSON when it reads as JSON, else the text itself.
Value Literal(const std::string& text) {
    Value v;
    std::string err;
    // Text that isn't JSON is no mistake, so the error is dropped. 3 becomes a number, true a
    // bool, Music a string; "3" in quotes becomes a string because Tokenize leaves the quotes on.
    if (ParseJson(text, v, err, {4096, 16})) return v;
    return Value(text);
}

// Puts a value back together that Tokenize split: [1, 2, 3] arrives as three words and leaves as
// one text. Each gap becomes a single space, however wide it was typed, and a `from` past the end
// gives "".
std::string Join(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

// Compares a value read from the game with one written in a script.
bool Compare(const Value& a, const std::string& op, const Value& b, bool& result,
             std::string& err) {
    // A store key that is not set reads as the game reads it: 0 or "".
    if (a.IsNull() && b.IsNumber()) return Compare(Value(0), op, b, result, err);
    if (a.IsNull() && b.IsString()) return Compare(Value(""), op, b, result, err);
    // Each branch below brings the pair down to -1, 0 or 1, and the operator is read off that one
    // number. A null meets only the replacements above; against a bool it stays null, so == and !=
    // work and ordering fails.
    int cmp = 0;
    if (a.IsNumber() && b.IsNumber()) {
        double x = a.AsNumber(), y = b.AsNumber();
        // Fields hold floats: 0.1 read back is 0.10000000149.
        double tol = 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
        // The tolerance is 1e-5 up to a size of 1 and grows with the numbers beyond it: 1000 and
        // 1000.005 differ by 0.005, within about 0.01, and count as equal. Inside it < and > are
        // both false, <= and >= both true.
        cmp = std::fabs(x - y) <= tol ? 0 : (x < y ? -1 : 1);
    } else if (a.IsString() && b.IsString()) {
        // Ordered character by character, so "10" comes before "9"; ordering by value needs
        // numbers on both sides.
        cmp = a.AsString().compare(b.AsString());
        cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
    } else if (a.IsString() && !b.IsString()) {
        // A string compared with text that happened to parse as JSON ("1.0", "true").
        return Compare(a, op, Value(b.Dump()), result, err);
    } else if (op == "==" || op == "!=") {
        // Pairs with no order, such as two bools or a number and a string, are only equal or not.
        // The 1 says unequal and nothing about which is greater, which is enough since only == and
        // != get here.
        cmp = a == b ? 0 : 1;
    } else {
        // A false return means the two could not be compared at all. That is apart from `result`,
        // which says how a comparison came out, and Expect gives each its own message.
        err = "can't order " + a.Dump() + " and " + b.Dump();
        return false;
    }
    // `result` is set only on this path, so it means something only when the function returns
    // true.
    if (op == "==")
        result = cmp == 0;
    else if (op == "!=")
        result = cmp != 0;
    else if (op == "<")
        result = cmp < 0;
    else if (op == "<=")
        result = cmp <= 0;
    else if (op == ">")
        result = cmp > 0;
    else if (op == ">=")
        result = cmp >= 0;
    else {
        err = "unknown operator " + op;
        return false;
    }
    return true;
}

// The same six operators Compare handles. One added to Compare alone would be refused by Expect as
// a malformed line; one added here alone would get past Expect and fail inside Compare.
bool IsOperator(const std::string& s) {
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

}  // namespace

// `stepFrame` must run one whole frame of the game. Results go to `out` and complaints to `err`;
// the console writes to the caller's own streams, so both must outlive it.
Console::Console(World& w, std::function<void()> stepFrame, float frameSeconds, std::ostream& out,
                 std::ostream& err)
    : world_(w), step_(std::move(stepFrame)), frameSeconds_(frameSeconds), out_(out), err_(err) {
    // Plays from before the console existed are counted as seen, so the first sounds or expect
    // played covers only what starts from here on. With a sound device there is no recorder and
    // nothing to count.
    if (HeadlessAudio* rec = world_.GetSystem<AudioSystem>().headless())
        soundsSeen_ = rec->started();
}

// The one place a command is declared: Execute finds and runs it from here, Help and Usage print
// from it, and its order is the order of the help list. The table is built on the first call and
// kept.
const std::vector<Console::Command>& Console::Commands() {
    // No upper limit, for set, call and expect, whose last part may run over many words.
    constexpr size_t any = std::numeric_limits<size_t>::max();
    // The two numbers are the fewest and most words allowed after the command's name. They are a
    // first sieve: lookat allows 1 to 4 here, and LookAt itself turns away an offset of one or two
    // numbers. Commands sharing a method, like press, hold and release, are told apart by w[0].
    static const std::vector<Command> commands = {
        {"help", "help [COMMAND]", "list the commands, or show one", 0, 1, &Console::Help},
        {"load", "load SCENE", "load a scene by name and run the frame that loads it", 1, 1,
         &Console::Load},
        {"wait", "wait SECONDS", "run the game that long (at most a day of game time)", 1, 1,
         &Console::Wait},
        {"frames", "frames N", "run the game N frames (at most a day of game time)", 1, 1,
         &Console::Frames},
        {"press", "press BUTTON", "tap a named button: down one frame, up the next", 1, 1,
         &Console::Button},
        {"hold", "hold BUTTON", "hold a named button down", 1, 1, &Console::Button},
        {"release", "release BUTTON", "let a held button go", 1, 1, &Console::Button},
        {"axis", "axis NAME VALUE", "set a named axis (-1 to 1)", 2, 2, &Console::Axis},
        {"key", "key NAME [down|up]",
         "tap a keyboard key (tab, f10, w), or hold it down and let it go", 1, 2, &Console::Key},
        {"lookat", "lookat OBJECT_PATH [DX DY DZ]",
         "turn the main camera to the centre of the object's collider, or to a point that many "
         "metres from it (the pointer goes to the middle of the screen)",
         1, 4, &Console::LookAt},
        {"click", "click UI_PATH", "press and release the pointer on an element's centre", 1, 1,
         &Console::Click},
        {"pointer", "pointer X Y", "move the mouse pointer to pixel X Y, from the top left", 2, 2,
         &Console::Pointer},
        {"point", "point OBJECT_PATH | point UI_PATH",
         "move the mouse pointer over the centre of the object's collider as the main camera "
         "shows it, or of an element of the interface",
         1, 1, &Console::Point},
        {"mouse", "mouse down|up left|right | mouse move DX DY",
         "press or let go a mouse button, or move the pointer by DX DY pixels (right, down)", 2, 3,
         &Console::Mouse},
        {"get", "get store KEY | get OBJECT_PATH:Component.field",
         "print a value (.member and [i] go inside records and lists)", 1, 2, &Console::Get},
        {"set", "set store KEY int|float|string VALUE | set OBJECT_PATH:Component.field VALUE",
         "change the saved game, or a field (JSON or plain text; handles are object paths)", 2, any,
         &Console::Set},
        {"del", "del store KEY", "remove a key from the saved game", 2, 2, &Console::Del},
        {"call", "call OBJECT_PATH:Component.Method [ARG...]",
         "call a method the component binds by name, with its arguments", 1, any, &Console::Call},
        {"expect", "expect EXPR OP VALUE | expect played CLIP",
         "compare a get form with a value (OP one of == != < <= > >=), or check that a clip "
         "started since the last sounds",
         2, any, &Console::Expect},
        {"sounds", "sounds", "print the clips started since the last sounds", 0, 0,
         &Console::Sounds},
        {"log", "log", "print the log lines written since the last log", 0, 0, &Console::Log},
        {"screenshot", "screenshot FILE", "write the picture as a PNG", 1, 1, &Console::Screenshot},
        {"frametimes", "frametimes N",
         "run N frames and print how long they took in real time: the median and the 95th "
         "percentile in ms",
         1, 1, &Console::FrameTimes},
        {"quit", "quit", "end the script and the game", 0, 0, &Console::Quit},
    };
    return commands;
}

// Splits a line at blanks, with quotes to keep blanks inside a word. A closing quote ends the word
// at once, so "a"b makes two words. False is returned only for a quote left open.
bool Console::Tokenize(const std::string& line, std::vector<std::string>& words, std::string& err) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // Tested only where a word would begin, so a # inside a word or inside quotes is an
        // ordinary character.
        if (line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                err = "unclosed quote";
                return false;
            }
            // Keep the quotes on text that would read as JSON, so "3" stays a string.
            Value probe;
            std::string ignored;
            // Dump writes the text as a JSON string, escapes included, so Literal later returns
            // exactly what stood between the quotes. Text like "hello world" isn't JSON and goes
            // on without its quotes.
            if (ParseJson(w, probe, ignored, {4096, 4})) w = Value(w).Dump();
        } else {
            // Quotes inside a bare word mean nothing special, so {"a": 1} becomes the words {"a":
            // and 1}, which Join makes whole again.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return true;
}

namespace {

// A message as printed: a NUL typed in a script shows as \0 rather than
// ending the message in a terminal or a log reader.
std::string Printable(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return Bounded(out);
}

}  // namespace

// For a line that reads well but can't be carried out, or an expectation that doesn't hold. It
// ends the script with 1.
Console::Outcome Console::Fail(int line, const std::string& what) {
    err_ << scriptName_ << ":" << line << ": " << Printable(what) << "\n";
    return Outcome::Failed;
}

// For a line that can't be understood: a wrong word count, a bad number, an unknown command. It
// ends the script with 2, so a caller can tell a mistake in the script from a game that
// misbehaved.
Console::Outcome Console::Malformed(int line, const std::string& what) {
    err_ << scriptName_ << ":" << line << ": " << Printable(what) << "\n";
    return Outcome::Malformed;
}

// Callers that pass the name as text ("lookat", "get", "del") depend on its spelling in the table;
// after a rename there they would report an unknown command.
Console::Outcome Console::Usage(int line, const std::string& name) {
    for (const Command& c : Commands())
        if (name == c.name) return Malformed(line, std::string("usage: ") + c.usage);
    return Malformed(line, "unknown command \"" + name + "\"");
}

// A quit asked for during a frame stops the run early and still gives Ok, as ending the game is no
// failure of the line. RunScript looks for the quit itself after each line.
Console::Outcome Console::RunFrames(long long n) {
    for (long long i = 0; i < n && !world_.quitRequested(); ++i) step_();
    return Outcome::Ok;
}

void Console::RunSeconds(double s) {
    // Measured on unscaled time, so a game paused with time scale 0 can't keep the wait from
    // ending. The 1e-7 absorbs rounding in the summed frame times: at 0.02 s a frame, a wait of 1
    // takes 50 frames even if the sum stands a hair under 1. A part of a frame counts as a whole
    // one, so 0.03 takes two, and 0 takes none.
    double end = world_.time().unscaledTime + s - 1e-7;
    while (world_.time().unscaledTime < end && !world_.quitRequested()) step_();
}

// Reads the expression that starts at w[at]. For the store form the caller must have checked that
// a key follows, as Get and Expect do by counting words. Any outcome but Ok has already been
// printed, so callers just pass it on.
Console::Outcome Console::ReadExpr(const Words& w, size_t at, Value& out, int n) {
    std::string err;
    if (w[at] == "store") {
        const std::string& key = w[at + 1];
        Store* store = Prefs::Current();
        // The kind is asked first because each kind has its own getter. With no store at hand the
        // key counts as not set.
        auto kind = store ? store->KindOf(key) : std::nullopt;
        if (!kind)
            out = Value();  // not set: reads as 0 or "" in comparisons
        else if (*kind == Store::Kind::Int)
            out = Value(Prefs::GetInt(key));
        else if (*kind == Store::Kind::Float)
            out = Value(Prefs::GetFloat(key));
        else
            out = Value(Prefs::GetString(key));
        return Outcome::Ok;
    }
    ObjectAddress address;
    // An address that can't be parsed is a malformed line; a good address that leads to no
    // readable field is a failed one.
    if (!ParseFieldAddress(w[at], address, err)) return Malformed(n, err);
    if (!GetField(world_, address, out, err)) return Fail(n, err);
    return Outcome::Ok;
}

// Blank lines and lines with only a comment give no words and are Ok. Otherwise the command's own
// outcome is returned unchanged; `n` is the line number its messages carry.
Console::Outcome Console::Execute(const std::string& line, int n) {
    line_ = n;
    Words w;
    std::string err;
    if (!Tokenize(line, w, err)) return Malformed(n, err);
    if (w.empty()) return Outcome::Ok;
    for (const Command& c : Commands()) {
        if (w[0] != c.name) continue;
        const size_t args = w.size() - 1;
        // Once past this check a command may use w[1] up to w[minArgs] without looking at the size
        // again; words beyond that it must count for itself.
        if (args < c.minArgs || args > c.maxArgs) return Usage(n, c.name);
        return (this->*c.run)(w, n);
    }
    return Malformed(n, "unknown command \"" + w[0] + "\" (help lists the commands)");
}

Console::Outcome Console::Help(const Words& w, int n) {
    // One form a line, the command's description beside its first.
    auto forms = [](const Command& c) {
        // Splits only at a bar with a space on both sides, so "mouse down|up left|right | mouse
        // move DX DY" gives two forms and the choices inside the first stay together. The 3 below
        // is the length of that separator.
        std::vector<std::string> f;
        const std::string usage = c.usage;
        for (size_t at = 0;;) {
            size_t bar = usage.find(" | ", at);
            f.push_back(usage.substr(at, bar == std::string::npos ? bar : bar - at));
            if (bar == std::string::npos) return f;
            at = bar + 3;
        }
    };
    // The longest form in the whole table sets the column where the descriptions start.
    size_t width = 0;
    for (const Command& c : Commands())
        for (const std::string& f : forms(c)) width = std::max(width, f.size());
    bool found = false;
    for (const Command& c : Commands()) {
        if (w.size() == 2 && w[1] != c.name) continue;
        found = true;
        const std::vector<std::string> f = forms(c);
        for (size_t i = 0; i < f.size(); ++i) {
            std::string line = f[i];
            if (i == 0) {
                // Pads and never cuts, as the size is at least the line's own. Help for one
                // command has no column to keep and gets no padding.
                line.resize(std::max(line.size(), w.size() == 1 ? width : line.size()), ' ');
                line += std::string("  ") + c.what;
            }
            out_ << line << "\n";
        }
    }
    out_.flush();
    // Nothing is left out when w has one word, so reaching this message means w[1] exists.
    if (!found) return Malformed(n, "no command \"" + w[1] + "\" (help lists the commands)");
    return Outcome::Ok;
}

// RunScript stops at this outcome and returns 0; the lines after it are not read.
Console::Outcome Console::Quit(const Words&, int) {
    world_.RequestQuit(0);  // the program ends too, not just the script
    return Outcome::Quit;
}

Console::Outcome Console::Load(const Words& w, int n) {
    auto& sm = world_.GetSystem<SceneManager>();
    // Looked up before loading, so a misspelt name gets its own message and no frame is run for
    // it.
    if (!sm.Find(w[1])) return Fail(n, "no scene \"" + w[1] + "\" in the scene list");
    auto op = sm.LoadSceneAsync(w[1]);
    // The load happens within this frame, so `failed` tells something only after it.
    RunFrames(1);
    if (op->failed) return Fail(n, "scene \"" + w[1] + "\" failed to load:\n" + sm.lastError());
    return Outcome::Ok;
}

// A negative time or text that is no number is malformed, while a number over the limit is well
// formed and refused.
Console::Outcome Console::Wait(const Words& w, int n) {
    double s = 0;
    Number got = ParseDouble(w[1], s);
    if (got == Number::Bad || (got == Number::Ok && s < 0))
        return Malformed(n, "wait takes seconds, not \"" + w[1] + "\"");
    // `got` has to be asked too: for 1e999 the parser leaves s at 0, which would pass the limit.
    if (got == Number::OutOfRange || s > kMaxWaitSeconds)
        return Fail(n, "wait " + w[1] + " is longer than a day of game time (at most " +
                           std::to_string(static_cast<long long>(kMaxWaitSeconds)) + " s)");
    RunSeconds(s);
    return Outcome::Ok;
}

// Times each step_ by the steady clock. The upper limit also bounds the memory, at most 100000
// doubles.
Console::Outcome Console::FrameTimes(const Words& w, int n) {
    long long f = 0;
    if (ParseInt(w[1], f) != Number::Ok || f < 1 || f > 100000)
        return Malformed(n, "frametimes takes a number of frames from 1 to 100000, not \"" +
                                Bounded(w[1], 40) + "\"");
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(f));
    for (long long i = 0; i < f && !world_.quitRequested(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step_();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    // Happens when a quit was already pending and no frame ran; `at` below needs at least one
    // entry, since it takes 1 off the size.
    if (ms.empty()) return Outcome::Ok;
    std::sort(ms.begin(), ms.end());
    // Picks the nearest entry of the sorted times without blending two. With 100 frames, 0.5 gives
    // 49.5 + 0.5, entry 50, and 0.95 gives 94.05 + 0.5, cut to entry 94. It relies on the sort
    // above.
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * double(ms.size() - 1) + 0.5))];
    };
    char line[160];
    // The count is of frames really run, which is below N when the game quit on the way.
    std::snprintf(line, sizeof line, "frames=%zu p50_ms=%.2f p95_ms=%.2f", ms.size(), at(0.5),
                  at(0.95));
    out_ << line << std::endl;
    return Outcome::Ok;
}

Console::Outcome Console::Frames(const Words& w, int n) {
    long long f = 0;
    Number got = ParseInt(w[1], f);
    if (got == Number::Bad || (got == Number::Ok && f < 0))
        return Malformed(n, "frames takes a whole number, not \"" + w[1] + "\"");
    // The floor keeps the division below sound when the frame length is zero or tiny.
    const double frame = frameSeconds_ > 1e-6f ? frameSeconds_ : 1e-6;
    // Rounded to the nearest because a float frame length is seldom exact: 0.1f is slightly over
    // 0.1, so a day of 86400 s divides to about 863999.99, and cutting that would lose a frame
    // from the 864000 allowed.
    const auto most = static_cast<long long>(kMaxWaitSeconds / frame + 0.5);
    if (got == Number::OutOfRange || f > most)
        return Fail(n, "frames " + w[1] + " is longer than a day of game time (at most " +
                           std::to_string(most) + " frames)");
    return RunFrames(f);
}

namespace {
// An axis some on-screen stick of the loaded scenes pushes.
bool OnScreenAxis(World& w, const std::string& name) {
    // Searched afresh at each call, so the sticks of a scene loaded by an earlier line are found.
    for (Transform* root : w.Roots())
        for (const VirtualJoystick* j :
             root->gameObject()->GetComponentsInChildren<VirtualJoystick>(true))
            if (j->horizontalAxis == name || j->verticalAxis == name) return true;
    return false;
}

// A button some on-screen control of the loaded scenes holds.
bool OnScreenButton(World& w, const std::string& name) {
    for (Transform* root : w.Roots())
        for (const VirtualButton* b :
             root->gameObject()->GetComponentsInChildren<VirtualButton>(true))
            if (b->buttonName == name) return true;
    return false;
}
}  // namespace

// Serves press, hold and release. Without a desktop input there is no key table to check against,
// so every name is taken. No frame is run here; the script has to step the game for it to react.
Console::Outcome Console::Button(const Words& w, int n) {
    // With the key table at hand, a button is one it names or one on screen.
    if (desktop_ && !desktop_->NamesButton(w[1]) && !OnScreenButton(world_, w[1]))
        return Fail(n, "there is no button \"" + w[1] + "\": the key table names none such");
    auto& input = world_.GetSystem<InputSystem>();
    if (w[0] == "press") input.PressButton(w[1]);
    if (w[0] == "hold") input.HoldButton(w[1]);
    if (w[0] == "release") input.ReleaseButton(w[1]);
    return Outcome::Ok;
}

Console::Outcome Console::Key(const Words& w, int n) {
    if (w.size() == 3 && w[2] != "down" && w[2] != "up")
        return Malformed(n, "usage: key NAME [down|up]");
    // The same form of the name, KeyName's text without its first four characters, is checked here
    // and sent below, so what is pressed is what was found known.
    if (!KeyNames::IsKnown(InputSystem::KeyName(w[1]).substr(4)))
        return Fail(n, "there is no key \"" + w[1] +
                           "\" (names are SDL's in lower case: e, tab, left shift, f10)");
    InputSystem& input = world_.GetSystem<InputSystem>();
    const std::string key = InputSystem::KeyName(w[1]).substr(4);
    // Keys from the desktop's table are a keyboard player's: no touch controls.
    if (desktop_) TouchControls::SetShown(false);
    // Two words are a tap, three a lasting down or up. When there is a desktop input the key goes
    // through it, else straight to the input system; Mouse divides its buttons the same way.
    if (w.size() == 2) {
        if (desktop_)
            desktop_->Tap(key);
        else
            input.PressKey(key);
    } else if (desktop_) {
        desktop_->SetKey(key, w[2] == "down");
    } else if (w[2] == "down") {
        input.HoldKey(key);
    } else {
        input.ReleaseKey(key);
    }
    return Outcome::Ok;
}

Console::Outcome Console::Axis(const Words& w, int n) {
    float v = 0;
    Number got = ParseFloat(w[2], v);
    if (got == Number::Bad) return Malformed(n, "axis takes a number, not \"" + w[2] + "\"");
    // A value outside the range is refused and not clamped, so a script can't believe it pushed
    // further than the game saw.
    if (got == Number::OutOfRange || v < -1 || v > 1)
        return Fail(n, "axis " + w[2] + " is out of range (-1 to 1)");
    if (desktop_ && !desktop_->NamesAxis(w[1]) && !OnScreenAxis(world_, w[1]))
        return Fail(n, "there is no axis \"" + w[1] + "\": the key table names none such");
    world_.GetSystem<InputSystem>().SetAxis(w[1], v);
    return Outcome::Ok;
}

namespace {
// The centre of what can be hit, where a ray from the camera lands; an object
// with no collider is aimed at by its position.
Vec3 AimOf(const GameObject& target) {
    // Only the one collider this lookup returns is considered; if it is switched off, the object's
    // position is used.
    if (auto* c = target.GetComponentInChildren<Collider>(); c && c->enabled())
        return c->bounds().center;
    return target.transform()->position();
}
}  // namespace

Console::Outcome Console::LookAt(const Words& w, int n) {
    // The table lets 3 and 4 words through, but an offset is all three numbers or none.
    if (w.size() != 2 && w.size() != 5) return Usage(n, "lookat");
    Vec3 offset{};
    // With two words the loop doesn't run and the offset stays at its start; with five it reads
    // w[2] to w[4]. Adding to i, and not taking 2 from the size, keeps the unsigned sum from
    // wrapping. All numbers are read before the camera is touched, so a bad one changes nothing.
    for (size_t i = 0; i + 2 < w.size(); ++i) {
        Number got = ParseFloat(w[2 + i], offset[static_cast<int>(i)]);
        if (got == Number::Bad)
            return Malformed(n, "lookat takes metres, not \"" + w[2 + i] + "\"");
        if (got == Number::OutOfRange) return Fail(n, "lookat " + w[2 + i] + " is out of range");
    }
    GameObject* target = world_.FindPath(w[1]);
    if (!target) return Fail(n, "no object at path \"" + w[1] + "\"");
    Camera* cam = Camera::main();
    if (!cam) return Fail(n, "there is no camera to turn");
    // The offset is simply added to the aim point, so it doesn't turn with the object.
    cam->transform()->LookAt(AimOf(*target) + offset);
    // What the view now looks at is under the pointer too, so a ray through
    // the pointer (the desk's, with a mouse) aims where the view does.
    world_.GetSystem<InputSystem>().SetPointer(
        {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f});
    return Outcome::Ok;
}

// The console's mouse is the desktop's: the touch controls step aside for
// it, and the pointer counts pixels from the bottom left, at the centre of
// the pixel named from the top left.
void Console::MovePointer(Vec2 screen) {
    TouchControls::SetShown(false);
    // Kept because a mouse move is relative and starts from here; it must change together with the
    // input system's pointer.
    pointer_ = screen;
    world_.GetSystem<InputSystem>().SetPointer(screen);
}

Console::Outcome Console::Pointer(const Words& w, int n) {
    float x = 0, y = 0;
    if (ParseFloat(w[1], x) != Number::Ok || ParseFloat(w[2], y) != Number::Ok)
        return Malformed(n, "pointer takes pixels: pointer X Y");
    // The last pixel is one less than the size: on a 1280 wide screen X goes to 1279.
    if (x < 0 || y < 0 || x >= static_cast<float>(Screen::width()) ||
        y >= static_cast<float>(Screen::height()))
        return Fail(n, "pointer " + w[1] + " " + w[2] + " is off the " +
                           std::to_string(Screen::width()) + "x" +
                           std::to_string(Screen::height()) + " screen");
    // Flips the height and adds half a pixel. On a 720 high screen Y 0 becomes 719.5 and Y 719
    // becomes 0.5; X 10 becomes 10.5.
    MovePointer({x + 0.5f, static_cast<float>(Screen::height()) - (y + 0.5f)});
    return Outcome::Ok;
}

Console::Outcome Console::Point(const Words& w, int n) {
    GameObject* target = world_.FindPath(w[1]);
    if (!target) return Fail(n, "no object at path \"" + w[1] + "\"");
    // An element of the interface is pointed at where its canvas draws it.
    if (target->GetComponent<RectTransform>()) {
        Vec2 at;
        std::string why;
        // `why` says what kept the element from being pointed at, and the pointer then stays where
        // it was.
        if (!EventSystem::CentreOnScreen(*target, at, &why)) return Fail(n, "point: " + why);
        MovePointer(at);
        return Outcome::Ok;
    }
    Camera* cam = Camera::main();
    if (!cam) return Fail(n, "there is no camera to point with");
    // z has to be tested with x and y, because a point behind the camera can still project to a
    // place inside the screen. x and y already count from the bottom left, as MovePointer takes
    // them. Whether something stands in front of the object isn't checked.
    const Vec3 p = cam->WorldToScreenPoint(AimOf(*target));
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) ||
        p.y >= static_cast<float>(Screen::height()))
        return Fail(n, w[1] + " is not on the screen");
    MovePointer({p.x, p.y});
    return Outcome::Ok;
}

Console::Outcome Console::Mouse(const Words& w, int n) {
    if (w[1] == "move") {
        float dx = 0, dy = 0;
        if (w.size() != 4 || ParseFloat(w[2], dx) != Number::Ok ||
            ParseFloat(w[3], dy) != Number::Ok)
            return Malformed(n, "usage: mouse move DX DY");
        const float wd = static_cast<float>(Screen::width());
        const float ht = static_cast<float>(Screen::height());
        // DY is typed downwards and the pointer counts upwards, hence the minus: from (640, 360),
        // "mouse move 10 20" leads to (650, 340). The clamp stops at the centre of the edge
        // pixels, so on a 1280 wide screen x ends at 1279.5 at most.
        const Vec2 to{std::clamp(pointer_.x + dx, 0.5f, wd - 0.5f),
                      std::clamp(pointer_.y - dy, 0.5f, ht - 0.5f)};
        // With no desktop input there is no look to turn, and the move is just a new pointer
        // place.
        if (!desktop_) {
            MovePointer(to);
            return Outcome::Ok;
        }
        TouchControls::SetShown(false);
        // A look leaves the pointer where it was, as the desktop does.
        if (!desktop_->looking()) pointer_ = to;
        // Takes the raw motion beside the clamped point: at the screen's edge `to` stops changing
        // while dx and dy still tell how far the mouse went.
        desktop_->Move(dx, dy, to);
        return Outcome::Ok;
    }
    if (w.size() != 3 || (w[1] != "down" && w[1] != "up") || (w[2] != "left" && w[2] != "right"))
        return Malformed(n, "usage: mouse down|up left|right, or mouse move DX DY");
    TouchControls::SetShown(false);
    InputSystem& input = world_.GetSystem<InputSystem>();
    // Mouse buttons go by key names, so they use the same calls as a key held with down and let go
    // with up.
    const std::string key = w[2] == "left" ? "mouse 0" : "mouse 1";
    if (desktop_)
        desktop_->SetKey(key, w[1] == "down");
    else if (w[1] == "down")
        input.HoldKey(key);
    else
        input.ReleaseKey(key);
    return Outcome::Ok;
}

Console::Outcome Console::Click(const Words& w, int n) {
    EventSystem* es = EventSystem::current();
    // The event system carries out the click, so a scene without one can't be clicked, whatever it
    // shows.
    if (!es) return Fail(n, "the scene has no event system to click with");
    std::string why;
    if (!es->Click(w[1], &why)) return Fail(n, "click " + w[1] + ": " + why);
    return Outcome::Ok;
}

Console::Outcome Console::Get(const Words& w, int n) {
    // The table can't tell the two forms apart: store needs a key after it, an address must stand
    // alone. This also makes sure of the w[2] that ReadExpr reads.
    if (w[1] == "store" ? w.size() != 3 : w.size() != 2) return Usage(n, "get");
    Value v;
    if (Outcome o = ReadExpr(w, 1, v, n); o != Outcome::Ok) return o;
    // Flushed at once: a script's reader may be waiting on this line.
    out_ << (v.IsNull() ? std::string("(not set)") : v.ToDisplay()) << std::endl;
    return Outcome::Ok;
}

Console::Outcome Console::Del(const Words& w, int n) {
    if (w[1] != "store") return Usage(n, "del");
    // The line is Ok whether or not the key was there, so a script can clear a key without asking
    // first.
    Prefs::DeleteKey(w[2]);
    return Outcome::Ok;
}

Console::Outcome Console::Set(const Words& w, int n) {
    if (w[1] == "store") return SetStore(w, n);
    ObjectAddress address;
    std::string err;
    if (!ParseFieldAddress(w[1], address, err)) return Malformed(n, err);
    // Everything after the address is one value, so a list or a text with spaces needs no quotes
    // around it.
    if (!SetField(world_, address, Literal(Join(w, 2)), err)) return Fail(n, err);
    return Outcome::Ok;
}

Console::Outcome Console::SetStore(const Words& w, int n) {
    // The table asks for only two words, enough for a field, so the store form counts its own:
    // five means at least one word of value.
    if (w.size() < 5 || (w[3] != "int" && w[3] != "float" && w[3] != "string"))
        return Malformed(n, "usage: set store KEY int|float|string VALUE");
    const std::string& key = w[2];
    // A key the saved game already holds keeps its kind: the game reads it as
    // that kind, and a value of another would read as absent.
    const Store::Kind asked = w[3] == "int"     ? Store::Kind::Int
                              : w[3] == "float" ? Store::Kind::Float
                                                : Store::Kind::String;
    if (const auto held = Prefs::KindOf(key); held && *held != asked) {
        // Indexed by the kind's number, so the order here must follow that of Store::Kind.
        const char* kinds[] = {"int", "float", "string"};
        return Fail(n, "the saved game keeps \"" + key + "\" as " +
                           (*held == Store::Kind::Int ? "an " : "a ") +
                           kinds[static_cast<int>(*held)] + " (del store " + key +
                           " first to change that)");
    }
    if (w[3] == "int") {
        int i = 0;
        // An int is exactly one word: "1 2" is called no whole number and isn't cut to 1. The
        // float below keeps the same rule.
        Number got = w.size() == 5 ? ParseInt32(w[4], i) : Number::Bad;
        if (got == Number::Bad) return Malformed(n, "not a whole number: " + Join(w, 4));
        if (got == Number::OutOfRange)
            return Fail(n, w[4] + " is out of range for an int (-2147483648 to 2147483647)");
        Prefs::SetInt(key, i);
    } else if (w[3] == "float") {
        float f = 0;
        Number got = w.size() == 5 ? ParseFloat(w[4], f) : Number::Bad;
        if (got == Number::Bad) return Malformed(n, "not a number: " + Join(w, 4));
        if (got == Number::OutOfRange) return Fail(n, w[4] + " is out of range for a float");
        Prefs::SetFloat(key, f);
    } else {
        std::string value = Join(w, 4);
        // Only text that still has its quotes goes through Literal, to take them off. Anything
        // else is saved as typed: 3.50 stays those four characters and doesn't become a number.
        if (value.size() >= 2 && value.front() == '"') value = Literal(value).ToDisplay();
        Prefs::SetString(key, value);
    }
    return Outcome::Ok;
}

namespace {

// One argument typed after `call`, as the method takes it.
bool ReadArg(const std::string& word, ArgKind kind, CallArg& arg, std::string& err) {
    // Apart from a String parameter, the look of the word picks the type: true is a bool, 3 an
    // int, 2.5 a float, and other text a string. `kind` matters once more, for whole numbers too
    // large for an int.
    long long i = 0;
    double d = 0;
    if (kind == ArgKind::String) {
        arg = Literal(word).ToDisplay();
    } else if (word == "true" || word == "false") {
        arg = word == "true";
    } else if (Number got = ParseInt(word, i); got != Number::Bad) {
        // 3000000000 lands here: refused for an Int parameter, and passed as a float to another
        // kind.
        if (got == Number::OutOfRange || i < std::numeric_limits<int>::min() ||
            i > std::numeric_limits<int>::max()) {
            // The comma sets `err` first and then returns false.
            if (kind == ArgKind::Int) return err = word + " is out of range for an int", false;
            // A float takes it, as it takes any number.
            if (ParseDouble(word, d) != Number::Ok) return err = word + " is out of range", false;
            arg = static_cast<float>(d);
        } else {
            arg = static_cast<int>(i);
        }
    } else if (Number gotD = ParseDouble(word, d); gotD != Number::Bad) {
        // A word such as 1e39 is a number a double holds and a float doesn't, so it is refused
        // here and not passed on as text.
        if (gotD == Number::OutOfRange || std::fabs(d) > std::numeric_limits<float>::max())
            return err = word + " is out of range for a float", false;
        arg = static_cast<float>(d);
    } else {
        arg = word;
    }
    return true;
}

}  // namespace

// Finds the object, its component and the bound method in turn, failing at the first one missing
// so that the message names it. Arguments are counted and converted before the method runs.
Console::Outcome Console::Call(const Words& w, int n) {
    ObjectAddress at;
    std::string err;
    if (!ParseAddress(w[1], AddressForm::Member, at, err))
        return Malformed(n, "\"" + w[1] + "\" is not OBJECT_PATH:Component.Method: " + err);
    GameObject* go = world_.FindPath(at.path);
    if (!go) return Fail(n, "no object at path \"" + at.path + "\"");
    Component* c = go->GetComponent(at.component);
    if (!c) return Fail(n, "object \"" + at.path + "\" has no component " + at.component);
    const MethodInfo* m = c->Type().FindMethod(at.member);
    if (!m) return Fail(n, at.component + " has no method \"" + at.member + "\" to call by name");
    const std::vector<std::string> words(w.begin() + 2, w.end());
    // A method is bound in one of two ways: with a list of argument kinds (`callWith`), where the
    // count must match exactly, or with a single kind (`call`), taking none or one.
    const size_t takes = m->callWith ? m->args.size() : (m->arg == ArgKind::None ? 0 : 1);
    // A method of one argument may be called with none: it gets its empty value.
    if (words.size() > takes || (m->callWith && words.size() != takes))
        return Fail(n, at.member + " takes " +
                           (takes == 0   ? std::string("no argument")
                            : takes == 1 ? std::string("one argument")
                                         : std::to_string(takes) + " arguments") +
                           ", not " + std::to_string(words.size()));
    // All are converted first, so a bad last argument means the method isn't called at all.
    std::vector<CallArg> args(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        if (!ReadArg(words[i], m->callWith ? m->args[i] : m->arg, args[i], err))
            return Fail(n, at.member + ": " + err);
    // The order of the catches matters: invalid_argument is itself a std::exception and must be
    // caught first. It fails the line, while other exceptions go to the world as an error of that
    // component's method and the script carries on.
    try {
        if (m->callWith)
            m->callWith(*c, args);
        else
            m->call(*c, args.empty() ? CallArg() : args[0]);
    } catch (const std::invalid_argument& e) {
        return Fail(n, e.what());
    } catch (const std::exception& e) {
        world_.ReportCallbackError(c, at.member.c_str(), e.what());
    }
    return Outcome::Ok;
}

Console::Outcome Console::Expect(const Words& w, int n) {
    if (w[1] == "played") return ExpectPlayed(w, n);
    // Where the operator stands: in "expect store coins >= 10" it is word 3, as the key takes a
    // word of its own; after an address it is word 2. The size is tested before w[op] is read.
    const size_t op = w[1] == "store" ? 3 : 2;
    if (w.size() < op + 2 || !IsOperator(w[op]))
        return Malformed(n, "usage: expect EXPR OP VALUE (OP one of == != < <= > >=)");
    Value left;
    if (Outcome o = ReadExpr(w, 1, left, n); o != Outcome::Ok) return o;
    Value right = Literal(Join(w, op + 1));
    bool result = false;
    std::string err;
    if (!Compare(left, w[op], right, result, err)) return Fail(n, err);
    // Both values are shown as Dump writes them, so the string "3" and the number 3 look different
    // in the message.
    if (!result)
        return Fail(n, "expect " + Join(w, 1) + " failed: the value is " + left.Dump() +
                           ", expected " + w[op] + " " + right.Dump());
    return Outcome::Ok;
}

namespace {

// A clip is named by its content path (sounds/stamp.wav) or by its file's
// name alone (stamp).
bool ClipIs(const std::string& label, const std::string& name) {
    // For sounds/stamp.wav the folder and then the part from the last dot are cut, leaving stamp.
    // "stamp.wav" alone matches neither form, and clips with the same file name in two folders
    // both answer to the short one.
    if (label == name) return true;
    size_t slash = label.rfind('/');
    std::string file = label.substr(slash == std::string::npos ? 0 : slash + 1);
    size_t dot = file.rfind('.');
    return file.substr(0, dot) == name;
}

}  // namespace

// Leaves the mark soundsSeen_ where it is, so several expects in a row can check the same stretch
// of play; only sounds moves it on.
Console::Outcome Console::ExpectPlayed(const Words& w, int n) {
    if (w.size() != 3) return Malformed(n, "usage: expect played CLIP");
    HeadlessAudio* rec = world_.GetSystem<AudioSystem>().headless();
    if (!rec) return Fail(n, "sounds are recorded only when the game runs headless");
    const auto& plays = rec->plays();
    // started() counts every play while plays() keeps a limited number, so the difference may
    // exceed what is held. With 5000 started, 4990 seen and 4096 kept, fresh is 10 and the loop
    // runs from entry 4086; after 6000 new ones it would be all 4096.
    const size_t fresh = std::min(rec->started() - soundsSeen_, plays.size());
    std::string heard;
    for (size_t i = plays.size() - fresh; i < plays.size(); ++i) {
        if (ClipIs(plays[i].info.clip, w[2])) return Outcome::Ok;
        heard += (heard.empty() ? "" : ", ") + plays[i].info.clip;
    }
    return Fail(n, "expect played " + w[2] + " failed: " +
                       (heard.empty() ? "no clip started" : "the clips started were " + heard) +
                       " since the last sounds");
}

Console::Outcome Console::Sounds(const Words&, int n) {
    HeadlessAudio* rec = world_.GetSystem<AudioSystem>().headless();
    if (!rec) return Fail(n, "sounds are recorded only when the game runs headless");
    const auto& plays = rec->plays();
    const size_t fresh = std::min(rec->started() - soundsSeen_, plays.size());
    for (size_t i = plays.size() - fresh; i < plays.size(); ++i)
        out_ << plays[i].info.clip
             << (plays[i].info.source.empty() ? "" : " from " + plays[i].info.source) << "\n";
    out_.flush();
    // Moved only after printing. From here a new stretch begins, for expect played as well.
    soundsSeen_ = rec->started();
    return Outcome::Ok;
}

Console::Outcome Console::Log(const Words&, int) {
    // TakeNew hands over the lines added since its last call, so a line is printed once. Errors
    // and warnings get a prefix, other levels none.
    for (const LogLine& l : world_.log().TakeNew())
        out_ << (l.level == LogLevel::Error     ? "error: "
                 : l.level == LogLevel::Warning ? "warning: "
                                                : "")
             << l.text << "\n";
    out_.flush();
    return Outcome::Ok;
}

Console::Outcome Console::Screenshot(const Words& w, int n) {
    std::string err;
    if (!ScreenCapture::CaptureScreenshot(w[1], err)) return Fail(n, err);
    return Outcome::Ok;
}

// Returns 0 when the script ran through or the game quit, 1 for a line that failed and 2 for a
// malformed one; the first such line ends the script. `name` is what messages print before the
// line number.
int Console::RunScript(const std::string& text, const std::string& name) {
    scriptName_ = name;
    // A byte-order mark some editors write at the start is not a command.
    const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
    std::istringstream in(bom ? text.substr(3) : text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++n;
        // getline leaves the carriage return of a Windows line ending on the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Outcome o = Execute(line, n);
        if (o == Outcome::Failed) return 1;
        if (o == Outcome::Malformed) return 2;
        // A quit may also come from the game itself during a wait. It is looked at after the
        // outcome, so a line that failed while the game was quitting still returns its error.
        if (o == Outcome::Quit || world_.quitRequested()) break;
    }
    return 0;
}

}  // namespace eng
