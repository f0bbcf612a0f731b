#pragma once
// The eight texts of one label, one per language, that the converters write
// into the label at start: the table of words' entry `word` names, or, where
// the content writes them in place (the days' citizens), the eight fields.

#include <string>

#include "engine/core/Component.h"
#include "shell/Language.h"
#include "shell/Words.h"

// The eight texts every converter holds, in key order; the Portuguese field
// keeps the spelling scene content uses.
class EightTexts : public eng::Behaviour {
public:
    std::string english, simplifiedchinese, russian, spanish, german, poruguese, french, turkish;
    std::string word;  // an id in the table of words (its ".click" form with a mouse)

    [[nodiscard]] shell::Texts8 Texts() const {
        if (!word.empty()) return shell::WordTexts(shell::ControlId(word));
        return {english, simplifiedchinese, russian, spanish, german, poruguese, french, turkish};
    }

protected:
    template <class T>
    static void ReflectTexts(eng::ComponentBuilder<T>& b) {
        b.Field("english", &EightTexts::english)
            .Field("simplifiedchinese", &EightTexts::simplifiedchinese)
            .Field("russian", &EightTexts::russian)
            .Field("spanish", &EightTexts::spanish)
            .Field("german", &EightTexts::german)
            .Field("poruguese", &EightTexts::poruguese)
            .Field("french", &EightTexts::french)
            .Field("turkish", &EightTexts::turkish)
            .Field("word", &EightTexts::word);
    }
};
