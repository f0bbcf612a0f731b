#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/World.h"

namespace eng {

using nlohmann::json;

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

float AudioMixer::DbToGain(float db) {
    if (!(db > kSilentDb)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

static AudioSystem* CurrentAudio() {
    World* w = World::Current();
    return w ? &w->GetSystem<AudioSystem>() : nullptr;
}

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

std::shared_ptr<AudioMixer> Build(const json& doc, const std::string& label, std::string& err,
                                  std::vector<AudioMixer::Group>& groups,
                                  std::vector<AudioMixer::Exposed>& exposed,
                                  std::shared_ptr<AudioMixer> out) {
    try {
        JsonAsset::OnlyKeys(doc, {"groups", "exposed"}, label);
        const json& gs = JsonAsset::Member(doc, "groups", label);
        if (!gs.is_array() || gs.empty())
            throw ContentError(label + ": groups: expected a non-empty array");
        for (size_t i = 0; i < gs.size(); ++i) {
            const std::string at = label + ": groups[" + std::to_string(i) + "]";
            JsonAsset::OnlyKeys(gs[i], {"name", "parent", "volume"}, at);
            AudioMixer::Group g;
            g.name = JsonAsset::String(JsonAsset::Member(gs[i], "name", at), at + ".name");
            if (g.name.empty()) throw ContentError(at + ".name: empty");
            for (const auto& o : groups)
                if (o.name == g.name)
                    throw ContentError(at + ".name: a second group \"" + g.name + "\"");
            if (gs[i].contains("parent")) {
                if (i == 0) throw ContentError(at + ".parent: the first group is the master");
                const std::string p = JsonAsset::String(gs[i]["parent"], at + ".parent");
                for (size_t k = 0; k < groups.size(); ++k)
                    if (groups[k].name == p) g.parent = static_cast<int>(k);
                if (g.parent < 0)
                    throw ContentError(at + ".parent: no group \"" + p + "\" before this one");
            } else if (i > 0) {
                g.parent = 0;
            }
            if (gs[i].contains("volume")) {
                g.volumeDb = JsonAsset::Number(gs[i]["volume"], at + ".volume");
                if (!(g.volumeDb >= AudioMixer::kSilentDb && g.volumeDb <= AudioMixer::kMaxDb))
                    throw ContentError(at + ".volume: decibels from -80 to 20");
            }
            groups.push_back(std::move(g));
        }
        if (doc.contains("exposed")) {
            const json& ex = doc["exposed"];
            if (!ex.is_object())
                throw ContentError(label + ": exposed: expected an object of parameter: group");
            for (auto it = ex.begin(); it != ex.end(); ++it) {
                const std::string at = label + ": exposed." + it.key();
                const std::string g = JsonAsset::String(*it, at);
                AudioMixer::Exposed e{it.key(), -1};
                for (size_t k = 0; k < groups.size(); ++k)
                    if (groups[k].name == g) e.group = static_cast<int>(k);
                if (e.group < 0) throw ContentError(at + ": no group \"" + g + "\"");
                exposed.push_back(std::move(e));
            }
        }
    } catch (const ContentError& e) {
        err = e.what();
        return nullptr;
    }
    return out;
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, const std::string& label,
                                              std::string& err) {
    json doc;
    if (!JsonAsset::Parse(text, label, doc, err)) return nullptr;
    auto m = std::make_shared<AudioMixer>();
    return Build(doc, label, err, m->groups_, m->exposed_, m);
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& fullPath, std::string& err) {
    json doc;
    if (!JsonAsset::ReadFile(fullPath, doc, err)) return nullptr;
    auto m = std::make_shared<AudioMixer>();
    return Build(doc, JsonAsset::Label(fullPath), err, m->groups_, m->exposed_, m);
}

}  // namespace eng
