// Object addresses as content, the console and the field access all read
// them: one parser, so a name means the same thing everywhere.

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentProbe.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/ObjectAddress.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Runs address texts through ParseAddress, each in the form a caller would ask for, and checks
// either the parts that come out or a fragment of the reason for refusal. A second test holds
// names to the same syntax: a name that an address could not carry must be turned down by
// IsObjectName, by the scene loader and by SetField. StepsText joins the Text() of the steps in
// order, so a whole step list compares as one string.
std::string StepsText(const ObjectAddress& a) {
    std::string s;
    for (const AddressStep& st : a.steps) s += st.Text();
    return s;
}

}  // namespace

// The form decides how far an address must and may go. Target stops at the path or component,
// Member needs a component and a member, and Field may go on into the value. So "A:P.voices[0]" is
// refused as a Member, while "A:P.grid[12][3]" reads as a Field with member "grid" and steps
// "[12][3]".
TEST(ObjectAddress, ReadsEachFormOrSaysWhatIsWrong) {
    struct Case {
        const char* text;
        AddressForm form;
        bool ok;
        const char* path;
        const char* component;
        const char* member;
        const char* steps;  // as Text() writes them back; or, when refused, a part of the reason
    };
    const auto T = AddressForm::Target, M = AddressForm::Member, F = AddressForm::Field;
    // An index is plain digits only: signs, letters and empty brackets are refused, and so is a
    // number of 23 digits, which no 64-bit integer could hold.
    for (const Case& c : std::vector<Case>{
             {"Booth/Window", T, true, "Booth/Window", "", "", ""},
             {"/Booth/Window", T, true, "/Booth/Window", "", "", ""},
             {"Queue/Ana:Immigrant", T, true, "Queue/Ana", "Immigrant", "", ""},
             {"Booth/Manager:ImmigrantManager.penalty", M, true, "Booth/Manager",
              "ImmigrantManager", "penalty", ""},
             {":Light.range", M, true, "", "Light", "range", ""},
             {".:Light.range", M, true, ".", "Light", "range", ""},
             {"A/B/C/D:Papers.spawnedPapers[0].label", F, true, "A/B/C/D", "Papers",
              "spawnedPapers", "[0].label"},
             {"A:P.grid[12][3]", F, true, "A", "P", "grid", "[12][3]"},
             {"A:P.stamps[0].pose.position[2]", F, true, "A", "P", "stamps",
              "[0].pose.position[2]"},
             {"A:GameObject.layer", F, true, "A", "GameObject", "layer", ""},
             // refused, with a word of the reason
             {"Booth/Manager", F, false, "", "", "", "no ':'"},
             {"Booth/Manager", M, false, "", "", "", "no ':'"},
             {"Booth/Manager:", T, false, "", "", "", "no component"},
             {"Booth/Manager:Immigrant", F, false, "", "", "", "no member"},
             {"Booth/Manager:Immigrant.", F, false, "", "", "", "no member"},
             {"Booth/Manager:Immigrant.penalty", T, false, "", "", "", "not \".penalty\""},
             {"A:P.voices[1abc]", F, false, "", "", "", "\"[1abc]\" is not an index"},
             {"A:P.voices[]", F, false, "", "", "", "\"[]\" is not an index"},
             {"A:P.voices[-1]", F, false, "", "", "", "is not an index"},
             {"A:P.voices[+1]", F, false, "", "", "", "is not an index"},
             {"A:P.voices[99999999999999999999999]", F, false, "", "", "", "is not an index"},
             {"A:P.voices[2", F, false, "", "", "", "no ']'"},
             {"A:P.voices[2]x", F, false, "", "", "", "unexpected \"x\""},
             {"A:P.voices.", F, false, "", "", "", "no member after it"},
             {"A:P.voices[0]", M, false, "", "", "", "goes inside a value"},
             {"A:P.Talk words", M, false, "", "", "", "is not a field's or method's name"},
             // the first ':' ends the path: a name holding one can't be addressed
             {"Desk:Left:Drawer", T, false, "", "", "", "\"Left:Drawer\" is not a component"},
             {"Desk:Left:Drawer.open", M, false, "", "", "", "is not a component"},
             {"Desk:Left:Drawer:Box.open", F, false, "", "", "", "is not a component"},
         }) {
        SCOPED_TRACE(c.text);
        ObjectAddress a;
        std::string why;
        // A wrong verdict ends the test here, because the parts of an address that was not parsed
        // mean nothing to compare.
        ASSERT_EQ(ParseAddress(c.text, c.form, a, why), c.ok) << why;
        if (!c.ok) {
            // For a refused row the steps column holds words to look for in the reason; the empty
            // path, component and member are not checked.
            EXPECT_NE(why.find(c.steps), std::string::npos) << why;
            continue;
        }
        EXPECT_EQ(a.path, c.path);
        EXPECT_EQ(a.component, c.component);
        EXPECT_EQ(a.member, c.member);
        EXPECT_EQ(StepsText(a), c.steps);
    }
}

TEST(ObjectAddress, NamesHoldNeitherSlashNorColonNorNulInContentOrAtTheConsole) {
    // The last name is built with its length, since a constructor from a plain literal would stop
    // at the NUL and give just "a".
    for (const std::string& name :
         {std::string("Left:Drawer"), std::string("a/b"), std::string(), std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsObjectName(name));
        World w;
        std::string err;
        // The scene is built as a Value rather than as JSON text, so each name reaches the loader
        // exactly as it stands, with no escaping.
        Value scene = Value::MakeObject();
        Value obj = Value::MakeObject();
        obj.Set("name", name);
        Value list = Value::MakeArray();
        list.Push(std::move(obj));
        scene.Set("objects", std::move(list));
        EXPECT_FALSE(ContentLoader::LoadSceneValue(w, scene, "scenes/s.json", err));
        EXPECT_NE(err.find("\"name\" must be a non-empty string without '/', ':' or a NUL"),
                  std::string::npos)
            << err;

        GameObject* desk = w.CreateObject("Desk");
        // The address itself is well formed, so what gets refused is the new name and not the path
        // to the field.
        EXPECT_FALSE(SetField(w, "Desk:GameObject.name", Value(name), err));
        EXPECT_NE(err.find("without '/', ':' or a NUL"), std::string::npos) << err;
        EXPECT_EQ(desk->name, "Desk");
    }
    // Spaces and parentheses have no meaning in an address, so they stay allowed.
    EXPECT_TRUE(IsObjectName("Left Drawer (2)"));
}
