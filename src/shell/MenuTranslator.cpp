/*
 * Puts the menu's captions into its labels from two built-in tables, chosen by the language flags
 * in Prefs. MenuTranslator reads the flags again on each frame, so a new choice shows at the next
 * Update. TranslatorForMain reads them once in Start, so a later change does not reach its labels.
 * When neither flag is set, both leave the texts as they are.
 */
#include "shell/MenuTranslator.h"

#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "shell/LanguagePanel.h"
#include "shell/StoredKeys.h"

ENG_REGISTER(MenuTranslator)
ENG_REGISTER(TranslatorForMain)

namespace {
// Looks the Ref up once and passes over an empty one, so a scene may leave a label unassigned.
void SetText(const eng::Ref<eng::Text>& t, const char* s) {
    if (eng::Text* p = t.get()) p->text = s;
}
}  // namespace

void MenuTranslator::Reflect(eng::ComponentBuilder<MenuTranslator>& b) {
    b.Field("newGameTxt", &MenuTranslator::newGameTxt)
        .Field("continueTxt", &MenuTranslator::continueTxt)
        .Field("optionsTxt", &MenuTranslator::optionsTxt)
        .Field("exitTxt", &MenuTranslator::exitTxt)
        .Field("volumeTxt", &MenuTranslator::volumeTxt)
        .Field("languageTxt", &MenuTranslator::languageTxt)
        .Field("languageTxtInLanguage", &MenuTranslator::languageTxtInLanguage)
        .Field("closeTxt", &MenuTranslator::closeTxt)
        .Field("closeTxtInLanguage", &MenuTranslator::closeTxtInLanguage)
        .Field("checkString", &MenuTranslator::checkString)
        .Field("checkStart", &MenuTranslator::checkStart)
        .Field("optionsInOptionsTxt", &MenuTranslator::optionsInOptionsTxt)
        .Field("checkCancel", &MenuTranslator::checkCancel)
        .Field("languagePanel", &MenuTranslator::languagePanel);
}

void MenuTranslator::Update() {
    struct Labels {
        const char *newGame, *cont, *options, *exit, *volume, *language, *close, *check, *start,
            *cancel;
    };
    // The values follow the member order of Labels. All ten are plain strings, so a swapped pair
    // still compiles and shows the wrong caption.
    static const Labels kEnglish = {
        "New Game",
        "Continue",
        "Options",
        "Exit",
        "Volume",
        "Language",
        "Close",
        "Are you sure you want to start a new game?All progress you have will be deleted",
        "Start",
        "Cancel"};
    static const Labels kChinese = {
        "新游戏",   "继续", "选项", "出口",
        "音量设定", "语言", "关",   "你确定要开始新游戏吗？您的所有进度都将被删除",
        "开始",     "取消"};
    // One set of captions fills thirteen labels: the options, language and close words each go to
    // two.
    auto apply = [this](const Labels& l, int index) {
        SetText(newGameTxt, l.newGame);
        SetText(continueTxt, l.cont);
        SetText(optionsTxt, l.options);
        SetText(optionsInOptionsTxt, l.options);
        SetText(exitTxt, l.exit);
        SetText(volumeTxt, l.volume);
        SetText(languageTxt, l.language);
        SetText(languageTxtInLanguage, l.language);
        SetText(closeTxt, l.close);
        SetText(closeTxtInLanguage, l.close);
        SetText(checkString, l.check);
        SetText(checkStart, l.start);
        SetText(checkCancel, l.cancel);
        // The index is written on each frame too, 0 for English and 1 for Chinese, so while either
        // flag is set another value put there lasts only until the next Update.
        if (LanguagePanel* p = languagePanel.get()) p->languageInt = index;
    };
    // The two tests are independent: were both flags set, the Chinese captions would be written
    // last and stay.
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kEnglish))) apply(kEnglish, 0);
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kSimplifiedChinese))) apply(kChinese, 1);
}

void TranslatorForMain::Reflect(eng::ComponentBuilder<TranslatorForMain>& b) {
    b.Field("optionsTxt", &TranslatorForMain::optionsTxt)
        .Field("volumeTxt", &TranslatorForMain::volumeTxt)
        .Field("closeTxt", &TranslatorForMain::closeTxt);
}

void TranslatorForMain::Start() {
    if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kEnglish))) {
        SetText(optionsTxt, "Options");
        SetText(volumeTxt, "Volume");
        SetText(closeTxt, "Close");
    } else if (shell::IsSet(eng::Prefs::GetInt(shell::keys::kSimplifiedChinese))) {
        SetText(optionsTxt, "选项");
        SetText(volumeTxt, "音量设定");
        SetText(closeTxt, "关");
    }
}
