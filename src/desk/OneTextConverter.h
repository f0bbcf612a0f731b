#pragma once
// Per-object texts in eight languages, written once at start into the
// object's desk label or its town label. Interface labels have
// shell/OneTextConverterText.h.

#include "engine/core/Ref.h"
#include "shell/EightTexts.h"

class ItemInfo;
class GlobalItemInfo;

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
