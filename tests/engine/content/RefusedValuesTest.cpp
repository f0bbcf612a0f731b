// Values that no field can hold are refused where they are read, with the
// usual "where: what" message, whether they come from a scene file or from
// the console: numbers past an int's or a float's range, enum numbers that
// name no value, sizes a navigation grid can't be built from, and buttons
// that call a method that isn't there or can't take what they pass.

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/FieldAccess.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/ui/Text.h"
#include "support/TempContent.h"

using namespace eng;
using testing_support::TempContent;

namespace {

// A method the console can call with a text and a delay, which no control can.
class TwoArgumentProbe : public Behaviour {
    ENG_COMPONENT(TwoArgumentProbe)
public:
    // The body is empty because only the signature matters: two parameters are more than a control
    // can pass.
    void Say(std::string, float) {}
    // Binding Say by name lets the button row get as far as the argument count; unbound, it would
    // be refused as a missing method instead.
    static void Reflect(ComponentBuilder<TwoArgumentProbe>& b) {
        b.Method("Say", &TwoArgumentProbe::Say);
    }
};
// The scene text of a row below names this type in a component's "type", so the loader has to know
// it.
ENG_REGISTER(TwoArgumentProbe)

struct Case {
    // Used only to label a failure, since every row runs through the same checks.
    const char* name;
    std::string object;  // one object of the scene
    // Looked up as a part of the error. Some rows spell out the whole "where: what" text, others
    // just the piece that matters to them.
    const char* message;
};

// Puts the object under test after a Target that has a NavMeshSurface, so button rows have a real
// BuildNavMesh to call or to misspell. The text is pasted in as it is, so it must be one complete
// JSON object with no comma after it.
std::string Scene(const std::string& object) {
    return R"({"objects": [{"name": "Target", "components": [{"type": "NavMeshSurface"}]}, )" +
           object + "]}";
}

// The test framework makes a new fixture for each test, so the world and the content folder start
// fresh there. Within one test all loads share the same world, and each Load writes over the same
// scene file.
struct Refused : ::testing::Test {
    TempContent content;
    World w;
    // Loads the scene; the error text, or "" when it loaded.
    std::string Load(const std::string& object) {
        content.Write("scenes/x.json", Scene(object));
        std::string err;
        if (ContentLoader::LoadScene(w, "scenes/x.json", err)) return "";
        // An empty string means the scene loaded, so a refusal that gives no message is turned
        // into text here; otherwise it would pass for a success.
        return err.empty() ? "(refused with no message)" : err;
    }
};

// Builds an object M with a single component. The fields are raw JSON pairs placed after the type
// and must not be empty, or a stray comma would be left. Comp("Canvas", R"("sortingOrder": 1e20)")
// gives {"name": "M", "components": [{"type": "Canvas", "sortingOrder": 1e20}]}.
std::string Comp(const std::string& type, const std::string& fields) {
    return R"({"name": "M", "components": [{"type": ")" + type + "\", " + fields + "}]}";
}

}  // namespace

// Each row is a scene with one bad value in it. The load must fail, say where and why, and leave
// the world as it was.
TEST_F(Refused, ContentPastWhatItsFieldsHold) {
    // Several numbers sit just outside a limit: 2147483648 is one more than the largest 32-bit
    // int, 4294967296 is 2^32 and so needs a 33rd bit, and 1e39 is above the largest float, about
    // 3.4e38. The constraints value 1 is refused because 126 is 2+4+8+16+32+64, which leaves the
    // lowest bit out.
    const std::vector<Case> cases = {
        // Floats into integers: checked before any cast.
        {"layer 1e20", R"({"name": "M", "layer": 1e20})",
         "object M: expected a layer number 0 to 31 or a layer name under \"layer\", found the "
         "number 1e+20"},
        {"layer 2.5", R"({"name": "M", "layer": 2.5})", "0 to 31 or a layer name"},
        {"layer -1", R"({"name": "M", "layer": -1})", "0 to 31 or a layer name"},
        {"layer 32", R"({"name": "M", "layer": 32})", "0 to 31 or a layer name"},
        {"int 1e20", Comp("Canvas", R"("sortingOrder": 1e20)"),
         "object M: component Canvas: field sortingOrder: expected an integer from -2147483648 "
         "to 2147483647, found the number 1e+20"},
        {"int 9.3e18", Comp("Canvas", R"("sortingOrder": 9.3e18)"),
         "field sortingOrder: expected an integer"},
        {"int just past", Comp("Canvas", R"("sortingOrder": 2147483648)"),
         "field sortingOrder: expected an integer"},
        {"int below", Comp("Canvas", R"("sortingOrder": -2147483649)"),
         "field sortingOrder: expected an integer"},
        {"font size 0", Comp("Text", R"("fontSize": 0)"),
         "field fontSize: expected an integer from 1 to 1000, found the number 0"},
        {"font size below 0", Comp("TextMesh", R"("fontSize": -3)"),
         "field fontSize: expected an integer from 1 to 1000"},
        {"reference resolution of 0", Comp("CanvasScaler", R"("referenceResolution": [0, 1080])"),
         "field referenceResolution: expected a size above 0 in both directions"},
        {"reference resolution below 0",
         Comp("CanvasScaler", R"("referenceResolution": [1920, -5])"),
         "field referenceResolution: expected a size above 0"},
        {"layer mask 1e20", Comp("NavMeshSurface", R"("layerMask": 1e20)"),
         "field layerMask: expected a layer mask (a whole number)"},
        {"layer mask 2^32", Comp("NavMeshSurface", R"("layerMask": 4294967296)"),
         "field layerMask: expected a layer mask"},
        // Enums take only the numbers of their values.
        {"alignment 99", Comp("Text", R"("alignment": 99)"),
         "field alignment: expected one of \"upperLeft\""},
        {"alignment -1", Comp("Text", R"("alignment": -1)"),
         "(an integer from 0 to 8), found the number -1"},
        {"alignment 2.5", Comp("Text", R"("alignment": 2.5)"), "found the number 2.5"},
        {"alignment 1e20", Comp("Text", R"("alignment": 1e20)"), "found the number 1e+20"},
        {"shape 99", Comp("MeshRenderer", R"("shape": 99)"),
         "component MeshRenderer: field shape: expected one of"},
        {"lightType 99", Comp("Light", R"("lightType": 99)"),
         "component Light: field lightType: expected one of \"directional\" \"point\" \"spot\" "
         "(an integer from 0 to 2)"},
        {"constraints outside the flags", Comp("Rigidbody", R"("constraints": 1)"),
         "field constraints: expected a sum of the flags in 126"},
        // Floats past their range would load as infinity.
        {"position 1e39", R"({"name": "M", "position": [1e39, 0, 0]})",
         "object M: field position[0]: expected a number within the float range"},
        {"rotation 1e39", R"({"name": "M", "rotation": [0, -1e39, 0]})",
         "object M: field rotation[1]: expected a number within the float range"},
        {"scale 1e39", R"({"name": "M", "scale": [1, 1, 1e39]})", "field scale[2]"},
        {"float field 1e39", Comp("Light", R"("intensity": 1e39)"),
         "field intensity: expected a number within the float range"},
        {"colour 1e39", Comp("Light", R"("color": [1e39, 0, 0])"),
         "field color: expected a colour"},
        // Navigation sizes Recast can't build a grid from.
        {"cellSize 1e30", Comp("NavMeshSurface", R"("cellSize": 1e30)"),
         "component NavMeshSurface: field cellSize: expected a number from 0 to 10, found the "
         "number 1e+30"},
        {"cellSize negative", Comp("NavMeshSurface", R"("cellSize": -1)"),
         "field cellSize: expected a number from 0 to 10"},
        {"cellHeight 1e30", Comp("NavMeshSurface", R"("cellHeight": 1e30)"),
         "field cellHeight: expected a number from 0 to 10"},
        {"agentRadius 1e9", Comp("NavMeshSurface", R"("agentRadius": 1e9)"),
         "field agentRadius: expected a number from 0 to 50"},
        {"agentHeight -2", Comp("NavMeshSurface", R"("agentHeight": -2)"),
         "field agentHeight: expected a number from 0 to 100"},
        {"agentMaxSlope 100", Comp("NavMeshSurface", R"("agentMaxSlope": 100)"),
         "field agentMaxSlope: expected a number from 0 to 90"},
        {"agentMaxClimb 1e30", Comp("NavMeshSurface", R"("agentMaxClimb": 1e30)"),
         "field agentMaxClimb: expected a number from 0 to 100"},
        // A button that could only fail when clicked.
        {"missing method",
         Comp("Button", R"("onClick": [{"target": "Target", "method": "BuildNavMsh"}])"),
         "component Button: field onClick[0]: expected a method the target binds by name (no "
         "component on Target has a method BuildNavMsh), found the string \"BuildNavMsh\""},
        {"missing component",
         Comp(
             "Button",
             R"("onClick": [{"target": "Target", "component": "Light", "method": "BuildNavMesh"}])"),
         "field onClick[0]: expected a method the target binds by name (Target has no Light)"},
        {"argument to a method that takes none",
         Comp("Button",
              R"("onClick": [{"target": "Target", "method": "BuildNavMesh", "argument": 3}])"),
         "field onClick[0]: expected an argument NavMeshSurface.BuildNavMesh can take (nothing), "
         "found the number 3"},
        {"argument past the float range",
         Comp("Button",
              R"("onClick": [{"target": "Target", "method": "BuildNavMesh", "argument": 1e39}])"),
         "field onClick[0].argument: expected a number within the float range"},
        {"a method of two arguments",
         R"({"name": "M", "components": [{"type": "TwoArgumentProbe"}, {"type": "Button",
             "onClick": [{"target": "M", "component": "TwoArgumentProbe", "method": "Say"}]}]})",
         "field onClick[0]: expected a method a control can call (TwoArgumentProbe.Say takes 2 "
         "arguments)"},
        {"text to a float method",
         Comp("Slider",
              R"("onValueChanged": [{"target": "M", "method": "SetValue", "argument": "x"}])"),
         "field onValueChanged[0]: expected an argument Slider.SetValue can take (a float), found "
         "the string \"x\""},
    };
    // One object is there before any load, so a count of 1 afterwards shows both that it survived
    // and that neither Target nor M was left behind.
    w.CreateObject("Existing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string err = Load(c.object);
        // Also catches a scene that loads by mistake: Load then returns an empty string, in which
        // no message can be found.
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(w.ObjectCount(), 1u) << "no half-built scene is left";
    }
}

// The counterpart of the table above: values on or just inside the limits must load, so a check
// that is tightened by one step too many shows up here.
TEST_F(Refused, TheEdgesOfEachRangeStillLoad) {
    // A layer of 0.0 passes because it is a whole number, however it is written. A layer mask may
    // be given unsigned, up to 4294967295, or signed, down to -2147483648. The slider rows target
    // their own object, and SetValue loads both with no argument and with the whole number 7,
    // although it takes a float.
    const std::vector<std::string> fine = {
        R"({"name": "M", "layer": 31})",
        R"({"name": "M", "layer": 0.0})",
        R"({"name": "M", "position": [3.4e38, -3.4e38, 0]})",
        Comp("Canvas", R"("sortingOrder": 2147483647)"),
        Comp("Canvas", R"("sortingOrder": -2147483648)"),
        Comp("Text", R"("fontSize": 1000, "alignment": 8)"),
        Comp("Text", R"("fontSize": 1, "alignment": "lowerRight")"),
        Comp("CanvasScaler", R"("referenceResolution": [1920, 1080])"),
        Comp("Light", R"("lightType": 2)"),
        Comp("NavMeshSurface", R"("layerMask": 4294967295)"),
        Comp("NavMeshSurface", R"("layerMask": -2147483648)"),
        Comp("Rigidbody", R"("constraints": 126)"),
        Comp("NavMeshSurface",
             R"("cellSize": 10, "cellHeight": 0, "agentRadius": 50, "agentMaxSlope": 90)"),
        Comp("Button", R"("onClick": [{"target": "Target", "method": "BuildNavMesh"}])"),
        Comp("Slider", R"("onValueChanged": [{"target": "M", "method": "SetValue"}])"),
        Comp("Slider",
             R"("onValueChanged": [{"target": "M", "method": "SetValue", "argument": 7}])"),
    };
    for (const std::string& o : fine) {
        SCOPED_TRACE(o);
        // Comparing with the empty string, rather than testing a flag, prints the loader's message
        // when a row fails.
        EXPECT_EQ(Load(o), "");
    }
}

// Values set through SetField must meet the same limits as content, and a refusal must not write
// anything, not even a clamped value.
TEST_F(Refused, TheConsoleGetsTheSameRefusalAndTheFieldKeepsItsValue) {
    // Gives cellSize and fontSize known values to compare with at the end. The load has to succeed
    // before going on, since the lines at the end use M and its components without a null check.
    ASSERT_EQ(Load(R"({"name": "M", "components": [{"type": "NavMeshSurface", "cellSize": 0.2},
        {"type": "Text", "fontSize": 14}, {"type": "Light"}]})"),
              "");
    struct Set {
        const char* address;
        Value value;
        const char* message;
    };
    // Font size 1e20 is answered with the int range and not with 1 to 1000, so the limits of the
    // type are checked before those of the field. Alignment comes twice because 99 is whole but
    // names no value, while 2.5 is not whole at all.
    const std::vector<Set> sets = {
        {"M:NavMeshSurface.cellSize", Value(1e30), "expected a number from 0 to 10"},
        {"M:NavMeshSurface.agentRadius", Value(1e9), "expected a number from 0 to 50"},
        {"M:Text.fontSize", Value(1e20), "expected an integer from -2147483648 to 2147483647"},
        {"M:Text.alignment", Value(99), "(an integer from 0 to 8)"},
        {"M:Text.alignment", Value(2.5), "expected one of"},
        {"M:Light.lightType", Value(-1), "(an integer from 0 to 2)"},
        {"M:Light.intensity", Value(1e39), "within the float range"},
    };
    for (const Set& s : sets) {
        SCOPED_TRACE(s.address);
        // Declared inside the loop so that a message left by an earlier row can't satisfy this
        // one.
        std::string err;
        EXPECT_FALSE(SetField(w, s.address, s.value, err));
        EXPECT_NE(err.find(s.message), std::string::npos) << err;
    }
    // Read only after all the refusals, so one look covers every attempt on these fields.
    auto* surface = w.FindPath("M")->GetComponent<NavMeshSurface>();
    EXPECT_FLOAT_EQ(surface->cellSize, 0.2f) << "a refused value changes nothing";
    // The scene sets no agentRadius, so 0.5 is the component's own default, still there after 1e9
    // was refused.
    EXPECT_FLOAT_EQ(surface->agentRadius, 0.5f);
    EXPECT_EQ(w.FindPath("M")->GetComponent<Text>()->fontSize, 14);
}
