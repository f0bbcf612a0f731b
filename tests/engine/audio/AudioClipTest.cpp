// Sound files: 16-bit PCM WAV read with its layout, and every other kind of
// file refused with an error that names the file and what is wrong with it.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// A WAV file's bytes, built field by field so each case can break one.
struct WavBuilder {
    // The defaults make a file that loads: PCM, mono, 8000 Hz and 80 samples, which is 160 bytes
    // of data and 10 ms of sound. A case changes a field or two and leaves the rest valid, so the
    // error it gets belongs to that change.
    uint16_t tag = 1, channels = 1, bits = 16;
    uint32_t rate = 8000;
    // A value of 0 or more is written as the block size in place of the one worked out from
    // channels and bits; -1 keeps the worked-out one.
    int alignOverride = -1;
    std::vector<int16_t> samples = std::vector<int16_t>(80, 1000);
    bool fmt = true, data = true;
    int dataBytesOverride = -1;
    bool junkChunkFirst = false;

    // Lays the chunks out in file order and fills in the outer size last, when the length is
    // known. With the defaults that is 12 bytes of RIFF header, 24 of format chunk, 8 of data
    // header and 160 of samples: 204 in all.
    [[nodiscard]] std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b;
        // WAV numbers are little-endian, so the low byte goes first: 8000, or 0x1F40, becomes 40
        // 1F 00 00.
        auto u32 = [&b](uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&b](uint16_t v) {
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto tag4 = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
        tag4("RIFF");
        // Holds the place of the RIFF size at offset 4, which the end of this function overwrites.
        u32(0);
        tag4("WAVE");
        if (junkChunkFirst) {
            tag4("LIST");
            u32(3);  // odd: padded to 4
            b.insert(b.end(), {'a', 'b', 'c', 0});
        }
        if (fmt) {
            tag4("fmt ");
            u32(16);
            u16(tag);
            u16(channels);
            u32(rate);
            // Bytes per second, multiplied before the division so that no bits are lost: 8000 * 1
            // * 16 / 8 = 16000.
            u32(rate * channels * bits / 8);
            u16(static_cast<uint16_t>(alignOverride >= 0 ? alignOverride : channels * bits / 8));
            u16(bits);
        }
        if (data) {
            tag4("data");
            // Samples are written as 16 bits whatever the bits field says, so an 8-bit or 24-bit
            // case changes the format chunk and still carries 160 bytes of data.
            const auto bytes = static_cast<uint32_t>(samples.size() * 2);
            u32(dataBytesOverride >= 0 ? static_cast<uint32_t>(dataBytesOverride) : bytes);
            for (int16_t s : samples) u16(static_cast<uint16_t>(s));
        }
        // The RIFF size leaves out its own tag and size field, so the default file stores 204 - 8
        // = 196. The 12 header bytes are written in every case, so the subtraction can't go below
        // zero.
        const auto riff = static_cast<uint32_t>(b.size() - 8);
        std::memcpy(&b[4], &riff, 4);
        return b;
    }
};

// The fixed path is what the broken cases look for at the start of their error.
std::shared_ptr<AudioClip> FromBytes(const std::vector<uint8_t>& b, std::string& err) {
    return AudioClip::FromBytes(b.data(), b.size(), "sounds/case.wav", err);
}

TEST(AudioClip, ReadsMonoAndStereoWavFromContent) {
    std::string err;
    auto tone = Assets::Load<AudioClip>("test/audio/tone.wav", err);
    ASSERT_TRUE(tone) << err;
    EXPECT_EQ(tone->channels(), 1);
    EXPECT_EQ(tone->frequency(), 8000);
    // 2000 frames at 8000 Hz give the 0.25 s length checked next.
    EXPECT_EQ(tone->frames(), 2000u);
    EXPECT_FLOAT_EQ(tone->length(), 0.25f);
    EXPECT_EQ(tone->label(), "test/audio/tone.wav");
    EXPECT_EQ(tone->data()[0], 0);
    // One period of 440 Hz at 8000 Hz is about 18.2 samples, so the first peak falls a quarter of
    // that in. Sample 4 should be near 16000, well clear of the limit.
    EXPECT_GT(tone->data()[4], 10000) << "a 440 Hz tone at half level peaks near sample 4.5";

    auto blip = Assets::Load<AudioClip>("test/audio/blip_stereo.wav", err);
    ASSERT_TRUE(blip) << err;
    EXPECT_EQ(blip->channels(), 2);
    EXPECT_EQ(blip->frequency(), 22050);
    EXPECT_NEAR(blip->length(), 0.1f, 1e-4f);
    // Stereo samples interleave left and right, so indexes 2 and 3 are the two sides of the second
    // frame.
    EXPECT_EQ(blip->data()[2], -blip->data()[3]) << "the right channel mirrors the left";
}

// The junk chunk claims 3 bytes and takes up 4. A reader that moved on by 3 would land on the pad
// byte and miss the "fmt " tag after it. Comparing all the samples also shows that none was lost
// or added.
TEST(AudioClip, ChunksBeforeTheFormatAreSkippedWithTheirPadding) {
    WavBuilder w;
    w.junkChunkFirst = true;
    w.samples = {1, -2, 3};
    std::string err;
    auto c = FromBytes(w.Bytes(), err);
    ASSERT_TRUE(c) << err;
    EXPECT_EQ(c->data(), (std::vector<int16_t>{1, -2, 3}));
}

// One broken file: name becomes part of the test's name, and expected is a piece of the error, not
// the whole of it.
struct BadWav {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expected;
};
// Test names show the case's name, not its bytes.
inline void PrintTo(const BadWav& c, std::ostream* os) {
    *os << c.name;
}

// Takes the bytes by value, so the caller's good file stays whole for the next cut. keep must not
// exceed the size, since resize would then add zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t keep) {
    b.resize(keep);
    return b;
}

std::vector<BadWav> BadCases() {
    std::vector<BadWav> out;
    // Each call changes a fresh builder, so nothing from one case leaks into the next.
    auto make = [](auto change) {
        WavBuilder w;
        change(w);
        return w.Bytes();
    };
    const std::vector<uint8_t> good = WavBuilder{}.Bytes();
    out.push_back({"Text",
                   {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
                   "not a WAV file"});
    out.push_back({"Empty", {}, "not a WAV file"});
    // 20 bytes end right after the format chunk's tag and size: it claims 16 bytes and none
    // follow.
    out.push_back({"CutInTheHeader", Cut(good, 20), "truncated"});
    // 173 of 204 bytes stay. The samples start at byte 44, so 129 of the claimed 160 are there.
    out.push_back({"CutInTheSamples", Cut(good, good.size() - 31),
                   "truncated: the \"data\" chunk claims 160 bytes"});
    // The block size and byte rate follow the new width, so the layout agrees with itself and the
    // width alone is refused.
    out.push_back(
        {"EightBit", make([](WavBuilder& w) { w.bits = 8; }), "8-bit samples; only 16-bit PCM"});
    out.push_back({"TwentyFourBit", make([](WavBuilder& w) { w.bits = 24; }), "24-bit samples"});
    out.push_back({"Float", make([](WavBuilder& w) {
                       w.tag = 3;
                       w.bits = 32;
                   }),
                   "32-bit floating point"});
    out.push_back({"MuLaw", make([](WavBuilder& w) { w.tag = 7; }), "mu-law"});
    out.push_back({"SixChannels", make([](WavBuilder& w) { w.channels = 6; }),
                   "6 channels; only mono and stereo"});
    out.push_back({"NoRate", make([](WavBuilder& w) { w.rate = 0; }), "sample rate of 0 Hz"});
    // 16-bit mono needs 2 bytes to a block, so 3 contradicts the other fields.
    out.push_back({"WrongBlockSize", make([](WavBuilder& w) { w.alignOverride = 3; }),
                   "block size of 3 bytes"});
    out.push_back({"NoFormat", make([](WavBuilder& w) { w.fmt = false; }), "no \"fmt \" chunk"});
    out.push_back({"NoData", make([](WavBuilder& w) { w.data = false; }), "no \"data\" chunk"});
    // The data chunk is present with a size of 0, unlike NoData, where the chunk itself is left
    // out.
    out.push_back(
        {"NoSamples", make([](WavBuilder& w) { w.samples.clear(); }), "holds no samples"});
    // Three samples are 6 bytes, while a stereo frame takes 4, so the data stops halfway through
    // the second frame.
    out.push_back({"HalfAFrame", make([](WavBuilder& w) {
                       w.channels = 2;
                       w.samples = {1, 2, 3};
                   }),
                   "partway through a sample frame"});
    // The bytes begin with the Ogg tag while the path ends in .wav, and the error expected is
    // about Ogg: the kind of file is told from its content.
    out.push_back({"BrokenOgg",
                   {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6},
                   "not a readable Ogg Vorbis stream"});
    return out;
}

class BrokenWav : public ::testing::TestWithParam<BadWav> {};

TEST_P(BrokenWav, IsRefusedNamingTheFileAndTheFault) {
    std::string err;
    EXPECT_FALSE(FromBytes(GetParam().bytes, err));
    // rfind from position 0 can match at the very start and nowhere else, so this checks that the
    // path comes first.
    EXPECT_EQ(err.rfind("sounds/case.wav: ", 0), 0u) << err;
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
}

// The name is appended to the test's name, so it must be unique in the list and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenWav, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClip, ABrokenFileUnderContentNamesItselfWhereverItIsLoaded) {
    std::string err;
    EXPECT_FALSE(Assets::Load<AudioClip>("test/audio/truncated.wav", err));
    EXPECT_NE(err.find("test/audio/truncated.wav: truncated"), std::string::npos) << err;
    EXPECT_FALSE(Assets::Load<AudioClip>("test/audio/none.wav", err));
    EXPECT_NE(err.find("test/audio/none.wav: can't open"), std::string::npos) << err;

    // Through a source's clip field, as a scene file sets it.
    World world;
    auto* src = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    // Stands in for the scene reader and keeps the text handed to Fail, so the test can look at
    // the field's own error.
    struct Ctx : ReadContext {
        std::string failed;
        // Both forms: whichever the context takes as its hook, this one records.
        void Fail(const std::string& expected) { failed = expected; }
        void Fail(const std::string& expected, const Value&) { failed = expected; }
        void DeferRef(const std::string&, const std::string&,
                      std::function<bool(Object*)>) override {}
    } ctx;
    const FieldInfo* f = src->Type().FindField("clip");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->read(src, Value("test/audio/truncated.wav"), ctx));
    // The field's error wraps the loader's, so the path and the cause both reach whoever reads the
    // scene's message.
    EXPECT_NE(ctx.failed.find("a sound clip (test/audio/truncated.wav: truncated"),
              std::string::npos)
        << ctx.failed;
    // A refused value leaves the field empty.
    EXPECT_FALSE(src->clip);
}

TEST(AudioClip, ClipsMadeInCodeCheckTheirLayout) {
    // Three layouts are refused: three channels, three samples that don't divide into stereo
    // frames, and no samples.
    EXPECT_THROW(AudioClip::FromSamples("x", 8000, 3, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromSamples("x", 8000, 2, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromSamples("x", 8000, 1, {}), std::invalid_argument);
    // 1000 samples over 2 channels are 500 frames, which last 0.5 s at 1000 Hz; length counts
    // frames, not samples.
    EXPECT_FLOAT_EQ(AudioClip::FromSamples("x", 1000, 2, std::vector<int16_t>(1000))->length(),
                    0.5f);
}

}  // namespace
