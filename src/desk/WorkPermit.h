#pragma once
// The work permit. Every frame its values go into its labels, so a
// value changed while the game runs shows at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

class WorkPermit : public eng::Behaviour {
    ENG_COMPONENT(WorkPermit)
public:
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> jobText;
    eng::Ref<eng::Text> dateOfValidityText;
    std::string _name;
    std::string _namech;
    std::string _job;
    std::string _jobch;
    std::string _validity;
    std::string _validitych;

    void Update() override;
    static void Reflect(eng::ComponentBuilder<WorkPermit>& b);
};
