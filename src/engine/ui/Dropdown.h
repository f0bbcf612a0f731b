#pragma once
// A drop-down: tapping it opens a list of its options over everything on its
// canvas, one row each below it; tapping a row chooses that option (firing
// onValueChanged when the choice changes) and closes the list, tapping
// anywhere else just closes it. The caption text shows the chosen option.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
    ENG_COMPONENT(Dropdown)
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
        static void Reflect(RecordBuilder<OptionData>& b);
    };

    Ref<Text> captionText;
    std::vector<OptionData> options;
    float itemHeight = 0;  // canvas pixels a row; 0: the drop-down's own height
    UIEvent<int> onValueChanged;

    static void Reflect(ComponentBuilder<Dropdown>& b);

    [[nodiscard]] int value() const { return value_; }
    // Clamped to the options; fires onValueChanged when the choice changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list, or null.
    [[nodiscard]] GameObject* list() const { return list_.get(); }
    // A row of the open list was tapped.
    void Choose(int index);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace eng
