// Reading JSON text into Values: what content files may hold (escapes, every
// script the game's languages use, comments, numbers in every form) reads as
// written, and what is not JSON is refused with the line and column.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/content/Json.h"

using namespace eng;

namespace {

// One text that must parse, with the Value it must equal; name becomes part of the test's name.
struct Good {
    const char* name;
    std::string text;
    Value want;
};

Value Obj(std::initializer_list<Value::Member> m) {
    return Value(Value::Object(m));
}
Value Arr(std::initializer_list<Value> a) {
    return Value(Value::Array(a));
}

class JsonReads : public ::testing::TestWithParam<Good> {};

// Stops at a failed parse, since v would then have nothing to compare.
TEST_P(JsonReads, AsWritten) {
    Value v;
    std::string err;
    ASSERT_TRUE(ParseJson(GetParam().text, v, err)) << err;
    EXPECT_EQ(v, GetParam().want) << v.Dump();
}

const Good kGood[] = {
    {"Nested", R"( {"a": [1, 2.5, -3, true, false, null], "b": {"c": "d"}, "e": [], "f": {}} )",
     Obj({{"a", Arr({1, 2.5, -3, true, false, Value()})},
          {"b", Obj({{"c", "d"}})},
          {"e", Value::MakeArray()},
          {"f", Value::MakeObject()}})},
    {"KeepsMemberOrder", R"({"z": 1, "a": 2, "m": 3})", Obj({{"z", 1}, {"a", 2}, {"m", 3}})},
    {"Escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u4E2D", "\ud83d\ude00", "x\u0000y"])",
     Arr({"a\"b\\c/d\b\f\n\r\t", "\xC3\xA9\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
          Value(std::string("x\0y", 3))})},
    {"ScriptsAsThemselves", "[\"Нажмите E\", \"按E取印章\", \"İlaç\", \"Drücke\", \"😀\"]",
     Arr({"Нажмите E", "按E取印章", "İlaç", "Drücke", "😀"})},
    {"Numbers", "[0, -0, 12, -7, 1.5, 1e3, 2E-2, -1.25e+1, 0.1, 18446744073709551616]",
     Arr({0, 0, 12, -7, 1.5, 1000, 0.02, -12.5, 0.1, 18446744073709551616.0})},
    {"Comments", "// the booth\n{\"a\": /* stamp */ 1, // red\r\n \"b\": [2 /**/]}\n// end",
     Obj({{"a", 1}, {"b", Arr({2})}})},
    {"BareValues", " \"just text\" ", Value("just text")},
};

// GoogleTest takes only letters, digits and underscores in these names, and they must be unique
// within the suite, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Cases, JsonReads, ::testing::ValuesIn(kGood),
                         [](const auto& info) { return std::string(info.param.name); });

// The integer form -0 loses its sign while -0.0 keeps it. The two compare equal as doubles, so
// signbit is what tells them apart.
TEST(Json, MinusZeroIsPlainZero) {
    Value v;
    std::string err;
    ASSERT_TRUE(ParseJson("[-0, -0.0]", v, err)) << err;
    EXPECT_FALSE(std::signbit(v.AsArray()[0].AsNumber()));
    EXPECT_TRUE(std::signbit(v.AsArray()[1].AsNumber()));
}

struct Bad {
    const char* name;
    std::string text;
    const char* message;  // the start of the error
};

class JsonRefuses : public ::testing::TestWithParam<Bad> {};

TEST_P(JsonRefuses, SayingWhere) {
    // Starts with a known value, so the last check shows that a refused text leaves the output
    // alone.
    Value v = "untouched";
    std::string err;
    EXPECT_FALSE(ParseJson(GetParam().text, v, err));
    // rfind from position 0 can match only at the start, which makes this a prefix test; rows may
    // leave off the rest of the message.
    EXPECT_EQ(err.rfind(GetParam().message, 0), 0u) << err;
    EXPECT_EQ(v, Value("untouched"));
}

// Columns count from 1 and in bytes: in CutUtf8 the two bytes of the cut character are columns 3
// and 4, and the quote that breaks it is 5. The column is where reading fails, which may be after
// the mistake: a lone high surrogate is reported at 9, the closing quote, where its second half
// should begin. Unclosed has 11 characters and is reported at 12, one past the end.
const Bad kBad[] = {
    {"Empty", "", "bad JSON"},
    {"TrailingComma", "[1, 2,]", "bad JSON at line 1, column 7"},
    {"TrailingMemberComma", "{\"a\": 1,}", "bad JSON at line 1, column 9"},
    {"LeadingZero", "[01]", "bad JSON at line 1, column 3"},
    {"BareFraction", "[.5]", "bad JSON at line 1, column 2"},
    {"DotWithoutDigits", "[1.]", "bad JSON at line 1, column 4"},
    {"PlusSign", "[+1]", "bad JSON at line 1, column 2"},
    {"ExponentWithoutDigits", "[1e]", "bad JSON at line 1, column 4"},
    {"SingleQuotes", "['a']", "bad JSON at line 1, column 2"},
    {"NewlineInString", "[\"a\nb\"]", "bad JSON at line 1, column 4"},
    {"UnknownEscape", R"(["\x"])", "bad JSON at line 1, column 4"},
    {"LoneHighSurrogate", R"(["\ud83d"])", "bad JSON at line 1, column 9"},
    {"LoneLowSurrogate", R"(["\ude00"])", "bad JSON at line 1, column 8"},
    {"OverlongUtf8", "[\"\xC0\xAF\"]", "bad JSON at line 1, column 3"},
    {"EncodedSurrogate", "[\"\xED\xA0\x80\"]", "bad JSON at line 1, column 4"},
    {"CutUtf8", "[\"\xE4\xB8\"]", "bad JSON at line 1, column 5"},
    {"TwoValues", "1 2", "bad JSON at line 1, column 3"},
    {"Unclosed", "{\"a\": [1, 2", "bad JSON at line 1, column 12"},
    {"UnclosedComment", "[1] /* never closed", "bad JSON"},
    {"SlashAlone", "[1] / 2", "bad JSON"},
    {"MisspeltWord", "[tru]", "bad JSON at line 1, column 5"},
    {"SecondLine", "{\n  \"a\": 1\n  \"b\": 2\n}", "bad JSON at line 3, column 5"},
    {"RepeatedKey", R"({"a": {"b": 1, "b": 2}})",
     "bad JSON: the key \"b\" appears twice in one object"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JsonRefuses, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Json, NestingIsCappedAtTheLimit) {
    // Builds n arrays inside each other: nested(2) is "[[]]".
    auto nested = [](int n) {
        return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']');
    };
    Value v;
    std::string err;
    JsonLimits lim;
    lim.maxDepth = 8;
    EXPECT_TRUE(ParseJson(nested(8), v, err, lim)) << err;
    EXPECT_FALSE(ParseJson(nested(9), v, err, lim));
    EXPECT_EQ(err, "bad JSON: nesting deeper than 8 levels");
    // Objects count as levels too: one object around 8 arrays makes 9, one over the limit.
    EXPECT_FALSE(ParseJson("{\"a\": " + nested(8) + "}", v, err, lim));
    EXPECT_EQ(err, "bad JSON: nesting deeper than 8 levels");
}

}  // namespace
