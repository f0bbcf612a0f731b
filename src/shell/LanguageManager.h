#pragma once
// The device language, read from the system once for the whole run (the
// world), and the
// components that swap a label or a picture between its English and Chinese
// variants by it. One manager lives across scene loads; on every load it
// tells the new scene's language components what to show.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/WorldLocal.h"

namespace eng {
class Image;
class Text;
class TextMesh;
class Sprite;
}  // namespace eng

enum class Language { English = 0, Chinese = 1 };

template <>
struct eng::EnumNames<Language> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 2> kNames = {"English", "Chinese"};
};

// The run's device language and whether its manager exists, kept with the
// world so that a new run, or a new test, starts from the device again.
struct LanguageState : eng::System {
    explicit LanguageState(eng::World& /*w*/) {}
    Language language = Language::English;
    bool loaded = false;
};

class LanguageManager : public eng::Behaviour {
    ENG_COMPONENT(LanguageManager)
public:
    static inline eng::WorldLocal<LanguageState, Language, &LanguageState::language> mLanguage;
    static inline eng::WorldLocal<LanguageState, bool, &LanguageState::loaded> isLoad;

    void Awake() override;
    void OnDestroy() override;
    // Applies mLanguage to every language image, text and 3D text loaded.
    void ChangLanguge();

    static void Reflect(eng::ComponentBuilder<LanguageManager>& b) {
        b.Method("ChangLanguge", &LanguageManager::ChangLanguge);
    }

private:
    bool owner_ = false;
};

// The text a two-text item shows on this device.
[[nodiscard]] const std::string& DeviceText(const std::string& english, const std::string& chinese);

// Replaces the two characters backslash-n, and every '*', by a line break.
[[nodiscard]] std::string WithLineBreaks(std::string s);

class LanguageImageComponent : public eng::Behaviour {
    ENG_COMPONENT(LanguageImageComponent)
public:
    eng::Ref<eng::Image> mImage;
    std::shared_ptr<const eng::Sprite> ChineseSprite;
    std::shared_ptr<const eng::Sprite> EnglishSprite;

    void OnEnable() override { ChangLanguage(LanguageManager::mLanguage); }
    void ChangLanguage(Language language);

    static void Reflect(eng::ComponentBuilder<LanguageImageComponent>& b);
};

class LanguageTextComponent : public eng::Behaviour {
    ENG_COMPONENT(LanguageTextComponent)
public:
    eng::Ref<eng::Text> mText;
    std::string ChineseText;
    std::string EnglishText;
    std::vector<std::string> TextArr;
    std::vector<std::string> TextArr2;

    void OnEnable() override;
    void ChangLanguage(Language language);

    static void Reflect(eng::ComponentBuilder<LanguageTextComponent>& b);
};

class LanguageTextMeshComponent : public eng::Behaviour {
    ENG_COMPONENT(LanguageTextMeshComponent)
public:
    eng::Ref<eng::TextMesh> mText;
    std::string ChineseText;
    std::string EnglishText;

    void OnEnable() override { ChangLanguage(LanguageManager::mLanguage); }
    void ChangLanguage(Language language);

    static void Reflect(eng::ComponentBuilder<LanguageTextMeshComponent>& b);
};
