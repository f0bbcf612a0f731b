/*
 * Copies three stored values into their labels on each Update. Name and validity go through
 * desk::ShowValue and the job through desk::ShowWord, each with its partner string ending in "ch";
 * no result is kept between frames.
 */
#include "desk/WorkPermit.h"

#include "desk/DocumentLabel.h"
#include "engine/ui/Text.h"

ENG_REGISTER(WorkPermit)

void WorkPermit::Reflect(eng::ComponentBuilder<WorkPermit>& b) {
    b.Field("nameText", &WorkPermit::nameText)
        .Field("jobText", &WorkPermit::jobText)
        .Field("dateOfValidityText", &WorkPermit::dateOfValidityText)
        .Field("_name", &WorkPermit::_name)
        .Field("_namech", &WorkPermit::_namech)
        .Field("_job", &WorkPermit::_job)
        .Field("_jobch", &WorkPermit::_jobch)
        .Field("_validity", &WorkPermit::_validity)
        .Field("_validitych", &WorkPermit::_validitych);
}

void WorkPermit::Update() {
    desk::ShowValue(nameText, _name, _namech);
    desk::ShowWord(jobText, _job, _jobch);
    desk::ShowValue(dateOfValidityText, _validity, _validitych);
}
