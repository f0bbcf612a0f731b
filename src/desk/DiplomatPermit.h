#pragma once
// The diplomat permit. Every frame its values go into its labels, so a
// value changed while the game runs shows at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

class DiplomatPermit : public eng::Behaviour {
    ENG_COMPONENT(DiplomatPermit)
public:
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> passportNumberText;
    eng::Ref<eng::Text> countryText;
    eng::Ref<eng::Text> expDateText;
    bool photoIsYours = false;
    std::string _name;
    std::string _namech;
    std::string _passportNumber;
    std::string _expDate;
    std::string _country;
    std::string _countrych;

    void Update() override;
    static void Reflect(eng::ComponentBuilder<DiplomatPermit>& b);
};
