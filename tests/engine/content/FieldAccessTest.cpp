// Reading and writing fields by address, as the console does.

#include <gtest/gtest.h>

#include "engine/content/ContentProbe.h"
#include "engine/content/FieldAccess.h"

using namespace eng;
using content_test::ContentProbe;

// Each write is checked through the component pointer and, for count and target, read back by
// address too, so an error that cancels out between SetField and GetField would still show.
TEST(FieldAccess, GetAndSetByAddress) {
    World w;
    GameObject* booth = w.CreateObject("Booth");
    GameObject* m = w.CreateObject("Manager", booth->transform());
    w.CreateObject("Window", booth->transform());
    auto* p = m->AddComponent<ContentProbe>();
    // The list needs an element before stamps[0] can be addressed below.
    p->stamps.push_back({"approved", {}});
    std::string err;
    Value v;

    ASSERT_TRUE(SetField(w, "Booth/Manager:ContentProbe.count", Value(4), err)) << err;
    EXPECT_EQ(p->count, 4);
    ASSERT_TRUE(GetField(w, "Booth/Manager:ContentProbe.count", v, err));
    EXPECT_EQ(v, Value(4));
    ASSERT_TRUE(SetField(w, "Booth/Manager:ContentProbe.target", Value("Booth/Window"), err))
        << err;
    EXPECT_EQ(p->target.get(), w.FindPath("Booth/Window"));
    // A handle is read back as the path of its object, the same form in which it was set.
    ASSERT_TRUE(GetField(w, "Booth/Manager:ContentProbe.target", v, err));
    EXPECT_EQ(v, Value("Booth/Window"));
    ASSERT_TRUE(SetField(w, "Booth/Manager:ContentProbe.stamps[0].label", Value("denied"), err))
        << err;
    EXPECT_EQ(p->stamps[0].label, "denied");
    // An index also steps into a vector: offset has [0] to [2], which is why [3] is refused
    // further down.
    ASSERT_TRUE(GetField(w, "Booth/Manager:ContentProbe.offset[1]", v, err)) << err;
    EXPECT_EQ(v, Value(0));
    // GameObject stands where a component's name goes and reaches the object's own fields.
    ASSERT_TRUE(SetField(w, "Booth/Manager:GameObject.active", Value(false), err)) << err;
    EXPECT_FALSE(m->activeSelf());
    ASSERT_TRUE(GetField(w, "Booth/Manager:Transform.position", v, err)) << err;
    EXPECT_EQ(v.Dump(), "[0,0,0]");

    struct Bad {
        const char* address;
        Value value;
        const char* message;
    };
    for (const Bad& b : std::vector<Bad>{
             {"Booth/Nobody:ContentProbe.count", Value(1), "no object at path \"Booth/Nobody\""},
             {"Booth/Manager:Camera.depth", Value(1), "has no component Camera"},
             {"Booth/Manager:ContentProbe.nope", Value(1), "has no field \"nope\""},
             {"Booth/Manager:ContentProbe.count", Value("x"), "expected an integer"},
             {"Booth/Manager:ContentProbe.target", Value("Booth/Ghost"),
              "expected a reference to GameObject"},
             {"Booth/Manager", Value(1), "is not OBJECT_PATH:Component.field"},
             {"Booth/Manager:ContentProbe.offset[3]", Value(1), "index [3] is out of range"},
         }) {
        SCOPED_TRACE(b.address);
        // Cleared so that the message found comes from this case and not from the one before.
        err.clear();
        EXPECT_FALSE(SetField(w, b.address, b.value, err));
        EXPECT_NE(err.find(b.message), std::string::npos) << err;
    }
    // 4 and the window were set at the top; the refused "x" and "Booth/Ghost" went to these same
    // two fields.
    EXPECT_EQ(p->count, 4) << "a rejected value leaves the field as it was";
    EXPECT_EQ(p->target.get(), w.FindPath("Booth/Window"));
}
