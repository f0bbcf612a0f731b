// Colour markup into coloured runs: plain, nested, unclosed and stray tags,
// unknown colours, case and quotes; nothing is ever lost.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UiTestKit.h"

using namespace eng;

namespace {

// Feeds markup strings to the parser and compares the runs it returns, in order, with a table of
// expected text and colour. Matched tags vanish from the text and colour what they enclose, while
// a tag that can't be paired or understood stays in the text in the surrounding colour. The last
// test goes through the Text component, whose runs must follow each change of its text, colour and
// markup switch. The base colour is half transparent so that a lost alpha shows up.
const Color kBase{0.2f, 0.3f, 0.4f, 0.5f};
// The base alpha scales the tag's own, which is 1 unless the tag gives one. For #FF000080 that is
// 128 / 255 * 0.5, about 0.25.
Color Tagged(float r, float g, float b, float a = 1) {
    return {r, g, b, a * kBase.a};
}
const Color kRed = Tagged(1, 0, 0);
const Color kBlue = Tagged(0, 0, 1);
const Color kLime = Tagged(0, 1, 0);
const Color kOrange = Tagged(1, 165.0f / 255, 0);

// One row: the name only labels failures, and runs must list neighbours of equal colour as a
// single joined run.
struct MarkupCase {
    const char* name;
    const char* source;
    std::vector<TextMarkup::Run> runs;
};

const MarkupCase kCases[] = {
    {"plain", "Give", {{"Give", kBase}}},
    {"empty", "", {}},
    {"one coloured word",
     "Press <color=red>E</color> to stamp",
     {{"Press ", kBase}, {"E", kRed}, {" to stamp", kBase}}},
    {"nested",
     "<color=blue>a<color=#00FF00>b</color>c</color>",
     {{"a", kBlue}, {"b", kLime}, {"c", kBlue}}},
    {"unclosed stays as written", "<color=red>oops", {{"<color=red>oops", kBase}}},
    {"stray close stays as written", "a</color>b", {{"a</color>b", kBase}}},
    {"unknown colour stays as written",
     "<color=banana>x</color>",
     {{"<color=banana>x</color>", kBase}}},
    {"tag without its end", "<color=red no end", {{"<color=red no end", kBase}}},
    {"inner closes, outer unclosed",
     "<color=red>a<color=blue>b</color>",
     {{"<color=red>a", kBase}, {"b", kBlue}}},
    {"case and quotes", "<COLOR=\"Orange\">x</Color>", {{"x", kOrange}}},
    {"alpha in the tag", "<color=#FF000080>h</color>", {{"h", Tagged(1, 0, 0, 128.0f / 255)}}},
    {"same colour side by side joins", "<color=red>a</color><color=red>b</color>", {{"ab", kRed}}},
    {"close before open", "</color><color=red>x</color>", {{"</color>", kBase}, {"x", kRed}}},
    {"bad hex stays", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
};

void ExpectRuns(const std::vector<TextMarkup::Run>& got, const std::vector<TextMarkup::Run>& want,
                const char* name) {
    // A wrong count leaves this helper before the loop can index past the end of got; the caller
    // still goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << name << " run " << i;
        // The tolerance is smaller than one step of an 8-bit channel, 1 / 255 or about 0.004, so a
        // colour off by one step fails.
        EXPECT_NEAR(got[i].color.r, want[i].color.r, 1e-3f) << name << " run " << i;
        EXPECT_NEAR(got[i].color.g, want[i].color.g, 1e-3f) << name << " run " << i;
        EXPECT_NEAR(got[i].color.b, want[i].color.b, 1e-3f) << name << " run " << i;
        EXPECT_NEAR(got[i].color.a, want[i].color.a, 1e-3f) << name << " run " << i;
    }
}

TEST(TextMarkup, SplitsIntoColouredRuns) {
    for (const MarkupCase& c : kCases)
        ExpectRuns(TextMarkup::Parse(c.source, kBase), c.runs, c.name);
}

TEST(TextMarkup, TextWithoutAMatchedPairShowsEveryCharacter) {
    for (const char* s :
         {"<color=red>oops", "a</color>b", "<color=banana>x</color>", "<<color=red>",
          "<color=>x</color>", "<color=red>>x", "<color=", "</color", "<", "<color=#FF0000AA"})
        EXPECT_EQ(TextMarkup::PlainText(s), s);
}

TEST(TextMarkup, MarkupOffShowsTagsAsText) {
    auto runs = TextMarkup::Parse("<color=red>E</color>", kBase, false);
    ExpectRuns(runs, {{"<color=red>E</color>", kBase}}, "markup off");
}

TEST(TextMarkup, TextComponentFollowsChangesOfTextAndColour) {
    World w;
    auto* t = w.CreateObject("Label")->AddComponent<Text>();
    t->text = "<color=red>Mismatch!</color>";
    EXPECT_EQ(t->shownText(), "Mismatch!");
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_EQ(t->runs()[0].color, Color::Red());
    t->text = "Data Matched!";
    EXPECT_EQ(t->shownText(), "Data Matched!");
    // Only the colour changes here, so the runs must be renewed without a new text. The text has
    // no tag, so its run takes the component's colour directly.
    t->color = Color::Blue();
    EXPECT_EQ(t->runs()[0].color, Color::Blue());
    t->richText = false;
    t->text = "<color=red>x</color>";
    EXPECT_EQ(t->shownText(), "<color=red>x</color>");
}

}  // namespace
