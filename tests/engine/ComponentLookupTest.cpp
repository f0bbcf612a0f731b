// Finding components on an object by type: the type records that answer
// GetComponent must agree with C++ inheritance for every registered type,
// bases answer for derived types, and components on their way out are skipped.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

using namespace eng;

// Every registered type, the game's included, against every other: a
// component made from type A "is a" B by its record exactly when it is one
// by inheritance. A type that derives from another in C++ but does not name
// it as its base in Reflect fails here, naming both.
TEST(ComponentLookup, TypeRecordsAgreeWithInheritanceForEveryRegisteredType) {
    const auto all = TypeRegistry::Get().All();
    int made = 0;
    for (const ComponentType* a : all) {
        if (!a->create) continue;
        std::unique_ptr<Component> c = a->create();
        ASSERT_EQ(&c->Type(), a) << a->name << " makes a component of another type";
        ++made;
        for (const ComponentType* b : all) {
            ASSERT_NE(b->isInstance, nullptr) << b->name;
            EXPECT_EQ(c->Type().IsA(*b), b->isInstance(*c))
                << "a " << a->name << " is " << (b->isInstance(*c) ? "" : "not ") << "a " << b->name
                << " in C++, but its type record says otherwise";
        }
    }
    EXPECT_GT(made, 40);  // the engine's and the game's types were all there
}

TEST(ComponentLookup, BaseQueriesFindDerivedComponentsAndSkipThoseBeingDestroyed) {
    World w;
    GameObject* go = w.CreateObject("Key");
    auto* img = go->AddComponent<Image>();
    auto* btn = go->AddComponent<Button>();
    auto* label = go->AddComponent<Text>();

    EXPECT_EQ(go->GetComponent<Graphic>(), img);
    EXPECT_EQ(go->GetComponent<Selectable>(), btn);
    EXPECT_EQ(go->GetComponent<Behaviour>(), img);
    EXPECT_EQ(go->GetComponent<Button>(), btn);
    EXPECT_EQ(go->GetComponent<Text>(), label);
    EXPECT_EQ(go->GetComponent<Image>(), img);
    // Interfaces are found by what the component implements.
    EXPECT_EQ(go->GetComponent<IPointerDownHandler>(), static_cast<IPointerDownHandler*>(btn));
    EXPECT_EQ(go->GetComponents<Graphic>(), (std::vector<Graphic*>{img, label}));

    w.Destroy(img);
    // Queued for the end of the frame: no longer found, though still there.
    EXPECT_EQ(go->GetComponent<Graphic>(), label);
    EXPECT_EQ(go->GetComponent<Image>(), nullptr);
    EXPECT_EQ(go->GetComponents<Graphic>(), (std::vector<Graphic*>{label}));
    w.Destroy(btn);
    EXPECT_EQ(go->GetComponent<Selectable>(), nullptr);
    EXPECT_EQ(go->GetComponent<IPointerDownHandler>(), nullptr);
    w.Step(1 / 60.0f);
    EXPECT_EQ(go->GetComponent<Graphic>(), label);
    EXPECT_EQ(go->components().size(), 2u);  // the transform and the label
}
