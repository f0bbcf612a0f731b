// The family's letter in the house: "keye" opens it again (not over the
// open newspaper). (The letter's own panel comes with the story.)

#include "shell/UseRows.h"
#include "shell/Words.h"
#include "world/PlayerRaycast.h"

namespace {
const shell::UseRow<PlayerRaycast> kLetterRow{
    "letter",

    [](PlayerRaycast& ray, eng::GameObject&) {
        return shell::Offer(shell::Word("walk.letter.prompt"), !ray.NewspaperShown());
    },
    [](PlayerRaycast& ray, eng::GameObject&) { ray.OpenLetter(); }};
}  // namespace
