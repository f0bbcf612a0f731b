#pragma once
// The citizen's passport: who he is, where from, and the stamp it carries. Every frame its values
// go into its labels, so a value changed while the game runs shows at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

class Passport : public eng::Behaviour {
    ENG_COMPONENT(Passport)
public:
    bool approved = false;
    bool denied = false;
    std::string _name;
    std::string _namech;
    std::string _gender;
    std::string _genderch;
    std::string _expDate;
    std::string _country;
    std::string _countrych;
    std::string _passportNumber;
    bool photoIsYours = false;
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> genderText;
    eng::Ref<eng::Text> expDateText;
    eng::Ref<eng::Text> countryText;
    eng::Ref<eng::Text> passportText;

    void Update() override;
    // The stamp pressed last decides: a passport is never both.
    void Approved() {
        approved = true;
        denied = false;
    }
    void Denied() {
        denied = true;
        approved = false;
    }

    static void Reflect(eng::ComponentBuilder<Passport>& b);
};
