#pragma once
// The entry permit. Every frame its values go into its labels, so a
// value changed while the game runs shows at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

class EntryPermit : public eng::Behaviour {
    ENG_COMPONENT(EntryPermit)
public:
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> passportNumberText;
    eng::Ref<eng::Text> purposeText;
    eng::Ref<eng::Text> expDateText;
    std::string _name;
    std::string _namech;
    std::string _passportNumber;
    std::string _purpose;
    std::string _purposech;
    std::string _expDate;

    void Update() override;
    static void Reflect(eng::ComponentBuilder<EntryPermit>& b);
};
