/*
 * Turns WAV or Ogg Vorbis bytes, or samples made in code, into a clip of interleaved 16-bit
 * samples. LoadFile reads the whole file and hands it to FromBytes, which picks the decoder from
 * the first four bytes, so the file's extension plays no part. Both decoders write straight into
 * the new clip's sample vector, and they share CheckLayout with FromSamples, so the same channel
 * counts and rates hold on every route. Bad content gives null and a labelled message in err,
 * while bad arguments to FromSamples throw.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Assets.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

namespace {

// Puts the low byte first whatever the host's byte order, and needs no alignment: bytes 44 AC
// (hex) give 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more shifted by
// 24 would not fit a signed int.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Makes a chunk id printable for an error message. Where char is signed, bytes above 127 are
// negative and the c < 32 test catches them.
std::string FourCC(const uint8_t* p) {
    std::string s(reinterpret_cast<const char*>(p), 4);
    for (char& c : s)
        if (c < 32 || c > 126) c = '?';
    return s;
}

const char* FormatName(uint16_t tag) {
    switch (tag) {
        case 2:
            return "Microsoft ADPCM";
        case 3:
            return "32-bit floating point";
        case 6:
            return "A-law";
        case 7:
            return "mu-law";
        case 0x11:
            return "IMA ADPCM";
        case 0x55:
            return "MP3";
        default:
            return "an unknown encoding";
    }
}

// Passing this also means channels and rate are not zero, which the clip's frames() and length()
// rely on when they divide. A WAV rate too big for an int turns negative in the cast and is
// refused here.
bool CheckLayout(int channels, int rate, std::string& why) {
    if (channels < 1 || channels > 2) {
        why = std::to_string(channels) + " channels; only mono and stereo are read";
        return false;
    }
    if (rate < 1000 || rate > 192000) {
        why = "a sample rate of " + std::to_string(rate) + " Hz is out of range";
        return false;
    }
    return true;
}

// Reads 16-bit PCM WAV; `why` says what is wrong with anything else.
bool ReadWav(const uint8_t* b, size_t size, int& channels, int& rate, std::vector<int16_t>& out,
             std::string& why) {
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        why = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    const uint8_t* fmt = nullptr;
    const uint8_t* data = nullptr;
    size_t fmtSize = 0, dataSize = 0;
    size_t pos = 12;
    // Walks the chunks in whatever order they come and skips unknown ones; if an id repeats, the
    // last one counts.
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        const size_t len = U32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition guarantees body <= size, so this subtraction can't wrap, whereas
        // adding a huge len to body could where size_t is 32 bits.
        if (len > size - body) {
            why = "truncated: the \"" + FourCC(chunk) + "\" chunk claims " + std::to_string(len) +
                  " bytes but only " + std::to_string(size - body) + " follow";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            fmt = b + body;
            fmtSize = len;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + body;
            dataSize = len;
        }
        // Chunks are padded to an even length that len doesn't include: a 5-byte chunk at 12 has
        // its body at 20, and the next chunk starts at 26.
        pos = body + len + (len & 1);
    }
    if (!fmt) {
        why = size - 12 < 8 ? "truncated: no chunks after the header" : "no \"fmt \" chunk";
        return false;
    }
    if (fmtSize < 16) {
        why = "the \"fmt \" chunk is " + std::to_string(fmtSize) + " bytes, too short";
        return false;
    }
    uint16_t tag = U16(fmt);
    // The sub-format tag sits in bytes 24 and 25, hence the minimum of 26. A shorter extensible
    // chunk keeps 0xFFFE and is refused below.
    if (tag == 0xFFFE && fmtSize >= 26) tag = U16(fmt + 24);  // extensible: the sub-format
    channels = U16(fmt + 2);
    rate = static_cast<int>(U32(fmt + 4));
    const uint16_t align = U16(fmt + 12);
    const uint16_t bits = U16(fmt + 14);
    if (tag != 1) {
        why = std::string("the samples are ") + FormatName(tag) + " (format " +
              std::to_string(tag) + "); only 16-bit PCM is read";
        return false;
    }
    if (bits != 16) {
        why = std::to_string(bits) + "-bit samples; only 16-bit PCM is read";
        return false;
    }
    if (!CheckLayout(channels, rate, why)) return false;
    // Channels is 1 or 2 by now, so align must be 2 or 4, and the remainder taken below never
    // divides by zero.
    if (align != channels * 2) {
        why = "a block size of " + std::to_string(align) + " bytes doesn't fit 16-bit " +
              (channels == 1 ? "mono" : "stereo");
        return false;
    }
    if (!data) {
        why = "no \"data\" chunk";
        return false;
    }
    if (dataSize % align != 0) {
        why = "the data ends partway through a sample frame";
        return false;
    }
    if (dataSize == 0) {
        why = "it holds no samples";
        return false;
    }
    // The size is a non-zero multiple of align, so halving it is exact: 8 bytes of stereo make 4
    // samples, or 2 frames.
    out.resize(dataSize / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(U16(data + i * 2));
    return true;
}

bool ReadOgg(const uint8_t* b, size_t size, int& channels, int& rate, std::vector<int16_t>& out,
             std::string& why) {
    // The decoder takes the length as an int, so a larger size must be stopped before the cast.
    if (size > static_cast<size_t>(INT32_MAX)) {
        why = "too large";
        return false;
    }
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(b, static_cast<int>(size), &channels, &rate, &pcm);
    if (frames < 0 || !pcm) {
        std::free(pcm);
        why = "not a readable Ogg Vorbis stream";
        return false;
    }
    // The decoder allocated pcm, so it has to be freed whether or not the layout passes; that is
    // why the result is kept in ok instead of returning early.
    const bool ok = CheckLayout(channels, rate, why);
    if (ok && frames == 0) why = "it holds no samples";
    // Frames count once per channel pair in stereo, so 1000 stereo frames copy 2000 samples.
    if (ok && frames > 0)
        out.assign(pcm, pcm + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(pcm);
    return ok && frames > 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(const uint8_t* bytes, size_t size,
                                                const std::string& label, std::string& err) {
    auto clip = std::make_shared<AudioClip>();
    std::string why;
    int channels = 0, rate = 0;
    // The size test comes first so that fewer than four bytes are never compared.
    const bool ogg = size >= 4 && std::memcmp(bytes, "OggS", 4) == 0;
    const bool ok = ogg ? ReadOgg(bytes, size, channels, rate, clip->data_, why)
                        : ReadWav(bytes, size, channels, rate, clip->data_, why);
    if (!ok) {
        err = label + ": " + why;
        return nullptr;
    }
    clip->channels_ = channels;
    clip->frequency_ = rate;
    clip->name = label;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath, std::string& err) {
    const std::string label = Assets::ContentPathOf(fullPath);
    // A folder opens like a file and tells a huge size.
    std::error_code ec;
    // The error_code overload doesn't throw; a missing path just gives false and fails at the open
    // below.
    if (std::filesystem::is_directory(fullPath, ec)) {
        err = label + ": is a folder, not a WAV file";
        return nullptr;
    }
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        err = label + ": can't open the file";
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The limit is tested before the buffer is allocated. A failed tellg gives -1, which must not
    // reach the cast to size_t.
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
        err = label + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return nullptr;
    }
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that comes up short sets the fail state. An empty file passes here and is refused by
    // FromBytes for its missing header.
    if (!in) {
        err = label + ": can't read the file";
        return nullptr;
    }
    return FromBytes(bytes.data(), bytes.size(), label, err);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
    std::string why;
    // CheckLayout has to run first: it rules out zero channels before the remainder is taken, and
    // leaves why empty when the samples are at fault.
    if (!CheckLayout(channels, frequency, why) || samples.empty() ||
        samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip " + name + ": " +
                                    (why.empty() ? "no samples, or not whole frames" : why));
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->data_ = std::move(samples);
    return clip;
}

}  // namespace eng
