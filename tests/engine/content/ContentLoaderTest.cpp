// Scene and template files: what they build, the handles between their
// objects, and the precise message each kind of broken file gets.

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentProbe.h"
#include "engine/content/Template.h"
#include "support/TempContent.h"

using namespace eng;
using content_test::ContentProbe;
using testing_support::TempContent;

namespace {

// Writes scene and template files into a temporary content folder, loads them into a world and
// compares the built objects with the JSON. One test follows a good scene through fields and
// handles, one feeds broken files and checks that the world is left as it was, and one follows
// handles through template instances, both inside a scene and created at run time. ContentProbe
// carries a field of each kind under test and counts its awakenings in a static counter, which the
// fixture resets before each test.
const char* kBooth = R"({
  "objects": [
    { "name": "Booth", "position": [1, 0, 0], "children": [
        { "name": "Window", "tag": "next", "layer": "UI", "position": [0, 1, 0] },
        { "name": "Manager", "components": [
            { "type": "ContentProbe", "count": 3, "speed": 0.25, "label": "day one",
              "flag": true, "mood": "angry", "offset": [1, 2, 3], "color": "#FF8000",
              "target": "Booth/Window", "point": "Booth/Window", "other": "Booth/Desk",
              "list": ["Booth/Window", "Booth/Desk", null],
              "stamps": [{"label": "approved", "mark": "Booth/Desk"}] } ] },
        { "name": "Desk", "active": false, "components": [ { "type": "ContentProbe", "enabled": false } ] }
    ] }
  ]
})";

struct Loader : ::testing::Test {
    // Declared before the world, so the folder outlives it.
    TempContent content;
    World w;
    // The counter is static and would otherwise carry over from the test before.
    void SetUp() override { ContentProbe::awakes = 0; }
};

}  // namespace

TEST_F(Loader, BuildsObjectsFieldsAndHandles) {
    content.Write("scenes/booth.json", kBooth);
    std::string err;
    ASSERT_TRUE(ContentLoader::LoadScene(w, "scenes/booth.json", err)) << err;
    GameObject* mgr = w.FindPath("Booth/Manager");
    GameObject* window = w.FindPath("Booth/Window");
    GameObject* desk = w.FindPath("Booth/Desk");
    ASSERT_TRUE(mgr && window && desk);
    // Fetched from the object the loader built, so the checks below see the values after parsing
    // and after handles were joined.
    auto* p = mgr->GetComponent<ContentProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    EXPECT_EQ(p->label, "day one");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->mood, content_test::Mood::Angry);
    EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
    // The green part of #FF8000 is hex 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(p->color.g, 128.0f / 255.0f);
    // This field, point and other hold paths of the same form. The field's type decides what the
    // path gives: the object itself, its transform, or its ContentProbe.
    EXPECT_EQ(p->target.get(), window);
    EXPECT_EQ(p->point.get(), window->transform());
    // Desk comes after Manager in the file, so a handle may name an object that is written later.
    EXPECT_EQ(p->other.get(), desk->GetComponent<ContentProbe>());
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_EQ(p->list[1].get(), desk);
    // A null in the list keeps its place as an empty handle, which is why the size is still 3.
    EXPECT_FALSE(p->list[2]);
    ASSERT_EQ(p->stamps.size(), 1u);
    EXPECT_EQ(p->stamps[0].mark.get(), desk);
    EXPECT_EQ(window->tag, "next");
    // The scene gives the layer by name; UI is layer 5.
    EXPECT_EQ(window->layer, 5);
    // The world position: the parent's (1, 0, 0) plus the window's own (0, 1, 0).
    EXPECT_EQ(window->transform()->position(), (Vec3{1, 1, 0}));
    EXPECT_FALSE(desk->activeSelf());
    EXPECT_FALSE(desk->GetComponent<ContentProbe>()->enabled());
    // There are two probes in the scene, but only the manager's wakes.
    EXPECT_EQ(ContentProbe::awakes, 1) << "the inactive desk's probe sleeps";
}

TEST_F(Loader, BrokenFilesNameFileObjectComponentFieldAndLeaveNothing) {
    struct Case {
        const char* name;
        std::string json;
        const char* message;
    };
    // Opens a list field and leaves it unfinished; the 80 brackets added next go past the limit of
    // 64, so the depth is reported before the missing end of the text.
    std::string deep =
        "{\"objects\": [{\"name\": \"a\", \"components\": [{\"type\": \"ContentProbe\", \"list\": ";
    for (int i = 0; i < 80; ++i) deep += "[";
    // Messages are matched as parts, and several rows spell out the full trail from file to object
    // to component to field. In the first row, column 28 is the second of the two commas. Where a
    // value is wrong, the message also says what was found, or which index or member holds it, as
    // in list[1] or stamps[0].lable.
    const std::vector<Case> cases = {
        {"bad JSON", "{\"objects\": [ {\"name\": \"a\",, } ]}",
         "scenes/x.json: bad JSON at line 1, column 28: syntax error"},
        {"too deep", deep, "nesting deeper than 64 levels"},
        {"duplicate key", R"({"objects": [{"name": "a", "name": "b"}]})",
         "the key \"name\" appears twice in one object"},
        {"not a scene", "{\"things\": []}", "a scene file is an object with an \"objects\" array"},
        {"unknown type",
         R"({"objects": [{"name": "Booth", "children": [{"name": "M", "components": [{"type": "NoSuchThing"}]}]}]})",
         "scenes/x.json: object Booth/M: component NoSuchThing: no component type of this name "
         "exists"},
        {"wrong field type",
         R"({"objects": [{"name": "M", "components": [{"type": "ContentProbe", "count": "three"}]}]})",
         "scenes/x.json: object M: component ContentProbe: field count: expected an integer, found "
         "the string \"three\""},
        {"fractional int",
         R"({"objects": [{"name": "M", "components": [{"type": "ContentProbe", "count": 2.5}]}]})",
         "field count: expected an integer, found the number 2.5"},
        {"bad list element",
         R"({"objects": [{"name": "M", "components": [{"type": "ContentProbe", "list": ["M", 4]}]}]})",
         "field list[1]: expected an object path (string) or null, found the number 4"},
        {"bad record member",
         R"({"objects": [{"name": "M", "components": [{"type": "ContentProbe", "stamps": [{"lable": "x"}]}]}]})",
         "field stamps[0].lable: expected a known field"},
        {"bad enum",
         R"({"objects": [{"name": "M", "components": [{"type": "ContentProbe", "mood": "happy"}]}]})",
         "field mood: expected one of \"calm\" \"angry\" \"sad\" or a number"},
        {"unknown field",
         R"({"objects": [{"name": "M", "components": [{"type": "ContentProbe", "cuont": 1}]}]})",
         "component ContentProbe: field cuont: no such field"},
        {"dangling handle",
         R"({"objects": [{"name": "M", "components": [{"type": "ContentProbe", "target": "Nowhere/Else"}]}]})",
         "field target: expected a reference to GameObject, no object at path \"Nowhere/Else\""},
        {"handle of the wrong kind",
         R"({"objects": [{"name": "A"}, {"name": "M", "components": [{"type": "ContentProbe", "other": "A"}]}]})",
         "field other: expected a reference to ContentProbe, \"A\" is not a ContentProbe"},
        {"missing component on path",
         R"({"objects": [{"name": "A"}, {"name": "M", "components": [{"type": "ContentProbe", "target": "A:ContentProbe"}]}]})",
         "object \"A\" has no component ContentProbe"},
        {"unknown object key", R"({"objects": [{"name": "M", "posiiton": [0, 0, 0]}]})",
         "object M: unknown key \"posiiton\""},
        {"bad vector", R"({"objects": [{"name": "M", "position": [0, 0]}]})",
         "object M: field position: expected an array of 3 numbers, found an array of 2"},
        {"template out of content", R"({"objects": [{"template": "../outside.json"}]})",
         "leaves the content folder"},
        {"missing template", R"({"objects": [{"template": "templates/none.json"}]})",
         "template templates/none.json"},
        {"self-including template", R"({"objects": [{"template": "templates/loop.json"}]})",
         "templates nest deeper than 16 levels"},
    };
    // A template that has itself as a child, so loading would not end without the limit of 16
    // levels.
    content.Write(
        "templates/loop.json",
        R"({"object": {"name": "L", "children": [{"template": "templates/loop.json"}]}})");
    // An object from before the loads. The count of 1 after each failure then shows two things:
    // nothing new stayed, and what was there was not removed.
    w.CreateObject("Existing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the same file, so the path in the expected messages is the same
        // throughout.
        content.Write("scenes/x.json", c.json);
        std::string err;
        EXPECT_FALSE(ContentLoader::LoadScene(w, "scenes/x.json", err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(w.ObjectCount(), 1u) << "no half-built scene is left";
        // No component may wake in a load that fails, even when the fault is found late, such as a
        // handle that leads nowhere. The counter is not reset between rows, so one stray awakening
        // fails the rows after it too.
        EXPECT_EQ(ContentProbe::awakes, 0);
    }
}

TEST_F(Loader, TemplatesRemapInsideHandlesAndKeepOutsideOnes) {
    // Paths inside a template start at the name of its root, so Citizen/Passport means the
    // instance's own child. Window is not part of the template and has to be found in the scene
    // that uses it.
    content.Write("templates/citizen.json", R"({"object": {
        "name": "Citizen", "components": [{"type": "ContentProbe", "target": "Citizen/Passport",
                                           "point": "Window", "count": 1, "list": ["Citizen/Passport"]}],
        "children": [{"name": "Passport", "components": [{"type": "ContentProbe", "target": "Citizen"}]}]}})");
    // The keys under set are addresses relative to the instance: nothing before the colon means
    // its root, and Passport means that child. The paths in the values are scene paths, as in
    // Queue/Ana/Passport. Boris sets nothing and so shows the template's own values.
    content.Write("scenes/queue.json", R"({"objects": [
        {"name": "Window"},
        {"name": "Queue", "children": [
            {"template": "templates/citizen.json", "name": "Ana", "position": [2, 0, 0],
             "set": {":ContentProbe.count": 7, "Passport:ContentProbe.label": "P-1",
                     ":ContentProbe.list": ["Window", "Queue/Ana/Passport"]}},
            {"template": "templates/citizen.json", "name": "Boris"}]},
        {"name": "Watcher", "components": [{"type": "ContentProbe", "target": "Queue/Boris/Passport"}]}]})");
    std::string err;
    ASSERT_TRUE(ContentLoader::LoadScene(w, "scenes/queue.json", err)) << err;
    GameObject* ana = w.FindPath("Queue/Ana");
    GameObject* boris = w.FindPath("Queue/Boris");
    ASSERT_TRUE(ana && boris);
    auto* a = ana->GetComponent<ContentProbe>();
    auto* b = boris->GetComponent<ContentProbe>();
    // The instance is called Ana, not Citizen, yet the handle still finds its passport: the
    // template's root name stands for the instance whatever it is renamed to.
    EXPECT_EQ(a->target.get(), w.FindPath("Queue/Ana/Passport"));
    EXPECT_EQ(b->target.get(), w.FindPath("Queue/Boris/Passport"));
    EXPECT_EQ(a->point.get(), w.FindPath("Window")->transform()) << "outside handles stay";
    EXPECT_EQ(a->count, 7);
    // The override has two entries where the template has one, so the list is replaced and not
    // extended.
    ASSERT_EQ(a->list.size(), 2u) << "a list of handles replaced by the instance";
    EXPECT_EQ(a->list[0].get(), w.FindPath("Window"));
    EXPECT_EQ(a->list[1].get(), w.FindPath("Queue/Ana/Passport"));
    // Ana's overrides stay with Ana; Boris keeps the single entry, pointing at his own passport.
    ASSERT_EQ(b->list.size(), 1u);
    EXPECT_EQ(b->list[0].get(), w.FindPath("Queue/Boris/Passport"));
    EXPECT_EQ(b->count, 1);
    EXPECT_EQ(w.FindPath("Queue/Ana/Passport")->GetComponent<ContentProbe>()->label, "P-1");
    // The child's handle to the root is remapped as well, so links inside an instance work in both
    // directions.
    EXPECT_EQ(w.FindPath("Queue/Ana/Passport")->GetComponent<ContentProbe>()->target.get(), ana);
    EXPECT_EQ(ana->transform()->position(), (Vec3{2, 0, 0}));
    // A handle from outside can reach into an instance by its scene path.
    EXPECT_EQ(w.FindPath("Watcher")->GetComponent<ContentProbe>()->target.get(),
              w.FindPath("Queue/Boris/Passport"));

    // At run time, each instance is a fresh copy with its own insides.
    GameObject* c1 = InstantiateTemplate("templates/citizen.json");
    GameObject* c2 =
        InstantiateTemplate("templates/citizen.json", w.FindPath("Queue")->transform());
    ASSERT_TRUE(c1 && c2);
    // Both copies have a child called Passport, so each is looked up through its own transform; a
    // shared or crossed handle would fail here.
    EXPECT_EQ(c1->GetComponent<ContentProbe>()->target.get(),
              c1->transform()->Find("Passport")->gameObject());
    EXPECT_EQ(c2->GetComponent<ContentProbe>()->target.get(),
              c2->transform()->Find("Passport")->gameObject());
    // Window lies outside the template, so a copy made at run time is joined to the one in the
    // world, just as in a loaded scene.
    EXPECT_EQ(c2->GetComponent<ContentProbe>()->point.get(), w.FindPath("Window")->transform());
    EXPECT_EQ(c2->transform()->parent(), w.FindPath("Queue")->transform());
}
