/*
 * Turns a table of voice slots into one output buffer. Start fills a slot, the other calls find it
 * by id and change its state, and Mix adds each sounding voice to a zeroed buffer through
 * MixVoice. Voices leave through Retire, which parks the clip in retired_ for the owner to empty.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {

// A rate of at least 1 keeps the division in Start valid, and MixVoice can write one or two
// channels only.
VoiceMixer::VoiceMixer(int outputRate, int outputChannels)
    : rate_(std::max(outputRate, 1)), channels_(std::clamp(outputChannels, 1, 2)) {
    retired_.reserve(kMaxVoices * 2);
}

// A freed slot keeps its old id, so active is tested too.
VoiceMixer::Voice* VoiceMixer::Find(uint32_t id) {
    for (Voice& v : voices_)
        if (v.active && v.id == id) return &v;
    return nullptr;
}

bool VoiceMixer::IsPlaying(uint32_t id) const {
    for (const Voice& v : voices_)
        if (v.active && v.id == id && !v.stopping) return true;
    return false;
}

int VoiceMixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// With gain 0.8 and pan 0.5 the left target is 0.4 and the right 0.8. Pitch and loop take effect
// at once, without a ramp.
void VoiceMixer::SetTargets(Voice& v, const VoiceParams& p) const {
    const float g = std::max(0.0f, p.gain);
    const float pan = std::clamp(p.pan, -1.0f, 1.0f);
    // Full level in the middle; a side turns the other one down.
    v.targetL = g * std::min(1.0f, 1.0f - pan);
    v.targetR = g * std::min(1.0f, 1.0f + pan);
    v.pitch = std::max(0.0f, p.pitch);
    v.loop = p.loop;
}

void VoiceMixer::Retire(Voice& v) {
    if (v.clip) {
        // Past the reserve, let go here rather than grow on the audio thread.
        if (retired_.size() < retired_.capacity()) retired_.push_back(std::move(v.clip));
        v.clip.reset();
    }
    v.active = false;
}

void VoiceMixer::Start(uint32_t id, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                       const VoiceParams& params) {
    if (!clip || clip->frames() == 0) return;
    // An id names one active voice at most; the old one is cut without a fade.
    if (Voice* old = Find(id)) Retire(*old);
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.active) {
            slot = &v;
            break;
        }
    if (!slot) {
        // Loudness is the louder side's target, so a fading voice, with both at 0, is among the
        // first to go.
        slot = &voices_[0];
        for (Voice& v : voices_)
            if (std::max(v.targetL, v.targetR) < std::max(slot->targetL, slot->targetR)) slot = &v;
        Retire(*slot);
    }
    Voice& v = *slot;
    v = Voice{};
    v.id = id;
    v.active = true;
    v.baseStep = static_cast<double>(clip->frequency()) / rate_;
    // Reads the clip, so it must come before the move below. Half a second at 44100 Hz is frame
    // 22050.
    v.pos =
        std::clamp(offsetSeconds * clip->frequency(), 0.0, static_cast<double>(clip->frames() - 1));
    v.clip = std::move(clip);
    SetTargets(v, params);
    v.gainL = v.targetL;  // clips start at their first sample: no ramp in
    v.gainR = v.targetR;
}

void VoiceMixer::Change(uint32_t id, const VoiceParams& params) {
    if (Voice* v = Find(id); v && !v->stopping) SetTargets(*v, params);
}

void VoiceMixer::Pause(uint32_t id, bool paused) {
    if (Voice* v = Find(id)) v->paused = paused;
}

void VoiceMixer::Seek(uint32_t id, double seconds) {
    if (Voice* v = Find(id))
        v->pos = std::clamp(seconds * v->clip->frequency(), 0.0,
                            static_cast<double>(v->clip->frames() - 1));
}

void VoiceMixer::Stop(uint32_t id) {
    if (Voice* v = Find(id)) {
        // Mix skips paused voices, so a fade would not run and the slot would stay taken.
        if (v->paused) {
            Retire(*v);
            return;
        }
        v->stopping = true;
        v->targetL = v->targetR = 0;
    }
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const int16_t* d = clip.data().data();
    const auto n = static_cast<double>(clip.frames());
    const int chans = clip.channels();
    const double step = v.baseStep * v.pitch;
    const float inv = 1.0f / static_cast<float>(frames);
    const float dl = (v.targetL - v.gainL) * inv, dr = (v.targetR - v.gainR) * inv;
    constexpr float kScale = 1.0f / 32768.0f;
    float gl = v.gainL, gr = v.gainR;
    double pos = v.pos;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        gl += dl;
        gr += dr;
        const auto i0 = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        size_t i1 = i0 + 1;
        // Past the last frame the blend partner is frame 0 for a loop, else the last frame itself,
        // so no read runs past the data.
        if (static_cast<double>(i1) >= n) i1 = v.loop ? 0 : i0;
        float l, r;
        if (chans == 1) {
            const float a = d[i0], b = d[i1];
            l = r = (a + (b - a) * frac) * kScale;
        } else {
            const float al = d[i0 * 2], bl = d[i1 * 2];
            const float ar = d[i0 * 2 + 1], br = d[i1 * 2 + 1];
            l = (al + (bl - al) * frac) * kScale;
            r = (ar + (br - ar) * frac) * kScale;
        }
        if (channels_ == 2) {
            out[i * 2] += l * gl;
            out[i * 2 + 1] += r * gr;
        } else {
            out[i] += (l * gl + r * gr) * 0.5f;
        }
        pos += step;
        if (pos >= n) {
            if (!v.loop) {
                ended = true;
                break;
            }
            // fmod keeps the fraction and copes with a step longer than the clip: 250.5 in 100
            // frames becomes 50.5.
            pos = std::fmod(pos, n);
        }
    }
    v.pos = pos;
    v.gainL = v.targetL;
    v.gainR = v.targetR;
    if (ended || v.stopping) Retire(v);
}

void VoiceMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels_), 0.0f);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        if (v.paused) continue;
        // A voice at pitch 0 stands still and adds nothing, so a stopped one needs no fade.
        if (v.pitch <= 0) {
            if (v.stopping) Retire(v);
            continue;
        }
        MixVoice(v, out, frames);
    }
    // Clamped after the sum: 0.9 + 0.6 - 0.7 gives 0.8, where clamping midway would give 0.3.
    for (size_t i = 0, end = static_cast<size_t>(frames) * static_cast<size_t>(channels_); i < end;
         ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
