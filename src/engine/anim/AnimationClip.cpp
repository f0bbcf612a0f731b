#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/JsonAsset.h"

namespace eng {

using nlohmann::json;

std::string AnimatedValue::Key() const {
    std::string k = path + '\x1f' + std::to_string(static_cast<int>(property));
    if (property == AnimProperty::Field) k += '\x1f' + component->name + '.' + field->name;
    if (property == AnimProperty::Parameter) k += '\x1f' + parameter;
    return k;
}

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
    if constexpr (std::is_invocable_v<N>)
        return n ? n() : std::string();
    else
        return n;
}

// How many numbers a reflected field holds, or 0 when curves can't drive it.
int FieldSize(const std::string& typeName, bool& step) {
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
    if (dot == std::string::npos || dot + 2 != name.size()) return -1;
    const char c = name.back();
    const char* letters = colour ? "rgba" : "xyzw";
    const char* p = std::char_traits<char>::find(letters, 4, c);
    if (!p) return -2;
    name.resize(dot);
    return static_cast<int>(p - letters);
}

void ReadTarget(const json& c, const std::string& where, ClipCurve& out) {
    AnimatedValue& t = out.target;
    if (c.contains("path")) t.path = JsonAsset::String(c["path"], where + ".path");
    while (!t.path.empty() && t.path.back() == '/') t.path.pop_back();
    const int kinds = c.contains("property") + c.contains("field") + c.contains("parameter");
    if (kinds != 1)
        throw ContentError(where +
                           ": a curve names exactly one of \"property\", "
                           "\"component\" with \"field\", or \"parameter\"");
    int part = -1;
    std::string whole;
    if (c.contains("parameter")) {
        t.property = AnimProperty::Parameter;
        t.parameter = JsonAsset::String(c["parameter"], where + ".parameter");
        t.size = 1;
        if (!t.path.empty()) throw ContentError(where + ": a parameter curve takes no \"path\"");
    } else if (c.contains("property")) {
        whole = JsonAsset::String(c["property"], where + ".property");
        part = SplitComponent(whole, false);
        if (whole == "position") {
            t.property = AnimProperty::Position;
        } else if (whole == "rotation") {
            t.property = AnimProperty::Rotation;
        } else if (whole == "scale") {
            t.property = AnimProperty::Scale;
        } else if (whole == "active" && part == -1) {
            t.property = AnimProperty::Active;
            t.size = 1;
            t.step = true;
        } else {
            throw ContentError(where + ".property: \"" + c["property"].get<std::string>() +
                               "\" is not position, rotation, scale (each with an optional "
                               ".x, .y or .z) or active");
        }
        if (part >= 3 || part == -2)
            throw ContentError(where + ".property: only .x, .y and .z pick a part of " + whole);
    } else {
        if (!c.contains("component"))
            throw ContentError(where + ": a \"field\" curve needs the \"component\" type");
        const std::string typeName = JsonAsset::String(c["component"], where + ".component");
        t.component = TypeRegistry::Get().Find(typeName);
        if (!t.component)
            throw ContentError(where + ".component: no component type \"" + typeName + "\"");
        whole = JsonAsset::String(c["field"], where + ".field");
        t.field = t.component->FindField(whole);
        std::string base = whole;
        if (!t.field) {
            // "color.a": a part of a vector or colour field.
            const size_t dot = base.rfind('.');
            if (dot != std::string::npos) {
                const FieldInfo* f = t.component->FindField(base.substr(0, dot));
                if (f) {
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
        if (part >= t.size)
            throw ContentError(where + ".field: " + t.fieldType + " has no part " +
                               std::string(1, whole.back()));
    }
    out.offset = part >= 0 ? part : 0;
    const int width = part >= 0 ? 1 : t.size;
    bool step = t.step;
    if (c.contains("step")) step = JsonAsset::Bool(c["step"], where + ".step") || t.step;
    out.curve = AnimationCurve(width, step);
}

void ReadKeys(const json& keys, const std::string& where, ClipCurve& out) {
    if (!keys.is_array() || keys.empty())
        throw ContentError(where + ": expected an array of [time, value] keys");
    const int width = out.curve.width();
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& k = keys[i];
        if (!k.is_array() || k.size() != 2) throw ContentError(at + ": expected [time, value]");
        const float time = JsonAsset::Number(k[0], at + "[0]");
        if (!std::isfinite(time) || time < 0)
            throw ContentError(at + "[0]: a key time is a number of seconds, 0 or more");
        if (time < last) throw ContentError(at + "[0]: keys must come in time order");
        last = time;
        float v[4] = {0, 0, 0, 0};
        const json& val = k[1];
        if (width == 1 && val.is_boolean()) {
            v[0] = val.get<bool>() ? 1.0f : 0.0f;
        } else if (width == 1 && val.is_number()) {
            v[0] = val.get<float>();
        } else if (val.is_array() && static_cast<int>(val.size()) == width) {
            for (int j = 0; j < width; ++j)
                v[j] = JsonAsset::Number(val[static_cast<size_t>(j)],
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

AnimationEvent ReadEvent(const json& e, const std::string& where) {
    JsonAsset::OnlyKeys(e, {"time", "function", "int", "float", "string"}, where);
    AnimationEvent ev;
    ev.time = JsonAsset::Number(JsonAsset::Member(e, "time", where), where + ".time");
    if (!std::isfinite(ev.time) || ev.time < 0)
        throw ContentError(where + ".time: an event time is a number of seconds, 0 or more");
    ev.function = JsonAsset::String(JsonAsset::Member(e, "function", where), where + ".function");
    if (ev.function.empty()) throw ContentError(where + ".function: empty method name");
    const int args = e.contains("int") + e.contains("float") + e.contains("string");
    if (args > 1) throw ContentError(where + ": an event carries at most one argument");
    if (e.contains("int")) {
        if (!e["int"].is_number_integer())
            throw ContentError(where + ".int: expected a whole number, got " + e["int"].dump());
        ev.arg = e["int"].get<int>();
    } else if (e.contains("float")) {
        ev.arg = JsonAsset::Number(e["float"], where + ".float");
    } else if (e.contains("string")) {
        ev.arg = JsonAsset::String(e["string"], where + ".string");
    }
    return ev;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& v, const std::string& where) {
    JsonAsset::OnlyKeys(v, {"name", "length", "loop", "curves", "events"}, where);
    auto clip = std::make_shared<AnimationClip>();
    if (v.contains("name")) clip->name = JsonAsset::String(v["name"], where + ".name");
    if (v.contains("loop")) clip->loop = JsonAsset::Bool(v["loop"], where + ".loop");
    float end = 0;
    if (v.contains("curves")) {
        const json& cs = v["curves"];
        if (!cs.is_array()) throw ContentError(where + ".curves: expected an array");
        for (size_t i = 0; i < cs.size(); ++i) {
            const std::string at = where + ".curves[" + std::to_string(i) + "]";
            JsonAsset::OnlyKeys(
                cs[i], {"path", "property", "component", "field", "parameter", "step", "keys"}, at);
            ClipCurve c;
            ReadTarget(cs[i], at, c);
            ReadKeys(JsonAsset::Member(cs[i], "keys", at), at + ".keys", c);
            end = std::max(end, c.curve.lastTime());
            clip->curves.push_back(std::move(c));
        }
    }
    if (v.contains("events")) {
        const json& es = v["events"];
        if (!es.is_array()) throw ContentError(where + ".events: expected an array");
        for (size_t i = 0; i < es.size(); ++i) {
            clip->events.push_back(ReadEvent(es[i], where + ".events[" + std::to_string(i) + "]"));
            end = std::max(end, clip->events.back().time);
        }
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    clip->length = end;
    if (v.contains("length")) {
        clip->length = JsonAsset::Number(v["length"], where + ".length");
        if (!std::isfinite(clip->length) || clip->length < 0)
            throw ContentError(where + ".length: a length is a number of seconds, 0 or more");
        if (clip->length < end)
            throw ContentError(where + ".length: " + json(clip->length).dump() +
                               " s is shorter than its last key or event at " + json(end).dump() +
                               " s");
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& fullPath,
                                                       std::string& err) {
    json doc;
    if (!JsonAsset::ReadFile(fullPath, doc, err)) return nullptr;
    const std::string label = JsonAsset::Label(fullPath);
    try {
        auto clip = FromJson(doc, label + ": clip");
        if (clip->name.empty()) clip->name = label;
        return clip;
    } catch (const ContentError& e) {
        err = e.what();
        return nullptr;
    }
}

}  // namespace eng
