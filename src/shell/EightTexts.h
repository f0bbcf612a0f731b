#pragma once
// The eight texts of one label, one per language, that the converters write
// into the label at start.

#include <string>

#include "engine/core/Component.h"
#include "shell/Language.h"

// The eight texts every converter holds, in key order; the Portuguese field
// keeps the spelling scene content uses.
class EightTexts : public eng::Behaviour {
public:
    std::string english, simplifiedchinese, russian, spanish, german, poruguese, french, turkish;

    [[nodiscard]] shell::Texts8 Texts() const {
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
            .Field("turkish", &EightTexts::turkish);
    }
};
