// Handles in content resolve after the whole file is read. They are found
// again through their component and the field's path, so a field whose
// container moves its elements once read (or is read again) is still filled
// in the right place and nothing is written through a stale address.

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/Json.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// A list of handles whose reader builds the list aside and copies it in, so
// the elements it read are not the ones it keeps.
struct Shelf {
    std::vector<Ref<GameObject>> items;
};

}  // namespace

namespace eng {
template <>
struct Codec<Shelf> {
    static constexpr bool kHasRefs = true;
    using List = std::vector<Ref<GameObject>>;
    static bool Read(Shelf& out, const Value& v, ReadContext& ctx) {
        List aside;
        if (!Codec<List>::Read(aside, v, ctx)) return false;
        out.items = aside;  // a new buffer; `aside` and its elements go
        return true;
    }
    static Value Write(const Shelf& s) { return Codec<List>::Write(s.items); }
    static void VisitRefs(Shelf& s, RefVisitor& vis) { Codec<List>::VisitRefs(s.items, vis); }
    static const char* Name() { return "shelf"; }
};
}  // namespace eng

namespace {

struct Mark {
    std::string label;
    Ref<GameObject> at;
    static void Reflect(RecordBuilder<Mark>& b) {
        b.Field("label", &Mark::label).Field("at", &Mark::at);
    }
};

class Storeroom : public Behaviour {
    ENG_COMPONENT(Storeroom)
public:
    Shelf shelf;
    std::vector<Mark> marks;
    static void Reflect(ComponentBuilder<Storeroom>& b) {
        b.Field("shelf", &Storeroom::shelf).Field("marks", &Storeroom::marks);
    }
};
ENG_REGISTER(Storeroom)

GameObject* Load(World& w, const char* json, std::string& err) {
    Value v;
    if (!ParseJson(json, v, err)) return nullptr;
    if (!ContentLoader::LoadSceneValue(w, v, "store.json", err)) return nullptr;
    return w.FindPath("Room/Store");
}

}  // namespace

TEST(DeferredHandles, FillTheElementsTheFieldKeeps) {
    World w;
    std::string err;
    GameObject* store = Load(w, R"({ "objects": [ { "name": "Room", "children": [
        { "name": "Box" }, { "name": "Crate" },
        { "name": "Store", "components": [ { "type": "Storeroom",
            "shelf": ["Room/Crate", null, "Room/Box"],
            "marks": [ {"label": "top", "at": "Room/Box"}, {"label": "floor", "at": "Room/Crate"} ] } ] }
    ] } ] })",
                             err);
    ASSERT_NE(store, nullptr) << err;
    auto* s = store->GetComponent<Storeroom>();
    ASSERT_EQ(s->shelf.items.size(), 3u);
    EXPECT_EQ(s->shelf.items[0].get(), w.FindPath("Room/Crate"));
    EXPECT_FALSE(s->shelf.items[1]);
    EXPECT_EQ(s->shelf.items[2].get(), w.FindPath("Room/Box"));
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[0].at.get(), w.FindPath("Room/Box"));
    EXPECT_EQ(s->marks[1].at.get(), w.FindPath("Room/Crate"));
}

TEST(DeferredHandles, AWrongTargetIsStillReportedAtItsField) {
    World w;
    std::string err;
    EXPECT_EQ(Load(w, R"({ "objects": [ { "name": "Room", "children": [
        { "name": "Store", "components": [ { "type": "Storeroom", "shelf": ["Room/Nowhere"] } ] }
    ] } ] })",
                   err),
              nullptr);
    EXPECT_NE(err.find("field shelf[0]: expected a reference to GameObject, no object at path "
                       "\"Room/Nowhere\""),
              std::string::npos)
        << err;
}
