// A component queued for destruction is gone for every lookup, by type, by
// registered type and by name, while its object still has it until the sweep.

#include <gtest/gtest.h>

#include "engine/content/FieldAccess.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
class Lamp : public Behaviour {
    ENG_COMPONENT(Lamp)
public:
    int watts = 40;
    static void Reflect(ComponentBuilder<Lamp>& b) { b.Field("watts", &Lamp::watts); }
};
ENG_REGISTER(Lamp)
}  // namespace

TEST(GetComponent, EveryLookupSkipsAComponentQueuedForDestruction) {
    World w;
    GameObject* go = w.CreateObject("Desk");
    auto* first = go->AddComponent<Lamp>();
    auto* second = go->AddComponent<Lamp>();
    second->watts = 60;
    Destroy(first);

    EXPECT_EQ(go->GetComponent<Lamp>(), second);
    EXPECT_EQ(go->GetComponent(Lamp::StaticType()), second);
    EXPECT_EQ(go->GetComponent("Lamp"), second);
    Value v;
    std::string err;
    ASSERT_TRUE(GetField(w, "Desk:Lamp.watts", v, err)) << err;
    EXPECT_EQ(v, Value(60)) << "the console reads the lamp that stays";

    Destroy(second);
    EXPECT_EQ(go->GetComponent<Lamp>(), nullptr);
    EXPECT_EQ(go->GetComponent(Lamp::StaticType()), nullptr);
    EXPECT_EQ(go->GetComponent("Lamp"), nullptr);
    EXPECT_FALSE(GetField(w, "Desk:Lamp.watts", v, err));
    w.Step(1.0f / 60.0f);
    EXPECT_EQ(go->GetComponent("Lamp"), nullptr);
}
