/*
 * Chooses the text the desk shows for an object. Shown tries three sources in order: itemInfoCH on
 * a Chinese device, the plain itemInfo when no language from Russian onwards is chosen, and
 * otherwise a row of kLabels found by its English text. The object itself is never changed, so
 * code that compares itemInfo keeps seeing the same name in whatever language the label appears.
 */
#include "desk/ItemInfo.h"

#include <array>
#include <string_view>

#include "shell/Language.h"
#include "shell/LanguageManager.h"

ENG_REGISTER(ItemInfo)

namespace {

// The desk's labels in Russian, Spanish, German, Portuguese, French and
// Turkish, by their English text.
struct Label {
    // The lookup key. It must equal itemInfo letter for letter, as the comparison is exact and
    // case-sensitive.
    std::string_view english;
    // Order matters: position n holds the text for language index n + 2.
    std::array<std::string_view, 6> others;
};

// "Turn On" and "OS" are written into the computer's label by PlayerDeskController::Look, so those
// two keys have to stay the same in both places.
constexpr Label kLabels[] = {
    {"Passport", {"Паспорт", "Pasaporte", "Reisepass", "Passaporte", "Passeport", "Pasaport"}},
    {"Entry permit",
     {"Разрешение на въезд", "Permiso de entrada", "Einreiseerlaubnis", "Autorização de entrada",
      "Permis d'entrée", "Giriş izni"}},
    {"Work permit",
     {"Разрешение на работу", "Permiso de trabajo", "Arbeitserlaubnis", "Autorização de trabalho",
      "Permis de travail", "Çalışma izni"}},
    {"Diplomat permit",
     {"Дипломатическое разрешение", "Permiso diplomático", "Diplomatengenehmigung",
      "Autorização diplomática", "Permis diplomatique", "Diplomatik izin"}},
    {"Additional entry permit",
     {"Дополнительное разрешение на въезд", "Permiso de entrada adicional",
      "Zusätzliche Einreiseerlaubnis", "Autorização de entrada adicional",
      "Permis d'entrée supplémentaire", "Ek giriş izni"}},
    {"Vaccination certificate",
     {"Сертификат о вакцинации", "Certificado de vacunación", "Impfbescheinigung",
      "Certificado de vacinação", "Certificat de vaccination", "Aşı sertifikası"}},
    {"Note", {"Записка", "Nota", "Zettel", "Bilhete", "Mot", "Not"}},
    {"Approved stamp",
     {"Печать одобрения", "Sello de aprobación", "Genehmigungsstempel", "Carimbo de aprovação",
      "Tampon d'approbation", "Onay mührü"}},
    {"Denied stamp",
     {"Печать отказа", "Sello de denegación", "Ablehnungsstempel", "Carimbo de recusa",
      "Tampon de refus", "Ret mührü"}},
    {"Locker key",
     {"Ключ от шкафчика", "Llave del casillero", "Spindschlüssel", "Chave do armário",
      "Clé du casier", "Dolap anahtarı"}},
    {"Next", {"Следующий", "Siguiente", "Nächster", "Próximo", "Suivant", "Sıradaki"}},
    {"Turn On", {"Включить", "Encender", "Einschalten", "Ligar", "Allumer", "Aç"}},
    {"OS", {"Компьютер", "Computadora", "Computer", "Computador", "Ordinateur", "Bilgisayar"}},
    {"5 grevnes", {"5 гревен", "5 grevnes", "5 Grevne", "5 grevnes", "5 grevnes", "5 grevne"}},
    {"10 grevnes",
     {"10 гревен", "10 grevnes", "10 Grevne", "10 grevnes", "10 grevnes", "10 grevne"}},
    {"20 grevnes",
     {"20 гревен", "20 grevnes", "20 Grevne", "20 grevnes", "20 grevnes", "20 grevne"}},
    {"Apples", {"Яблоки", "Manzanas", "Äpfel", "Maçãs", "Pommes", "Elmalar"}},
};

}  // namespace

std::string ItemInfo::Shown() const {
    if (LanguageManager::mLanguage == Language::Chinese) return itemInfoCH;
    // Without a choice the index is 0, which the next test sends to the English text.
    const auto chosen = shell::ChosenLanguage();
    const auto index = chosen ? static_cast<int>(*chosen) : 0;
    if (index < static_cast<int>(shell::LanguageIndex::Russian)) return itemInfo;
    // The first two languages have no column, hence the minus 2: "Passport" with index 4 reads
    // others[2], "Reisepass". A label with no row falls through and is shown as it stands.
    for (const Label& l : kLabels)
        if (l.english == itemInfo) return std::string(l.others[static_cast<size_t>(index) - 2]);
    return itemInfo;
}
