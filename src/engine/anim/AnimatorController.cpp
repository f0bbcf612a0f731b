/*
 * Turns an animator controller's JSON into indexed tables of parameters, clips, layers and
 * bindings, and looks entries up by name. Parse and LoadFile obtain a Value from text or from disk
 * and hand it to the nested Reader, which fills the controller's vectors directly. Names in the
 * file become indices into those vectors, so the reading order matters: parameters, clips, layers,
 * then curve bindings. A failed lookup gives -1, while a ContentError ends the read and reaches
 * the caller as a null pointer with a message in err.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <unordered_map>

#include "engine/content/Json.h"
#include "engine/content/ValueReader.h"

namespace eng {

// The match is exact and the first one wins. Reader also calls this on a layer it is still
// filling, where it sees just the states pushed so far.
int AnimLayer::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// Conditions, speed parameters and bindings store the index returned here, so params_ must keep
// its order once they have been read.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Layer names need not be unique: when two layers share one, the first in file order is found.
int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

float AnimatorController::StateLength(const AnimState& s) const {
    // A state without a clip counts as one second long, so it still has a length to measure
    // normalised time against.
    if (s.clip < 0) return 1.0f;
    // A clip of length 0 comes out as 0.0001 seconds, which keeps a division by the result finite.
    return std::max(clips_[static_cast<size_t>(s.clip)]->length, 1e-4f);
}

// Walks the parsed file into the controller; every fault throws ContentError
// with the place it was found.
class AnimatorController::Reader {
public:
    // Reader writes through a reference, so the controller must outlive it. Both entry points run
    // a temporary Reader on a controller they hold themselves.
    Reader(AnimatorController& c, std::string label) : c_(c), label_(std::move(label)) {}

    void Read(const Value& doc) {
        ValueReader::OnlyKeys(
            doc, {"parameters", "clips", "layers", "defaultState", "states", "anyState"}, label_);
        // Conditions and speedParameter look names up in params_, and a state's clip is looked up
        // in clipNames_, so both lists must be filled before a layer is read.
        if (const Value* ps = doc.Find("parameters")) ReadParameters(*ps);
        if (const Value* cs = doc.Find("clips")) ReadClips(*cs);
        // A file puts its states either at the top level, as a single layer, or inside "layers".
        // One of these three keys beside "layers" is an error, so that it isn't silently ignored.
        const bool single = doc.Find("states") || doc.Find("defaultState") || doc.Find("anyState");
        if (const Value* ls = doc.Find("layers")) {
            if (single)
                throw ContentError(label_ +
                                   ": \"states\", \"defaultState\" and \"anyState\" go "
                                   "inside each layer when the file has \"layers\"");
            if (!ls->IsArray() || ls->size() == 0)
                throw ContentError(label_ + ": layers: expected a non-empty array");
            for (size_t i = 0; i < ls->size(); ++i)
                ReadLayer(ls->AsArray()[i], label_ + ": layers[" + std::to_string(i) + "]", i == 0,
                          true);
        } else {
            // The whole document serves as the layer object here. Its keys were checked at the top
            // of Read, hence the false for inLayers.
            ReadLayer(doc, label_, true, false);
        }
        // Has to follow the layers, because a state may hold an inline clip that is added to
        // clips_ while its layer is read; bound any earlier, that clip's curves would get no
        // entries.
        BindCurves();
    }

private:
    void ReadParameters(const Value& ps) {
        const std::string where = label_ + ": parameters";
        if (!ps.IsArray()) throw ContentError(where + ": expected an array");
        for (size_t i = 0; i < ps.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const Value& p = ps.AsArray()[i];
            ValueReader::OnlyKeys(p, {"name", "type", "default"}, at);
            AnimParameter par;
            par.name = ValueReader::String(ValueReader::Member(p, "name", at), at + ".name");
            if (par.name.empty()) throw ContentError(at + ".name: empty");
            // Each parameter is pushed at the end of its own pass, so this search covers all the
            // earlier ones and not the one being read.
            if (c_.FindParameter(par.name) >= 0)
                throw ContentError(at + ".name: a second parameter \"" + par.name + "\"");
            const std::string type =
                ValueReader::String(ValueReader::Member(p, "type", at), at + ".type");
            const Value* def = p.Find("default");
            if (type == "trigger") {
                par.type = AnimParamType::Trigger;
                // The key's presence is what counts, so even "default": false is refused.
                if (def) throw ContentError(at + ".default: a trigger has no default");
            } else if (type == "bool") {
                par.type = AnimParamType::Bool;
                if (def) par.defaultBool = ValueReader::Bool(*def, at + ".default");
            } else if (type == "int") {
                par.type = AnimParamType::Int;
                if (def) par.defaultInt = ValueReader::Int(*def, at + ".default");
            } else if (type == "float") {
                par.type = AnimParamType::Float;
                if (def) par.defaultFloat = ValueReader::Number(*def, at + ".default");
            } else {
                throw ContentError(at + ".type: \"" + type +
                                   "\" is not trigger, bool, int or float");
            }
            c_.params_.push_back(std::move(par));
        }
    }

    // clips_ and clipNames_ run in parallel: entry i of one belongs to entry i of the other.
    // Adding clips through here keeps them the same length, and the index returned is what a state
    // stores.
    int AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
        c_.clips_.push_back(std::move(clip));
        c_.clipNames_.push_back(std::move(name));
        return static_cast<int>(c_.clips_.size() - 1);
    }

    // A path that matches the assetPath of a clip already in the list gives that clip's index, so
    // several states can share one entry. A new clip is listed under its path until a caller
    // renames it.
    int LoadClipFile(const std::string& path, const std::string& at) {
        for (size_t i = 0; i < c_.clips_.size(); ++i)
            if (c_.clips_[i]->assetPath == path) return static_cast<int>(i);
        std::string err;
        auto clip = Assets::Load<AnimationClip>(path, err);
        if (!clip) throw ContentError(at + ": can't load the clip (" + err + ")");
        return AddClip(clip, path);
    }

    // At least one character must precede the extension: "a.json" passes, ".json" alone does not.
    // The comparison is case-sensitive.
    static bool IsClipPath(const std::string& s) {
        return s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0;
    }

    void ReadClips(const Value& cs) {
        const std::string where = label_ + ": clips";
        if (!cs.IsObject()) throw ContentError(where + ": expected an object of named clips");
        for (const auto& [name, v] : cs.AsObject()) {
            const std::string at = where + "." + name;
            if (v.IsString()) {
                const std::string& path = v.AsString();
                if (!IsClipPath(path))
                    throw ContentError(at + ": \"" + path + "\" is not a clip file (*.json)");
                const int i = LoadClipFile(path, at);
                // LoadClipFile lists a new clip under its path; the key from "clips" replaces
                // that, so states can refer to the clip by the key.
                c_.clipNames_[static_cast<size_t>(i)] = name;
            } else {
                auto clip = AnimationClip::FromValue(v, at);
                // A name inside the clip's own data is kept, but states are matched against the
                // key, which AddClip stores in clipNames_ either way.
                if (clip->name.empty()) clip->name = name;
                AddClip(clip, name);
            }
        }
    }

    // Accepts null for no clip, an object for an inline clip, or a string. A string is tried as a
    // listed name first and as a file path second, so a name from "clips" wins even if it ends in
    // .json.
    int ReadStateClip(const Value& v, const std::string& at, const std::string& stateName) {
        if (v.IsNull()) return -1;
        if (v.IsObject()) {
            auto clip = AnimationClip::FromValue(v, at);
            if (clip->name.empty()) clip->name = stateName;
            // Listing the inline clip under the state's name lets later states reuse it: after a
            // state "Run" with an inline clip, "clip": "Run" finds it, unless an earlier entry has
            // the same name.
            return AddClip(clip, stateName);
        }
        const std::string s = ValueReader::String(v, at);
        for (size_t i = 0; i < c_.clipNames_.size(); ++i)
            if (c_.clipNames_[i] == s) return static_cast<int>(i);
        if (IsClipPath(s)) return LoadClipFile(s, at);
        throw ContentError(at + ": no clip \"" + s +
                           "\" in \"clips\" (a clip file's path ends in .json)");
    }

    // A transition whose reading is put off until all the layer's states are known. Both pointers
    // are borrowed, v from the JSON document and out from the layer being built, so neither may be
    // moved or resized before the entry is used.
    struct PendingTransition {
        const Value* v;
        std::string where;
        AnimTransition* out;
        bool any;
    };

    // Works in two passes: the first creates the states and empty slots for their transitions, the
    // second fills the slots. The finished layer is moved into the controller last, so a throw on
    // the way adds no layer.
    void ReadLayer(const Value& l, const std::string& where, bool first, bool inLayers) {
        if (inLayers)
            ValueReader::OnlyKeys(l, {"name", "weight", "defaultState", "states", "anyState"},
                                  where);
        AnimLayer layer;
        // Makes error places read well in both forms: "x.json: layers[0].states" with layers,
        // "x.json: states" without.
        const std::string sub = inLayers ? where + "." : where + ": ";
        if (const Value* n = l.Find("name")) layer.name = ValueReader::String(*n, sub + "name");
        // The number is the layer's index, since layers_ holds just the layers before it: an
        // unnamed second layer becomes "Layer 1".
        if (layer.name.empty())
            layer.name = first ? "Base" : "Layer " + std::to_string(c_.layers_.size());
        if (const Value* w = l.Find("weight")) {
            layer.defaultWeight = ValueReader::Number(*w, sub + "weight");
            if (layer.defaultWeight < 0 || layer.defaultWeight > 1)
                throw ContentError(sub + "weight: a layer weight lies in [0, 1]");
        }
        // The first layer has nothing beneath it to blend over, so it gets full weight whatever
        // the file says. A weight given for it must still pass the range check above.
        if (first) layer.defaultWeight = 1;
        const Value& ss = ValueReader::Member(l, "states", where);
        if (!ss.IsArray() || ss.size() == 0)
            throw ContentError(sub + "states: expected a non-empty array");
        std::vector<PendingTransition> pending;
        // Reserving the full count keeps the states from being reallocated while pending holds
        // pointers into their transitions.
        layer.states.reserve(ss.size());
        for (size_t i = 0; i < ss.size(); ++i) {
            const std::string at = sub + "states[" + std::to_string(i) + "]";
            const Value& s = ss.AsArray()[i];
            ValueReader::OnlyKeys(
                s, {"name", "clip", "speed", "speedParameter", "loop", "transitions"}, at);
            AnimState st;
            st.name = ValueReader::String(ValueReader::Member(s, "name", at), at + ".name");
            if (st.name.empty()) throw ContentError(at + ".name: empty");
            if (layer.FindState(st.name) >= 0)
                throw ContentError(at + ".name: a second state \"" + st.name + "\" in this layer");
            if (const Value* clip = s.Find("clip"))
                st.clip = ReadStateClip(*clip, at + ".clip", st.name);
            // The clip's own setting is the default and the state's "loop" overrides it either
            // way. Without a clip the default is false.
            st.loop = st.clip >= 0 && c_.clips_[static_cast<size_t>(st.clip)]->loop;
            if (const Value* loop = s.Find("loop"))
                st.loop = ValueReader::Bool(*loop, at + ".loop");
            if (const Value* speed = s.Find("speed")) {
                st.speed = ValueReader::Number(*speed, at + ".speed");
                // Zero is allowed, negative speeds are not.
                if (!std::isfinite(st.speed) || st.speed < 0)
                    throw ContentError(at + ".speed: a speed is 0 or more");
            }
            if (const Value* sp = s.Find("speedParameter"))
                st.speedParameter = FloatParameter(ValueReader::String(*sp, at + ".speedParameter"),
                                                   at + ".speedParameter");
            // st is moved from here, so the transitions below go to layer.states.back() instead.
            layer.states.push_back(std::move(st));
            if (const Value* ts = s.Find("transitions")) {
                if (!ts->IsArray()) throw ContentError(at + ".transitions: expected an array");
                // The slots are created in one go before their addresses are taken; growing the
                // vector one by one would invalidate the pointers already in pending.
                layer.states.back().transitions.resize(ts->size());
                for (size_t k = 0; k < ts->size(); ++k)
                    pending.push_back({&ts->AsArray()[k],
                                       at + ".transitions[" + std::to_string(k) + "]",
                                       &layer.states.back().transitions[k], false});
            }
        }
        if (const Value* ts = l.Find("anyState")) {
            if (!ts->IsArray()) throw ContentError(sub + "anyState: expected an array");
            layer.anyState.resize(ts->size());
            for (size_t k = 0; k < ts->size(); ++k)
                pending.push_back({&ts->AsArray()[k], sub + "anyState[" + std::to_string(k) + "]",
                                   &layer.anyState[k], true});
        }
        // Transitions name states that may come later in the file.
        for (auto& p : pending) ReadTransition(*p.v, p.where, layer, *p.out, p.any);
        if (const Value* ds = l.Find("defaultState")) {
            const std::string d = ValueReader::String(*ds, sub + "defaultState");
            layer.defaultState = layer.FindState(d);
            if (layer.defaultState < 0)
                throw ContentError(sub + "defaultState: no state \"" + d + "\" in this layer");
        }
        c_.layers_.push_back(std::move(layer));
    }

    // Shared by speedParameter and by curves that drive a parameter, both of which need a float.
    // Returns an index into params_, never -1, because a missing name throws.
    int FloatParameter(const std::string& name, const std::string& at) const {
        const int p = c_.FindParameter(name);
        if (p < 0) throw ContentError(at + ": no parameter \"" + name + "\"");
        if (c_.params_[static_cast<size_t>(p)].type != AnimParamType::Float)
            throw ContentError(at + ": parameter \"" + name + "\" is not a float");
        return p;
    }

    // Fills a slot that already exists in the layer. Keys absent from the file leave the slot's
    // initial values in place.
    void ReadTransition(const Value& t, const std::string& at, const AnimLayer& layer,
                        AnimTransition& out, bool any) {
        ValueReader::OnlyKeys(
            t, {"to", "when", "exitTime", "duration", "offset", "canTransitionToSelf"}, at);
        const std::string to = ValueReader::String(ValueReader::Member(t, "to", at), at + ".to");
        out.to = layer.FindState(to);
        if (out.to < 0) throw ContentError(at + ".to: no state \"" + to + "\" in this layer");
        if (const Value* w = t.Find("when")) {
            if (!w->IsArray()) throw ContentError(at + ".when: expected an array of conditions");
            for (size_t i = 0; i < w->size(); ++i) {
                const std::string ca = at + ".when[" + std::to_string(i) + "]";
                out.conditions.push_back(
                    ReadCondition(ValueReader::String(w->AsArray()[i], ca), ca));
            }
        }
        if (const Value* e = t.Find("exitTime")) {
            // A separate flag is needed because 0 is a valid exit time and can't stand for "none".
            out.hasExitTime = true;
            out.exitTime = ValueReader::Number(*e, at + ".exitTime");
            if (!std::isfinite(out.exitTime) || out.exitTime < 0)
                throw ContentError(at + ".exitTime: a normalised time, 0 or more");
        }
        if (const Value* d = t.Find("duration")) {
            out.duration = ValueReader::Number(*d, at + ".duration");
            if (!std::isfinite(out.duration) || out.duration < 0)
                throw ContentError(at + ".duration: seconds, 0 or more");
        }
        if (const Value* o = t.Find("offset")) {
            out.offset = ValueReader::Number(*o, at + ".offset");
            if (!std::isfinite(out.offset) || out.offset < 0)
                throw ContentError(at + ".offset: a normalised time, 0 or more");
        }
        if (const Value* self = t.Find("canTransitionToSelf")) {
            // The key is refused on an ordinary transition even when its value is false.
            if (!any)
                throw ContentError(at +
                                   ".canTransitionToSelf: only \"any state\" transitions take it");
            out.canTransitionToSelf = ValueReader::Bool(*self, at + ".canTransitionToSelf");
        }
        // An empty "when" array counts as no conditions, so on its own it is refused too.
        if (out.conditions.empty() && !out.hasExitTime)
            throw ContentError(at +
                               ": a transition needs conditions (\"when\") or an \"exitTime\"");
        // Together with the check before it, this means an "any state" transition must have at
        // least one condition.
        if (any && out.hasExitTime)
            throw ContentError(at + ".exitTime: \"any state\" transitions have no exit time");
    }

    // Reads either a comparison or a plain test. "Speed > 0.5" splits at the operator into the
    // name "Speed" and the value 0.5; "Grounded" and "!Grounded" test a bool for true and false; a
    // trigger's bare name tests that it is set.
    AnimCondition ReadCondition(const std::string& text, const std::string& at) const {
        auto trim = [](std::string s) {
            const size_t a = s.find_first_not_of(" \t");
            // For blank text both searches give npos, which the next line turns into an empty
            // string before substr can be called with it.
            const size_t b = s.find_last_not_of(" \t");
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        AnimCondition c;
        // Entry k here pairs with entry k of kOpKinds, so the two arrays must be changed together,
        // along with the loop's count of 4.
        static const char* kOps[] = {"!=", "==", ">", "<"};
        static const AnimConditionOp kOpKinds[] = {AnimConditionOp::NotEqual,
                                                   AnimConditionOp::Equals,
                                                   AnimConditionOp::Greater, AnimConditionOp::Less};
        // The first operator in table order that occurs in the text decides. There is no ">=":
        // "Speed >= 2" splits at ">" and leaves "= 2", which fails as a number.
        for (int k = 0; k < 4; ++k) {
            const size_t pos = text.find(kOps[k]);
            if (pos == std::string::npos) continue;
            const std::string name = trim(text.substr(0, pos));
            const std::string num =
                trim(text.substr(pos + std::char_traits<char>::length(kOps[k])));
            c.parameter = NeedParameter(name, at, text);
            c.op = kOpKinds[k];
            const AnimParameter& p = c_.params_[static_cast<size_t>(c.parameter)];
            if (p.type != AnimParamType::Int && p.type != AnimParamType::Float)
                throw ContentError(at + ": \"" + text +
                                   "\": only int and float parameters compare");
            // stof stops at the first character it can't use and reports how many it read. For
            // "0.5s" that is 3 of 4, so the length check below rejects the trailing text.
            size_t used = 0;
            try {
                c.value = std::stof(num, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The empty case needs its own test, since used and the size are then both 0. The
            // finite test is there because stof accepts "inf" and "nan".
            if (num.empty() || used != num.size() || !std::isfinite(c.value))
                throw ContentError(at + ": \"" + text + "\": \"" + num + "\" is not a number");
            // "2" and "2.0" both pass for an int parameter, "2.5" does not.
            if (p.type == AnimParamType::Int && c.value != std::floor(c.value))
                throw ContentError(at + ": \"" + text +
                                   "\": an int parameter compares with a whole number");
            return c;
        }
        std::string name = trim(text);
        const bool negated = !name.empty() && name[0] == '!';
        // Trimmed again so that "! Grounded" works like "!Grounded".
        if (negated) name = trim(name.substr(1));
        c.parameter = NeedParameter(name, at, text);
        const AnimParameter& p = c_.params_[static_cast<size_t>(c.parameter)];
        if (p.type == AnimParamType::Bool) {
            c.op = negated ? AnimConditionOp::IsFalse : AnimConditionOp::IsTrue;
        } else if (p.type == AnimParamType::Trigger && !negated) {
            c.op = AnimConditionOp::TriggerSet;
        } else {
            throw ContentError(at + ": \"" + text + "\": " +
                               (p.type == AnimParamType::Trigger
                                    ? std::string("a trigger can only be tested as set")
                                    : "an int or float parameter needs a comparison (> < == !=)"));
        }
        return c;
    }

    // An empty name, as in "> 3", fails here as well, because ReadParameters admits no parameter
    // without a name. The whole condition text goes into the message.
    int NeedParameter(const std::string& name, const std::string& at,
                      const std::string& text) const {
        const int p = c_.FindParameter(name);
        if (p < 0) throw ContentError(at + ": \"" + text + "\": no parameter \"" + name + "\"");
        return p;
    }

    // One binding per driven value, shared by every clip's curve on it.
    void BindCurves() {
        // If clip 0 drives A and B and clip 1 drives B and C, bindings_ becomes A, B, C and
        // curveBindings_ becomes {0, 1} and {1, 2}. Entry [i][j] is thus the binding of curve j in
        // clip i.
        std::unordered_map<std::string, int> byKey;
        c_.curveBindings_.resize(c_.clips_.size());
        for (size_t i = 0; i < c_.clips_.size(); ++i) {
            const AnimationClip& clip = *c_.clips_[i];
            for (size_t j = 0; j < clip.curves.size(); ++j) {
                const AnimatedValue& v = clip.curves[j].target;
                // The current size of bindings_ is the index a new binding will get. If the key is
                // already known, emplace leaves the map alone and it->second is the earlier index.
                auto [it, added] = byKey.emplace(v.Key(), static_cast<int>(c_.bindings_.size()));
                if (added) {
                    // The parameter index stays -1 unless the curve drives an animator parameter.
                    AnimBinding b{v, -1};
                    if (v.property == AnimProperty::Parameter)
                        b.parameter =
                            FloatParameter(v.parameter, label_ + ": clip \"" + c_.clipNames_[i] +
                                                            "\" curves[" + std::to_string(j) + "]");
                    c_.bindings_.push_back(std::move(b));
                }
                // Pushed for each curve, new binding or shared, so that the list stays in step
                // with clip.curves.
                c_.curveBindings_[i].push_back(it->second);
            }
        }
    }

    AnimatorController& c_;
    std::string label_;
};

// For text already in memory; label is used just to name the source in messages. err is written on
// failure and left alone by the code here on success.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text,
                                                              const std::string& label,
                                                              std::string& err) {
    Value doc;
    if (!ParseJson(text, doc, err, ValueReader::kAssetLimits)) {
        err = label + ": " + err;
        return nullptr;
    }
    // Reader fills this object in place. If it throws, the half-filled controller is released on
    // return and the caller gets null, not a partial result.
    auto c = std::make_shared<AnimatorController>();
    try {
        Reader(*c, label).Read(doc);
    } catch (const ContentError& e) {
        err = e.what();
        return nullptr;
    }
    return c;
}

// Does the same as Parse for a file on disk. The label is the content path derived from fullPath,
// and ReadJsonFile receives it directly, so err gets no prefix here.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& fullPath,
                                                                 std::string& err) {
    const std::string label = Assets::ContentPathOf(fullPath);
    Value doc;
    if (!ReadJsonFile(fullPath, label, doc, err, ValueReader::kAssetLimits)) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    try {
        Reader(*c, label).Read(doc);
    } catch (const ContentError& e) {
        err = e.what();
        return nullptr;
    }
    return c;
}

}  // namespace eng
