#pragma once
// A mixer: a tree of groups that sources send their sound to, each with a
// volume in decibels (0 dB is full level, -80 dB silent), and parameters
// exposed by name that set a group's volume from game code. The game's mixer
// exposes "volume" on its master group; the options menu writes it.
//
//   {"groups": [{"name": "Master"},
//               {"name": "Effects", "parent": "Master"},
//               {"name": "Music", "parent": "Master", "volume": -6}],
//    "exposed": {"volume": "Master"}}
//
// The file is shared by every world that loads it; the values set through
// SetFloat belong to the current world's audio system, so a test (or a scene
// reload in a new world) starts from the file's volumes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    using IsAsset = void;
    static constexpr const char* kAssetKind = "an audio mixer";
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    struct Group {
        std::string name;
        int parent = -1;  // -1 for the master, which comes first
        float volumeDb = 0;
    };
    struct Exposed {
        std::string name;
        int group = 0;
    };

    [[nodiscard]] const std::vector<Group>& groups() const { return groups_; }
    [[nodiscard]] const std::vector<Exposed>& exposed() const { return exposed_; }
    [[nodiscard]] int FindGroup(std::string_view name) const;
    [[nodiscard]] int FindExposed(std::string_view name) const;

    // The exposed parameter's value in the current world; false (and one
    // warning) when the mixer exposes no such name.
    bool SetFloat(std::string_view name, float db) const;
    bool GetFloat(std::string_view name, float& db) const;
    // Back to the volume the file gives.
    bool ClearFloat(std::string_view name) const;

    // Level from decibels: 1 at 0 dB, 0.5 at about -6 dB, 0 at -80 dB and below.
    [[nodiscard]] static float DbToGain(float db);

    static std::shared_ptr<AudioMixer> LoadFile(const std::string& fullPath, std::string& err);
    static std::shared_ptr<AudioMixer> Parse(std::string_view text, const std::string& label,
                                             std::string& err);

private:
    std::vector<Group> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace eng
