/*
 * Writes one of an object's eight texts into its label when the object starts, so a language
 * chosen later is not picked up here. Two of the converters leave the choice to ApplyChosen, while
 * the third looks only at the device language.
 */
#include "desk/OneTextConverter.h"

#include "desk/ItemInfo.h"
#include "shell/LanguageManager.h"
#include "world/GlobalItemInfo.h"

ENG_REGISTER(OneTextConverter)
ENG_REGISTER(OneTextConverterItemInfo)
ENG_REGISTER(OneTextConverterItemInfoAuto)

void OneTextConverter::Reflect(eng::ComponentBuilder<OneTextConverter>& b) {
    ReflectTexts(b);
    b.Field("str", &OneTextConverter::str);
}
void OneTextConverter::Start() {
    if (GlobalItemInfo* s = str.get()) shell::ApplyChosen(s->itemInfo, Texts());
}

void OneTextConverterItemInfo::Reflect(eng::ComponentBuilder<OneTextConverterItemInfo>& b) {
    ReflectTexts(b);
    b.Field("str", &OneTextConverterItemInfo::str);
}
void OneTextConverterItemInfo::Start() {
    if (ItemInfo* s = str.get())
        s->itemInfo = LanguageManager::mLanguage == Language::Chinese ? simplifiedchinese : english;
}

void OneTextConverterItemInfoAuto::Reflect(eng::ComponentBuilder<OneTextConverterItemInfoAuto>& b) {
    ReflectTexts(b);
    b.Field("str", &OneTextConverterItemInfoAuto::str);
}
void OneTextConverterItemInfoAuto::Start() {
    // The label is looked up on this object, which replaces a str set in content; without an
    // ItemInfo nothing is written.
    str = GetComponent<ItemInfo>();
    if (ItemInfo* s = str.get()) shell::ApplyChosen(s->itemInfo, Texts());
}
