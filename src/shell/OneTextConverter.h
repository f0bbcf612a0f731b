#pragma once
// Per-object texts in eight languages, written once at start into the
// object's label, its desk label or its town label.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shell/Language.h"

namespace eng {
class Text;
}
class ItemInfo;
class GlobalItemInfo;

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

// Into a town object's label (by the chosen language).
class OneTextConverter : public EightTexts {
    ENG_COMPONENT(OneTextConverter)
public:
    eng::Ref<GlobalItemInfo> str;
    void Start() override;
    static void Reflect(eng::ComponentBuilder<OneTextConverter>& b);
};

// Into a desk label, by the device language: the Chinese text on a Chinese
// device, the English one elsewhere.
class OneTextConverterItemInfo : public EightTexts {
    ENG_COMPONENT(OneTextConverterItemInfo)
public:
    eng::Ref<ItemInfo> str;
    void Start() override;
    static void Reflect(eng::ComponentBuilder<OneTextConverterItemInfo>& b);
};

// Into the desk label on its own object (by the chosen language).
class OneTextConverterItemInfoAuto : public EightTexts {
    ENG_COMPONENT(OneTextConverterItemInfoAuto)
public:
    eng::Ref<ItemInfo> str;
    void Start() override;
    static void Reflect(eng::ComponentBuilder<OneTextConverterItemInfoAuto>& b);
};

// Into an interface label (by the chosen language).
class OneTextConverterText : public EightTexts {
    ENG_COMPONENT(OneTextConverterText)
public:
    eng::Ref<eng::Text> str;
    void Start() override;
    static void Reflect(eng::ComponentBuilder<OneTextConverterText>& b);
};
