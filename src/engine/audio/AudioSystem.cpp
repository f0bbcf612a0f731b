/*
 * Keeps the list of voices and drives the output from it. Play adds a voice and hands it to the
 * backend at once, or leaves it waiting for FrameEnd when it has a delay. FrameEnd then advances
 * each voice by real time, sends changed levels, and removes voices that ended or lost their
 * source. The system tracks positions itself, so a new backend can take over mid-sound. Mixer
 * values set in this world live in mixers_ and reach the voices through GroupGain.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudio.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/World.h"

namespace eng {

namespace {
constexpr float kMaxPitch = 3.0f;
// Marks an exposed parameter nobody has set, since every ordinary number is a possible level. NaN
// never equals itself, so it is tested with isnan.
constexpr float kNotSet = std::numeric_limits<float>::quiet_NaN();
}  // namespace

AudioSystem::AudioSystem(World& w) : world_(w) {
    auto h = std::make_unique<HeadlessAudio>();
    // headless_ only points into what backend_ owns, so the two must change together, as
    // SetBackend does.
    headless_ = h.get();
    backend_ = std::move(h);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    world_.log().Write(LogLevel::Warning, text, world_.time().frameCount);
}

// ---------------------------------------------------------------------------
// Output

bool AudioSystem::UseDeviceOutput(const char* driver) {
    std::string err;
    auto out = SdlAudioOutput::Open(err, driver);
    if (!out) {
        WarnOnce("nodevice", "audio: " + err + "; the game runs silent");
        auto h = std::make_unique<HeadlessAudio>();
        SetBackend(std::move(h));
        return false;
    }
    SetBackend(std::move(out));
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> b) {
    // Refusing null keeps backend_ always usable; the calls below don't check it.
    if (!b) return;
    backend_ = std::move(b);
    headless_ = dynamic_cast<HeadlessAudio*>(backend_.get());
    // What sounds goes on sounding on the new output, from where it is.
    for (Voice& v : voices_) {
        // A voice still waiting out its delay was never on the old output; FrameEnd starts it on
        // the new one.
        if (!v.started) continue;
        if (AudioSource* s = v.source.get()) StartOutput(v, *s);
    }
}

// ---------------------------------------------------------------------------
// Listener

void AudioSystem::SetListenerVolume(float v) {
    listenerVolume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSystem::SetPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    // Voices paused by their own source are skipped: they are already paused on the output, and
    // must stay so when the whole system resumes.
    for (const Voice& v : voices_)
        if (v.started && !v.paused) backend_->Pause(v.id, p);
}

void AudioSystem::AddListener(AudioListener* l) {
    listeners_.emplace_back(l);
}

void AudioSystem::RemoveListener(const AudioListener* l) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(),
                       [l](const Ref<AudioListener>& r) { return !r || r.get() == l; }),
        listeners_.end());
}

// The listener added first wins while it lives; dead references are passed over.
AudioListener* AudioSystem::Listener() const {
    for (const auto& r : listeners_)
        if (AudioListener* l = r.get()) return l;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Voices

AudioSystem::Voice* AudioSystem::Find(uint32_t id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(uint32_t id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Builds what the output should play now from the source, the voice's mixer group and the
// listener, changing nothing. With minDistance 1, a distance of 4 and blend 0.5, the falloff is
// 0.25 and the gain is multiplied by 1 + (0.25 - 1) * 0.5 = 0.625.
VoiceParams AudioSystem::Compute(const Voice& v, const AudioSource& s) const {
    VoiceParams p;
    float g = std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale;
    if (s.mute) g = 0;
    if (v.mixer) g *= GroupGain(v.mixer.get(), v.group);
    g *= listenerVolume_;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend > 0) {
        if (AudioListener* l = Listener()) {
            // Simple 3D: level falls as min / distance between the two
            // distances, and the sound leans toward the side it comes from.
            const Vec3 to = s.transform()->position() - l->transform()->position();
            // The floor keeps the division below away from zero, and maxD is at least minD because
            // clamp needs its bounds in order.
            const float minD = std::max(s.minDistance, 0.01f);
            const float maxD = std::max(s.maxDistance, minD);
            const float d = std::clamp(to.Magnitude(), minD, maxD);
            const float att = minD / d;
            g *= 1.0f + (att - 1.0f) * blend;
            // At the listener's own spot there is no direction to normalize, so pan is left as it
            // was.
            if (to.SqrMagnitude() > 1e-8f)
                p.pan = Vec3::Dot(to.Normalized(), l->transform()->right()) * blend;
        }
    }
    p.gain = g;
    p.pitch = std::clamp(s.pitch, 0.0f, kMaxPitch);
    p.loop = !v.oneShot && s.loop;
    return p;
}

void AudioSystem::StartOutput(Voice& v, const AudioSource& s) {
    // sent remembers what the output last heard, which lets FrameEnd send only differences.
    v.sent = Compute(v, s);
    PlayInfo info;
    info.clip = v.clip->label();
    info.source = s.gameObject()->Path();
    info.volume = std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale;
    info.oneShot = v.oneShot;
    info.time = world_.time().time;
    info.unscaledTime = world_.time().unscaledTime;
    info.frame = world_.time().frameCount;
    backend_->Start(v.id, v.clip, v.position, v.sent, info);
    // Pausing comes after Start, as the output must know the voice first. This covers a voice
    // restarted on a new output while paused.
    if (v.paused || paused_) backend_->Pause(v.id, true);
    v.started = true;
}

void AudioSystem::MakeRoom() {
    if (voices_.size() < kMaxVoices) return;
    // The quietest voice goes; among equals, the oldest.
    size_t victim = 0;
    // voices_ stays in the order the voices were played, and the strict comparison leaves the
    // earlier one chosen on a tie.
    for (size_t i = 1; i < voices_.size(); ++i)
        if (voices_[i].sent.gain < voices_[victim].sent.gain) victim = i;
    StopVoice(voices_[victim].id);
}

uint32_t AudioSystem::Play(AudioSource& src, std::shared_ptr<const AudioClip> clip,
                           float volumeScale, bool oneShot, double delay, double offset) {
    if (!clip) return 0;
    // Room is made before the voice is added, so the count never passes kMaxVoices.
    MakeRoom();
    Voice v;
    v.id = nextId_++;
    v.source = &src;
    v.clip = std::move(clip);
    v.volumeScale = std::max(0.0f, volumeScale);
    v.oneShot = oneShot;
    v.delay = std::max(0.0, delay);
    v.position = std::clamp(offset, 0.0, static_cast<double>(v.clip->length()));
    // The mixer and group are settled here for the voice's whole life; a source that changes them
    // later affects only what it plays afterwards.
    if (src.mixer) {
        v.mixer = src.mixer;
        v.group = 0;
        if (!src.mixerGroup.empty()) {
            const int g = src.mixer->FindGroup(src.mixerGroup);
            if (g < 0)
                WarnOnce("group:" + src.mixerGroup, "AudioSource on " + src.gameObject()->Path() +
                                                        ": the mixer has no group \"" +
                                                        src.mixerGroup +
                                                        "\"; it plays through the master");
            else
                v.group = g;
        }
    }
    voices_.push_back(std::move(v));
    Voice& added = voices_.back();
    if (added.delay <= 0) StartOutput(added, src);
    return added.id;
}

void AudioSystem::StopVoice(uint32_t id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    // An unknown id is ignored, so callers may pass one whose voice is already gone.
    if (it == voices_.end()) return;
    if (it->started) backend_->Stop(id);
    voices_.erase(it);
}

void AudioSystem::Stop(const AudioSource& src) {
    // The stable partition keeps the remaining voices oldest first, which MakeRoom relies on.
    auto keep = std::stable_partition(voices_.begin(), voices_.end(),
                                      [&src](const Voice& v) { return v.source.get() != &src; });
    for (auto it = keep; it != voices_.end(); ++it)
        if (it->started) backend_->Stop(it->id);
    voices_.erase(keep, voices_.end());
}

void AudioSystem::Pause(const AudioSource& src, bool paused) {
    for (Voice& v : voices_) {
        if (v.source.get() != &src || v.paused == paused) continue;
        v.paused = paused;
        // While the whole system is paused the output is already holding the voice, so only the
        // flag changes; SetPaused(false) later resumes just the voices without it.
        if (v.started && !paused_) backend_->Pause(v.id, paused);
    }
}

bool AudioSystem::IsSounding(const AudioSource& src) const {
    for (const Voice& v : voices_)
        if (v.source.get() == &src && !v.paused) return true;
    return false;
}

bool AudioSystem::HasVoice(uint32_t id) const {
    return Find(id) != nullptr;
}

double AudioSystem::VoiceTime(uint32_t id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0.0;
}

void AudioSystem::SeekVoice(uint32_t id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    v->position = std::clamp(seconds, 0.0, static_cast<double>(v->clip->length()));
    if (v->started) backend_->Seek(id, v->position);
}

// Walks the voices once, with r reading and w writing, so the kept ones close up over the removed
// ones in their order.
void AudioSystem::FrameEnd() {
    const double dt = paused_ ? 0.0 : world_.time().unscaledDeltaTime;
    size_t w = 0;
    for (size_t r = 0; r < voices_.size(); ++r) {
        Voice& v = voices_[r];
        AudioSource* s = v.source.get();
        bool keep = s != nullptr;
        bool ended = false;
        // A voice played this frame skips its first step, and its delay doesn't count down yet
        // either.
        if (keep && !v.paused && !v.fresh) {
            double run = dt;
            if (!v.started) {
                // The part of the frame left over after the delay counts as playing time. With
                // 0.05 s to wait and a frame of 0.08 s, delay becomes -0.03 and the voice starts
                // and moves on 0.03 s.
                v.delay -= run;
                run = v.delay < 0 ? -v.delay : 0.0;
                if (v.delay <= 0) StartOutput(v, *s);
            }
            if (v.started) {
                const double len = v.clip->length();
                v.position += run * std::clamp(static_cast<double>(s->pitch), 0.0,
                                               static_cast<double>(kMaxPitch));
                const bool loops = !v.oneShot && s->loop;
                if (v.position >= len) {
                    if (loops && len > 0) {
                        // Keeps the overshoot so the loop doesn't drift: 2.3 s into a 2 s clip
                        // becomes 0.3 s.
                        v.position = std::fmod(v.position, len);
                    } else {
                        keep = false;
                        ended = true;
                    }
                }
            }
        }
        v.fresh = false;
        if (keep && v.started) {
            const VoiceParams p = Compute(v, *s);
            if (!(p == v.sent)) {
                backend_->Change(v.id, p);
                v.sent = p;
            }
        }
        // The output hears Ended for a clip that ran out and Stop for one whose source is gone. A
        // voice that never started is dropped without a word to it.
        if (!keep) {
            if (ended)
                backend_->Ended(v.id);
            else if (v.started)
                backend_->Stop(v.id);
            continue;
        }
        if (w != r) voices_[w] = std::move(v);
        ++w;
    }
    voices_.resize(w);
    backend_->EndFrame();
}

// ---------------------------------------------------------------------------
// Mixers

AudioSystem::MixerState* AudioSystem::State(const AudioMixer& m, bool create) {
    // A mixer freed since holds no state; another may come at its address.
    mixers_.erase(
        std::remove_if(mixers_.begin(), mixers_.end(),
                       [](const MixerState& st) { return st.managed && st.alive.expired(); }),
        mixers_.end());
    // The pointer returned leads into mixers_, so it holds only until a later call adds or erases
    // a state.
    for (MixerState& st : mixers_)
        if (st.mixer == &m) return &st;
    if (!create) return nullptr;
    MixerState st;
    st.mixer = &m;
    st.alive = m.weak_from_this();
    // A mixer not held by a shared pointer gives an empty weak pointer, which looks expired.
    // managed tells the two apart, so such a mixer keeps its state.
    st.managed = !st.alive.expired();
    st.exposedDb.assign(m.exposed().size(), kNotSet);
    Recompute(st);
    mixers_.push_back(std::move(st));
    return &mixers_.back();
}

// Works out every group's level again after a value changes. With the master at -6 dB and a child
// at -6 dB, the master gets about 0.5 and the child about 0.25.
void AudioSystem::Recompute(MixerState& st) const {
    const auto& groups = st.mixer->groups();
    st.groupGain.assign(groups.size(), 1.0f);
    for (size_t i = 0; i < groups.size(); ++i) {
        float db = groups[i].volumeDb;
        // A set value replaces the file's volume rather than adding to it. If several names expose
        // one group, the last one set in list order wins.
        for (size_t e = 0; e < st.exposedDb.size(); ++e)
            if (st.mixer->exposed()[e].group == static_cast<int>(i) && !std::isnan(st.exposedDb[e]))
                db = st.exposedDb[e];
        const float own = AudioMixer::DbToGain(db);
        const int parent = groups[i].parent;
        // Parents come first in the file, so theirs is already known.
        st.groupGain[i] = own * (parent >= 0 ? st.groupGain[static_cast<size_t>(parent)] : 1.0f);
    }
}

float AudioSystem::GroupGain(const AudioMixer* m, int group) const {
    if (!m) return 1.0f;
    // Being const, this can't drop the state of a freed mixer as State does, so it passes over it.
    for (const MixerState& s : mixers_)
        if (s.mixer == m && !(s.managed && s.alive.expired()))
            return s.groupGain[static_cast<size_t>(group)];
    // Nothing set on it in this world: the file's volumes.
    float g = 1.0f;
    for (int i = group; i >= 0; i = m->groups()[static_cast<size_t>(i)].parent)
        g *= AudioMixer::DbToGain(m->groups()[static_cast<size_t>(i)].volumeDb);
    return g;
}

bool AudioSystem::SetMixerFloat(const AudioMixer& m, std::string_view name, float db) {
    const int e = m.FindExposed(name);
    if (e < 0) {
        WarnOnce(
            "exposed:" + std::string(name),
            "audio mixer " + m.assetPath + ": no exposed parameter \"" + std::string(name) + "\"");
        return false;
    }
    // NaN would read back as not set, so it is refused.
    if (std::isnan(db)) return false;
    MixerState* st = State(m, true);
    st->exposedDb[static_cast<size_t>(e)] =
        std::clamp(db, AudioMixer::kSilentDb, AudioMixer::kMaxDb);
    Recompute(*st);
    return true;
}

// Gives the value as stored, after clamping: setting 30 reads back as 20. With none set it gives
// the group's own volume from the file, without its parents'.
bool AudioSystem::GetMixerFloat(const AudioMixer& m, std::string_view name, float& db) {
    const int e = m.FindExposed(name);
    if (e < 0) return false;
    const MixerState* st = State(m, false);
    const float set = st ? st->exposedDb[static_cast<size_t>(e)] : kNotSet;
    db = std::isnan(set)
             ? m.groups()[static_cast<size_t>(m.exposed()[static_cast<size_t>(e)].group)].volumeDb
             : set;
    return true;
}

bool AudioSystem::ClearMixerFloat(const AudioMixer& m, std::string_view name) {
    const int e = m.FindExposed(name);
    if (e < 0) return false;
    // With no state there is nothing to clear, and the call still succeeds because the name
    // exists.
    if (MixerState* st = State(m, false)) {
        st->exposedDb[static_cast<size_t>(e)] = kNotSet;
        Recompute(*st);
    }
    return true;
}

}  // namespace eng
