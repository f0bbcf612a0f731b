// How colliders and bodies are set up: unmoved scenery is not touched step
// after step, colliders join and leave bodies as the hierarchy changes, and
// every component reads and writes its fields through its declaration, as
// scene files and the console do.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelCollider.h"

using namespace eng;
using namespace physics_test;

namespace {
// Checks how physics components take up changes and how their fields are read and written by name.
// The world tests change a transform, parent, size or layer, let the physics catch up by a step or
// a sync, then look at it through rays, attached bodies and the update counter. The field tests go
// through Get and Set, which look up a component's declared field, or call a Codec directly.
// StubContext stands in for the loader and keeps the last failure's text, which is not cleared by
// a later success.
class StubContext : public ReadContext {
public:
    std::string failed;
    void Fail(const std::string& expected, const Value&) override { failed = expected; }
    void DeferRef(const std::string&, const std::string&, std::function<bool(Object*)>) override {}
};

// Throws when the type declares no such field, so a misspelt name fails the test with that name
// instead of going through a null pointer.
Value Get(Component* c, const char* field) {
    const FieldInfo* f = c->Type().FindField(field);
    if (!f) throw std::runtime_error(std::string("no field ") + field);
    return f->write(static_cast<const Component*>(c));
}

// Returns the reader's own verdict; on false, the kind of value it expected is in ctx.failed.
bool Set(Component* c, const char* field, const Value& v, StubContext& ctx) {
    const FieldInfo* f = c->Type().FindField(field);
    if (!f) throw std::runtime_error(std::string("no field ") + field);
    return f->read(static_cast<Component*>(c), v, ctx);
}
}  // namespace

TEST(PhysicsSetup, UnmovedSceneryIsLeftAloneStepAfterStep) {
    World w;
    for (int i = 0; i < 50; ++i) Box(w, "Crate", {static_cast<float>(i) * 2, 0, 0}, {1, 1, 1});
    BoxCollider* door = Box(w, "Door", {0, 0, 5}, {1, 2, 0.1f});
    auto& pw = w.GetSystem<PhysicsWorld>();
    // A few steps first, so the new colliders are already taken up when the counter is read.
    w.StepFrames(3, 0.02f);
    uint64_t before = pw.colliderUpdates();
    w.StepFrames(20, 0.02f);
    EXPECT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, 2));
    // Neither the twenty steps nor the ray may have touched a collider: a query on a still scene
    // costs no updates.
    EXPECT_EQ(pw.colliderUpdates(), before);
    door->transform()->SetPosition({0, 0, 50});  // opened out of the way
    w.StepFrames(5, 0.02f);
    // One move is one update, though five steps followed it; the fifty crates add nothing.
    EXPECT_EQ(pw.colliderUpdates(), before + 1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, 2));
}

TEST(PhysicsSetup, CollidersJoinABodyReparentedUnderItAndLeaveWhenItGoes) {
    World w;
    GameObject* cart = w.CreateObject("Cart");
    Rigidbody* rb = cart->AddComponent<Rigidbody>();
    // Without gravity the cart stays at y 0, where the rays below look for the crate.
    rb->useGravity = false;
    BoxCollider* crate = Box(w, "Crate", {3, 0, 0}, {1, 1, 1});
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    crate->transform()->SetParent(cart->transform());
    // Brings the new parent into the physics without running a step, so the crate is still at x 3.
    Physics::SyncTransforms();
    EXPECT_EQ(crate->attachedRigidbody(), rb);
    // Part of the body now: pushed with it.
    rb->SetVelocity({0, 0, 2});
    w.Advance(0.5f, 0.02f);
    // Speed 2 for half a second carries the crate 1 along z.
    EXPECT_NEAR(crate->transform()->position().z, 1, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.rigidbody(), rb);
    // The body removed: the crate stays, as scenery, where it was.
    w.Destroy(rb);
    w.Step(0.02f);
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    Vec3 p = crate->transform()->position();
    w.Advance(0.5f, 0.02f);
    // Compared exactly, with no tolerance: scenery may not drift at all, and the body's speed must
    // not live on in the crate.
    EXPECT_EQ(crate->transform()->position(), p);
    ASSERT_TRUE(Physics::Raycast({3, 0, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider.get(), crate);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST(PhysicsSetup, ChangedSizesAndLayersAreTakenUpAtTheNextStep) {
    World w;
    BoxCollider* b = Box(w, "Gate", {0, 0, 5}, {1, 1, 1});
    b->size = {1, 1, 4};
    b->gameObject()->layer = 9;
    // Size and layer are plain fields written without any call, so the step itself has to notice
    // that they changed.
    w.Step(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::Of(9)));
    // The gate is centred at z 5 and is now 4 deep, so its near face is at 3; with the old depth
    // of 1 it would be 4.5.
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    // The old layer must no longer find it, or the gate would answer on both.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::Of(0)));
}

TEST(PhysicsSetup, ComponentsReadAndWriteTheirFieldsByName) {
    World w;
    StubContext ctx;
    BoxCollider* b = Box(w, "Box", {}, {1, 1, 1});
    EXPECT_TRUE(Set(b, "size", Value(Value::Array{2.0, 3.0, 4.0}), ctx));
    EXPECT_EQ(b->size, (Vec3{2, 3, 4}));
    EXPECT_TRUE(Set(b, "isTrigger", Value(true), ctx));  // from the base
    EXPECT_TRUE(b->isTrigger);
    // Text where three numbers belong is refused, and the context is told what was expected.
    EXPECT_FALSE(Set(b, "size", Value("big"), ctx));
    EXPECT_FALSE(ctx.failed.empty());

    Rigidbody* rb = Body(b, 3);
    EXPECT_EQ(Get(rb, "mass"), Value(3.0));
    rb->SetVelocity({1, 2, 3});
    EXPECT_EQ(Get(rb, "velocity"), Value(Value::Array{1.0, 2.0, 3.0}));

    auto* cc = w.CreateObject("Officer")->AddComponent<CharacterController>();
    EXPECT_EQ(Get(cc, "isGrounded"), Value(false));
    EXPECT_EQ(Get(cc, "stepOffset").AsNumber(), cc->stepOffset);
    auto* wheel = w.CreateObject("Wheel")->AddComponent<WheelCollider>();
    // A nested struct is read from an object, its members matched by their own names.
    EXPECT_TRUE(Set(wheel, "suspensionSpring",
                    Value(Value::Object{{"spring", Value(20000.0)}, {"damper", Value(2000.0)}}),
                    ctx));
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.spring, 20000);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.damper, 2000);
    EXPECT_EQ(Get(wheel, "rpm"), Value(0.0));
    for (const char* t :
         {"Collider", "BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody",
          "CharacterController", "WheelCollider", "NavMeshAgent", "NavMeshSurface"})
        EXPECT_NE(TypeRegistry::Get().Find(t), nullptr) << t;
}

TEST(PhysicsSetup, LayerMasksReadAsNumbersNamesOrListsOfNames) {
    StubContext ctx;
    LayerMask m;
    ASSERT_TRUE(LayerMask::SetLayerName(12, "SetupTestDesk"));
    EXPECT_TRUE(Codec<LayerMask>::Read(m, Value(5.0), ctx));
    // A number is taken as the mask itself, not as a layer index: 5 is binary 101, layers 0 and 2.
    EXPECT_EQ(m.value, 5);
    EXPECT_TRUE(Codec<LayerMask>::Read(m, Value("SetupTestDesk"), ctx));
    // A name gives the bit of its layer, so layer 12 reads as 4096.
    EXPECT_EQ(m.value, 1 << 12);
    EXPECT_TRUE(Codec<LayerMask>::Read(
        m, Value(Value::Array{Value("Default"), Value("SetupTestDesk")}), ctx));
    // A list joins its layers: Default is bit 0, so this is 1 + 4096 = 4097.
    EXPECT_EQ(m.value, 1 | (1 << 12));
    EXPECT_TRUE(Codec<LayerMask>::Read(m, Value(-1.0), ctx));
    // -1 has every bit set, so even the top layer, held in the sign bit, is in the mask.
    EXPECT_TRUE(m.Contains(31));
    EXPECT_FALSE(Codec<LayerMask>::Read(m, Value("NoSuchLayer"), ctx));
    EXPECT_NE(ctx.failed.find("NoSuchLayer"), std::string::npos);
    // A mask is whole bits, so a fraction is refused rather than rounded.
    EXPECT_FALSE(Codec<LayerMask>::Read(m, Value(1.5), ctx));
}

TEST(PhysicsSetup, AKeptRayHitWritesItsColliderAsAPath) {
    World w;
    GameObject* desk = w.CreateObject("Booth");
    Box(w, "Desk", {0, 0, 3}, {1, 1, 1}, 0, desk->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    Value v = Codec<RaycastHit>::Write(hit);
    ASSERT_TRUE(v.IsObject());
    // The desk is centred at z 3 and 1 deep, so the ray meets it at 2.5, which a float holds
    // exactly.
    EXPECT_EQ(*v.Find("distance"), Value(2.5));
    // Only the parent and child part of the path is required; text around it is left open.
    EXPECT_NE(v.Find("collider")->AsString().find("Booth/Desk"), std::string::npos);
}
