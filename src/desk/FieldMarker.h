#pragma once
// What every document's field marker shares: the comparison it reports to,
// the one marker frame of the document and the text of the marked field. A
// field button moves the frame onto its label (or takes it off when the
// field is marked already); the kind of field is each document's own.
//
// The frame is a sibling of the field labels on the document's face, so
// moving it onto a label is taking the label's place in the layout.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class Comparison;

class FieldMarker : public eng::Behaviour {
public:
    // A frame counts as on a label when their centres are this close, in
    // canvas pixels: layout arithmetic need not give the same float twice.
    static constexpr float kSamePlace = 0.5f;

    eng::Ref<Comparison> comparasion;
    eng::Ref<eng::RectTransform> selectedTransform;
    std::string selectedString;

    // The document leaves the hand: no field stays marked.
    void DropObj();
    // The result bar starts over.
    void ComparisionInit();

    // The frame's object, and whether it is shown.
    [[nodiscard]] eng::GameObject* frame() const;
    [[nodiscard]] bool frameShown() const;
    // The name of the marked kind ("name", "expDate"...), "empty" unmarked.
    [[nodiscard]] virtual std::string_view kindName() const = 0;

protected:
    // One field button: marks `label` as a field of `kind`, or unmarks it.
    void Press(const eng::Ref<eng::RectTransform>& label, int kind);
    virtual void SetKind(int kind) = 0;
};
