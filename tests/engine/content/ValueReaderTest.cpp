// Walking parsed asset files: each helper's message names the place and what
// was found there, and values at the edge of a number's range are refused or
// kept as the loaders expect.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/content/ValueReader.h"
#include "support/TempContent.h"

using namespace eng;
using testing_support::TempContent;

namespace {

// Checks the helpers that read parsed JSON and the size cap on asset files. Parsed turns literal
// text into a Value, which the tests pass to ValueReader. Refusals are table-driven: a row pairs a
// piece of JSON with a read that must throw ContentError and the exact message expected. Files too
// large or unreadable are reported differently, by a false return and an error string from
// ReadContentJson.
Value Parsed(const std::string& text) {
    Value v;
    std::string err;
    EXPECT_TRUE(ParseJson(text, v, err)) << err;
    return v;
}

// One row of the refusal table. The read gets only the parsed value; the place it should name is
// captured by the lambda.
struct Refusal {
    const char* name;
    const char* json;
    std::function<void(const Value&)> read;
    const char* message;
};

TEST(ValueReader, RefusesTheWrongKindNamingThePlaceAndWhatWasThere) {
    // The rows capture this by reference, so it has to be declared before them and live as long as
    // they do.
    const std::string at = "anim/x.json: states[0]";
    const Refusal cases[] = {
        {"member of an array", "[1]",
         [&](const Value& v) { (void)ValueReader::Member(v, "k", at); },
         "anim/x.json: states[0]: expected an object"},
        {"missing member", R"({"j": 1})",
         [&](const Value& v) { (void)ValueReader::Member(v, "k", at); },
         "anim/x.json: states[0]: missing \"k\""},
        {"text for a number", R"("fast")",
         [&](const Value& v) { (void)ValueReader::Number(v, at); },
         "anim/x.json: states[0]: expected a number, got \"fast\""},
        {"fraction for a whole number", "1.5",
         [&](const Value& v) { (void)ValueReader::Int(v, at); },
         "anim/x.json: states[0]: expected a whole number, got 1.5"},
        {"bool for a whole number", "true", [&](const Value& v) { (void)ValueReader::Int(v, at); },
         "anim/x.json: states[0]: expected a whole number, got true"},
        {"whole number past int", "3000000000",
         [&](const Value& v) { (void)ValueReader::Int(v, at); },
         "anim/x.json: states[0]: expected a whole number from -2147483648 to 2147483647, got "
         "3000000000"},
        {"number for text", "[1,2]", [&](const Value& v) { (void)ValueReader::String(v, at); },
         "anim/x.json: states[0]: expected a string, got [1,2]"},
        {"number for a bool", "0", [&](const Value& v) { (void)ValueReader::Bool(v, at); },
         "anim/x.json: states[0]: expected true or false, got 0"},
        {"keys of a number", "2", [&](const Value& v) { ValueReader::OnlyKeys(v, {"name"}, at); },
         "anim/x.json: states[0]: expected an object"},
        {"misspelt key", R"({"name": "A", "lop": true})",
         [&](const Value& v) {
             // The message lists the known keys in the order given here, so reordering them
             // changes the expected text.
             ValueReader::OnlyKeys(v, {"name", "loop", "speed"}, at);
         },
         "anim/x.json: states[0]: unknown key \"lop\" (known: name, loop, speed)"},
    };
    for (const Refusal& c : cases) {
        const Value v = Parsed(c.json);
        try {
            c.read(v);
            // Reached only when the read returned normally. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << c.name << ": read without complaint";
        } catch (const ContentError& e) {
            // The whole text is compared, so the place, the expected kind and the value found are
            // all fixed by the row.
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(ValueReader, ReadsWhatFitsAndTurnsNumbersPastAFloatIntoInfinity) {
    // 1e39 fits a double but is past the largest float, about 3.4e38, so the narrowing to float is
    // what this exercises.
    const Value v =
        Parsed(R"({"n": -7, "big": 1e39, "small": -1e39, "f": 0.25, "s": "Walk", "b": false})");
    EXPECT_EQ(ValueReader::Int(ValueReader::Member(v, "n", "x"), "x"), -7);
    EXPECT_FLOAT_EQ(ValueReader::Number(ValueReader::Member(v, "f", "x"), "x"), 0.25f);
    // The loaders refuse infinite speeds and times by name; a silent wrap
    // into some finite float would slip past them.
    const float big = ValueReader::Number(ValueReader::Member(v, "big", "x"), "x");
    const float small = ValueReader::Number(ValueReader::Member(v, "small", "x"), "x");
    // isinf is true for both signs, so the sign is checked apart.
    EXPECT_TRUE(std::isinf(big) && big > 0) << big;
    EXPECT_TRUE(std::isinf(small) && small < 0) << small;
    EXPECT_EQ(ValueReader::String(ValueReader::Member(v, "s", "x"), "x"), "Walk");
    EXPECT_FALSE(ValueReader::Bool(ValueReader::Member(v, "b", "x"), "x"));
    // The list has to name every key in the object; leaving out "b", for one, would make this
    // throw.
    EXPECT_NO_THROW(ValueReader::OnlyKeys(v, {"n", "big", "small", "f", "s", "b"}, "x"));
}

TEST(ValueReader, AssetFilesAreHeldToTheirOwnSizeCap) {
    TempContent content;
    const size_t cap = ValueReader::kAssetLimits.maxBytes;
    // Two brackets around cap spaces make cap + 2 bytes. The text is still a valid empty array, so
    // only its size can get it refused.
    content.Write("anim/big.json", "[" + std::string(cap, ' ') + "]");
    content.Write("anim/ok.json", "[" + std::string(1000, ' ') + "]");
    std::string err;
    Value v;
    EXPECT_FALSE(ReadContentJson("anim/big.json", v, err, ValueReader::kAssetLimits));
    EXPECT_EQ(err, "anim/big.json: larger than " + std::to_string(cap) + " bytes");
    EXPECT_TRUE(ReadContentJson("anim/ok.json", v, err, ValueReader::kAssetLimits)) << err;
    // A folder where a file should be is refused rather than read as empty.
    content.Write("anim/folder.json/inside.json", "{}");
    // Writing inside.json has made anim/folder.json a directory, so the path exists but has no
    // file contents to read.
    EXPECT_FALSE(ReadContentJson("anim/folder.json", v, err, ValueReader::kAssetLimits));
    EXPECT_EQ(err, "anim/folder.json: cannot be read");
}

}  // namespace
