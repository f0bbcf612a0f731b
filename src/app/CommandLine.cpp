/*
 * One table of flags drives both the help text and the parsing, so a row added to it is understood
 * and listed with no other change. Parsing goes through the arguments from left to right, finds
 * the row of each and hands the value to that row's function, which checks it and writes it into
 * the options. The first argument that fails ends the parsing with a message, so a caller must
 * look at the error before it uses the options.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>

namespace app {

namespace {

// One row of the table. For a switch, apply gets an empty string it can ignore; for the others it
// returns false to refuse the value, and the parser words the message.
struct Flag {
    const char* name;
    const char* value;  // null for a switch
    const char* help;
    std::function<bool(Options&, const std::string&)> apply;
};

// Takes the whole string or refuses it. from_chars stops at the first character it can't use, so
// "12x" leaves p short of the end and fails. A leading space or plus sign fails too, as does a
// number too large for T, or a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--version", nullptr, "print the version and exit",
         [](Options& o, const std::string&) { return o.version = true; }},
        {"--check-content", nullptr,
         "read every scene, template and sound of the content folder, say what is broken, "
         "and exit (1 when something is)",
         [](Options& o, const std::string&) { return o.checkContent = true; }},
        {"--headless", nullptr,
         "run with no window and no sound device, 1/60 s a frame, as fast as it can",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--seed", "N", "seed the random source with N (a whole number)",
         [](Options& o, const std::string& v) {
             // Parsed into a local first, so a refused value leaves the seed unset.
             uint64_t n = 0;
             if (!ParseNumber(v, n)) return false;
             o.seed = n;
             return true;
         }},
        {"--frames", "N", "stop after N frames, a script's frames included",
         [](Options& o, const std::string& v) {
             int64_t n = 0;
             // Zero is a valid count: the run then ends before its first step.
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--store", "PATH",
         "keep the saved game in the file PATH (else $DODUDUDUR_STORE, else the user's data "
         "folder)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.store = v;
             return true;
         }},
        {"--scene", "NAME", "start in the scene NAME instead of the first one",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.scene = v;
             return true;
         }},
        {"--script", "FILE",
         "run the console commands in FILE (at most 4 MB; see the README); exit 1 when an "
         "expect fails",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.script = v;
             return true;
         }},
        {"--windowed", nullptr, "play in a window",
         [](Options& o, const std::string&) {
             o.fullScreen = false;
             return true;
         }},
        {"--fullscreen", nullptr, "play full screen (F11 switches while playing)",
         [](Options& o, const std::string&) { return *(o.fullScreen = true); }},
        {"--size", "WxH",
         "open the window W pixels wide and H high (1280x720 unless given); headless, draw "
         "and point on a screen of that size",
         [](Options& o, const std::string& v) {
             // "1280x720" splits at index 4 into 1280 and 720. "1280x720x2" is refused, because
             // "720x2" is not a whole number. The limits themselves are allowed, so 320x200 and
             // 16384x16384 both pass.
             const auto x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w < 320 || h < 200 || w > 16384 || h > 16384)
                 return false;
             o.size = std::pair{w, h};
             return true;
         }},
        {"--verbose", nullptr,
         "write the game's whole log to the terminal (else only its warnings and errors)",
         [](Options& o, const std::string&) { return o.verbose = true; }},
        {"--show-adverts", nullptr,
         "draw stand-ins where the game would show an advert (none are shown otherwise)",
         [](Options& o, const std::string&) { return o.showAdverts = true; }},
        {"--quality", "low|high",
         "choose the graphics settings: low (cheap shadows, smaller 3D picture) or high "
         "(everything on), and keep them",
         [](Options& o, const std::string& v) {
             if (v != "low" && v != "high") return false;
             o.highQuality = v == "high";
             return true;
         }},
    };
    return flags;
}

}  // namespace

std::string UsageText() {
    std::string s = "usage: dodududur [options]\n\noptions:\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // "  --seed N" has 10 characters and is padded to 18. "  --quality low|high" has 20 and is
        // kept whole, so its help starts two columns further right.
        if (left.size() < 18) left.resize(18, ' ');
        s += left + "  " + f.help + "\n";
    }
    return s;
}

// A flag given twice is applied twice, so the later value replaces the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool inlineValue = false;
        // "--size=800x600" becomes the flag "--size" and the value "800x600". The split is at the
        // first equals sign, so a path after it may contain more of them.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (arg == f.name) flag = &f;
        if (!flag) {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
        if (flag->value) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    r.error = std::string("option ") + flag->name + " needs a value " + flag->value;
                    return r;
                }
                // The next argument is taken as it stands, even if it starts with two dashes.
                // Moving i past it keeps the loop from reading it as a flag.
                value = args[++i];
            }
        } else if (inlineValue) {
            r.error = std::string("option ") + flag->name + " takes no value";
            return r;
        }
        // An empty value, as in "--store=", gets this far and is refused by the row's own
        // function.
        if (!flag->apply(r.options, value)) {
            r.error = std::string("bad value '") + value + "' for " + flag->name;
            return r;
        }
    }
    return r;
}

}  // namespace app
