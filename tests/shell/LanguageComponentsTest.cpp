// The language panel's buttons, the menu labels, the device-language labels
// and pictures, and the per-object converters.

#include <gtest/gtest.h>

#include "desk/ItemInfo.h"
#include "desk/OneTextConverter.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "shell/LanguageManager.h"
#include "shell/LanguagePanel.h"
#include "shell/MenuTranslator.h"
#include "shell/OneTextConverterText.h"
#include "shell/ServiceWords.h"
#include "shell/Words.h"

using eng::Prefs;

namespace {
// Puts single language components into a bare world over an in-memory store, without loading a
// scene. Two separate choices of language are at work: the player's, kept as keys in Prefs, and
// the device's, held in LanguageManager::mLanguage. Tests change one of them, usually step the
// world once so that the components notice, and read the text or button state that results. The
// store is installed anew before a test and closed after it, so no key carries over.
struct Languages : ::testing::Test {
    eng::World w;
    void SetUp() override { Prefs::Install(eng::Store::InMemory()); }
    void TearDown() override { Prefs::Close(); }
    // The default text is a marker: a label still reading it has not been written by any
    // component.
    eng::Text* Label(const std::string& name, const std::string& text = "scene text") {
        auto* t = w.CreateObject(name)->AddComponent<eng::Text>();
        t->text = text;
        return t;
    }
};
}  // namespace

TEST_F(Languages, ThePanelGreysOutTheChosenLanguage) {
    auto* panel = w.CreateObject("LanguagePanel")->AddComponent<LanguagePanel>();
    std::vector<eng::Button*> buttons;
    // Buttons() yields the addresses of the panel's button fields, which are filled through them.
    // The same order is kept in the vector, so a position is a language's index: 0 English, 2
    // Russian, 6 French.
    for (auto* slot : panel->Buttons()) {
        buttons.push_back(w.CreateObject("b")->AddComponent<eng::Button>());
        *slot = buttons.back();
    }
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> keys;
        int greyed;  // -1: none greyed, the previous state stays
        int languageInt;
    };
    // A value none of the later cases expects. The first case has no keys and must leave it at 3,
    // so that case has to stay first in the list.
    panel->languageInt = 3;
    for (const Case& c : std::vector<Case>{
             {"none set keeps the last state", {}, -1, 3},
             {"only russian", {{"russian", 50}}, 2, 2},
             {"english and russian: russian wins the panel",
              {{"english", 50}, {"russian", 50}},
              2,
              2},
             {"a flag stored as 6", {{"french", 6}}, 6, 6},
             {"english alone", {{"english", 50}}, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        // Undoes the greying of the previous case, so a button found grey was greyed by this step.
        for (auto* b : buttons) b->interactable = true;
        for (auto [k, v] : c.keys) Prefs::SetInt(k, v);
        w.Step(0.02f);
        // For a case with -1 no index matches, so the loop then demands that all eight buttons
        // stay enabled.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(buttons[static_cast<size_t>(i)]->interactable, i != c.greyed) << i;
        EXPECT_EQ(panel->languageInt, c.languageInt);
    }
    panel->TurkishButtonVoid();
    EXPECT_EQ(Prefs::GetInt("turkish"), 50);
    // The fallback of -1 tells a key written as 0 from one that is missing: choosing Turkish must
    // write the zero for English.
    EXPECT_EQ(Prefs::GetInt("english", -1), 0);
}

TEST_F(Languages, MenuLabelsFollowTheChosenLanguage) {
    auto* menu = w.CreateObject("Menu")->AddComponent<MenuTranslator>();
    auto* panel = w.CreateObject("Panel")->AddComponent<LanguagePanel>();
    menu->newGameTxt = Label("NewGame");
    menu->checkString = Label("Check");
    menu->languagePanel = panel;
    // With no language key set, a step must leave the labels as the scene has them.
    w.Step(0.02f);
    EXPECT_EQ(menu->newGameTxt->text, "scene text") << "no language chosen yet";
    Prefs::SetInt("russian", 50);
    w.Step(0.02f);
    EXPECT_EQ(menu->newGameTxt->text, "Новая игра");
    // The russian key is still 50 here. With both set the menu takes English, the reverse of the
    // language panel, where Russian wins.
    Prefs::SetInt("english", 50);
    w.Step(0.02f);
    EXPECT_EQ(menu->newGameTxt->text, "New Game");
    EXPECT_EQ(menu->checkString->text,
              "Are you sure you want to start a new game?All progress you have will be deleted");
    // Writes the whole set of keys, so the English and Russian flags from above no longer count; a
    // leftover English one would have won.
    shell::WriteLanguageKeys(shell::LanguageIndex::SimplifiedChinese);
    w.Step(0.02f);
    EXPECT_EQ(menu->newGameTxt->text, "新游戏");
}

TEST_F(Languages, DeviceLanguageTextsSkipAMissingVariantAndLookUpTheArray) {
    eng::Text* label = Label("L", "before");
    auto* c = label->gameObject()->AddComponent<LanguageTextComponent>();
    // The doubled backslash puts a backslash and an n into the string, two characters as scene
    // data carries them; the label must show a real line break instead.
    c->EnglishText = "Passport\\nof Dodududur";
    c->ChineseText = "";
    c->ChangLanguage(Language::Chinese);
    EXPECT_EQ(label->text, "before") << "an empty variant keeps the label";
    c->ChangLanguage(Language::English);
    EXPECT_EQ(label->text, "Passport\nof Dodududur");

    // Switched on, it swaps its Chinese text through the arrays first.
    label->gameObject()->SetActive(false);
    // Filled in while the object is off, because the lookup takes place when it is switched on.
    c->ChineseText = "旧*文本";
    // The Chinese text matches the second entry, index 1, so it is replaced by entry 1 of the
    // other array. The two arrays go by position and have to be kept in step.
    c->TextArr = {"别的", "旧*文本"};
    c->TextArr2 = {"其他", "新*文本"};
    LanguageManager::mLanguage = Language::Chinese;
    label->gameObject()->SetActive(true);
    // The star stays in the field; it becomes a line break just in what the label shows, as the
    // next check has it.
    EXPECT_EQ(c->ChineseText, "新*文本");
    EXPECT_EQ(label->text, "新\n文本");
}

TEST_F(Languages, TheManagerIsKeptOnceAndTellsTheSceneOnLoad) {
    auto* first = w.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    // The flag is up as soon as the component is added, before any step, so a second manager can
    // tell that it comes too late.
    EXPECT_TRUE(LanguageManager::isLoad);
    eng::GameObject* second = w.CreateObject("LanguageManager2");
    second->AddComponent<LanguageManager>();
    // The removal is checked after a step, not straight after the component is added.
    w.Step(0.02f);
    EXPECT_EQ(w.FindPath("LanguageManager2"), nullptr) << "a second manager removes itself";
    EXPECT_TRUE(first->gameObject()->keepOnLoad());
    eng::Text* label = Label("Sign", "?");
    auto* c = label->gameObject()->AddComponent<LanguageTextComponent>();
    c->EnglishText = "Border";
    c->ChineseText = "边境";
    LanguageManager::mLanguage = Language::Chinese;
    // Called by hand in place of a scene load. It reaches the label's component at once, with no
    // step in between.
    first->ChangLanguge();
    EXPECT_EQ(label->text, "边境");
}

TEST_F(Languages, ConvertersWriteTheChosenOrTheDeviceText) {
    auto* info = w.CreateObject("Stamp")->AddComponent<ItemInfo>();
    // No str is assigned to this one: it has to find the ItemInfo on its own object, which the
    // check of str below confirms.
    auto* auto_ = info->gameObject()->AddComponent<OneTextConverterItemInfoAuto>();
    auto_->english = "Stamp";
    auto_->turkish = "Mühür";
    Prefs::SetInt("turkish", 50);
    w.Step(0.02f);
    EXPECT_EQ(info->itemInfo, "Mühür");
    EXPECT_EQ(auto_->str.get(), info);

    auto* info2 = w.CreateObject("Key")->AddComponent<ItemInfo>();
    auto* byDevice = info2->gameObject()->AddComponent<OneTextConverterItemInfo>();
    // This converter is given its target by hand, unlike the one above.
    byDevice->str = info2;
    byDevice->english = "Key";
    byDevice->simplifiedchinese = "钥匙";
    // The turkish key is still set, yet the Chinese text is expected: this converter goes by the
    // device's language, not by the player's keys.
    LanguageManager::mLanguage = Language::Chinese;
    w.Step(0.02f);
    EXPECT_EQ(info2->itemInfo, "钥匙");
    info2->itemInfoCH = "钥匙CH";
    EXPECT_EQ(info2->Shown(), "钥匙CH") << "a Chinese device shows the second text";
}

// A plain test without the fixture, which would bring a world of its own. The language and the
// loaded flag look static but are read from the current world, so their values change as worlds
// come and go.
TEST(LanguageWorlds, TheLanguageAndTheManagerStayWithTheirWorld) {
    {
        eng::World first;
        first.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        LanguageManager::mLanguage = Language::Chinese;
        EXPECT_TRUE(LanguageManager::isLoad);
        EXPECT_TRUE(LanguageManager::mLanguage == Language::Chinese);
        {
            // Creating a world makes it the current one, so the same static names now answer for
            // it and not for the first.
            eng::World second;  // a world of its own starts from the device again
            EXPECT_FALSE(LanguageManager::isLoad);
            EXPECT_TRUE(LanguageManager::mLanguage == Language::English);
            auto* m = second.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
            EXPECT_FALSE(m->gameObject()->IsDestroying()) << "it is this world's first manager";
        }
        // The first world is made current explicitly after the second has gone; its language and
        // manager must have been kept meanwhile.
        first.MakeCurrent();
        EXPECT_TRUE(LanguageManager::mLanguage == Language::Chinese);
        EXPECT_TRUE(LanguageManager::isLoad);
    }
    eng::World next;
    EXPECT_FALSE(LanguageManager::isLoad);
    EXPECT_TRUE(LanguageManager::mLanguage == Language::English);
}

// The desktop's advert and video panels speak the player's language; the
// countdown keeps its place for the seconds in every one, and a message's own
// words are left as the game wrote them.
TEST_F(Languages, TheServicePanelsWordsFollowTheChosenLanguage) {
    EXPECT_EQ(shell::ServiceWord("Advertisement"), "Advertisement") << "no language yet";
    const char* countdowns[] = {"Closes in %s s", "Reward in %s s"};
    for (size_t i = 0; i < shell::kLanguageKeys.size(); ++i) {
        // Relies on kLanguageKeys having the same order as LanguageIndex.
        const auto language = static_cast<shell::LanguageIndex>(i);
        SCOPED_TRACE(shell::kLanguageKeys[i]);
        shell::WriteLanguageKeys(language);
        for (const char* c : countdowns) {
            const std::string line = shell::ServiceWord(c);
            // The first and last find agreeing means there is exactly one %s, the place where the
            // seconds go.
            EXPECT_NE(line.find("%s"), std::string::npos) << line;
            EXPECT_EQ(line.find("%s"), line.rfind("%s")) << line;
        }
        const bool english = language == shell::LanguageIndex::English;
        // Compares two truths: the word must stay as it is in English and must differ in any other
        // language, so a missing translation fails as well.
        EXPECT_EQ(shell::ServiceWord("Advertisement") == "Advertisement", english);
        EXPECT_EQ(shell::ServiceWord("Rewarded video") == "Rewarded video", english);
        EXPECT_NE(shell::ServiceWord("Close \u2715").find("\u2715"), std::string::npos)
            << "the close button keeps its cross";
        // A sentence that is not in the table comes back unchanged, whatever the language.
        EXPECT_EQ(shell::ServiceWord("The shop is closed."), "The shop is closed.");
    }
    shell::WriteLanguageKeys(shell::LanguageIndex::German);
    EXPECT_EQ(shell::ServiceWord("Reward in %s s"), "Belohnung in %s s");
}

// A label that names a word of the table takes its text in the chosen
// language, and the word's mouse form while a mouse is in use.
TEST_F(Languages, ALabelTakesItsWordAndTheMouseFormWithAMouse) {
    Prefs::SetInt("german", 50);
    struct Case {
        bool mouse;
        const char* shown;
    } cases[] = {{false, "Drücke R, um das Papier zu stempeln, auf das du schaust."},
                 {true, "Klicke auf das Papier, um es zu stempeln."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouse);
        // Hidden touch controls are what stands for a mouse being in use.
        eng::TouchControls::SetShown(!c.mouse);
        // A new label for each case, since one already written in German would not show whether
        // the mouse form is picked afresh.
        eng::Text* label = Label(c.mouse ? "Mouse" : "Touch");
        auto* conv = label->gameObject()->AddComponent<OneTextConverterText>();
        conv->str = label;
        conv->word = "desk.tip.stamp";
        w.Step(0.02f);
        EXPECT_EQ(label->text, c.shown);
    }
    // TearDown doesn't restore this, so it is set back to shown here.
    eng::TouchControls::SetShown(true);
}

// A language chosen while a label is shown (the menu's panel) reaches it at
// once; while the choice stands, what the code writes into the label stays.
TEST_F(Languages, ALabelFollowsALanguageChosenWhileItIsShown) {
    eng::Text* label = Label("Subtitle");
    auto* conv = label->gameObject()->AddComponent<OneTextConverterText>();
    conv->str = label;
    conv->word = "menu.subtitle";
    w.Step(0.02f);
    EXPECT_EQ(label->text, "scene text") << "no language chosen yet";
    // The expected texts come from the word table itself, indexed by LanguageIndex, so rewording
    // the subtitle doesn't break the test.
    const shell::Texts8 words = shell::WordTexts("menu.subtitle");
    for (auto language : {shell::LanguageIndex::SimplifiedChinese, shell::LanguageIndex::German,
                          shell::LanguageIndex::English}) {
        shell::WriteLanguageKeys(language);
        w.Step(0.02f);
        EXPECT_EQ(label->text, words[static_cast<size_t>(language)]);
    }
    // The keys are the same as at the last step, so the converter has no reason to write and must
    // not put its word back over this text.
    label->text = "written by the code";
    w.Step(0.02f);
    EXPECT_EQ(label->text, "written by the code");
}
