/*
 * Plays nothing and keeps two lists instead: plays_, a history of every start, and voices_, what
 * is sounding now. Start adds to both, later calls update or remove the live entry by id, and
 * calls for an unknown id do nothing.
 */
#include "engine/audio/HeadlessAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace eng {

void HeadlessAudio::Start(uint32_t voice, std::shared_ptr<const AudioClip> clip,
                          double offsetSeconds, const VoiceParams& params, const PlayInfo& info) {
    // At 4096 records the oldest 2048 go together, so the costly shift happens rarely; started_
    // still counts them.
    if (plays_.size() >= kMaxRecords)
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    plays_.push_back({voice, info, params, offsetSeconds});
    ++started_;
    // The -1 says no seek has come yet; the starting offset is in the play record.
    voices_.push_back({voice, clip ? clip->label() : std::string(), params, false, -1});
}

HeadlessVoice* HeadlessAudio::Find(uint32_t id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const HeadlessVoice* HeadlessAudio::Voice(uint32_t id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void HeadlessAudio::Change(uint32_t voice, const VoiceParams& params) {
    if (HeadlessVoice* v = Find(voice)) v->params = params;
}

void HeadlessAudio::Pause(uint32_t voice, bool paused) {
    if (HeadlessVoice* v = Find(voice)) v->paused = paused;
}

void HeadlessAudio::Seek(uint32_t voice, double seconds) {
    if (HeadlessVoice* v = Find(voice)) v->seekedTo = seconds;
}

// The result lets Stop and Ended count only voices that were live, so a repeated call adds
// nothing.
bool HeadlessAudio::Remove(uint32_t id) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [id](const HeadlessVoice& v) { return v.id == id; });
    if (it == voices_.end()) return false;
    voices_.erase(it);
    return true;
}

void HeadlessAudio::Stop(uint32_t voice) {
    if (Remove(voice)) ++stops_;
}

void HeadlessAudio::Ended(uint32_t voice) {
    if (Remove(voice)) ++ends_;
}

std::vector<PlayRecord> HeadlessAudio::PlaysOf(std::string_view clip) const {
    std::vector<PlayRecord> out;
    for (const auto& p : plays_)
        if (clip.empty() || p.info.clip == clip) out.push_back(p);
    return out;
}

// Live voices and the started_ total stay, since the sound itself goes on.
void HeadlessAudio::Clear() {
    plays_.clear();
    stops_ = ends_ = 0;
}

}  // namespace eng
