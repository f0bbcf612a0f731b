/*
 * Turns a JSON table into lists of buttons, axes and mouse axes, checking each entry on the way.
 * Parse does the work; ParseText and Load only get a Value from a string or a content file and
 * hand it over. The checking helpers share one pattern: true when the entry is usable, otherwise
 * err filled through Fail and false, so the first bad entry ends the parse. They are handed a
 * dotted path such as axes.Vertical.value, built up level by level, so the message can name the
 * entry.
 */
#include "engine/platform/InputBindings.h"

#include <cctype>
#include <cmath>

#include "engine/content/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/KeyNames.h"

namespace eng {

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An entry's name is the table's own text, of any length: the message
// quotes a readable part of it.
bool Fail(std::string& err, const std::string& where, const std::string& what) {
    err = Bounded(where, 300) + ": " + Bounded(what, 600);
    return false;
}

// A missing entry counts as an empty list and succeeds, so a caller that needs keys checks for
// them afterwards. On failure, out may hold the names read before the bad one: ["f", 3] under
// buttons.hand leaves "f" there and reports buttons.hand[1].
bool Keys(const Value* v, const std::string& where, std::vector<std::string>& out,
          std::string& err) {
    out.clear();
    if (!v) return true;
    if (!v->IsArray())
        return Fail(err, where, "expected an array of key names, found " + DescribeValue(*v));
    const Value::Array& a = v->AsArray();
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!a[i].IsString())
            return Fail(err, at, "expected a key name, found " + DescribeValue(a[i]));
        const std::string& k = a[i].AsString();
        if (!KeyNames::IsKnown(k))
            return Fail(err, at,
                        "\"" + k +
                            "\" is not a key name (names are SDL's in lower case: \"e\", "
                            "\"left shift\", \"f10\", \"space\"; or \"mouse 0\" to \"mouse 4\")");
        // The check above sees the name as the table spells it; the list stores it in lower case.
        // Repeated names are kept.
        out.push_back(Lower(k));
    }
    return true;
}

constexpr double kMostNumber = 1000;

// A missing entry leaves out as it was, so the member's default stands: 1 for an axis value or a
// mouse scale.
bool Number(const Value* v, const std::string& where, float& out, std::string& err) {
    if (!v) return true;
    if (!v->IsNumber()) return Fail(err, where, "expected a number, found " + DescribeValue(*v));
    // A number a float can't hold, or one no key or mouse could mean.
    const double d = v->AsNumber();
    // NaN compares false with any limit, so it needs the finite test. Both ends are allowed: 1000
    // passes, 1000.5 does not.
    if (!std::isfinite(d) || std::fabs(d) > kMostNumber)
        return Fail(err, where,
                    DescribeValue(*v) + " is out of range (-" + std::to_string(int(kMostNumber)) +
                        " to " + std::to_string(int(kMostNumber)) + ")");
    out = static_cast<float>(d);
    return true;
}

// Catches misspelt entries, which the Find calls would otherwise pass over as missing. It reads v
// as an object, so callers check that first.
bool OnlyKeys(const Value& v, const std::string& where, std::initializer_list<const char*> allowed,
              std::string& err) {
    for (const auto& [k, val] : v.AsObject()) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || k == a;
        if (!ok) {
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            return Fail(err, where.empty() ? k : where + "." + k,
                        "unknown entry (expected one of " + list + ")");
        }
    }
    return true;
}

bool ObjectAt(const Value& v, const std::string& where, std::string& err) {
    if (v.IsObject()) return true;
    return Fail(err, where, "expected an object, found " + DescribeValue(v));
}

}  // namespace

bool InputBindings::Parse(const Value& v, InputBindings& out, std::string& err) {
    InputBindings b;
    if (!v.IsObject())
        return Fail(err, "the key table", "expected an object, found " + DescribeValue(v));
    if (!OnlyKeys(v, "", {"buttons", "axes", "mouse"}, err)) return false;
    if (const Value* buttons = v.Find("buttons")) {
        if (!ObjectAt(*buttons, "buttons", err)) return false;
        for (const auto& [name, keys] : buttons->AsObject()) {
            Button btn{name, {}};
            if (!Keys(&keys, "buttons." + name, btn.keys, err)) return false;
            b.buttons.push_back(std::move(btn));
        }
    }
    if (const Value* axes = v.Find("axes")) {
        if (!ObjectAt(*axes, "axes", err)) return false;
        for (const auto& [name, def] : axes->AsObject()) {
            const std::string at = "axes." + name;
            if (!ObjectAt(def, at, err) ||
                !OnlyKeys(def, at, {"negative", "positive", "value", "boost"}, err))
                return false;
            Axis a;
            a.name = name;
            if (!Keys(def.Find("negative"), at + ".negative", a.negative, err) ||
                !Keys(def.Find("positive"), at + ".positive", a.positive, err) ||
                !Keys(def.Find("boost"), at + ".boost", a.boost, err) ||
                !Number(def.Find("value"), at + ".value", a.value, err))
                return false;
            // Tested after the narrowing to float, so 1e-50 has become 0 and is refused here
            // although Number let it through; 0.7 and 1 pass.
            if (a.value <= 0 || a.value > 1)
                return Fail(err, at + ".value", "must be above 0 and at most 1");
            // Boost keys alone don't count, since they only strengthen a push. An empty array
            // fails just as a missing entry does.
            if (a.negative.empty() && a.positive.empty())
                return Fail(err, at, "has no keys (give \"negative\" or \"positive\")");
            b.axes.push_back(std::move(a));
        }
    }
    if (const Value* mouse = v.Find("mouse")) {
        if (!ObjectAt(*mouse, "mouse", err)) return false;
        for (const auto& [name, def] : mouse->AsObject()) {
            const std::string at = "mouse." + name;
            if (!ObjectAt(def, at, err) ||
                !OnlyKeys(def, at, {"motion", "scale", "while", "rate"}, err))
                return false;
            MouseAxis m;
            m.name = name;
            const Value* motion = def.Find("motion");
            if (!motion) return Fail(err, at, "needs \"motion\": \"x\", \"y\" or \"wheel\"");
            const std::string mo = motion->IsString() ? motion->AsString() : "";
            if (mo == "x")
                m.motion = Motion::X;
            else if (mo == "y")
                m.motion = Motion::Y;
            else if (mo == "wheel")
                m.motion = Motion::Wheel;
            else
                return Fail(err, at + ".motion",
                            "expected \"x\", \"y\" or \"wheel\", found " + DescribeValue(*motion));
            // Unlike an axis value, scale gets no further range check: 0 passes, and so does -0.1,
            // which reverses the movement.
            if (!Number(def.Find("scale"), at + ".scale", m.scale, err) ||
                !Keys(def.Find("while"), at + ".while", m.whileHeld, err))
                return false;
            if (const Value* rate = def.Find("rate")) {
                if (!rate->IsBool())
                    return Fail(err, at + ".rate",
                                "expected true or false, found " + DescribeValue(*rate));
                m.rate = rate->AsBool();
            }
            b.mouse.push_back(std::move(m));
        }
    }
    // Only a table that passed whole reaches out; each failure above returns earlier and leaves
    // the caller's bindings as they were.
    out = std::move(b);
    return true;
}

bool InputBindings::ParseText(const std::string& json, InputBindings& out, std::string& err) {
    Value v;
    if (!ParseJson(json, v, err)) return false;
    return Parse(v, out, err);
}

bool InputBindings::Load(InputBindings& out, std::string& err, const std::string& contentPath) {
    Value v;
    if (!ReadContentJson(contentPath, v, err)) return false;
    if (Parse(v, out, err)) return true;
    // Parse knows nothing of the file, so its messages get the path here; one from ReadContentJson
    // has already been returned unchanged.
    err = contentPath + ": " + err;
    return false;
}

}  // namespace eng
