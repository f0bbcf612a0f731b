#include "engine/console/Console.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/content/FieldAccess.h"
#include "engine/content/Json.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"

namespace eng {

namespace {

std::map<std::string, Console::Handler>& Extra() {
    static std::map<std::string, Console::Handler> m;
    return m;
}

bool ParseDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A value typed on a line: JSON when it reads as JSON, else the text itself.
Value Literal(const std::string& text) {
    Value v;
    std::string err;
    if (ParseJson(text, v, err, {4096, 16})) return v;
    return Value(text);
}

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
    int cmp = 0;
    if (a.IsNumber() && b.IsNumber()) {
        double x = a.AsNumber(), y = b.AsNumber();
        // Fields hold floats: 0.1 read back is 0.10000000149.
        double tol = 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
        cmp = std::fabs(x - y) <= tol ? 0 : (x < y ? -1 : 1);
    } else if (a.IsString() && b.IsString()) {
        cmp = a.AsString().compare(b.AsString());
        cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
    } else if (a.IsString() && !b.IsString()) {
        // A string compared with text that happened to parse as JSON ("1.0", "true").
        return Compare(a, op, Value(b.Dump()), result, err);
    } else if (op == "==" || op == "!=") {
        cmp = a == b ? 0 : 1;
    } else {
        err = "can't order " + a.Dump() + " and " + b.Dump();
        return false;
    }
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

bool IsOperator(const std::string& s) {
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

}  // namespace

Console::Console(World& w, std::function<void()> stepFrame, float frameSeconds, std::ostream& out,
                 std::ostream& err)
    : world_(w), step_(std::move(stepFrame)), frameSeconds_(frameSeconds), out_(out), err_(err) {}

void Console::RegisterCommand(const std::string& name, Handler h) {
    Extra()[name] = std::move(h);
}

bool Console::Tokenize(const std::string& line, std::vector<std::string>& words, std::string& err) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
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
            if (ParseJson(w, probe, ignored, {4096, 4})) w = Value(w).Dump();
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return true;
}

Console::Outcome Console::Fail(int line, const std::string& what) {
    err_ << scriptName_ << ":" << line << ": " << what << "\n";
    return Outcome::Failed;
}

Console::Outcome Console::Malformed(int line, const std::string& what) {
    err_ << scriptName_ << ":" << line << ": " << what << "\n";
    return Outcome::Malformed;
}

void Console::RunFrames(int n) {
    for (int i = 0; i < n && !world_.quitRequested(); ++i) step_();
}

void Console::RunSeconds(double s) {
    double end = world_.time().unscaledTime + s - 1e-7;
    while (world_.time().unscaledTime < end && !world_.quitRequested()) step_();
}

bool Console::ReadExpr(const std::vector<std::string>& w, size_t at, Value& out, std::string& err) {
    if (at >= w.size()) {
        err = "missing what to read";
        return false;
    }
    if (w[at] == "store") {
        if (at + 1 >= w.size()) {
            err = "missing the store key";
            return false;
        }
        const std::string& key = w[at + 1];
        Store* store = Prefs::Current();
        auto kind = store ? store->KindOf(key) : std::nullopt;
        if (!kind)
            out = Value();  // not set: reads as 0 or "" in comparisons
        else if (*kind == Store::Kind::Int)
            out = Value(Prefs::GetInt(key));
        else if (*kind == Store::Kind::Float)
            out = Value(Prefs::GetFloat(key));
        else
            out = Value(Prefs::GetString(key));
        return true;
    }
    return GetField(world_, w[at], out, err);
}

Console::Outcome Console::Execute(const std::string& line, int n) {
    std::vector<std::string> w;
    std::string err;
    if (!Tokenize(line, w, err)) return Malformed(n, err);
    if (w.empty()) return Outcome::Ok;
    const std::string& cmd = w[0];
    auto need = [&](size_t count, const char* usage) {
        return w.size() == count ? true : (Malformed(n, std::string("usage: ") + usage), false);
    };

    if (cmd == "quit") {
        if (!need(1, "quit")) return Outcome::Malformed;
        world_.RequestQuit(0);  // the program ends too, not just the script
        return Outcome::Quit;
    }
    if (cmd == "load") {
        if (!need(2, "load SCENE")) return Outcome::Malformed;
        auto& sm = world_.GetSystem<SceneManager>();
        if (!sm.Find(w[1])) return Fail(n, "no scene \"" + w[1] + "\" in the scene list");
        auto op = sm.LoadSceneAsync(w[1]);
        RunFrames(1);
        if (op->failed) return Fail(n, "scene \"" + w[1] + "\" failed to load:\n" + sm.lastError());
        return Outcome::Ok;
    }
    if (cmd == "wait") {
        double s = 0;
        if (!need(2, "wait SECONDS")) return Outcome::Malformed;
        if (!ParseDouble(w[1], s) || s < 0)
            return Malformed(n, "wait takes seconds, not \"" + w[1] + "\"");
        RunSeconds(s);
        return Outcome::Ok;
    }
    if (cmd == "frames") {
        long long f = 0;
        if (!need(2, "frames N")) return Outcome::Malformed;
        if (!ParseInt(w[1], f) || f < 0)
            return Malformed(n, "frames takes a whole number, not \"" + w[1] + "\"");
        RunFrames(static_cast<int>(f));
        return Outcome::Ok;
    }
    auto& input = world_.GetSystem<InputSystem>();
    if (cmd == "press" || cmd == "hold" || cmd == "release") {
        if (!need(2, "press|hold|release BUTTON")) return Outcome::Malformed;
        if (cmd == "press") input.PressButton(w[1]);
        if (cmd == "hold") input.HoldButton(w[1]);
        if (cmd == "release") input.ReleaseButton(w[1]);
        return Outcome::Ok;
    }
    if (cmd == "key") {
        if (!need(2, "key NAME")) return Outcome::Malformed;
        input.PressKey(w[1]);
        return Outcome::Ok;
    }
    if (cmd == "axis") {
        double v = 0;
        if (!need(3, "axis NAME VALUE")) return Outcome::Malformed;
        if (!ParseDouble(w[2], v)) return Malformed(n, "axis takes a number, not \"" + w[2] + "\"");
        input.SetAxis(w[1], static_cast<float>(v));
        return Outcome::Ok;
    }
    if (cmd == "lookat") {
        if (!need(2, "lookat OBJECT_PATH")) return Outcome::Malformed;
        if (auto it = Extra().find("lookat"); it != Extra().end()) {
            std::string msg;
            Outcome o = it->second({w[1]}, msg);
            if (o != Outcome::Ok) return o == Outcome::Failed ? Fail(n, msg) : Malformed(n, msg);
            return o;
        }
        GameObject* target = world_.FindPath(w[1]);
        if (!target) return Fail(n, "no object at path \"" + w[1] + "\"");
        Camera* cam = Camera::main();
        if (!cam) return Fail(n, "there is no camera to turn");
        // The centre of what can be hit, where a ray from the camera lands;
        // an object with no collider is aimed at by its position.
        Vec3 centre = target->transform()->position();
        if (auto* c = target->GetComponentInChildren<Collider>(); c && c->enabled())
            centre = c->bounds().center;
        cam->transform()->LookAt(centre);
        return Outcome::Ok;
    }
    if (cmd == "get") {
        if (w.size() < 2 || (w[1] == "store" ? w.size() != 3 : w.size() != 2))
            return Malformed(n, "usage: get store KEY | get OBJECT_PATH:Component.field");
        Value v;
        if (!ReadExpr(w, 1, v, err)) return Fail(n, err);
        // Flushed at once: a script's reader may be waiting on this line.
        out_ << (v.IsNull() ? std::string("(not set)") : v.ToDisplay()) << std::endl;
        return Outcome::Ok;
    }
    if (cmd == "set" || cmd == "del") {
        if (w.size() >= 2 && w[1] == "store") {
            if (cmd == "del") {
                if (w.size() != 3) return Malformed(n, "usage: del store KEY");
                Prefs::DeleteKey(w[2]);
                return Outcome::Ok;
            }
            if (w.size() < 5 || (w[3] != "int" && w[3] != "float" && w[3] != "string"))
                return Malformed(n, "usage: set store KEY int|float|string VALUE");
            const std::string& key = w[2];
            if (w[3] == "int") {
                long long i = 0;
                if (!ParseInt(w[4], i) || w.size() != 5 || i < INT32_MIN || i > INT32_MAX)
                    return Malformed(n, "not a whole number: " + Join(w, 4));
                Prefs::SetInt(key, static_cast<int>(i));
            } else if (w[3] == "float") {
                double d = 0;
                if (!ParseDouble(w[4], d) || w.size() != 5)
                    return Malformed(n, "not a number: " + Join(w, 4));
                Prefs::SetFloat(key, static_cast<float>(d));
            } else {
                std::string value = Join(w, 4);
                if (value.size() >= 2 && value.front() == '"') value = Literal(value).ToDisplay();
                Prefs::SetString(key, value);
            }
            return Outcome::Ok;
        }
        if (cmd == "del") return Malformed(n, "usage: del store KEY");
        if (w.size() < 3) return Malformed(n, "usage: set OBJECT_PATH:Component.field VALUE");
        if (!SetField(world_, w[1], Literal(Join(w, 2)), err)) return Fail(n, err);
        return Outcome::Ok;
    }
    if (cmd == "call") {
        if (w.size() < 2 || w.size() > 3)
            return Malformed(n, "usage: call OBJECT_PATH:Component.Method [ARG]");
        size_t colon = w[1].rfind(':'),
               dot = colon == std::string::npos ? colon : w[1].find('.', colon);
        if (dot == std::string::npos)
            return Malformed(n, "\"" + w[1] + "\" is not OBJECT_PATH:Component.Method");
        std::string path = w[1].substr(0, colon), type = w[1].substr(colon + 1, dot - colon - 1),
                    method = w[1].substr(dot + 1);
        GameObject* go = world_.FindPath(path);
        if (!go) return Fail(n, "no object at path \"" + path + "\"");
        Component* c = go->GetComponent(type);
        if (!c) return Fail(n, "object \"" + path + "\" has no component " + type);
        const MethodInfo* m = c->Type().FindMethod(method);
        if (!m) return Fail(n, type + " has no method \"" + method + "\" to call by name");
        CallArg arg;
        if (w.size() == 3) {
            long long i = 0;
            double d = 0;
            if (m->arg == ArgKind::String)
                arg = Literal(w[2]).ToDisplay();
            else if (w[2] == "true" || w[2] == "false")
                arg = w[2] == "true";
            else if (ParseInt(w[2], i))
                arg = static_cast<int>(i);
            else if (ParseDouble(w[2], d))
                arg = static_cast<float>(d);
            else
                arg = w[2];
        }
        try {
            m->call(*c, arg);
        } catch (const std::invalid_argument& e) {
            return Fail(n, e.what());
        } catch (const std::exception& e) {
            world_.ReportCallbackError(c, method.c_str(), e.what());
        }
        return Outcome::Ok;
    }
    if (cmd == "expect") {
        size_t op = 2;
        if (w.size() >= 2 && w[1] == "store") op = 3;
        if (w.size() < op + 2 || !IsOperator(w[op]))
            return Malformed(n, "usage: expect EXPR OP VALUE (OP one of == != < <= > >=)");
        Value left;
        if (!ReadExpr(w, 1, left, err)) return Fail(n, err);
        Value right = Literal(Join(w, op + 1));
        bool result = false;
        if (!Compare(left, w[op], right, result, err)) return Fail(n, err);
        if (!result)
            return Fail(n, "expect " + Join(w, 1) + " failed: the value is " + left.Dump() +
                               ", expected " + w[op] + " " + right.Dump());
        return Outcome::Ok;
    }
    if (cmd == "log") {
        if (!need(1, "log")) return Outcome::Malformed;
        for (const LogLine& l : world_.log().TakeNew())
            out_ << (l.level == LogLevel::Error     ? "error: "
                     : l.level == LogLevel::Warning ? "warning: "
                                                    : "")
                 << l.text << "\n";
        out_.flush();
        return Outcome::Ok;
    }
    if (auto it = Extra().find(cmd); it != Extra().end() && cmd.find('-') == std::string::npos) {
        std::string msg;
        Outcome o = it->second(std::vector<std::string>(w.begin() + 1, w.end()), msg);
        if (o == Outcome::Failed) return Fail(n, msg);
        if (o == Outcome::Malformed) return Malformed(n, msg);
        if (!msg.empty()) out_ << msg << "\n";
        return o;
    }
    if (cmd == "screenshot") {
        if (w.size() != 2) return Malformed(n, "usage: screenshot FILE");
        if (!ScreenCapture::CaptureScreenshot(w[1], err)) return Fail(n, err);
        return Outcome::Ok;
    }
    if (cmd == "click") {
        if (w.size() != 2) return Malformed(n, "usage: click UI_PATH");
        EventSystem* es = EventSystem::current();
        if (!es) return Fail(n, "the scene has no event system to click with");
        std::string why;
        if (!es->Click(w[1], &why)) return Fail(n, "click " + w[1] + ": " + why);
        return Outcome::Ok;
    }
    return Malformed(n, "unknown command \"" + cmd + "\"");
}

int Console::RunScript(const std::string& text, const std::string& name) {
    scriptName_ = name;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Outcome o = Execute(line, n);
        if (o == Outcome::Failed) return 1;
        if (o == Outcome::Malformed) return 2;
        if (o == Outcome::Quit || world_.quitRequested()) break;
    }
    return 0;
}

}  // namespace eng
