// The desk with the keys and the mouse: the desk ray goes through the
// pointer, hovering names what is under it and a left click is "hand" (or,
// with a stamp in hand, stamps the paper under it); a click on one of the
// interface's buttons is not a click on the desk. With the touch controls
// shown the ray stays at the centre of the view.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desk/DeskFixture.h"
#include "desk/DragDropScript.h"
#include "desk/Immigrant.h"
#include "desk/ImmigrantManager.h"
#include "desk/Papers.h"
#include "desk/Passport.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"

using desk_test::Desk;
using desk_test::kFrame;

namespace {

class DeskPointer : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        eng::TouchControls::SetShown(false);  // a mouse is in use
    }
    void TearDown() override {
        eng::TouchControls::SetShown(true);
        Desk::TearDown();
    }
    // The pointer over the centre of `target` as the desk camera shows it.
    void PointAt(eng::GameObject* target) {
        ASSERT_NE(target, nullptr);
        eng::Vec3 centre = target->transform()->position();
        if (auto* c = target->GetComponentInChildren<eng::Collider>()) centre = c->bounds().center;
        const eng::Vec3 p = desk->cam->WorldToScreenPoint(centre);
        w.GetSystem<eng::InputSystem>().SetPointer({p.x, p.y});
        w.Step(kFrame);
    }
    void Click() {
        w.GetSystem<eng::InputSystem>().PressKey("mouse 0");
        w.Step(kFrame);
        w.Step(kFrame);
    }
    eng::GameObject* Hit() const { return desk->hit.gameObject(); }
};

}  // namespace

TEST_F(DeskPointer, TheRayFollowsThePointerAndAClickIsTheHand) {
    // The view rests on the middle of the desk: the ray reaches the things
    // around it through the pointer alone.
    struct Case {
        const char* target;
        std::function<bool(eng::World&, PlayerDeskController&)> done;
        const char* what;
    } cases[] = {
        {"Booth/Desk/NextButton",
         [](eng::World& w, PlayerDeskController&) {
             return w.FindPath("Booth/Manager")->GetComponent<ImmigrantManager>()->activeImmigrant;
         },
         "calls the next citizen"},
        {"Passport",
         [doc = passport](eng::World&, PlayerDeskController& d) {
             return d.movingObj.get() == doc;
         },
         "takes the document"},
        {"Booth/Computer",
         [](eng::World& w, PlayerDeskController&) {
             return w.FindPath("Booth/Computer/BootScreen")->activeInHierarchy();
         },
         "starts the computer"},
        {"Booth/ApprovedStamp",
         [](eng::World&, PlayerDeskController& d) { return d.movingStampName == "approved"; },
         "takes the stamp (last: a stamp in hand stamps instead)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        LookAtDesk(0, 0.55f);
        eng::GameObject* target = w.FindPath(c.target);
        PointAt(target);
        ASSERT_NE(Hit(), nullptr);
        EXPECT_TRUE(Hit()->transform()->IsChildOf(target->transform()))
            << "the ray hits " << Hit()->name;
        EXPECT_FALSE(c.done(w, *desk)) << "not before the click";
        Click();
        w.Advance(1.2f);
        EXPECT_TRUE(c.done(w, *desk)) << "a click " << c.what;
    }
}

TEST_F(DeskPointer, AClickOnEmptyDeskOrOnAButtonDoesNothingAndAStampInHandStamps) {
    LookAtDesk(0, 0.55f);
    auto* queue = w.FindPath("Booth/Manager")->GetComponent<ImmigrantManager>();
    // Empty desk top: nothing is taken.
    w.GetSystem<eng::InputSystem>().SetPointer(
        {static_cast<float>(eng::Screen::width()) * 0.5f, 5.0f});
    w.Step(kFrame);
    Click();
    EXPECT_EQ(desk->movingObj.get(), nullptr);
    EXPECT_TRUE(desk->movingStampName.empty());

    // With the approval stamp in hand, a click on the passport stamps it
    // instead of taking it.
    PointAt(w.FindPath("Booth/ApprovedStamp"));
    Click();
    w.Advance(1.2f);
    ASSERT_EQ(desk->movingStampName, "approved");
    PointAt(passport);
    Click();
    w.Advance(1.5f);
    EXPECT_TRUE(passport->GetComponent<Passport>()->approved);
    EXPECT_EQ(desk->movingObj.get(), nullptr) << "the passport stays on the desk";
    EXPECT_EQ(queue->activeImmigrant.get(), nullptr);
}

TEST_F(DeskPointer, WithTheTouchControlsShownTheCentreOfTheViewAims) {
    eng::TouchControls::SetShown(true);
    Look("Booth/Desk/NextButton");
    PointAt(passport);  // the pointer elsewhere changes nothing
    ASSERT_NE(Hit(), nullptr);
    EXPECT_TRUE(Hit()->transform()->IsChildOf(w.FindPath("Booth/Desk/NextButton")->transform()));
    Click();
    EXPECT_EQ(desk->movingObj.get(), nullptr) << "the mouse's click is no hand here";
}

// The left button pressed on a document in a hand, carried over the citizen
// and let go there gives it; a document on the desk is taken by the same
// press instead.
TEST_F(DeskPointer, TheLeftButtonDragsAHeldDocumentToTheCitizen) {
    Immigrant* ana = CallAndWaitForPapers("Ana");
    ASSERT_NE(ana, nullptr);
    eng::GameObject* pass = w.FindPath("Passport");
    ASSERT_NE(pass, nullptr);
    pass->transform()->SetPosition({0.1f, 0.82f, 0.7f});
    w.Advance(0.5f);
    pass->GetComponent<Passport>()->Approved();
    LookAtDesk(0, 0.55f);
    PointAt(pass);
    Click();
    w.Advance(0.3f);
    ASSERT_EQ(desk->movingObj.get(), pass) << "taken into a hand";
    const int papers = ana->papers->papersCount;
    auto& input = w.GetSystem<eng::InputSystem>();
    PointAt(pass);  // where the hand holds it now
    ASSERT_EQ(Hit(), pass);
    input.HoldKey("mouse 0");
    w.StepFrames(2, kFrame);
    PointAt(w.FindPath("Queue/Ana/Head"));
    w.StepFrames(2, kFrame);
    input.ReleaseKey("mouse 0");
    w.StepFrames(2, kFrame);
    EXPECT_EQ(ana->papers->papersCount, papers - 1) << "given back";
    EXPECT_EQ(ana->myEnum, ImmigrandEnum::Access);
    EXPECT_EQ(desk->movingObj.get(), nullptr) << "the hand is free";
}

// The prompt names the control the player uses: a click with the mouse, the
// key with the touch controls (as on a phone, where the buttons are named).
TEST_F(DeskPointer, ThePromptSaysClickWithTheMouseAndTheKeyOtherwise) {
    eng::Prefs::SetInt("english", 50);
    LookAtDesk(0, 0.55f);
    PointAt(w.FindPath("Booth/Desk/NextButton"));
    w.Advance(0.2f);
    EXPECT_EQ(PromptText(), "Click to call the next citizen.");
    eng::TouchControls::SetShown(true);
    Look("Booth/Desk/NextButton");
    w.Advance(0.2f);
    EXPECT_EQ(PromptText(), "Press E to call the next citizen.");
}

// A document lying on the desk is taken by a click on any part of it, its
// field buttons too (they mark fields once it is in a hand); the held one's
// field takes the click, and a press that does not move drags nothing.
TEST_F(DeskPointer, AClickOnADocumentsFieldTakesItAndAHeldOnesMarksIt) {
    LookAtDesk(0, 0.55f);
    eng::Button* field = passport->GetComponentInChildren<eng::Button>();
    ASSERT_NE(field, nullptr) << "the passport has field buttons";
    PointAt(field->gameObject());
    ASSERT_NE(eng::EventSystem::current()->ElementAt(eng::Input::mousePosition()), nullptr)
        << "the pointer is over the field's button";
    Click();
    w.Advance(0.3f);
    EXPECT_EQ(desk->movingObj.get(), passport) << "taken by a click on its field";

    auto* drag = desk->GetComponent<DragDropScript>();
    ASSERT_NE(drag, nullptr);
    PointAt(passport);
    Click();  // down and up with no move
    w.Advance(0.3f);
    EXPECT_EQ(drag->targetObj.get(), nullptr) << "not dragged";
    EXPECT_EQ(desk->movingObj.get(), passport) << "still in the hand";
}

namespace {
// The corners of a stamp mark's inked slip, in its paper's own space.
std::vector<eng::Vec3> SlipCorners(const eng::GameObject& mark, const eng::GameObject& paper) {
    std::vector<eng::Vec3> out;
    const auto* ink = mark.GetComponentInChildren<eng::Canvas>(true);
    if (!ink) return out;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            out.push_back(paper.transform()->InverseTransformPoint(ink->transform()->TransformPoint(
                {sx * ink->worldSize.x, sy * ink->worldSize.y, 0})));
    return out;
}
}  // namespace

// A stamp pressed near a paper's corner leaves its whole slip on the paper:
// nothing of it hangs over the edge into the air.
TEST_F(Desk, AStampMarkStaysOnItsPaper) {
    Take("Booth/ApprovedStamp");
    const auto* box = passport->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const eng::Vec3 half = box->size * 0.5f;
    for (eng::Vec3 corner : {eng::Vec3{half.x * 0.9f, half.y, half.z * 0.9f},
                             eng::Vec3{-half.x * 0.9f, half.y, -half.z * 0.9f}}) {
        SCOPED_TRACE(corner.x);
        Eye()->LookAt(passport->transform()->TransformPoint(box->center + corner));
        w.Step(kFrame);
        ASSERT_EQ(desk->hit.gameObject(), passport);
        const int before = passport->transform()->childCount();
        Press("stamp");
        w.Advance(1.5f);
        ASSERT_EQ(passport->transform()->childCount(), before + 1) << "a mark";
        const eng::GameObject* mark = passport->transform()->GetChild(before)->gameObject();
        for (const eng::Vec3& c : SlipCorners(*mark, *passport)) {
            EXPECT_LE(std::abs(c.x - box->center.x), half.x + 1e-3f) << c.x;
            EXPECT_LE(std::abs(c.z - box->center.z), half.z + 1e-3f) << c.z;
        }
    }
}
