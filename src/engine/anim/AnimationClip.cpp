/*
 * Builds animation clips from JSON and refuses bad content with a message that names the exact
 * place. LoadFile reads the document and hands it to FromValue, which walks the curves and events.
 * For each curve ReadTarget must run before ReadKeys, because it settles what is driven and so how
 * many numbers a key holds. The helpers report errors by throwing ContentError; LoadFile turns
 * that into a null clip and an error text.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/content/Json.h"
#include "engine/content/ValueReader.h"

namespace eng {

// Makes a text that is equal for curves with the same target. The part of a vector isn't in it, so
// "color.r" and "color.a" on one field share a key. The control character between the pieces keeps
// a path from running into what follows.
std::string AnimatedValue::Key() const {
    std::string k = path + '\x1f' + std::to_string(static_cast<int>(property));
    // component and field are read only for a Field target, the one kind for which ReadTarget sets
    // them.
    if (property == AnimProperty::Field) k += '\x1f' + component->name + '.' + field->name;
    if (property == AnimProperty::Parameter) k += '\x1f' + parameter;
    return k;
}

// Words a target for error messages. A parameter is named without a place, as it takes no path.
std::string AnimatedValue::Describe() const {
    std::string where = path.empty() ? std::string("the animated object") : "\"" + path + "\"";
    switch (property) {
        case AnimProperty::Position:
            return where + " position";
        case AnimProperty::Rotation:
            return where + " rotation";
        case AnimProperty::Scale:
            return where + " scale";
        case AnimProperty::Active:
            return where + " active";
        case AnimProperty::Field:
            return where + " " + component->name + "." + field->name;
        case AnimProperty::Parameter:
            return "parameter \"" + parameter + "\"";
    }
    return where;
}

namespace {

// The registry's name for what a field holds, whichever form it keeps it in
// (the text itself, or a function that makes it).
template <class N>
std::string TypeText(const N& n) {
    // The form is chosen at compile time. An empty function gives an empty name, which FieldSize
    // then refuses as a type it doesn't know.
    if constexpr (std::is_invocable_v<N>)
        return n ? n() : std::string();
    else
        return n;
}

// How many numbers a reflected field holds, or 0 when curves can't drive it.
int FieldSize(const std::string& typeName, bool& step) {
    // Written on every call, so the caller's old value can't leak through. Only bool turns it on,
    // since it has no values in between; an int field steps only if the curve asks for it.
    step = false;
    if (typeName == "float" || typeName == "int") return 1;
    if (typeName == "bool") {
        step = true;
        return 1;
    }
    if (typeName == "Vec2") return 2;
    if (typeName == "Vec3") return 3;
    if (typeName == "Vec4" || typeName == "Color") return 4;
    return 0;
}

// "color.a" -> ("color", 3); "position" -> ("position", -1).
int SplitComponent(std::string& name, bool colour) {
    const size_t dot = name.rfind('.');
    // Only a single character after the last dot counts as a part: in "color.a" the dot is at 5
    // and the size is 7. Anything else returns -1 and leaves the name whole.
    if (dot == std::string::npos || dot + 2 != name.size()) return -1;
    const char c = name.back();
    const char* letters = colour ? "rgba" : "xyzw";
    const char* p = std::char_traits<char>::find(letters, 4, c);
    // A single character that is no part letter gives -2, with the name again left whole.
    if (!p) return -2;
    name.resize(dot);
    return static_cast<int>(p - letters);
}

// Fills the target, the offset and an empty curve of the right width from one curve's JSON. It
// looks up the component type and field in the registry, so a misspelt name fails at load and not
// during play.
void ReadTarget(const Value& c, const std::string& where, ClipCurve& out) {
    AnimatedValue& t = out.target;
    // No path means the animated object itself. Trailing slashes are cut, so "body/" and "body"
    // become the same target.
    if (const Value* p = c.Find("path")) t.path = ValueReader::String(*p, where + ".path");
    while (!t.path.empty() && t.path.back() == '/') t.path.pop_back();
    const Value* property = c.Find("property");
    const Value* field = c.Find("field");
    const Value* parameter = c.Find("parameter");
    // Adds up which of the three keys are present; zero is as wrong as two.
    const int kinds = (property != nullptr) + (field != nullptr) + (parameter != nullptr);
    if (kinds != 1)
        throw ContentError(where +
                           ": a curve names exactly one of \"property\", "
                           "\"component\" with \"field\", or \"parameter\"");
    // Stays -1 when the curve drives the whole value.
    int part = -1;
    std::string whole;
    if (parameter) {
        t.property = AnimProperty::Parameter;
        t.parameter = ValueReader::String(*parameter, where + ".parameter");
        t.size = 1;
        if (!t.path.empty()) throw ContentError(where + ": a parameter curve takes no \"path\"");
    } else if (property) {
        whole = ValueReader::String(*property, where + ".property");
        part = SplitComponent(whole, false);
        if (whole == "position") {
            t.property = AnimProperty::Position;
        } else if (whole == "rotation") {
            t.property = AnimProperty::Rotation;
        } else if (whole == "scale") {
            // Position, rotation and scale leave the target's size and step at their defaults;
            // "active" below must set both. It also refuses a part, so "active.x" ends in the
            // error.
            t.property = AnimProperty::Scale;
        } else if (whole == "active" && part == -1) {
            t.property = AnimProperty::Active;
            t.size = 1;
            t.step = true;
        } else {
            throw ContentError(where + ".property: \"" + property->AsString() +
                               "\" is not position, rotation, scale (each with an optional "
                               ".x, .y or .z) or active");
        }
        // The splitter also knows w, so "position.w" arrives here as part 3 and is refused.
        if (part >= 3 || part == -2)
            throw ContentError(where + ".property: only .x, .y and .z pick a part of " + whole);
    } else {
        const Value* component = c.Find("component");
        if (!component)
            throw ContentError(where + ": a \"field\" curve needs the \"component\" type");
        const std::string typeName = ValueReader::String(*component, where + ".component");
        t.component = TypeRegistry::Get().Find(typeName);
        if (!t.component)
            throw ContentError(where + ".component: no component type \"" + typeName + "\"");
        whole = ValueReader::String(*field, where + ".field");
        // The full name is tried first, so a field whose own name holds a dot wins over reading it
        // as a part.
        t.field = t.component->FindField(whole);
        std::string base = whole;
        if (!t.field) {
            // "color.a": a part of a vector or colour field.
            const size_t dot = base.rfind('.');
            if (dot != std::string::npos) {
                const FieldInfo* f = t.component->FindField(base.substr(0, dot));
                if (f) {
                    // The field's type picks the letters: "color.a" on a Color gives 3, while
                    // other types use x, y, z and w. If the split fails, t.field stays null and
                    // the error below reports the name as written.
                    part = SplitComponent(base, TypeText(f->typeName) == "Color");
                    if (part >= 0) t.field = f;
                }
            }
        }
        if (!t.field)
            throw ContentError(where + ".field: " + typeName + " has no field \"" + whole + "\"");
        t.property = AnimProperty::Field;
        t.fieldType = TypeText(t.field->typeName);
        t.size = FieldSize(t.fieldType, t.step);
        if (t.size == 0)
            throw ContentError(
                where + ".field: " + typeName + "." + t.field->name + " is a " + t.fieldType +
                "; curves drive float, int, bool, Vec2, Vec3, Vec4 and Color fields");
        // Catches a part beyond the field's size: "z" is part 2, but a Vec2 has only parts 0 and
        // 1.
        if (part >= t.size)
            throw ContentError(where + ".field: " + t.fieldType + " has no part " +
                               std::string(1, whole.back()));
    }
    // For "color.a" the curve is one number wide at offset 3; for a whole Color it is four wide at
    // offset 0.
    out.offset = part >= 0 ? part : 0;
    const int width = part >= 0 ? 1 : t.size;
    bool step = t.step;
    // The file can add stepping but not remove it: a bool or "active" curve stays stepped even
    // with "step" false.
    if (const Value* s = c.Find("step")) step = ValueReader::Bool(*s, where + ".step") || t.step;
    out.curve = AnimationCurve(width, step);
}

void ReadKeys(const Value& keys, const std::string& where, ClipCurve& out) {
    // An empty list is refused, so a curve that loads has at least one key.
    if (!keys.IsArray() || keys.size() == 0)
        throw ContentError(where + ": expected an array of [time, value] keys");
    const int width = out.curve.width();
    // Lies below any allowed time, so a first key at 0 passes the order test.
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Value& k = keys.AsArray()[i];
        if (!k.IsArray() || k.size() != 2) throw ContentError(at + ": expected [time, value]");
        const float time = ValueReader::Number(k.AsArray()[0], at + "[0]");
        // The finite test is needed beside the range test: NaN compares false with everything and
        // would slip past both checks.
        if (!std::isfinite(time) || time < 0)
            throw ContentError(at + "[0]: a key time is a number of seconds, 0 or more");
        // Equal times are allowed, so keys at 0, 0.5 and 0.5 pass, while 0.5 followed by 0.4 is
        // refused.
        if (time < last) throw ContentError(at + "[0]: keys must come in time order");
        last = time;
        // Four is the widest curve FieldSize allows; entries past the curve's width stay 0.
        float v[4] = {0, 0, 0, 0};
        const Value& val = k.AsArray()[1];
        // A curve one number wide takes a bool, a bare number or, through the last branch, an
        // array of one. Wider curves take only an array of exactly their width.
        if (width == 1 && val.IsBool()) {
            v[0] = val.AsBool() ? 1.0f : 0.0f;
        } else if (width == 1 && val.IsNumber()) {
            v[0] = ValueReader::Number(val, at + "[1]");
        } else if (val.IsArray() && static_cast<int>(val.size()) == width) {
            for (int j = 0; j < width; ++j)
                v[j] = ValueReader::Number(val.AsArray()[static_cast<size_t>(j)],
                                           at + "[1][" + std::to_string(j) + "]");
        } else {
            throw ContentError(at + "[1]: expected " +
                               (width == 1 ? std::string("a number or a bool")
                                           : "an array of " + std::to_string(width) + " numbers") +
                               " for " + out.target.Describe());
        }
        out.curve.AddKey(time, v);
    }
}

// Reads one method call on the clip's timeline. The key chosen for the argument decides its type,
// and with none of the three ev.arg keeps its default.
AnimationEvent ReadEvent(const Value& e, const std::string& where) {
    ValueReader::OnlyKeys(e, {"time", "function", "int", "float", "string"}, where);
    AnimationEvent ev;
    ev.time = ValueReader::Number(ValueReader::Member(e, "time", where), where + ".time");
    if (!std::isfinite(ev.time) || ev.time < 0)
        throw ContentError(where + ".time: an event time is a number of seconds, 0 or more");
    ev.function =
        ValueReader::String(ValueReader::Member(e, "function", where), where + ".function");
    if (ev.function.empty()) throw ContentError(where + ".function: empty method name");
    const Value* i = e.Find("int");
    const Value* f = e.Find("float");
    const Value* s = e.Find("string");
    if ((i != nullptr) + (f != nullptr) + (s != nullptr) > 1)
        throw ContentError(where + ": an event carries at most one argument");
    if (i) {
        ev.arg = ValueReader::Int(*i, where + ".int");
    } else if (f) {
        ev.arg = ValueReader::Number(*f, where + ".float");
    } else if (s) {
        ev.arg = ValueReader::String(*s, where + ".string");
    }
    return ev;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromValue(const Value& v, const std::string& where) {
    ValueReader::OnlyKeys(v, {"name", "length", "loop", "curves", "events"}, where);
    auto clip = std::make_shared<AnimationClip>();
    if (const Value* n = v.Find("name")) clip->name = ValueReader::String(*n, where + ".name");
    if (const Value* l = v.Find("loop")) clip->loop = ValueReader::Bool(*l, where + ".loop");
    // Gathers the latest key or event time over the whole clip, whatever order the curves come in.
    float end = 0;
    if (const Value* cs = v.Find("curves")) {
        if (!cs->IsArray()) throw ContentError(where + ".curves: expected an array");
        for (size_t i = 0; i < cs->size(); ++i) {
            const std::string at = where + ".curves[" + std::to_string(i) + "]";
            const Value& cv = cs->AsArray()[i];
            ValueReader::OnlyKeys(
                cv, {"path", "property", "component", "field", "parameter", "step", "keys"}, at);
            ClipCurve c;
            ReadTarget(cv, at, c);
            ReadKeys(ValueReader::Member(cv, "keys", at), at + ".keys", c);
            end = std::max(end, c.curve.lastTime());
            clip->curves.push_back(std::move(c));
        }
    }
    if (const Value* es = v.Find("events")) {
        if (!es->IsArray()) throw ContentError(where + ".events: expected an array");
        for (size_t i = 0; i < es->size(); ++i) {
            clip->events.push_back(
                ReadEvent(es->AsArray()[i], where + ".events[" + std::to_string(i) + "]"));
            // back() is the event just added, so this has to happen before the sort moves events
            // around.
            end = std::max(end, clip->events.back().time);
        }
        // Events may be listed in any order, unlike keys. The stable sort keeps those with equal
        // times in the order of the file.
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // With the last key at 1.2 and an event at 1.5 the length becomes 1.5. A given length of 2
    // leaves half a second after the event, and 1 is refused, as it would cut content off. A clip
    // with no keys or events gets 0.
    clip->length = end;
    if (const Value* length = v.Find("length")) {
        clip->length = ValueReader::Number(*length, where + ".length");
        if (!std::isfinite(clip->length) || clip->length < 0)
            throw ContentError(where + ".length: a length is a number of seconds, 0 or more");
        if (clip->length < end)
            throw ContentError(where + ".length: " + Value(clip->length).Dump() +
                               " s is shorter than its last key or event at " + Value(end).Dump() +
                               " s");
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& fullPath,
                                                       std::string& err) {
    const std::string label = Assets::ContentPathOf(fullPath);
    Value doc;
    // On failure here err is left to ReadJsonFile, and the parsing below is not reached.
    if (!ReadJsonFile(fullPath, label, doc, err, ValueReader::kAssetLimits)) return nullptr;
    try {
        // The label starts the trail that the readers extend, so a message can begin with the
        // file's label followed by ": clip.curves[0].keys[2][0]".
        auto clip = FromValue(doc, label + ": clip");
        // A clip without a name takes its content path, so a loaded clip can be told apart by
        // name.
        if (clip->name.empty()) clip->name = label;
        return clip;
    } catch (const ContentError& e) {
        err = e.what();
        return nullptr;
    }
}

}  // namespace eng
