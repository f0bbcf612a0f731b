/*
 * Settles the device language when the first manager wakes and brings the language components in
 * line with it. The components read the shared value themselves when they are enabled, and after
 * each scene load the manager goes through them again. Label texts pass through WithLineBreaks on
 * the way, so the stored variants keep their break marks.
 */
#include "shell/LanguageManager.h"

#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

ENG_REGISTER(LanguageManager)
ENG_REGISTER(LanguageImageComponent)
ENG_REGISTER(LanguageTextComponent)
ENG_REGISTER(LanguageTextMeshComponent)

void LanguageManager::Awake() {
    // A second manager, as when a scene that holds one is loaded again, leaves before owner_ is
    // set. Its OnDestroy therefore doesn't clear isLoad, which still belongs to the first manager.
    if (isLoad) {
        eng::Destroy(gameObject());
        return;
    }
    isLoad = true;
    owner_ = true;
    eng::DontDestroyOnLoad(gameObject());
    // Only a system language reported as Chinese gives Chinese; every other value gives English.
    mLanguage = eng::Application::systemLanguage() == eng::SystemLanguage::Chinese
                    ? Language::Chinese
                    : Language::English;
    gameObject()->world()->GetSystem<eng::SceneManager>().AddLoadedListener(
        this, [this](const eng::SceneInfo&) { ChangLanguge(); });
}

void LanguageManager::OnDestroy() {
    // The run's manager going lets a later one in the same world take over.
    if (owner_) isLoad = false;
}

void LanguageManager::ChangLanguge() {
    for (auto* c : eng::FindObjectsOfType<LanguageImageComponent>(true))
        c->ChangLanguage(mLanguage);
    for (auto* c : eng::FindObjectsOfType<LanguageTextComponent>(true)) c->ChangLanguage(mLanguage);
    for (auto* c : eng::FindObjectsOfType<LanguageTextMeshComponent>(true))
        c->ChangLanguage(mLanguage);
}

// Returns a reference to one of its two arguments, so the strings passed in must outlive the use
// of the result.
const std::string& DeviceText(const std::string& english, const std::string& chinese) {
    return LanguageManager::mLanguage == Language::Chinese ? chinese : english;
}

// Builds a new string in one pass; the result is never longer than the input, so one reserve is
// enough. A backslash at the very end has no partner and is copied as it stands. The text one*two
// becomes two lines.
std::string WithLineBreaks(std::string s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (s[i] == '*') {
            out += '\n';
        } else {
            out += s[i];
        }
    }
    return out;
}

void LanguageImageComponent::Reflect(eng::ComponentBuilder<LanguageImageComponent>& b) {
    b.Field("mImage", &LanguageImageComponent::mImage)
        .Field("ChineseSprite", &LanguageImageComponent::ChineseSprite)
        .Field("EnglishSprite", &LanguageImageComponent::EnglishSprite);
}

void LanguageImageComponent::ChangLanguage(Language language) {
    // A reference left unbound is looked up on the same object once and then kept; with no image
    // there either, the call does nothing.
    if (!mImage) mImage = GetComponent<eng::Image>();
    if (!mImage) return;
    // The sprite is assigned even when it is null, whereas the text components keep their label
    // when a variant is empty.
    mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

void LanguageTextComponent::Reflect(eng::ComponentBuilder<LanguageTextComponent>& b) {
    b.Field("mText", &LanguageTextComponent::mText)
        .Field("ChineseText", &LanguageTextComponent::ChineseText)
        .Field("EnglishText", &LanguageTextComponent::EnglishText)
        .Field("TextArr", &LanguageTextComponent::TextArr)
        .Field("TextArr2", &LanguageTextComponent::TextArr2);
}

void LanguageTextComponent::OnEnable() {
    // The two arrays are read as pairs, up to the shorter length, and the first entry equal to
    // ChineseText is replaced by its partner. The break is needed because ChineseText has just
    // changed: with the pairs A to B and B to C, going on would carry A past B to C in the same
    // pass.
    for (size_t i = 0; i < TextArr.size() && i < TextArr2.size(); ++i)
        if (TextArr[i] == ChineseText) {
            ChineseText = TextArr2[i];
            break;
        }
    ChangLanguage(LanguageManager::mLanguage);
}

// Runs at each enabling and again after a scene load, so it has to be repeatable: it writes from
// the stored variants and never from the text the label shows.
void LanguageTextComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<eng::Text>();
    if (!mText) return;
    const std::string& t = language == Language::Chinese ? ChineseText : EnglishText;
    if (t.empty()) return;  // a missing variant keeps what the label shows
    mText->text = WithLineBreaks(t);
}

void LanguageTextMeshComponent::Reflect(eng::ComponentBuilder<LanguageTextMeshComponent>& b) {
    b.Field("mText", &LanguageTextMeshComponent::mText)
        .Field("ChineseText", &LanguageTextMeshComponent::ChineseText)
        .Field("EnglishText", &LanguageTextMeshComponent::EnglishText);
}

void LanguageTextMeshComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<eng::TextMesh>();
    if (!mText) return;
    const std::string& t = language == Language::Chinese ? ChineseText : EnglishText;
    if (t.empty()) return;
    mText->text = WithLineBreaks(t);
}
