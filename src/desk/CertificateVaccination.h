#pragma once
// The vaccination certificate: the same texts in every language. Every frame its values go into its
// labels, so a value changed while the game runs shows at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

class CertificateVaccination : public eng::Behaviour {
    ENG_COMPONENT(CertificateVaccination)
public:
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> vaccinationText;
    eng::Ref<eng::Text> expDateText;
    std::string _name;
    std::string _vaccination;
    std::string _expDate;

    void Update() override;
    static void Reflect(eng::ComponentBuilder<CertificateVaccination>& b);
};
