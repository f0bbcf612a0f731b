/*
 * Builds the save warnings from parallel tables of translations and paints the result as a dark
 * red strip with a border. Paint asks Text for the words each time; Text looks first at the open
 * store's present problem, then, early in a run, at what the store reports about its loading. Both
 * routes pick their sentences by one language index. The only state held here is the callback that
 * supplies that index: the rest is read afresh from the store and the world, so the strip comes
 * and goes without being told to.
 */
#include "engine/render/SaveNotice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/UiPainter.h"
#include "engine/store/Prefs.h"

namespace eng {

namespace {

using Texts = std::array<std::string_view, SaveNotice::kLanguages>;

// The tables are indexed by language, so their entries must keep the order the header gives. An
// entry too few still compiles and leaves the last language empty. Titles carry no closing mark
// because TextFor adds the separator.
const Texts kTitle = {
    "The game can't be saved",
    "无法保存游戏",
    "Не удаётся сохранить игру",
    "No se puede guardar la partida",
    "Das Spiel kann nicht gespeichert werden",
    "Não é possível salvar o jogo",
    "Impossible de sauvegarder la partie",
    "Oyun kaydedilemiyor",
};
const Texts kReadOnly = {
    "The save file is read-only.",
    "存档文件为只读。",
    "Файл сохранения доступен только для чтения.",
    "El archivo de guardado es de solo lectura.",
    "Die Speicherdatei ist schreibgeschützt.",
    "O arquivo de salvamento é somente leitura.",
    "Le fichier de sauvegarde est en lecture seule.",
    "Kayıt dosyası salt okunur.",
};
const Texts kDiskFull = {
    "The disk is full.",
    "磁盘已满。",
    "Диск заполнен.",
    "El disco está lleno.",
    "Der Datenträger ist voll.",
    "O disco está cheio.",
    "Le disque est plein.",
    "Disk dolu.",
};
const Texts kLocked = {
    "Another copy of the game is using the save file.",
    "另一个游戏进程正在使用存档文件。",
    "Файл сохранения занят другой копией игры.",
    "Otra copia del juego está usando el archivo de guardado.",
    "Eine andere Instanz des Spiels verwendet die Speicherdatei.",
    "Outra cópia do jogo está usando o arquivo de salvamento.",
    "Une autre copie du jeu utilise le fichier de sauvegarde.",
    "Kayıt dosyası oyunun başka bir kopyası tarafından kullanılıyor.",
};
const Texts kOther = {
    "The save file can't be written.",
    "无法写入存档文件。",
    "Не удаётся записать файл сохранения.",
    "No se puede escribir el archivo de guardado.",
    "Die Speicherdatei kann nicht geschrieben werden.",
    "Não é possível gravar o arquivo de salvamento.",
    "Impossible d'écrire le fichier de sauvegarde.",
    "Kayıt dosyasına yazılamıyor.",
};
// Follows whichever reason is given, so it has to read correctly after each of them.
const Texts kKept = {
    "Your progress is kept and will be saved as soon as possible.",
    "你的进度会暂时保留，并将尽快保存。",
    "Ваш прогресс не потерян и будет сохранён при первой возможности.",
    "Tu progreso se conserva y se guardará en cuanto sea posible.",
    "Dein Fortschritt bleibt erhalten und wird gespeichert, sobald es wieder geht.",
    "Seu progresso está guardado e será salvo assim que possível.",
    "Votre progression est conservée et sera sauvegardée dès que possible.",
    "İlerlemeniz korunuyor ve mümkün olan ilk anda kaydedilecek.",
};

// Said for the first seconds of a run whose saved game could not be read,
// whole (it was set aside, %s is where) or in part (%s, the values that
// start afresh).
const Texts kSetAside = {
    "The saved game could not be read, so a new game starts. The old file was kept: %s",
    "无法读取存档，已开始新游戏。旧文件已保留：%s",
    "Сохранение не удалось прочитать, начата новая игра. Старый файл сохранён: %s",
    "No se pudo leer la partida guardada y empieza una nueva. El archivo anterior se "
    "conservó: %s",
    "Der Spielstand konnte nicht gelesen werden, ein neues Spiel beginnt. Die alte Datei "
    "bleibt erhalten: %s",
    "Não foi possível ler o jogo salvo, então um novo jogo começa. O arquivo antigo foi "
    "mantido: %s",
    "La sauvegarde n'a pas pu être lue : une nouvelle partie commence. L'ancien fichier est "
    "conservé : %s",
    "Kayıtlı oyun okunamadı, yeni bir oyun başlıyor. Eski dosya saklandı: %s",
};
// The %s takes the list from KeyList. Neighbouring literals join into one entry, so only the
// commas part the languages: dropping one would merge two translations and shift those after it.
const Texts kReset = {
    "Some saved values could not be read and start afresh (%s). A copy was kept beside the "
    "save file.",
    "部分存档数据无法读取，已重新开始（%s）。副本已保存在存档文件旁。",
    "Часть сохранённых значений не удалось прочитать, они начинаются заново (%s). Копия "
    "лежит рядом с файлом сохранения.",
    "Algunos valores guardados no se pudieron leer y empiezan de nuevo (%s). Se guardó una "
    "copia junto al archivo de guardado.",
    "Einige gespeicherte Werte konnten nicht gelesen werden und beginnen von vorn (%s). "
    "Eine Kopie liegt neben der Speicherdatei.",
    "Alguns valores salvos não puderam ser lidos e recomeçam do zero (%s). Uma cópia foi "
    "mantida ao lado do arquivo de salvamento.",
    "Certaines valeurs sauvegardées n'ont pas pu être lues et repartent de zéro (%s). Une "
    "copie est conservée à côté du fichier de sauvegarde.",
    "Bazı kayıtlı değerler okunamadı ve sıfırdan başlıyor (%s). Bir kopyası kayıt "
    "dosyasının yanında saklandı.",
};

// Puts `with` in place of the first %s by plain replacement, not printf formatting, so percent
// signs in a file name or key stay as they are. A text without the mark comes back unchanged.
std::string Filled(std::string_view text, const std::string& with) {
    std::string s(text);
    if (const size_t at = s.find("%s"); at != std::string::npos) s.replace(at, 2, with);
    return s;
}

// The keys that start afresh, the first few by name.
std::string KeyList(const std::vector<std::string>& keys) {
    constexpr size_t kNamed = 4;
    std::string s;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i)
        s += (i ? ", " : "") + Bounded(keys[i], 40);
    // Six keys a to f give "a, b, c, d, +2", which keeps the line short however many were reset.
    if (keys.size() > kNamed) s += ", +" + std::to_string(keys.size() - kNamed);
    return s;
}

// Returns a reference so that SetLanguageSource can assign through it. The static inside the
// function is built on the first call, whichever caller comes first.
std::function<int()>& LanguageSource() {
    static std::function<int()> source;
    return source;
}

int Language() {
    // Calling an empty std::function throws, hence the test before the call.
    const int l = LanguageSource() ? LanguageSource()() : 0;
    // An index out of range falls back to English here, while TextFor and StartTextFor clamp: 9
    // becomes 0 here but 7 there.
    return l >= 0 && l < SaveNotice::kLanguages ? l : 0;
}

}  // namespace

Store::Problem SaveNotice::Current() {
    const Store* s = Prefs::Current();
    return s ? s->problem() : Store::Problem::None;
}

std::string SaveNotice::TextFor(Store::Problem p, int language) {
    const auto l = static_cast<size_t>(std::clamp(language, 0, kLanguages - 1));
    const Texts* why = nullptr;
    // None returns before anything is put together. Every other case must set `why`, which is
    // dereferenced below, so a new Problem value needs a case of its own.
    switch (p) {
        case Store::Problem::None:
            return {};
        case Store::Problem::ReadOnly:
            why = &kReadOnly;
            break;
        case Store::Problem::DiskFull:
            why = &kDiskFull;
            break;
        case Store::Problem::Locked:
            why = &kLocked;
            break;
        case Store::Problem::Other:
            why = &kOther;
            break;
    }
    // Chinese runs its sentences on without spaces.
    const std::string_view gap = l == 1 ? "" : " ";
    // In English a full disk gives "The game can't be saved. The disk is full. Your progress is
    // kept and will be saved as soon as possible."
    std::string s(kTitle[l]);
    s += l == 1 ? "：" : ". ";
    s += (*why)[l];
    s += gap;
    s += kKept[l];
    return s;
}

// A file set aside whole takes precedence over single reset values, so only one of the two
// messages is returned.
std::string SaveNotice::StartTextFor(const Store& s, int language) {
    const auto l = static_cast<size_t>(std::clamp(language, 0, kLanguages - 1));
    // The old file lies beside the save: its name says enough.
    if (!s.setAsidePath().empty())
        return Filled(kSetAside[l], std::filesystem::path(s.setAsidePath()).filename().string());
    if (!s.resetKeys().empty()) return Filled(kReset[l], KeyList(s.resetKeys()));
    return {};
}

std::string SaveNotice::Text() {
    // A failing save outranks the message about loading, even in the first seconds.
    if (Current() != Store::Problem::None) return TextFor(Current(), Language());
    const Store* s = Prefs::Current();
    const World* w = World::Current();
    // With no world there is no clock to test, so the start message still shows. With one, it is
    // gone once the time reaches kStartSeconds exactly.
    if (!s || (w && w->time().unscaledTime >= kStartSeconds)) return {};
    return StartTextFor(*s, Language());
}

// Replaces any earlier source; an empty function brings back English. The source is called again
// whenever a text is built, so whatever it captures must stay alive as long as it is set.
void SaveNotice::SetLanguageSource(std::function<int()> source) {
    LanguageSource() = std::move(source);
}

Rect SaveNotice::LayoutFor(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // Sizes are given for a shorter side of 1080 pixels and scale with it, so turning the screen
    // keeps the strip's height. At 1920 x 1080 the strip is 1400 wide at x = 260; at 1080 x 1920
    // the 90% limit makes it 972 wide at x = 54.
    const float u = std::min(w, h) / 1080.0f;
    const float bw = std::min(w * 0.9f, 1400 * u), bh = 110 * u;
    return {(w - bw) * 0.5f, 24 * u, bw, bh};
}

void SaveNotice::Paint(UiPainter& p, int width, int height) {
    const std::string text = Text();
    if (text.empty()) return;
    const Rect r = LayoutFor(width, height);
    // Must match the scale in LayoutFor, or the border, padding and letters would no longer fit
    // the strip.
    const float u = std::min(static_cast<float>(width), static_cast<float>(height)) / 1080.0f;
    p.Fill(r, {0.45f, 0.08f, 0.07f, 0.92f});
    p.Frame(r, std::max(1.0f, 3 * u), {0.95f, 0.75f, 0.3f, 1});
    const Rect inner{r.x + 20 * u, r.y, r.width - 40 * u, r.height};
    // The floor keeps letters from shrinking away in small windows: at 320 x 180 the scaled size
    // would be 5, so 8 is used. The border has a floor of one pixel for the same reason.
    p.Text(inner, text, std::max(8, static_cast<int>(std::lround(30 * u))), {1, 1, 0.95f, 1});
}

}  // namespace eng
