// Mixer files: the group tree and the exposed names they give, and the
// message each kind of broken file gets.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "support/TempContent.h"

using namespace eng;
using testing_support::TempContent;

namespace {

TEST(MixerFile, ReadsGroupsUnderTheirParentsAndExposedNamesInFileOrder) {
    std::string err;
    auto m = AudioMixer::Parse(R"({
      "groups": [{"name": "Master"}, {"name": "Effects", "volume": -3},
                 {"name": "Steps", "parent": "Effects", "volume": -80}],
      "exposed": {"stepsVolume": "Steps", "volume": "Master"}})",
                               "mixers/game.json", err);
    ASSERT_TRUE(m) << err;
    ASSERT_EQ(m->groups().size(), 3u);
    // Parents are kept as indexes into groups(), and -1 marks the master, which has none.
    EXPECT_EQ(m->groups()[0].parent, -1);
    EXPECT_EQ(m->groups()[1].parent, 0) << "a group without a parent goes under the master";
    EXPECT_EQ(m->groups()[2].parent, 1);
    EXPECT_FLOAT_EQ(m->groups()[1].volumeDb, -3.0f);
    ASSERT_EQ(m->exposed().size(), 2u);
    EXPECT_EQ(m->exposed()[0].name, "stepsVolume");
    // The exposed entry holds a group's index: 2 is "Steps", the third group in the file.
    EXPECT_EQ(m->exposed()[0].group, 2);
    // The result is a place in exposed(), not a group: "volume" is the second name there and
    // drives group 0.
    EXPECT_EQ(m->FindExposed("volume"), 1);
}

// message is the whole error and is compared for equality, so any change of wording in the parser
// has to be made here too.
struct BadMixer {
    const char* name;
    const char* text;
    const char* message;
};
// Test names show the case's name, not its bytes.
inline void PrintTo(const BadMixer& c, std::ostream* os) {
    *os << c.name;
}

class BrokenMixer : public ::testing::TestWithParam<BadMixer> {};

// The second argument is the name the errors start with; the text comes from memory and no file is
// opened.
TEST_P(BrokenMixer, FailsNamingTheFileThePlaceAndTheFault) {
    std::string err;
    EXPECT_FALSE(AudioMixer::Parse(GetParam().text, "mixers/game.json", err));
    EXPECT_EQ(err, GetParam().message);
}

// Places count from 0 in groups[...] and from 1 in lines and columns: in the first case the stray
// brace is the 13th character. A parent must stand before its child, so "ParentLater" is refused
// at groups[1] even though "B" follows; with that order no group can end up above itself.
// "TooLoud" is one decibel over the top of the range, and -80, the bottom, is accepted in the test
// above.
const BadMixer kBadMixers[] = {
    {"NotJson", R"({"groups": [}")",
     "mixers/game.json: bad JSON at line 1, column 13: syntax error while parsing value - "
     "unexpected '}'; expected '[', '{', or a literal"},
    {"NoGroups", R"({"exposed": {}})", "mixers/game.json: missing \"groups\""},
    {"EmptyGroups", R"({"groups": []})", "mixers/game.json: groups: expected a non-empty array"},
    {"UnknownKey", R"({"groups": [{"name": "Master", "volum": 0}]})",
     "mixers/game.json: groups[0]: unknown key \"volum\" (known: name, parent, volume)"},
    {"NameNotText", R"({"groups": [{"name": 5}]})",
     "mixers/game.json: groups[0].name: expected a string, got 5"},
    {"SecondGroup", R"({"groups": [{"name": "Master"}, {"name": "Master"}]})",
     "mixers/game.json: groups[1].name: a second group \"Master\""},
    {"MasterWithAParent", R"({"groups": [{"name": "Master", "parent": "Master"}]})",
     "mixers/game.json: groups[0].parent: the first group is the master"},
    {"ParentLater",
     R"({"groups": [{"name": "Master"}, {"name": "A", "parent": "B"}, {"name": "B"}]})",
     "mixers/game.json: groups[1].parent: no group \"B\" before this one"},
    {"TooLoud", R"({"groups": [{"name": "Master", "volume": 21}]})",
     "mixers/game.json: groups[0].volume: decibels from -80 to 20"},
    {"VolumeNotANumber", R"({"groups": [{"name": "Master", "volume": "loud"}]})",
     "mixers/game.json: groups[0].volume: expected a number, got \"loud\""},
    {"ExposedToNowhere", R"({"groups": [{"name": "Master"}], "exposed": {"volume": "Music"}})",
     "mixers/game.json: exposed.volume: no group \"Music\""},
    // Two values for one name: neither may win silently.
    {"ExposedTwice",
     R"({"groups": [{"name": "Master"}], "exposed": {"volume": "Master", "volume": "Master"}})",
     "mixers/game.json: bad JSON: the key \"volume\" appears twice in one object"},
};

// Turns each case's name into the end of its test's name, so the names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenMixer, ::testing::ValuesIn(kBadMixers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixerFile, AFileOnDiskIsNamedByItsContentPath) {
    TempContent content;
    // An empty name is well-formed JSON of the right type, so this reaches the check on the name
    // itself.
    content.Write("mixers/broken.json", R"({"groups": [{"name": ""}]})");
    std::string err;
    EXPECT_FALSE(Assets::Load<AudioMixer>("mixers/broken.json", err));
    EXPECT_EQ(err, "mixers/broken.json: groups[0].name: empty");
    EXPECT_FALSE(Assets::Load<AudioMixer>("mixers/none.json", err));
    // The same string is passed to both loads, and the exact match shows that the second error
    // replaces the first.
    EXPECT_EQ(err, "mixers/none.json: cannot be read");
}

}  // namespace
