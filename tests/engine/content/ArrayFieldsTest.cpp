// Fields that come in numbered runs are one array in code and keep their
// numbered names everywhere else: content, the console's get and set, clones.

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/Json.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Checks that fields held as arrays can be reached by numbered names, through three routes:
// loading a scene from JSON, setting and getting by address, and cloning. Rota registers each
// array with a function that turns indexes into names, and the fixture loads a post whose Rota
// fills some of the elements and leaves others out. Each test then works through those names and
// looks at the array elements directly to see that the right ones changed.
class Rota : public Behaviour {
    ENG_COMPONENT(Rota)
public:
    std::array<std::vector<Ref<GameObject>>, 3> days;  // day1_guards ... day3_guards
    std::array<std::array<std::string, 2>, 2> signs;   // engSign1, engSign2, chiSign1, ...
    // The braces start both numbers at zero, so an element the content leaves out reads as 0 and
    // not as garbage.
    std::array<int, 2> shifts{};                       // shift1, shift2
    int after = 0;
    static void Reflect(ComponentBuilder<Rota>& b) {
        // Indexes start at 0 and names at 1, so days[2] is day3_guards.
        b.Elements(&Rota::days, [](size_t i) { return "day" + std::to_string(i + 1) + "_guards"; })
            .Elements(&Rota::signs,
                      [](size_t lang, size_t i) {
                          // For the nested array the outer index picks the language and the inner
                          // one the number: signs[1][0] becomes chiSign1.
                          return std::string(lang == 0 ? "eng" : "chi") + "Sign" +
                                 std::to_string(i + 1);
                      })
            .Elements(&Rota::shifts, [](size_t i) { return "shift" + std::to_string(i + 1); })
            .Field("after", &Rota::after);
    }
};
ENG_REGISTER(Rota)

const char* kPost = R"({ "objects": [
  { "name": "Post", "children": [
      { "name": "Ana" }, { "name": "Boris" },
      { "name": "Rota", "components": [ { "type": "Rota",
          "day1_guards": ["Post/Ana"], "day3_guards": ["Post/Boris", "Post/Ana"],
          "engSign2": "Stop", "chiSign1": "停", "shift2": 8, "after": 1 } ] } ] } ] })";

struct ArrayFields : ::testing::Test {
    World w;
    Rota* rota = nullptr;
    void SetUp() override {
        // Parsed from the text above, so no content folder is needed; post.json is only the name
        // handed to the loader.
        Value v;
        std::string err;
        ASSERT_TRUE(ParseJson(kPost, v, err)) << err;
        ASSERT_TRUE(ContentLoader::LoadSceneValue(w, v, "post.json", err)) << err;
        rota = w.FindPath("Post/Rota")->GetComponent<Rota>();
        ASSERT_NE(rota, nullptr);
    }
    GameObject* At(const char* path) { return w.FindPath(path); }
};

}  // namespace

TEST_F(ArrayFields, ContentFillsTheElementsByTheirNumberedNames) {
    ASSERT_EQ(rota->days[0].size(), 1u);
    EXPECT_EQ(rota->days[0][0].get(), At("Post/Ana"));
    // The content has no day2_guards, so the middle list stays empty while its neighbours are
    // filled: a gap in the numbering does not shift later elements.
    EXPECT_TRUE(rota->days[1].empty());
    ASSERT_EQ(rota->days[2].size(), 2u);
    EXPECT_EQ(rota->days[2][0].get(), At("Post/Boris"));
    EXPECT_EQ(rota->days[2][1].get(), At("Post/Ana"));
    EXPECT_EQ(rota->signs[0][0], "");
    EXPECT_EQ(rota->signs[0][1], "Stop");
    EXPECT_EQ(rota->signs[1][0], "停");
    EXPECT_EQ(rota->shifts[0], 0);
    EXPECT_EQ(rota->shifts[1], 8);
    EXPECT_EQ(rota->after, 1);
}

TEST_F(ArrayFields, TheConsoleGetsAndSetsThemByTheirNumberedNames) {
    struct Case {
        const char* field;
        const char* set;  // JSON
        const char* get;  // what get prints afterwards
    };
    // Covers a whole list, one element inside a list, strings of both languages and a number. An
    // index in brackets applies within the named list, so day3_guards[1] is days[2][1].
    for (const Case& c : std::vector<Case>{
             {"day2_guards", R"(["Post/Boris"])", R"(["Post/Boris"])"},
             {"day3_guards[1]", R"("Post/Boris")", R"("Post/Boris")"},
             {"engSign1", R"("Halt")", R"("Halt")"},
             {"chiSign2", R"("止步")", R"("止步")"},
             {"shift1", "6", "6"},
         }) {
        SCOPED_TRACE(c.field);
        std::string address = std::string("Post/Rota:Rota.") + c.field, err;
        Value in, out;
        ASSERT_TRUE(ParseJson(c.set, in, err)) << err;
        // A round trip through the same address: what was set must come back as the same JSON,
        // with handles written as paths again.
        ASSERT_TRUE(SetField(w, address, in, err)) << err;
        ASSERT_TRUE(GetField(w, address, out, err)) << err;
        EXPECT_EQ(out.Dump(), c.get);
    }
    ASSERT_EQ(rota->days[1].size(), 1u);
    EXPECT_EQ(rota->days[1][0].get(), At("Post/Boris"));
    // This element was Ana in the content and is now Boris, changed without replacing the list
    // around it.
    EXPECT_EQ(rota->days[2][1].get(), At("Post/Boris"));
    EXPECT_EQ(rota->signs[0][0], "Halt");
    EXPECT_EQ(rota->signs[1][1], "止步");
    EXPECT_EQ(rota->shifts[0], 6);
    EXPECT_EQ(rota->days[0][0].get(), At("Post/Ana")) << "the other elements stay";

    std::string err;
    // Names exist only for the elements the array has, so two shifts give shift1 and shift2 and
    // nothing beyond.
    EXPECT_FALSE(SetField(w, "Post/Rota:Rota.shift3", Value(1), err)) << "two shifts only";
    EXPECT_FALSE(SetField(w, "Post/Rota:Rota.days", Value(1), err)) << "the array has no name";
    EXPECT_FALSE(SetField(w, "Post/Rota:Rota.shift1", Value("x"), err));
    // Still the 6 set earlier: a refused value leaves the field as it was.
    EXPECT_EQ(rota->shifts[0], 6);
}

TEST_F(ArrayFields, AClonePointsItsElementsIntoTheCopy) {
    GameObject* copy = Instantiate(At("Post"));
    // Looked up through the copy's own transform, because the original post is still in the world
    // with children of the same names.
    auto* r = copy->transform()->Find("Rota")->gameObject()->GetComponent<Rota>();
    GameObject* ana = copy->transform()->Find("Ana")->gameObject();
    ASSERT_EQ(r->days[2].size(), 2u);
    // The original's handle pointed at the original Ana; in the clone it must point at the copied
    // one, also for an element deep in an array of lists.
    EXPECT_EQ(r->days[2][1].get(), ana);
    EXPECT_EQ(r->signs[0][1], "Stop");
    EXPECT_EQ(r->shifts[1], 8);
}
