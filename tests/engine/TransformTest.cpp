// Transforms: world and local poses through a hierarchy, Euler degrees, and
// re-parenting with and without keeping the world pose. Lookups by name, tag,
// type and path.

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace eng;

namespace {
// Checks poses through parents, lookups and cloning, using exact results worked out by hand.
// Vectors are compared per component with a small tolerance, since rotations leave rounding
// errors, and rotations by the angle between them. World poses come from local values and the
// parent chain, so moving a parent moves its children and setting a world position rewrites the
// local one. Tagged and TaggedMore give the lookups a base and a derived type, and Holder carries
// the handles that cloning has to redirect.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Tagged : public Behaviour {
    ENG_COMPONENT(Tagged)
};
ENG_REGISTER(Tagged)
class TaggedMore : public Tagged {
    ENG_COMPONENT(TaggedMore)
public:
    // Names the base for the engine's own type data, which C++ inheritance alone does not fill in.
    // Finding this component by the string "Tagged" relies on that.
    static void Reflect(ComponentBuilder<TaggedMore>& b) { b.Base<Tagged>(); }
};
ENG_REGISTER(TaggedMore)

class Holder : public Behaviour {
    ENG_COMPONENT(Holder)
public:
    Ref<GameObject> inside, outside;
    std::vector<Ref<Transform>> list;
    int count = 0;
    // Covers the four fields that the clone test expects to find in the copy. A handle, a list of
    // handles and a plain number are different cases for it.
    static void Reflect(ComponentBuilder<Holder>& b) {
        b.Field("inside", &Holder::inside)
            .Field("outside", &Holder::outside)
            .Field("list", &Holder::list)
            .Field("count", &Holder::count);
    }
};
ENG_REGISTER(Holder)
}  // namespace

TEST(Transforms, EulerDegreesFollowTheGameAxes) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{80, 350, 5}, Vec3{300, 45, 170}}) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        // Compares the rotations and not the angles, because different angles can mean the same
        // turn: 300 degrees about x equals -60.
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f);
    }
    ExpectNear(Quat::LookRotation({1, 0, 1}) * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
}

TEST(Transforms, WorldPoseThroughParents) {
    World w;
    Transform* p = w.CreateObject("p")->transform();
    Transform* c = w.CreateObject("c", p)->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quat::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), then
    // moved by 10 to (12, 0, 0).
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), Vec3::Right());
    c->SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0), and the parent's scale of 2 halves it to 2.5.
    ExpectNear(c->localPosition(), {0, 2.5f, 0});
    ExpectNear(p->InverseTransformPoint(p->TransformPoint({1, 2, 3})), {1, 2, 3});
    p->SetPosition({0, 0, 0});
    ExpectNear(c->position(), {0, 5, 0});  // children follow a parent that moves later
}

TEST(Transforms, DetachKeepsTheWorldPoseUnlessAskedNotTo) {
    World w;
    Transform* p = w.CreateObject("p")->transform();
    Transform* c = w.CreateObject("c", p)->transform();
    p->SetPosition({1, 2, 3});
    p->SetRotation(Quat::Euler(0, 45, 0));
    c->SetLocalPosition({0, 0, 2});
    Vec3 before = c->position();
    Quat rot = c->rotation();
    // Keeping the world pose is the default, so the local values are rewritten. Without a parent,
    // local and world are the same.
    c->SetParent(nullptr);
    ExpectNear(c->position(), before);
    EXPECT_LT(Quat::Angle(c->rotation(), rot), 0.01f);
    EXPECT_EQ(p->childCount(), 0);
    // A detached object joins the roots, so both p and c count; it leaves them again when it gets
    // a parent.
    EXPECT_EQ(w.Roots().size(), 2u);

    // With false, the local values stay and the world pose jumps. The old world position is now
    // read as an offset from p.
    c->SetParent(p, false);
    ExpectNear(c->localPosition(), before);  // local values kept as they were
    EXPECT_EQ(c->parent(), p);
    EXPECT_EQ(w.Roots().size(), 1u);
}

TEST(Transforms, ParentingUnderAnInactiveObjectSwitchesOff) {
    World w;
    GameObject* off = w.CreateObject("off");
    off->SetActive(false);
    GameObject* g = w.CreateObject("g");
    g->transform()->SetParent(off->transform());
    // g was never switched off itself, so it turns active again as soon as it leaves the inactive
    // parent.
    EXPECT_FALSE(g->activeInHierarchy());
    g->transform()->SetParent(nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
}

TEST(Lookup, ByNameTagTypePathChildrenAndParents) {
    World w;
    GameObject* booth = w.CreateObject("Booth");
    GameObject* desk = w.CreateObject("Desk", booth->transform());
    GameObject* stamp = w.CreateObject("Stamp", desk->transform());
    desk->tag = "table";
    stamp->AddComponent<TaggedMore>();
    booth->AddComponent<Tagged>();

    EXPECT_EQ(GameObject::Find("Stamp"), stamp);
    // A name with slashes is followed as a path from a root, a plain name matches at any depth.
    EXPECT_EQ(GameObject::Find("Booth/Desk/Stamp"), stamp);
    EXPECT_EQ(GameObject::FindWithTag("table"), desk);
    EXPECT_EQ(booth->transform()->Find("Desk/Stamp"), stamp->transform());
    EXPECT_EQ(desk->GetComponentInChildren<TaggedMore>(), stamp->GetComponent<TaggedMore>());
    // The search begins at the object itself, and TaggedMore counts as a Tagged. From desk, which
    // has neither, it climbs to booth.
    EXPECT_EQ(stamp->GetComponentInParent<Tagged>(), stamp->GetComponent<Tagged>())
        << "itself first";
    EXPECT_EQ(desk->GetComponentInParent<Tagged>(), booth->GetComponent<Tagged>());
    EXPECT_EQ(FindObjectsOfType<Tagged>().size(), 2u);
    EXPECT_EQ(stamp->GetComponent("Tagged"), stamp->GetComponent<TaggedMore>())
        << "by type name, bases too";

    // Switches off stamp too, through its parent, so the lookups below fail for both unless they
    // accept inactive objects.
    desk->SetActive(false);
    EXPECT_EQ(GameObject::Find("Stamp"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(GameObject::FindWithTag("table"), nullptr);
    EXPECT_EQ(w.FindPath("Booth/Desk/Stamp"), stamp) << "unless by path with inactive allowed";
    EXPECT_EQ(booth->GetComponentInChildren<TaggedMore>(), nullptr);
    // The argument true lets the search include inactive objects.
    EXPECT_NE(booth->GetComponentInChildren<TaggedMore>(true), nullptr);
    EXPECT_EQ(FindObjectOfType<TaggedMore>(), nullptr);
    EXPECT_NE(FindObjectOfType<TaggedMore>(true), nullptr);
}

TEST(Clone, CopiesFieldsAndRemapsHandlesInsideTheCopy) {
    World w;
    GameObject* root = w.CreateObject("Citizen");
    GameObject* passport = w.CreateObject("Passport", root->transform());
    passport->SetActive(false);
    passport->tag = "paper";
    root->transform()->SetPosition({1, 2, 3});
    GameObject* world = w.CreateObject("Window");
    auto* h = root->AddComponent<Holder>();
    h->inside = passport;
    h->outside = world;
    // One entry inside the copied tree and one outside, so both rules are checked within a list as
    // well.
    h->list = {passport->transform(), world->transform()};
    h->count = 3;
    h->SetEnabled(false);
    GameObject* clone = w.Instantiate(root);
    auto* ch = clone->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->count, 3);
    EXPECT_FALSE(ch->enabled());
    // The handle must point at the copy's own Passport, found through the clone, and not at the
    // original.
    EXPECT_EQ(ch->inside.get(), clone->transform()->Find("Passport")->gameObject());
    EXPECT_EQ(ch->outside.get(), world) << "handles out of the copied tree stay";
    EXPECT_EQ(ch->list[0].get(), clone->transform()->Find("Passport"));
    EXPECT_EQ(ch->list[1].get(), world->transform());
    EXPECT_EQ(clone->name, "Citizen(Clone)");
    Transform* cp = clone->transform()->Find("Passport");
    ASSERT_NE(cp, nullptr);
    // Shows that the child was really copied, which the checks on tag and active state below could
    // not tell from the original.
    EXPECT_NE(cp, passport->transform());
    EXPECT_EQ(cp->gameObject()->tag, "paper");
    EXPECT_FALSE(cp->gameObject()->activeSelf());
    ExpectNear(clone->transform()->position(), {1, 2, 3});
}
