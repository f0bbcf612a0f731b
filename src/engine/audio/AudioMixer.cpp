/*
 * Reads a mixer, a tree of groups with volumes in decibels plus named parameters that each point
 * at one group, and looks both up by name. Parse and LoadFile differ only in where the JSON comes
 * from; Build checks it and fills the new mixer's vectors. Parameter values set during play are
 * not written to the asset: SetFloat, GetFloat and ClearFloat hand them to the current world's
 * audio system, which is why they can be const.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Json.h"
#include "engine/content/ValueReader.h"
#include "engine/core/World.h"

namespace eng {

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AudioMixer::FindExposed(std::string_view name) const {
    for (size_t i = 0; i < exposed_.size(); ++i)
        if (exposed_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Converts decibels to an amplitude factor: 0 dB gives 1, -20 dB gives 0.1. At kSilentDb or below
// the result is exactly 0 instead of a tiny remainder, and levels above kMaxDb are held there.
float AudioMixer::DbToGain(float db) {
    if (!(db > kSilentDb)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

static AudioSystem* CurrentAudio() {
    World* w = World::Current();
    return w ? &w->GetSystem<AudioSystem>() : nullptr;
}

// False means either that no world is current or that the audio system turned the call down; the
// two calls below work the same way.
bool AudioMixer::SetFloat(std::string_view name, float db) const {
    AudioSystem* a = CurrentAudio();
    return a && a->SetMixerFloat(*this, name, db);
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    AudioSystem* a = CurrentAudio();
    return a && a->GetMixerFloat(*this, name, db);
}

bool AudioMixer::ClearFloat(std::string_view name) const {
    AudioSystem* a = CurrentAudio();
    return a && a->ClearMixerFloat(*this, name);
}

namespace {

// The two vectors belong to the mixer in out, passed by reference because this free function can't
// reach private members. On an error it returns null, and the half-filled mixer is dropped when
// the caller returns.
std::shared_ptr<AudioMixer> Build(const Value& doc, const std::string& label, std::string& err,
                                  std::vector<AudioMixer::Group>& groups,
                                  std::vector<AudioMixer::Exposed>& exposed,
                                  std::shared_ptr<AudioMixer> out) {
    try {
        ValueReader::OnlyKeys(doc, {"groups", "exposed"}, label);
        const Value& gs = ValueReader::Member(doc, "groups", label);
        if (!gs.IsArray() || gs.size() == 0)
            throw ContentError(label + ": groups: expected a non-empty array");
        for (size_t i = 0; i < gs.size(); ++i) {
            const std::string at = label + ": groups[" + std::to_string(i) + "]";
            const Value& gv = gs.AsArray()[i];
            ValueReader::OnlyKeys(gv, {"name", "parent", "volume"}, at);
            AudioMixer::Group g;
            g.name = ValueReader::String(ValueReader::Member(gv, "name", at), at + ".name");
            if (g.name.empty()) throw ContentError(at + ".name: empty");
            for (const auto& o : groups)
                if (o.name == g.name)
                    throw ContentError(at + ".name: a second group \"" + g.name + "\"");
            if (const Value* parent = gv.Find("parent")) {
                if (i == 0) throw ContentError(at + ".parent: the first group is the master");
                const std::string p = ValueReader::String(*parent, at + ".parent");
                // Only groups already read are searched, so a group can't be its own ancestor and
                // a parent's index is always lower than its child's. With Master, Music and Drums
                // in that order, Drums under "Music" gets parent 1.
                for (size_t k = 0; k < groups.size(); ++k)
                    if (groups[k].name == p) g.parent = static_cast<int>(k);
                if (g.parent < 0)
                    throw ContentError(at + ".parent: no group \"" + p + "\" before this one");
            } else if (i > 0) {
                // A later group that names no parent hangs directly under the master, index 0.
                g.parent = 0;
            }
            if (const Value* volume = gv.Find("volume")) {
                g.volumeDb = ValueReader::Number(*volume, at + ".volume");
                // Written as a negated range so that NaN, which fails both comparisons, is refused
                // too.
                if (!(g.volumeDb >= AudioMixer::kSilentDb && g.volumeDb <= AudioMixer::kMaxDb))
                    throw ContentError(at + ".volume: decibels from -80 to 20");
            }
            groups.push_back(std::move(g));
        }
        if (const Value* ex = doc.Find("exposed")) {
            if (!ex->IsObject())
                throw ContentError(label + ": exposed: expected an object of parameter: group");
            for (const auto& [name, group] : ex->AsObject()) {
                const std::string at = label + ": exposed." + name;
                const std::string g = ValueReader::String(group, at);
                // The group starts at -1 so that an unmatched name shows after the search. Several
                // parameters may point at the same group.
                AudioMixer::Exposed e{name, -1};
                for (size_t k = 0; k < groups.size(); ++k)
                    if (groups[k].name == g) e.group = static_cast<int>(k);
                if (e.group < 0) throw ContentError(at + ": no group \"" + g + "\"");
                exposed.push_back(std::move(e));
            }
        }
    } catch (const ContentError& e) {
        // Only content errors become a message in err; other exceptions pass through to the
        // caller.
        err = e.what();
        return nullptr;
    }
    return out;
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, const std::string& label,
                                              std::string& err) {
    Value doc;
    if (!ParseJson(text, doc, err, ValueReader::kAssetLimits)) {
        // The parser isn't given the label, so it is put in front here; LoadFile passes its label
        // to ReadJsonFile instead.
        err = label + ": " + err;
        return nullptr;
    }
    auto m = std::make_shared<AudioMixer>();
    return Build(doc, label, err, m->groups_, m->exposed_, m);
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& fullPath, std::string& err) {
    const std::string label = Assets::ContentPathOf(fullPath);
    Value doc;
    if (!ReadJsonFile(fullPath, label, doc, err, ValueReader::kAssetLimits)) return nullptr;
    auto m = std::make_shared<AudioMixer>();
    return Build(doc, label, err, m->groups_, m->exposed_, m);
}

}  // namespace eng
