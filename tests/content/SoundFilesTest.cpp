// The sound files the game ships. content/sounds/catalogue.json names every one;
// each must be a mono 16-bit PCM WAV at the game's rate that a player can hear
// (not silent, not clipped, short), loops must join without a click, and no
// two files may be the same sound. The WAV reader here is our own, kept small
// and strict, so these checks do not lean on the audio module.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/core/Value.h"

namespace {

namespace fs = std::filesystem;
using eng::Value;

constexpr int kRate = 22050;
constexpr double kOneShotLimitSeconds = 4.0;
constexpr double kLoopLimitSeconds = 12.0;
constexpr double kFolderLimitBytes = 6.0e6;
constexpr double kSilentRmsDb = -40.0;  // quieter than this over the whole file is silence
constexpr double kCopyDistance = 0.75;  // fingerprints nearer than this are one sound

// The catalogue's clip fields, in the order the game scene lists them.
const std::vector<std::string> kCatalogueFields = {"drop",
                                                   "take",
                                                   "stamp2",
                                                   "objCheckerButton",
                                                   "dataComporision",
                                                   "dataIrrelevant",
                                                   "dropPassport",
                                                   "takePassport",
                                                   "dataMatched",
                                                   "dataMissed",
                                                   "sniperShot",
                                                   "locked",
                                                   "lockerClose",
                                                   "lockerOpen",
                                                   "lockOpen",
                                                   "smallBoxOpen",
                                                   "sniperTake",
                                                   "smallBoxClose",
                                                   "gunRifleDry",
                                                   "gunReload",
                                                   "pcOn",
                                                   "pcClose",
                                                   "click",
                                                   "micStart",
                                                   "voice_next",
                                                   "voice_no",
                                                   "voice_Okay",
                                                   "voice_PrepareYourDocuments",
                                                   "voice_Talk1",
                                                   "voice_Talk2",
                                                   "voice_Talk3",
                                                   "voice_Talk4",
                                                   "error1",
                                                   "error2",
                                                   "boot",
                                                   "pcShutdown",
                                                   "metalLocked",
                                                   "horn",
                                                   "wood_doorOpen",
                                                   "wood_doorClose",
                                                   "buyMedicine",
                                                   "drinkPotion",
                                                   "enterbed",
                                                   "yawn",
                                                   "gasDoorOpen",
                                                   "gasDoorClose",
                                                   "metalDoorClose",
                                                   "metalDoorOpen",
                                                   "drawerOpen",
                                                   "drawerClose",
                                                   "coindrop",
                                                   "gamblingClick",
                                                   "takecoin",
                                                   "throwCoin",
                                                   "winCoinSfx",
                                                   "lever",
                                                   "finishHorse",
                                                   "truckSfx",
                                                   "curtain",
                                                   "alarm",
                                                   "map",
                                                   "newspaper",
                                                   "sitChair",
                                                   "getUpChair",
                                                   "signature",
                                                   "documanDrop",
                                                   "documanGive",
                                                   "documanKeep",
                                                   "documanTake",
                                                   "talk",
                                                   "switchWet",
                                                   "stamp"};

// Audio sources of the weapon hands, which play their clip by the source's name.
const std::vector<std::string> kHandsSources = {
    "RifleShoot",   "RifleShootSilence",   "PistolShoot", "PistolShootSilence",
    "ShotgunShoot", "ShotgunShootSilence", "KnifeHit0",   "KnifeHit1",
    "KnifeHit2",    "KnifeHit3",           "KnifeHit4",   "KnifeHit5"};

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Reads a RIFF WAVE file that must hold mono 16-bit integer PCM. Any other
// layout, or a header that disagrees with the file's length, is an error.
[[nodiscard]] bool ParseWav(const std::vector<uint8_t>& b, Wav& out, std::string& err) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        err = "not a RIFF WAVE file";
        return false;
    }
    if (U32(b, 4) + 8ull != b.size()) {
        err = "RIFF size " + std::to_string(U32(b, 4)) + " does not match the file";
        return false;
    }
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            err = "chunk '" + id + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                err = "fmt chunk too short";
                return false;
            }
            const int format = U16(b, body);
            out.channels = U16(b, body + 2);
            out.rate = int(U32(b, body + 4));
            const uint32_t byteRate = U32(b, body + 8);
            const int blockAlign = U16(b, body + 12);
            out.bits = U16(b, body + 14);
            if (format != 1) {
                err = "format " + std::to_string(format) + " is not integer PCM";
                return false;
            }
            if (out.channels != 1 || out.bits != 16) {
                err = std::to_string(out.channels) + " channels of " + std::to_string(out.bits) +
                      " bits, expected mono 16-bit";
                return false;
            }
            if (blockAlign != 2 || byteRate != uint32_t(out.rate) * 2) {
                err = "block align or byte rate disagree with mono 16-bit";
                return false;
            }
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) {
                err = "data chunk before the fmt chunk";
                return false;
            }
            if (size % 2 != 0) {
                err = "odd data length for 16-bit samples";
                return false;
            }
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i) {
                out.samples[i] = int16_t(U16(b, body + 2 * i));
            }
            return true;
        }
        at = body + size + (size & 1);
    }
    err = haveFmt ? "no data chunk" : "no fmt chunk";
    return false;
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

double Db(double v) {
    return 20.0 * std::log10(std::max(v, 1e-12));
}

double RmsOf(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<size_t>(count, 1))) / 32768.0;
}

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j |= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2.0 * std::numbers::pi / double(len);
        const std::complex<double> w(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// What a sound looks like without listening: its spectral centroid, its
// spectral shape in log bands (level removed), and its loudness over time.
struct Fingerprint {
    double seconds = 0.0;
    double centroidHz = 0.0;
    std::vector<double> bandsDb;     // 12 bands, mean removed
    std::vector<double> envelopeDb;  // 40 ms slices from the start, loudest at 0
};

Fingerprint Analyse(const Wav& w) {
    constexpr size_t kFrame = 512;
    constexpr int kBands = 12;
    Fingerprint f;
    f.seconds = double(w.samples.size()) / w.rate;
    std::vector<double> bandEnergy(kBands, 1e-12);
    double num = 0.0, den = 0.0;
    std::vector<std::complex<double>> buf(kFrame);
    for (size_t start = 0; start + kFrame <= w.samples.size(); start += kFrame) {
        for (size_t i = 0; i < kFrame; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / kFrame);
            buf[i] = hann * w.samples[start + i] / 32768.0;
        }
        Fft(buf);
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double hz = double(k) * w.rate / kFrame;
            const double mag = std::abs(buf[k]);
            num += mag * hz;
            den += mag;
            // bands spaced evenly in log frequency from 60 Hz to 11 kHz
            const int band = int(std::log(hz / 60.0) / std::log(11000.0 / 60.0) * kBands);
            if (band >= 0 && band < kBands) bandEnergy[size_t(band)] += mag * mag;
        }
    }
    f.centroidHz = den > 0.0 ? num / den : 0.0;
    double mean = 0.0;
    for (double e : bandEnergy) {
        f.bandsDb.push_back(10.0 * std::log10(e));
        mean += f.bandsDb.back() / kBands;
    }
    for (double& v : f.bandsDb) v -= mean;
    // Slices of fixed length from the start, so that a trimmed copy still lines
    // up with its original.
    const size_t slice = size_t(w.rate) / 25;
    double top = -1e9;
    for (size_t i = 0; i < 16; ++i) {
        f.envelopeDb.push_back(Db(RmsOf(w.samples, i * slice, slice)));
        top = std::max(top, f.envelopeDb.back());
    }
    for (double& v : f.envelopeDb) v = std::max(-60.0, v - top);
    return f;
}

// Root-mean-square difference in dB of shape and envelope, plus how far apart
// the lengths are (an octave of duration counts like 3 dB).
double Distance(const Fingerprint& a, const Fingerprint& b) {
    double s = 0.0;
    for (size_t i = 0; i < a.bandsDb.size(); ++i) s += std::pow(a.bandsDb[i] - b.bandsDb[i], 2);
    for (size_t i = 0; i < a.envelopeDb.size(); ++i) {
        s += std::pow(a.envelopeDb[i] - b.envelopeDb[i], 2);
    }
    const double shape = std::sqrt(s / double(a.bandsDb.size() + a.envelopeDb.size()));
    return shape + 3.0 * std::abs(std::log2(a.seconds / b.seconds));
}

// How far a loop jumps from its last sample back to its first, and the largest
// step between neighbours within 5 ms either side of that seam (leaving out the
// two samples at the seam itself, which a click would drag along).
struct Seam {
    int jump = 0;
    int local = 0;
};

Seam SeamOf(const std::vector<int16_t>& s) {
    Seam seam;
    seam.jump = std::abs(s.front() - s.back());
    const size_t around = std::min<size_t>(kRate / 200, s.size() / 2 - 1);
    for (size_t i = 2; i <= around; ++i) {
        seam.local = std::max({seam.local, std::abs(s[i] - s[i - 1]),
                               std::abs(s[s.size() - i] - s[s.size() - i - 1])});
    }
    return seam;
}

// A click stands out of the steps around it; quiet loops get a little slack.
bool Seamless(const Seam& s) {
    return s.jump <= std::max(s.local, 16);
}

// A catalogue member that must be there; a missing one throws, which fails the
// suite's set-up or the test naming it.
const Value& At(const Value& object, const char* key) {
    const Value* v = object.Find(key);
    if (!v) throw std::runtime_error(std::string("the catalogue entry has no \"") + key + "\"");
    return *v;
}

// A catalogue member that may be left out, as text.
std::string TextOr(const Value& object, const char* key) {
    const Value* v = object.Find(key);
    return v ? v->AsString() : std::string();
}

struct Entry {
    Value meta;
    std::string file;
    Wav wav;
    std::string error;  // why the file could not be read, if it could not
    Fingerprint print;
};

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::path(DODUDUDUR_CONTENT_DIR) / "sounds";
        std::string err;
        ASSERT_TRUE(eng::ReadJsonFile((folder_ / "catalogue.json").string(), "catalogue.json",
                                      catalogue_, err))
            << err;
        for (const Value& s : At(catalogue_, "sounds").AsArray()) {
            Entry e;
            e.meta = s;
            e.file = At(s, "file").AsString();
            const fs::path p = folder_ / e.file;
            if (!fs::exists(p)) {
                e.error = "file does not exist";
            } else if (ParseWav(ReadBytes(p), e.wav, e.error)) {
                e.print = Analyse(e.wav);
            }
            entries_.push_back(std::move(e));
        }
    }
    static void TearDownTestSuite() { entries_.clear(); }

    static bool IsLoop(const Entry& e) {
        const Value* loop = e.meta.Find("loop");
        return loop && loop->AsBool();
    }

    static inline fs::path folder_;
    static inline Value catalogue_;
    static inline std::vector<Entry> entries_;
};

TEST(WavReader, ReadsMono16BitAndRejectsEveryOtherLayout) {
    // A valid file with three samples, then the same file broken one way at a time.
    auto make = [](uint16_t format, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
        std::vector<uint8_t> b;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            b.push_back(uint8_t(v));
            b.push_back(uint8_t(v >> 8));
        };
        b.insert(b.end(), {'R', 'I', 'F', 'F'});
        u32(4 + 8 + 16 + 8 + dataBytes);
        b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        u32(16);
        u16(format);
        u16(channels);
        u32(22050);
        u32(22050u * channels * bits / 8);
        u16(uint16_t(channels * bits / 8));
        u16(bits);
        b.insert(b.end(), {'d', 'a', 't', 'a'});
        u32(dataBytes);
        for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(uint8_t(i * 37));
        return b;
    };
    Wav w;
    std::string err;
    ASSERT_TRUE(ParseWav(make(1, 1, 16, 6), w, err)) << err;
    EXPECT_EQ(w.rate, 22050);
    ASSERT_EQ(w.samples.size(), 3u);
    EXPECT_EQ(w.samples[1], int16_t(uint16_t(2 * 37 % 256 | (3 * 37 % 256) << 8)));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> bad = {
        {"float samples", make(3, 1, 16, 6)},
        {"stereo", make(1, 2, 16, 8)},
        {"8-bit", make(1, 1, 8, 6)},
        {"odd data length", make(1, 1, 16, 5)},
        {"not RIFF",
         [&] {
             auto b = make(1, 1, 16, 6);
             b[0] = 'X';
             return b;
         }()},
        {"truncated",
         [&] {
             auto b = make(1, 1, 16, 6);
             b.pop_back();
             return b;
         }()},
        {"data chunk longer than the file",
         [&] {
             auto b = make(1, 1, 16, 6);
             b[40] = 200;  // the data chunk's size
             return b;
         }()},
        {"no data chunk",
         [&] {
             auto b = make(1, 1, 16, 6);
             b.resize(36);
             b[4] = 28;  // RIFF size matching the shortened file
             return b;
         }()},
    };
    for (const Case& c : bad) {
        Wav ignored;
        std::string why;
        EXPECT_FALSE(ParseWav(c.bytes, ignored, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(LoopSeam, AWholeNumberOfCyclesIsSeamlessAndACutCycleClicks) {
    auto sine = [](double cycles, size_t count) {
        std::vector<int16_t> s(count);
        for (size_t i = 0; i < count; ++i) {
            s[i] = int16_t(12000.0 *
                           std::sin(2.0 * std::numbers::pi * cycles * double(i) / double(count)));
        }
        return s;
    };
    EXPECT_TRUE(Seamless(SeamOf(sine(100.0, kRate))));
    EXPECT_FALSE(Seamless(SeamOf(sine(100.25, kRate))));  // ends a quarter cycle early
    std::vector<int16_t> clicked = sine(100.0, kRate);
    clicked.back() = int16_t(clicked.back() + 3000);
    EXPECT_FALSE(Seamless(SeamOf(clicked)));
}

TEST_F(SoundFiles, CatalogueFillsEachClipFieldOnceInTheScenesOrder) {
    std::vector<std::string> fields;
    for (const Entry& e : entries_) {
        if (e.meta.Find("field")) fields.push_back(At(e.meta, "field").AsString());
    }
    EXPECT_EQ(fields, kCatalogueFields);
}

TEST_F(SoundFiles, CatalogueNamesEachFileOnceWithAPurposeAndLeavesNoStrayFiles) {
    ASSERT_EQ(At(catalogue_, "sampleRate").AsNumber(), kRate);
    ASSERT_GE(entries_.size(), kCatalogueFields.size());
    const std::regex name("[a-z0-9]+(_[a-z0-9]+)*\\.wav");
    std::set<std::string> named;
    for (const Entry& e : entries_) {
        EXPECT_TRUE(std::regex_match(e.file, name)) << e.file;
        EXPECT_TRUE(named.insert(e.file).second) << e.file << " is listed twice";
        EXPECT_FALSE(TextOr(e.meta, "for").empty()) << e.file << " says no purpose";
    }
    for (const auto& f : fs::directory_iterator(folder_)) {
        if (f.path().extension() == ".wav") {
            EXPECT_TRUE(named.count(f.path().filename().string()))
                << f.path().filename() << " is not in the catalogue";
        }
    }
}

TEST_F(SoundFiles, EverySoundTheGameAsksForByNameIsThere) {
    std::map<std::string, int> sources, resources, members, walkingSurfaces;
    for (const Entry& e : entries_) {
        if (e.meta.Find("source")) ++sources[At(e.meta, "source").AsString()];
        if (e.meta.Find("resource")) ++resources[At(e.meta, "resource").AsString()];
        if (e.meta.Find("component")) {
            const std::string member =
                At(e.meta, "component").AsString() + "." + At(e.meta, "member").AsString();
            ++members[member];
            if (member == "WalkingMotor.footstepSounds") {
                ++walkingSurfaces[At(e.meta, "surface").AsString()];
            }
        }
    }
    for (const std::string& s : kHandsSources) EXPECT_EQ(sources[s], 1) << s;
    EXPECT_EQ(resources["Sounds/Button"], 1);
    EXPECT_EQ(resources["Sounds/Lost"], 1);
    // The citizens' voice draw repeats until it differs from the last one, and a
    // footstep is drawn from the second entry on: both need at least two clips.
    EXPECT_GE(members["ImmigrantManager.voices"], 2);
    EXPECT_GE(members["ImmigrantFootsteps.myFootstepsClips"], 2);
    // The walking officer hears footsteps on four surfaces and no others.
    EXPECT_EQ(walkingSurfaces.size(), 4u);
    for (const char* surface : {"grass", "dirt", "wood", "asphalt"}) {
        EXPECT_GE(walkingSurfaces[surface], 2) << surface;
    }
    for (const char* clip : {"openDoor", "closeDoor", "carStart", "carFail", "carStop", "carKey",
                             "carKey1", "handbrake", "handbrakeRelease", "lowTruckStartSFX"}) {
        EXPECT_EQ(members[std::string("EnterCarScript.") + clip], 1) << clip;
    }
}

TEST_F(SoundFiles, EveryFileIsMono16BitPcmAtTheGamesRate) {
    for (const Entry& e : entries_) {
        EXPECT_TRUE(e.error.empty()) << e.file << ": " << e.error;
        if (!e.error.empty()) continue;
        EXPECT_EQ(e.wav.rate, kRate) << e.file;
        EXPECT_FALSE(e.wav.samples.empty()) << e.file;
    }
}

TEST_F(SoundFiles, EverySoundIsAudibleUnclippedAndShort) {
    uintmax_t bytes = 0;
    for (const Entry& e : entries_) {
        if (!e.error.empty()) continue;
        bytes += fs::file_size(folder_ / e.file);
        const auto& s = e.wav.samples;
        const double rmsDb = Db(RmsOf(s, 0, s.size()));
        EXPECT_GT(rmsDb, kSilentRmsDb) << e.file << " is silent";
        // Full-scale samples mean the waveform was cut off when it was made.
        const auto clipped =
            std::count_if(s.begin(), s.end(), [](int16_t v) { return v >= 32767 || v <= -32767; });
        EXPECT_EQ(clipped, 0) << e.file << " is clipped";
        const double limit = IsLoop(e) ? kLoopLimitSeconds : kOneShotLimitSeconds;
        EXPECT_LE(e.print.seconds, limit) << e.file;
        EXPECT_GT(e.print.seconds, 0.03) << e.file << " is too short to be heard";
    }
    EXPECT_LT(double(bytes), kFolderLimitBytes);
}

TEST_F(SoundFiles, LoopsJoinWithoutAClick) {
    int loops = 0;
    for (const Entry& e : entries_) {
        if (!e.error.empty() || !IsLoop(e)) continue;
        ++loops;
        const auto& s = e.wav.samples;
        ASSERT_GT(s.size(), size_t(kRate / 2)) << e.file;
        const Seam seam = SeamOf(s);
        EXPECT_TRUE(Seamless(seam))
            << e.file << " jumps by " << seam.jump
            << " from its last sample to its first; steps nearby reach " << seam.local;
        // A loop that fades out and in would pulse at every repeat.
        const size_t edge = kRate / 10;
        EXPECT_GT(Db(RmsOf(s, 0, edge)), -50.0) << e.file << " starts from silence";
        EXPECT_GT(Db(RmsOf(s, s.size() - edge, edge)), -50.0) << e.file << " ends in silence";
    }
    EXPECT_GE(loops, 5);
}

TEST_F(SoundFiles, NoTwoSoundsAreTheSame) {
    // Not a copy, nor a copy turned up or down, nor one trimmed a little: the
    // spectrum's shape and the loudness over time must differ.
    double nearest = 1e9;
    std::string pair;
    for (size_t i = 0; i < entries_.size(); ++i) {
        for (size_t j = i + 1; j < entries_.size(); ++j) {
            const Entry& a = entries_[i];
            const Entry& b = entries_[j];
            if (!a.error.empty() || !b.error.empty()) continue;
            EXPECT_FALSE(a.wav.samples == b.wav.samples) << a.file << " and " << b.file;
            const double d = Distance(a.print, b.print);
            EXPECT_GT(d, kCopyDistance) << a.file << " and " << b.file;
            if (d < nearest) {
                nearest = d;
                pair = a.file + " and " + b.file;
            }
        }
    }
    std::cout << "most alike: " << pair << " at " << nearest << "\n";
}

TEST_F(SoundFiles, TheAnalysisTellsCopiesFromDifferentSounds) {
    // The measure the test above relies on: a copy at half level is at distance
    // 0, two sounds of different kinds are far apart.
    const auto find = [](const std::string& f) -> const Entry& {
        return *std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.file == f; });
    };
    const Entry& shot = find("sniper_shot.wav");
    const Entry& chime = find("compare_matched.wav");
    const Entry& bed = find("bed_enter.wav");
    const Entry& pen = find("pen_signature.wav");
    for (const Entry* e : {&shot, &chime, &bed, &pen}) ASSERT_TRUE(e->error.empty()) << e->file;
    Wav quieter = shot.wav;
    for (int16_t& v : quieter.samples) v = int16_t(v / 2);
    EXPECT_LT(Distance(Analyse(quieter), shot.print), kCopyDistance);
    Wav trimmed = shot.wav;
    trimmed.samples.resize(trimmed.samples.size() * 9 / 10);
    EXPECT_LT(Distance(Analyse(trimmed), shot.print), kCopyDistance);
    EXPECT_GT(Distance(shot.print, chime.print), 5.0);
    // a bed's dull thump sits far below a pen's scratch
    EXPECT_LT(bed.print.centroidHz * 8.0, pen.print.centroidHz);
}

}  // namespace
