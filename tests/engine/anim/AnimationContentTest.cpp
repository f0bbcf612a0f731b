// Controllers and clips as content: what the curves read between keys, and
// broken files failing with the place and the fault named.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Feeds curves, controller JSON and content files to the animation loader and checks either the
// values that come out or the text of the error. Good input is read back through the parsed
// controller's accessors. Broken input goes through one parameterised test that looks for a
// fragment of the message. The last tests take the routes a running game uses, a reflected field
// read and the asset loader. AnimFieldProbe is registered so that curves in the JSON can name a
// real component, with a float they can drive and a string they can't.
class AnimFieldProbe : public Behaviour {
    ENG_COMPONENT(AnimFieldProbe)
public:
    float alpha = 1;
    std::string label;
    static void Reflect(ComponentBuilder<AnimFieldProbe>& b) {
        b.Field("alpha", &AnimFieldProbe::alpha).Field("label", &AnimFieldProbe::label);
    }
};
ENG_REGISTER(AnimFieldProbe)

TEST(AnimationCurve, InterpolatesStepsAndHoldsItsEnds) {
    // Three components per key, interpolated; the second argument is true for the stepping curve
    // further down.
    AnimationCurve lin(3, false);
    const float a[3] = {0, 10, -2}, b[3] = {1, 20, 2}, c[3] = {1, 0, 2};
    lin.AddKey(1.0f, a);
    lin.AddKey(2.0f, b);
    lin.AddKey(2.0f, c);  // two keys at one time: a jump
    float out[3];
    struct Case {
        float t;
        float x, y, z;
    };
    // Before the first key the curve reads that key, and after the last key it holds it. At 1.25
    // it is a quarter of the way from a to b: y = 10 + 0.25 * 10 = 12.5 and z = -2 + 0.25 * 4 =
    // -1. At 1.999 it still heads for b, but at exactly 2.0 the later of the two equal keys wins,
    // so y drops from nearly 20 to 0.
    for (const Case& k :
         {Case{0.0f, 0, 10, -2}, Case{1.25f, 0.25f, 12.5f, -1},
          Case{1.999f, 0.999f, 19.99f, 1.996f}, Case{2.0f, 1, 0, 2}, Case{9.0f, 1, 0, 2}}) {
        lin.Evaluate(k.t, out);
        EXPECT_NEAR(out[0], k.x, 1e-3f) << "t=" << k.t;
        EXPECT_NEAR(out[1], k.y, 1e-3f) << "t=" << k.t;
        EXPECT_NEAR(out[2], k.z, 1e-3f) << "t=" << k.t;
    }
    // A stepping curve keeps the earlier key's value right up to the next key's time, so 0.49
    // still reads 0 and 0.5 reads exactly 1. The curve is one wide, so only out[0] is checked.
    AnimationCurve step(1, true);
    const float off = 0, on = 1;
    step.AddKey(0.0f, &off);
    step.AddKey(0.5f, &on);
    step.Evaluate(0.49f, out);
    EXPECT_EQ(out[0], 0.0f);
    step.Evaluate(0.5f, out);
    EXPECT_EQ(out[0], 1.0f);
}

TEST(AnimatorContent, ALoadedControllerSharesOneBindingPerDrivenValue) {
    std::string err;
    // The two clips write to the same object X in different shapes, single axes in A and the whole
    // vector in B. They must meet in one binding, or a fade from A to B would treat one position
    // as separate values. The alpha curve on X/Y is the second binding.
    auto c = AnimatorController::Parse(R"({
      "parameters": [{"name": "n", "type": "int", "default": 4}, {"name": "f", "type": "float", "default": 0.5}],
      "clips": {"A": {"curves": [{"path": "X", "property": "position.x", "keys": [[0, 1]]},
                                 {"path": "X", "property": "position.y", "keys": [[0, 2], [2, 3]]}]},
                "B": {"curves": [{"path": "X", "property": "position", "keys": [[0, [0, 0, 0]]]},
                                 {"path": "X/Y", "component": "AnimFieldProbe", "field": "alpha", "keys": [[0, 0]]}]}},
      "defaultState": "Two",
      "states": [{"name": "One", "clip": "A", "transitions": [{"to": "Two", "when": ["n != 4", "f > 0.25"]}]},
                 {"name": "Two", "clip": "B", "loop": true, "speed": 2}]})",
                                       "inline", err);
    ASSERT_TRUE(c) << err;
    ASSERT_EQ(c->bindings().size(), 2u) << "position.x, .y and position drive one value";
    EXPECT_EQ(c->CurveBinding(0, 0), c->CurveBinding(1, 0));
    // States are referred to by index. "Two" stands second in the list, so the answer is 1, and a
    // parser that ignored defaultState and took the first state would fail here. The JSON has no
    // "layers", so its top-level states are found in layer 0.
    EXPECT_EQ(c->layers()[0].defaultState, 1);
    // Clip A gives no "length". Its curves end at 0 and at 2, and the longer one decides.
    EXPECT_FLOAT_EQ(c->StateLength(c->layers()[0].states[0]), 2.0f) << "the last key ends the clip";
    // Each "when" string is split into a parameter, an operator and a value, in the order written.
    const AnimTransition& t = c->layers()[0].states[0].transitions[0];
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[0].op, AnimConditionOp::NotEqual);
    EXPECT_EQ(t.conditions[1].op, AnimConditionOp::Greater);
    EXPECT_FLOAT_EQ(t.conditions[1].value, 0.25f);
    EXPECT_EQ(c->parameters()[0].defaultInt, 4);
}

// One broken input. The name becomes part of the test's name, and expected is a fragment that must
// appear in the error, not the whole message. The text is a std::string because some cases are
// built at run time, while the other two point at literals.
struct BadCase {
    const char* name;
    std::string text;
    const char* expected;
};
// Test names show the case's name, not its bytes.
inline void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Wraps the states in an otherwise valid controller, so that the body holds the only fault. The
// body may be several objects separated by commas, as in DuplicateState.
std::string States(const std::string& body) {
    return R"({"states": [)" + body + "]}";
}

class BrokenController : public ::testing::TestWithParam<BadCase> {};

// The message must carry both the source name handed to Parse and the case's fragment. The checks
// are EXPECTs, so if Parse wrongly succeeds the message is still examined.
TEST_P(BrokenController, FailsNamingThePlaceAndTheFault) {
    World world;  // warnings, if any, go somewhere
    std::string err;
    auto c = AnimatorController::Parse(GetParam().text, "inline.json", err);
    EXPECT_FALSE(c);
    EXPECT_NE(err.find("inline.json"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
}

// Opens and closes the same number of brackets, so the depth is the only thing wrong with the
// text.
std::string Deep() {
    std::string s;
    // Deep enough to overflow a parser that recursed per level.
    for (int i = 0; i < 200000; ++i) s += "[";
    for (int i = 0; i < 200000; ++i) s += "]";
    return R"({"states": )" + s + "}";
}

// Each fragment pins the place as well as the fault where the message gives one. In KeysOutOfOrder
// the second key is [0.5, 2] after a key at 1, so the path ends in keys[1][0]: key 1, element 0,
// its time. In NotJson, column 2 is the unquoted s after the brace. Rewording a loader message
// means changing the fragment here too.
const BadCase kBad[] = {
    {"NotJson", "{states: [", "bad JSON at line 1, column 2"},
    {"TooDeep", Deep(), "nesting deeper than 64 levels"},
    {"UnknownKey", R"({"stats": []})", "unknown key \"stats\""},
    {"NoStates", R"({"parameters": []})", "missing \"states\""},
    {"DuplicateState", States(R"({"name": "A"}, {"name": "A"})"),
     "states[1].name: a second state \"A\""},
    {"BadDefault", R"({"defaultState": "B", "states": [{"name": "A"}]})",
     "defaultState: no state \"B\""},
    {"TransitionToNowhere", States(R"({"name": "A", "transitions": [{"to": "B", "exitTime": 1}]})"),
     "states[0].transitions[0].to: no state \"B\""},
    {"TransitionNeedsACondition", States(R"({"name": "A", "transitions": [{"to": "A"}]})"),
     "needs conditions"},
    {"UnknownParameter", States(R"({"name": "A", "transitions": [{"to": "A", "when": ["wlak"]}]})"),
     "when[0]: \"wlak\": no parameter \"wlak\""},
    {"NegatedTrigger",
     R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": ["!t"]}]}]})",
     "a trigger can only be tested as set"},
    {"FloatWithoutComparison",
     R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": ["f"]}]}]})",
     "needs a comparison"},
    {"ComparisonWithText",
     R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": ["n > two"]}]}]})",
     "\"two\" is not a number"},
    {"IntComparedWithAFraction",
     R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A", "transitions": [{"to": "A", "when": ["n == 1.5"]}]}]})",
     "whole number"},
    {"UnknownParameterType",
     R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "A"}]})",
     "parameters[0].type"},
    {"ClipNotFound", States(R"({"name": "A", "clip": "Nope"})"), "no clip \"Nope\""},
    {"ClipFileMissing", States(R"({"name": "A", "clip": "test/anim/missing.json"})"),
     "can't load the clip"},
    {"ClipFileOutsideContent", States(R"({"name": "A", "clip": "../secret.json"})"),
     "leaves the content folder"},
    {"KeysOutOfOrder",
     States(
         R"({"name": "A", "clip": {"curves": [{"property": "scale.x", "keys": [[1, 1], [0.5, 2]]}]}})"),
     "curves[0].keys[1][0]: keys must come in time order"},
    {"KeyOfTheWrongWidth",
     States(R"({"name": "A", "clip": {"curves": [{"property": "position", "keys": [[0, 1]]}]}})"),
     "expected an array of 3 numbers"},
    {"UnknownProperty",
     States(R"({"name": "A", "clip": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}})"),
     "\"colour\" is not position"},
    {"UnknownComponentType",
     States(
         R"({"name": "A", "clip": {"curves": [{"component": "Imagee", "field": "alpha", "keys": [[0, 1]]}]}})"),
     "no component type \"Imagee\""},
    {"UnknownField",
     States(
         R"({"name": "A", "clip": {"curves": [{"component": "AnimFieldProbe", "field": "alfa", "keys": [[0, 1]]}]}})"),
     "AnimFieldProbe has no field \"alfa\""},
    {"FieldCurvesCantDrive",
     States(
         R"({"name": "A", "clip": {"curves": [{"component": "AnimFieldProbe", "field": "label", "keys": [[0, 1]]}]}})"),
     "is a string"},
    {"ParameterCurveOnABool",
     R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A", "clip": {"curves": [{"parameter": "b", "keys": [[0, 1]]}]}}]})",
     "parameter \"b\" is not a float"},
    {"LengthShorterThanKeys",
     States(
         R"({"name": "A", "clip": {"length": 0.5, "curves": [{"property": "scale.x", "keys": [[1, 1]]}]}})"),
     "shorter than its last key"},
    {"EventWithTwoArguments",
     States(
         R"({"name": "A", "clip": {"events": [{"time": 0, "function": "F", "int": 1, "string": "x"}]}})"),
     "at most one argument"},
    {"MisspeltStateKey", States(R"({"name": "A", "lop": true})"), "unknown key \"lop\""},
    {"IntDefaultWithAFraction",
     R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
     "parameters[0].default: expected a whole number, got 1.5"},
    {"EventIntWithAFraction",
     States(R"({"name": "A", "clip": {"events": [{"time": 0, "function": "F", "int": 0.5}]}})"),
     "events[0].int: expected a whole number, got 0.5"},
    {"StateKeyTwice", States(R"({"name": "A", "loop": true, "loop": false})"),
     "the key \"loop\" appears twice in one object"},
};

// Names each instance after its case instead of its index. GoogleTest needs these names to be
// unique and made of letters, digits and underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenController, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorContent, AScenesControllerFieldLoadsTheFileOrSaysWhyNot) {
    World world;
    auto* a = world.CreateObject("Citizen")->AddComponent<Animator>();
    // A stand-alone read context that keeps the last failure message, so the field can be read
    // without loading a scene. Deferred references are dropped, since the two fields read here
    // need none.
    struct Ctx : ReadContext {
        std::string failed;
        // Both forms: whichever the context takes as its hook, this one records.
        void Fail(const std::string& expected) { failed = expected; }
        void Fail(const std::string& expected, const Value&) { failed = expected; }
        void DeferRef(const std::string&, const std::string&,
                      std::function<bool(Object*)>) override {}
    } ctx;
    // Looks the field up by its reflected name and reads a path string into it, which loads the
    // controller at once: HasParameter answers without the world being stepped.
    const FieldInfo* f = a->Type().FindField("controller");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->read(a, Value("test/anim/citizen.json"), ctx)) << ctx.failed;
    ASSERT_TRUE(a->controller);
    EXPECT_TRUE(a->HasParameter("took"));
    // This file exists but holds a clip. The read must return false, and the message must say what
    // was expected and which path failed.
    EXPECT_FALSE(f->read(a, Value("test/anim/bar_open.clip.json"), ctx));
    EXPECT_NE(ctx.failed.find("an animator controller (test/anim/bar_open.clip.json: "),
              std::string::npos)
        << ctx.failed;
    // The enum is written as text in content and read back as its enumerator.
    const FieldInfo* mode = a->Type().FindField("updateMode");
    EXPECT_TRUE(mode->read(a, Value("unscaledTime"), ctx));
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
}

TEST(AnimatorContent, AFileThatCantBeLoadedNamesItsPath) {
    std::string err;
    // The failed load returns null and puts the path in err, which is all the caller has to go on.
    EXPECT_FALSE(Assets::Load<AnimatorController>("test/anim/no_such_controller.json", err));
    EXPECT_NE(err.find("test/anim/no_such_controller.json"), std::string::npos) << err;
    auto ok = Assets::Load<AnimatorController>("test/anim/citizen.json", err);
    ASSERT_TRUE(ok) << err;
    // Compares pointers, not contents: a second load of the same path must return the same object
    // while the first is still held.
    EXPECT_EQ(Assets::Load<AnimatorController>("test/anim/citizen.json", err), ok) << "shared";
}

}  // namespace
