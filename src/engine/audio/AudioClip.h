#pragma once
// A sound: 16-bit samples, mono or stereo, at the rate it was recorded at,
// loaded from a WAV (16-bit PCM) or Ogg Vorbis file under content/. Shared
// and read-only once loaded; the mixer thread reads the samples while the
// game holds the clip.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

class AudioClip : public Asset {
public:
    using IsAsset = void;
    static constexpr const char* kAssetKind = "a sound clip";
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    std::string name;  // the content path for loaded clips

    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] int frequency() const { return frequency_; }
    [[nodiscard]] size_t frames() const { return data_.size() / static_cast<size_t>(channels_); }
    [[nodiscard]] float length() const {
        return static_cast<float>(frames()) / static_cast<float>(frequency_);
    }
    // Interleaved: left, right, left, right... for stereo.
    [[nodiscard]] const std::vector<int16_t>& data() const { return data_; }
    // What plays are recorded under: the content path, else the name.
    [[nodiscard]] const std::string& label() const { return assetPath.empty() ? name : assetPath; }

    static std::shared_ptr<AudioClip> LoadFile(const std::string& fullPath, std::string& err);
    // WAV or Ogg Vorbis bytes; `label` names them in errors.
    static std::shared_ptr<AudioClip> FromBytes(const uint8_t* bytes, size_t size,
                                                const std::string& label, std::string& err);
    // Made in code (tones for tests and tools). Rate 1000..192000 Hz, 1 or 2 channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples);

private:
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<int16_t> data_;
};

}  // namespace eng
