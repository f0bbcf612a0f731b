#pragma once
// The officer at the desk with documents in his hands and their field
// buttons under his finger: a tap on a field runs what the document's button
// is bound to in the scene.

#include "desk/CertificateVaccination.h"
#include "desk/Comparison.h"
#include "desk/DeskFixture.h"
#include "desk/DiplomatPermit.h"
#include "desk/EntryPermit.h"
#include "desk/FieldMarker.h"
#include "desk/Selected.h"
#include "desk/SelectedAdditionalEntryPermit.h"
#include "desk/SelectedDiplomatEntryPermit.h"
#include "desk/SelectedPermitButton.h"
#include "desk/SelectedVaccinationPermit.h"
#include "desk/SelectedWorkPermit.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"

namespace desk_test {

// One of Ana's documents, handed over (at the scene root) or still with her.
inline eng::GameObject* AnasDoc(eng::World& w, const std::string& name) {
    eng::GameObject* d = w.FindPath("Queue/Ana/" + name);
    return d ? d : w.FindPath(name);
}

class Marking : public Desk {
protected:
    Comparison* cmp = nullptr;

    void SetUp() override {
        Desk::SetUp();
        if (HasFatalFailure()) return;
        cmp = desk->comparision.get();
        ASSERT_NE(cmp, nullptr);
    }

    // One of Ana's documents: those she handed over lie on the desk, the
    // others are laid there now.
    eng::GameObject* Doc(const std::string& name) {
        eng::GameObject* d = AnasDoc(w, name);
        EXPECT_NE(d, nullptr) << name;
        if (d && !d->activeSelf()) {
            d->SetActive(true);
            d->transform()->SetPosition({spare_ += 0.22f, 0.82f, 0.45f});
            w.Advance(0.5f);
        }
        return d;
    }
    // Taps the field button `field` on the document's face, as a finger
    // does, where the desk camera shows it.
    void Tap(eng::GameObject* doc, const std::string& field) {
        std::string why;
        EXPECT_TRUE(eng::EventSystem::current()->Click(PathOf(doc) + "/Face/" + field, &why))
            << why;
        w.Step(kFrame);
    }
    eng::GameObject* Frame(eng::GameObject* doc) { return Comparison::MarkingOf(doc)->frame(); }
    bool Green(eng::GameObject* doc) {
        return Frame(doc)->GetComponent<eng::Animator>()->GetBool("green");
    }
    std::string Verdict() { return cmp->comparingResultText->text; }
    bool VerdictShown() { return cmp->comparingResultText->gameObject()->activeSelf(); }
    bool BarOpen() { return cmp->comparingResultAnim->GetBool("open"); }
    static std::string PathOf(const eng::GameObject* g) {
        std::string p = g->name;
        for (const eng::Transform* t = g->transform()->parent(); t; t = t->parent())
            p = t->gameObject()->name + "/" + p;
        return p;
    }

private:
    float spare_ = -0.55f;
};

}  // namespace desk_test
