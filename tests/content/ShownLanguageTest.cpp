// Every text a player can see follows the chosen language. Each scene of the
// list, with every part of it that can be opened shown, and each panel of the
// panel kit, are looked at in the eight languages: a text shown (its object
// active, the text not empty) that still reads as in English while another
// language is chosen fails, unless it is one of the few words the two
// languages share; so do a text left empty where English has words and a
// letter neither of the game's fonts can draw.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "shell/BasePanel.h"
#include "shell/Language.h"
#include "shell/LanguagePanel.h"
#include "shell/UIManager.h"
#include "shell/Words.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kLanguages = shell::Words::kCodes.size();

// What a player reads the same in English and in another language: a text
// (`text`), or whatever a kind of field shows (the end of its object's path,
// `where`), in the languages named ("" for all seven), and why.
struct Shared {
    std::string_view text;
    std::string_view where;
    std::string_view languages;
    std::string_view why;
};
constexpr std::string_view kOwnName = "each language is named in its own words on the panel";
constexpr std::string_view kSameWord = "the word these languages use as well";
constexpr Shared kShared[] = {
    {"DODUDUDUR", "", "", "the country's name, written as the game's title"},
    {"Grevne", "", "", "the name of the country's money"},
    {"X", "", "", "the cross of a close button"},
    {"C", "", "", "the key's name on the keyboard"},
    {"E", "", "", "the key's name on the keyboard"},
    {"Seven", "Canvas/Plus/Label", "", "the click tests' button, never shown in the game"},
    {"English", "", "", kOwnName},
    {"简体中文", "", "", kOwnName},
    {"Русский", "", "", kOwnName},
    {"Español", "", "", kOwnName},
    {"Deutsch", "", "", kOwnName},
    {"Português", "", "", kOwnName},
    {"Français", "", "", kOwnName},
    {"Türkçe", "", "", kOwnName},
    {"OK", "", "de pt fr", kSameWord},
    {"Start", "", "de", kSameWord},
    {"Details", "", "de", kSameWord},
    {"Name", "", "de", kSameWord},
    {"Pause", "", "de fr", kSameWord},
    {"Options", "", "fr", kSameWord},
    {"Volume", "", "pt fr", kSameWord},
    {"No", "", "es", kSameWord},
    {"Transit", "", "fr tr", kSameWord},
    {"Filter", "", "de", kSameWord},
    {"MSAA 4×", "", "", "the graphics term, written so in every language"},
    {"", "/Face/Name", "", "a citizen's name, as the papers spell it"},
    {"", "WantedPanel/*/Name", "", "a wanted man's or woman's name"},
    {"", "/Face/Country", "", "a country's name"},
    {"", "/Face/Number", "", "a document's number"},
    {"", "/Face/Gender", "", "the sex as passports print it, M or F"},
    {"", "/Face/Vaccine", "", "the vaccine's name"},
    {"", "Resolution/Caption", "", "the screen's size in pixels, 1920 x 1080"},
};

bool HasLatinLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// `where` ends with `pattern`, where a '*' stands for one name of the path.
bool EndsLike(std::string_view where, std::string_view pattern) {
    const size_t star = pattern.find('*');
    if (star == pattern.npos) return where.ends_with(pattern);
    const std::string_view tail = pattern.substr(star + 1);
    if (!where.ends_with(tail)) return false;
    const std::string_view rest = where.substr(0, where.size() - tail.size());
    const size_t slash = rest.rfind('/');
    return slash != rest.npos && rest.substr(0, slash + 1).ends_with(pattern.substr(0, star));
}

// True for a text that may read as in English in the language `code`.
bool SameInBoth(std::string_view where, std::string_view text, std::string_view code) {
    // Figures, a date, a mark: nothing to translate.
    if (!HasLatinLetter(text)) return true;
    for (const Shared& s : kShared) {
        if (!s.text.empty() && s.text != text) continue;
        if (!s.where.empty() && !EndsLike(where, s.where)) continue;
        if (s.languages.empty() || s.languages.find(code) != s.languages.npos) return true;
    }
    return false;
}

// What a player sees: the text of each text on an active object, by where it
// is (empty for one that shows nothing).
using Sight = std::map<std::string, std::string>;

std::string Plain(const std::vector<eng::TextMarkup::Run>& runs) {
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

void LookAt(const eng::GameObject& top, const std::string& where, Sight& out) {
    for (const eng::Text* t : top.GetComponentsInChildren<eng::Text>())
        if (t->enabled()) out[where + t->gameObject()->Path()] = t->shownText();
    for (const eng::TextMesh* t : top.GetComponentsInChildren<eng::TextMesh>())
        if (t->enabled()) out[where + t->gameObject()->Path()] = Plain(t->runs());
}

void LookAtAll(const eng::World& w, const std::string& where, Sight& out) {
    for (const eng::Transform* root : w.Roots()) LookAt(*root->gameObject(), where, out);
}

// The player's choice of language: as the store keeps it and, where a
// language panel is up, on its button.
void Choose(eng::World& w, size_t language) {
    shell::WriteLanguageKeys(static_cast<shell::LanguageIndex>(language));
    for (LanguagePanel* p : w.FindObjectsOfType<LanguagePanel>())
        if (eng::Button* b = p->Buttons()[language]->get()) {
            eng::PointerEventData click;
            b->OnPointerClick(click);
        }
    w.StepFrames(2);
}

// A fresh world, its store holding the language chosen, with `scene` loaded.
struct Game {
    eng::World w;
    explicit Game(const std::string& scene, size_t language) {
        w.MakeCurrent();
        eng::Prefs::Install(eng::Store::InMemory());
        shell::WriteLanguageKeys(static_cast<shell::LanguageIndex>(language));
        auto& sm = w.GetSystem<eng::SceneManager>();
        std::string err;
        EXPECT_TRUE(sm.LoadList(err)) << err;
        const eng::SceneInfo* s = sm.Find(scene);
        EXPECT_NE(s, nullptr) << scene;
        if (s) {
            EXPECT_TRUE(sm.LoadNow(*s, err)) << err;
        }
        w.StepFrames(2);
        // The menu's keeping of the choice across its opening is not this
        // test's: the language is chosen once more with the scene up.
        Choose(w, language);
    }
    ~Game() { eng::Prefs::Close(); }
};

// The scene as it opens, then with everything in it that opens shown: its
// dialogs, the computer's screens, the papers of the queue.
Sight LookAtScene(const std::string& scene, size_t language) {
    Sight sight;
    Game g(scene, language);
    LookAtAll(g.w, scene + ": ", sight);
    std::vector<eng::GameObject*> hidden;
    for (const eng::Transform* root : g.w.Roots())
        for (eng::Transform* t : root->gameObject()->GetComponentsInChildren<eng::Transform>(true))
            if (!t->gameObject()->activeSelf()) hidden.push_back(t->gameObject());
    for (eng::GameObject* o : hidden) o->SetActive(true);
    Choose(g.w, language);
    LookAtAll(g.w, scene + ", opened: ", sight);
    return sight;
}

// The panels of the panel kit: the templates in resources/UI (the root
// canvas, Canvas.json, aside), each named after its panel's class.
std::vector<std::string> Panels() {
    std::vector<std::string> out;
    for (const auto& e :
         fs::directory_iterator(fs::path(eng::Assets::ContentRoot()) / "resources/UI")) {
        const std::string name = e.path().stem().string();
        if (e.path().extension() == ".json" && name.ends_with("Panel")) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Each panel of the kit shown by itself over the game's scene.
Sight LookAtPanels(const std::vector<std::string>& panels, size_t language) {
    Sight sight;
    Game g("Main", language);
    for (const std::string& panel : panels) {
        BasePanel* shown = UIManager::Instance().ShowPanel(panel);
        EXPECT_NE(shown, nullptr) << panel;
        if (!shown) continue;
        g.w.StepFrames(1);
        // The officer's card writes the device's language as it opens; the
        // player's choice is made again over it, as on the menu.
        Choose(g.w, language);
        LookAt(*shown->gameObject(), panel + ": ", sight);
        UIManager::Instance().HidePanel(panel);
        g.w.StepFrames(1);
    }
    return sight;
}

// The two fonts the game draws with, opened to ask which characters they have.
class Fonts {
public:
    Fonts() {
        eng::FontLibrary::Files files;
        std::string err;
        EXPECT_TRUE(eng::FontLibrary::FindFiles(eng::FontLibrary::DefaultFolders(), files, err))
            << err;
        EXPECT_EQ(TTF_Init(), 0);
        latin_ = TTF_OpenFont(files.latin.c_str(), 16);
        cjk_ = TTF_OpenFont(files.cjk.c_str(), 16);
        EXPECT_TRUE(latin_ && cjk_);
    }
    ~Fonts() {
        if (latin_) TTF_CloseFont(latin_);
        if (cjk_) TTF_CloseFont(cjk_);
        TTF_Quit();
    }
    // The first character of `text` that neither font has, or 0.
    [[nodiscard]] char32_t Missing(std::string_view text) const {
        if (!latin_ || !cjk_) return 0;
        std::u32string cps;
        eng::TextLayout::DecodeUtf8(text, cps);
        for (char32_t cp : cps)
            if (cp >= 0x20 && !TTF_GlyphIsProvided32(latin_, cp) &&
                !TTF_GlyphIsProvided32(cjk_, cp))
                return cp;
        return 0;
    }

private:
    TTF_Font* latin_ = nullptr;
    TTF_Font* cjk_ = nullptr;
};

// Looks in the eight languages; fails on a text still the English one, on one
// left empty where English has words, and on a letter without a glyph.
template <class LookFn>
void ExpectEveryLanguage(LookFn look) {
    const Fonts fonts;
    const Sight english = look(0);
    for (size_t i = 0; i < kLanguages; ++i) {
        const std::string_view code = shell::Words::kCodes[i];
        SCOPED_TRACE(code);
        const Sight shown = i == 0 ? english : look(i);
        for (const auto& [where, text] : shown) {
            if (const char32_t cp = fonts.Missing(text))
                ADD_FAILURE() << where << " \"" << text << "\": no glyph for U+" << std::hex
                              << static_cast<int>(cp);
            auto in = english.find(where);
            if (i == 0 || in == english.end()) continue;
            if (text.empty() && !in->second.empty())
                ADD_FAILURE() << where << " shows nothing in " << code << ", \"" << in->second
                              << "\" in en";
            if (!text.empty() && in->second == text && !SameInBoth(where, text, code))
                ADD_FAILURE() << where << " reads \"" << text << "\" in " << code << " as in en";
        }
    }
}

std::vector<std::string> SceneNames() {
    eng::Value list;
    std::string err;
    std::vector<std::string> out;
    if (!eng::ReadContentJson("scenes/scenes.json", list, err)) return out;
    if (const eng::Value* scenes = list.Find("scenes"); scenes && scenes->IsArray())
        for (const eng::Value& s : scenes->AsArray())
            if (const eng::Value* n = s.Find("name"); n && n->IsString())
                out.push_back(n->AsString());
    return out;
}

class ShownTexts : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ShownTexts, FollowTheChosenLanguage) {
    ExpectEveryLanguage([&](size_t language) { return LookAtScene(GetParam(), language); });
}

INSTANTIATE_TEST_SUITE_P(InEveryScene, ShownTexts, ::testing::ValuesIn(SceneNames()),
                         [](const auto& info) { return info.param; });

TEST(ShownPanelTexts, EveryPanelOfTheKitFollowsTheChosenLanguage) {
    const std::vector<std::string> panels = Panels();
    ASSERT_GT(panels.size(), 10u);
    const Sight english = LookAtPanels(panels, 0);
    EXPECT_GT(std::count_if(english.begin(), english.end(),
                            [](const auto& shown) { return !shown.second.empty(); }),
              std::ssize(panels))
        << "the panels show their words";
    ExpectEveryLanguage([&](size_t language) { return LookAtPanels(panels, language); });
}

TEST(ShownPanelTexts, EveryWordOfTheTableHasItsGlyphs) {
    const Fonts fonts;
    for (const auto& [id, entry] : shell::Words::Game().entries())
        for (size_t i = 0; i < kLanguages; ++i) {
            const std::string plain = eng::TextMarkup::PlainText(entry.texts[i]);
            if (const char32_t cp = fonts.Missing(plain))
                ADD_FAILURE() << id << " (" << shell::Words::kCodes[i] << ") \"" << plain
                              << "\": no glyph for U+" << std::hex << static_cast<int>(cp);
        }
}
