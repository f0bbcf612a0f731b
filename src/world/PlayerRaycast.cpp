/*
 * Casts one ray from the camera each frame and turns the object it hits into text, icons, prompts
 * and, on a key press, an action. Update runs its steps in a fixed order: name and crosshair, the
 * row for the object's tag, the car and hand icon, then the family, so a later step can overwrite
 * text set by an earlier one. Medicine bought in a tag row is counted in medicineCount_ and spent
 * in the family row, while money and the letter's state live in Prefs. Door locks, the medicine
 * counter and the letter end or start through Invoke.
 */
#include "world/PlayerRaycast.h"

#include <string_view>
#include <utility>

#include "day/SleepManager.h"
#include "day/SleepPanel.h"
#include "desk/Crosshair.h"
#include "desk/GlobalItemInfo.h"
#include "desk/ImmigrantManager.h"
#include "desk/Tooltip.h"
#include "desk/WorkDeskManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/Language.h"
#include "shell/BasePanel.h"
#include "shell/UIManager.h"
#include "world/BusPanel.h"
#include "world/DoEvent.h"
#include "world/EnterCarScript.h"
#include "world/GamblingHeadsOrTails.h"
#include "world/Handicon.h"
#include "world/HorseRacing.h"
#include "world/RearWheelDrive.h"
#include "world/WalkingMotor.h"

ENG_REGISTER(PlayerRaycast)

namespace {

using shell::Texts8;

// en, zh, ru, es, de, pt, fr, tr
constexpr Texts8 kOpen = {"Open", "打开", "открыто", "Abierta", "Öffnen", "Abrir", "Ouvrir", "Aç"};
// The label tells what the key will do, not the present state: doorText picks this one while the
// animator's "open" is true.
constexpr Texts8 kClose = {"Close",     "关",    "близко", "Cerrar",
                           "Schließen", "Perto", "Fermer", "Kapat"};
constexpr Texts8 kDoorTip = {"Press E to Interact the door.",
                             "按E与门互动。",
                             "Нажмите E, чтобы открыть или закрыть дверь.",
                             "Presiona E para usar la puerta.",
                             "Drücke E, um die Tür zu benutzen.",
                             "Pressione E para usar a porta.",
                             "Appuyez sur E pour utiliser la porte.",
                             "Kapıyı kullanmak için E'ye basın."};
constexpr Texts8 kDrawerTip = {"Press E to Interact the drawer.",
                               "按E与抽屉互动。",
                               "Нажмите E, чтобы открыть или закрыть ящик.",
                               "Presiona E para usar el cajón.",
                               "Drücke E, um die Schublade zu benutzen.",
                               "Pressione E para usar a gaveta.",
                               "Appuyez sur E pour utiliser le tiroir.",
                               "Çekmeceyi kullanmak için E'ye basın."};
constexpr Texts8 kSleep = {"Sleep!",    "睡觉！",  "Спать!",   "¡Dormir!",
                           "Schlafen!", "Dormir!", "Dormir !", "Uyu!"};
// Shown at the bed while DayEnd() is false. No prompt goes with it, because the key does nothing
// then.
constexpr Texts8 kNoSleep = {"I can't waste time with sleep. I must work.",
                             "我不能把时间浪费在睡觉上。我必须工作。",
                             "Я не могу тратить время на сон. Я должен работать.",
                             "No puedo perder el tiempo durmiendo. Tengo que trabajar.",
                             "Ich kann keine Zeit mit Schlafen verschwenden. Ich muss arbeiten.",
                             "Não posso perder tempo dormindo. Preciso trabalhar.",
                             "Je ne peux pas perdre mon temps à dormir. Je dois travailler.",
                             "Uyuyarak vakit kaybedemem. Çalışmalıyım."};
constexpr Texts8 kSleepTip = {"Press E to sleep",
                              "按E睡觉",
                              "Нажмите E, чтобы лечь спать",
                              "Presiona E para dormir",
                              "Drücke E, um zu schlafen",
                              "Pressione E para dormir",
                              "Appuyez sur E pour dormir",
                              "Uyumak için E'ye basın"};
constexpr Texts8 kMedicineLabel = {
    "Buy medicine  ",   "买药  ",           "Купить лекарство  ",       "Comprar medicina  ",
    "Medizin kaufen  ", "Compre remédios ", "Achète des médicaments  ", "İlaç al  "};
constexpr Texts8 kMedicineTip = {"Press E to buy medicine",
                                 "按E购买药物",
                                 "Нажмите E, чтобы купить лекарство",
                                 "Presiona E para comprar medicina",
                                 "Drücke E, um Medikamente zu kaufen",
                                 "Pressione E para comprar remédio",
                                 "Appuyez sur E pour acheter des médicaments",
                                 "İlaç almak için E'ye basın"};
// Shared by the medicine and gas rows. It replaces the price label, and no prompt is shown beside
// it.
constexpr Texts8 kTooPoor = {"You're too poor to get this",
                             "你太穷了，买不起这个",
                             "Ты слишком беден, чтобы это купить",
                             "Eres demasiado pobre para comprar esto",
                             "Dafür bist du zu arm",
                             "Você é pobre demais para comprar isto",
                             "Tu es trop pauvre pour acheter ça",
                             "Bunu almak için çok fakirsin"};
constexpr Texts8 kGasLabel = {
    "Buy gas  ",       "买汽油  ",           "Купить бензин  ",        "Comprar gasolina  ",
    "Benzin kaufen  ", "Comprar gasolina  ", "Acheter de l'essence  ", "Benzin al  "};
// Shown when the officer could pay but the tank is at 90 or more.
constexpr Texts8 kHaveGas = {"You already have gas",    "你已经有汽油了",
                             "У тебя уже есть бензин",  "Ya tienes gasolina",
                             "Du hast schon Benzin",    "Você já tem gasolina",
                             "Tu as déjà de l'essence", "Zaten benzinin var"};
constexpr Texts8 kGasTip = {"Press E to buy gas",
                            "按E购买汽油",
                            "Нажмите E, чтобы купить бензин",
                            "Presiona E para comprar gasolina",
                            "Drücke E, um Benzin zu kaufen",
                            "Pressione E para comprar gasolina",
                            "Appuyez sur E pour acheter de l'essence",
                            "Benzin almak için E'ye basın"};
constexpr Texts8 kHeads = {"Play heads or tails!",    "来玩猜正反面！",
                           "Сыграть в орлянку!",      "¡Juega a cara o cruz!",
                           "Kopf oder Zahl spielen!", "Jogar cara ou coroa!",
                           "Jouer à pile ou face !",  "Yazı tura oyna!"};
constexpr Texts8 kHeadsTip = {
    "Press E to Play heads or tails!",           "按E玩猜正反面！",
    "Нажмите E, чтобы сыграть в орлянку!",       "¡Presiona E para jugar a cara o cruz!",
    "Drücke E, um Kopf oder Zahl zu spielen!",   "Pressione E para jogar cara ou coroa!",
    "Appuyez sur E pour jouer à pile ou face !", "Yazı tura oynamak için E'ye basın!"};
constexpr Texts8 kHorse = {"Play horse bet!",
                           "来赌赛马！",
                           "Сделать ставку на скачках!",
                           "¡Apuesta en las carreras de caballos!",
                           "Auf Pferde wetten!",
                           "Apostar nos cavalos!",
                           "Parier sur les chevaux !",
                           "At yarışına bahis oyna!"};
constexpr Texts8 kHorseTip = {"Press E to Play horse bet!",
                              "按E赌赛马！",
                              "Нажмите E, чтобы сделать ставку на скачках!",
                              "¡Presiona E para apostar en las carreras de caballos!",
                              "Drücke E, um auf Pferde zu wetten!",
                              "Pressione E para apostar nos cavalos!",
                              "Appuyez sur E pour parier sur les chevaux !",
                              "At yarışına bahis oynamak için E'ye basın!"};
constexpr Texts8 kBusTip = {"Press E to enter bus!",
                            "按E上公交车！",
                            "Нажмите E, чтобы сесть в автобус!",
                            "¡Presiona E para subir al autobús!",
                            "Drücke E, um in den Bus zu steigen!",
                            "Pressione E para entrar no ônibus!",
                            "Appuyez sur E pour monter dans le bus !",
                            "Otobüse binmek için E'ye basın!"};
constexpr Texts8 kNewspaperTip = {
    "Press E to read newspaper!",           "按E看报纸！",
    "Нажмите E, чтобы почитать газету!",    "¡Presiona E para leer el periódico!",
    "Drücke E, um die Zeitung zu lesen!",   "Pressione E para ler o jornal!",
    "Appuyez sur E pour lire le journal !", "Gazete okumak için E'ye basın!"};
constexpr Texts8 kLetterTip = {"Press E to read letter!",
                               "按E读信！",
                               "Нажмите E, чтобы прочитать письмо!",
                               "¡Presiona E para leer la carta!",
                               "Drücke E, um den Brief zu lesen!",
                               "Pressione E para ler a carta!",
                               "Appuyez sur E pour lire la lettre !",
                               "Mektubu okumak için E'ye basın!"};
constexpr Texts8 kEnterCar = {"Enter Car",         "上车",       "Сесть в машину",
                              "Subir al coche",    "Einsteigen", "Entrar no carro",
                              "Monter en voiture", "Arabaya bin"};
// FamilyRow chooses between this text and kInfected by comparing the sick points with
// SleepPanel::kIll.
constexpr Texts8 kHealthy = {"healthy", "健康",     "здоров",         "sano",
                             "gesund",  "saudável", "en bonne santé", "sağlıklı"};
constexpr Texts8 kInfected = {
    "Infected - (need medication)",        "感染 - （需要药物）",
    "Заражён - (нужно лекарство)",         "Infectado - (necesita medicina)",
    "Infiziert - (braucht Medizin)",       "Infectado - (precisa de remédio)",
    "Infecté - (a besoin de médicaments)", "Enfekte - (ilaç gerekli)"};
// The same in every language.
constexpr std::string_view kGiveMedicineTip = "Press E to give medicine!";

// The leading blank parts the unit from the number, since PriceText joins the pieces as they are.
constexpr std::string_view kUnit = " grevnes";
constexpr std::string_view kUnitZh = " 元";

// "Buy medicine  " + 10 + " grevnes": no spaces added between them.
std::optional<std::string> PriceText(const Texts8& label, int price) {
    // With no language chosen there is no price text, and the caller leaves the info line as it
    // was.
    std::optional<shell::LanguageIndex> lang = shell::ChosenLanguage();
    if (!lang) return std::nullopt;
    // The language value doubles as the index into the label, so the order of the texts has to
    // follow the order of LanguageIndex.
    const auto i = static_cast<size_t>(*lang);
    std::string s(label[i]);
    s += std::to_string(price);
    // Simplified Chinese takes its own unit, so a medicine price of 10 reads "买药  10 元" there.
    s += *lang == shell::LanguageIndex::SimplifiedChinese ? kUnitZh : kUnit;
    return s;
}

// An unassigned reference is skipped, which lets callers switch optional icons and panels without
// testing them first.
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->SetActive(on);
}

// Runs again on every frame the object stays in sight, not just on the first. Without a picked
// text or a Tooltip instance it shows nothing.
void Prompt(const Texts8& texts) {
    std::optional<std::string> t = shell::Pick(texts);
    if (!t) return;
    if (Tooltip* tip = Tooltip::Instance.get()) tip->ShowTooltip(std::move(*t));
}

// Expects a non-null object. Update uses it to decide when the family display must go, and
// FamilyRow uses it to decide when to fill it, so both have to agree on the same tags.
bool IsFamily(const eng::GameObject* g) {
    return g->CompareTag("mother") || g->CompareTag("son") || g->CompareTag("wife") ||
           g->CompareTag("uncle");
}

}  // namespace

// The private medicineCount_ and doorDelay_ are published without their trailing underscore. The
// manager, the event source and the last broken door are left out, as they are found at run time.
void PlayerRaycast::Reflect(eng::ComponentBuilder<PlayerRaycast>& b) {
    b.Field("myCam", &PlayerRaycast::myCam)
        .Field("hit", &PlayerRaycast::hit)
        .Field("layer_mask", &PlayerRaycast::layer_mask)
        .Field("generalInfo", &PlayerRaycast::generalInfo)
        .Field("crosshair", &PlayerRaycast::crosshair)
        .Field("crosshairNormal", &PlayerRaycast::crosshairNormal)
        .Field("crosshair2", &PlayerRaycast::crosshair2)
        .Field("sleepManager", &PlayerRaycast::sleepManager)
        .Field("curepotion", &PlayerRaycast::curepotion)
        .Field("sleepPanel", &PlayerRaycast::sleepPanel)
        .Field("newspaperPanel", &PlayerRaycast::newspaperPanel)
        .Field("letterPanel", &PlayerRaycast::letterPanel)
        .Field("handIcon", &PlayerRaycast::handIcon)
        .Field("playerMotor", &PlayerRaycast::playerMotor)
        .Field("familySitutationText", &PlayerRaycast::familySitutationText)
        .Field("giveMedicineIcon", &PlayerRaycast::giveMedicineIcon)
        .Field("healthIcon", &PlayerRaycast::healthIcon)
        .Field("carRoot", &PlayerRaycast::carRoot)
        .Field("gamblingHeadsOrTails", &PlayerRaycast::gamblingHeadsOrTails)
        .Field("horseRacing", &PlayerRaycast::horseRacing)
        .Field("busPanel", &PlayerRaycast::busPanel)
        .Field("workDeskManager", &PlayerRaycast::workDeskManager)
        .Field("medicineCount", &PlayerRaycast::medicineCount_)
        .Field("doorDelay", &PlayerRaycast::doorDelay_)
        .Method("DoorDelayOpener", &PlayerRaycast::DoorDelayOpener)
        .Method("CloseCurePotion", &PlayerRaycast::CloseCurePotion)
        .Method("ReadLetterByHand", &PlayerRaycast::ReadLetterByHand)
        .Method("ShowAd", &PlayerRaycast::ShowAd);
}

// Hooks the letter to the DoEvent on the same object. Without that component the letter does not
// open by itself, but the "letter" tag row still works.
void PlayerRaycast::Awake() {
    _doEvent = GetComponent<DoEvent>();
    if (DoEvent* e = _doEvent.get()) {
        // The callback keeps a Ref and tests it when it fires, instead of holding a bare pointer
        // to this component.
        eng::Ref<PlayerRaycast> self = this;
        e->_Action.push_back([self] {
            if (PlayerRaycast* r = self.get()) r->ReadLetterByHand();
        });
    }
}

// Puts the family display in its empty state, so nothing set up in the scene shows before the
// first family member is looked at.
void PlayerRaycast::Start() {
    Show(giveMedicineIcon, false);
    Show(healthIcon, false);
    if (eng::Text* t = familySitutationText.get()) t->text.clear();
    // Looked up once. If none is found, DayEnd() stays false and the bed refuses sleep.
    immigrantManager_ = eng::FindObjectOfType<ImmigrantManager>();
}

// Schedules the letter 1.5 seconds ahead for every stored value except 50. A letter that was
// opened but not signed therefore comes up again the next time the event fires.
void PlayerRaycast::ReadLetterByHand() {
    const int letter = eng::Prefs::GetInt("letter");
    eng::Debug::Log("letter " + std::to_string(letter));
    if (letter != kSigned) Invoke(&PlayerRaycast::ShowAd, kLetterDelay);
}

// The delayed step of ReadLetterByHand. It opens the letter, whatever its name suggests.
void PlayerRaycast::ShowAd() {
    OpenLetter();
}

// Reached both from the timer and from the "letter" tag row. If the panel does not come up, the
// text, the sound and the officer's walking are left untouched.
void PlayerRaycast::OpenLetter() {
    BasePanel* letter = UIManager::Instance().ShowPanel("LetterPanel");
    if (!letter) return;
    SetGeneralInfo({});
    AudioManager::Play(&AudioManager::newspaper, 0.2f, 0.0f);
    // Only the letter's own close button lets the officer walk again, so the
    // stand-in shown until the letters are written does not hold him.
    if (dynamic_cast<PendingPanel*>(letter)) return;
    if (WalkingMotor* m = playerMotor.get()) m->stuck = true;
}

void PlayerRaycast::CloseCurePotion() {
    Show(curepotion, false);
}

// Displays the count as it stands at the call, so callers change medicineCount_ first: the first
// purchase shows 1, and trying to cure someone with none left shows 0.
void PlayerRaycast::ShowCurePotion() {
    eng::GameObject* pop = curepotion.get();
    if (!pop) return;
    pop->SetActive(true);
    if (auto* t = pop->GetComponentInChildren<eng::Text>(true))
        t->text = std::to_string(medicineCount_);
    Invoke(&PlayerRaycast::CloseCurePotion, kCurePotionTime);
}

void PlayerRaycast::SetCrosshair(const std::shared_ptr<const eng::Sprite>& s) {
    if (eng::Image* i = crosshair.get()) i->sprite = s;
}

// Passing {} clears the line, which is how the rows wipe their label once an action has been
// taken.
void PlayerRaycast::SetGeneralInfo(std::string text) {
    if (eng::Text* t = generalInfo.get()) t->text = std::move(text);
}

// Asks for activeInHierarchy, so a panel under a switched-off parent counts as not shown. An
// unassigned panel counts as not shown too.
bool PlayerRaycast::NewspaperShown() const {
    const eng::GameObject* p = newspaperPanel.get();
    return p && p->activeInHierarchy();
}

// Without a manager the day counts as still running.
bool PlayerRaycast::DayEnd() const {
    const ImmigrantManager* m = immigrantManager_.get();
    return m && m->dayEnd;
}

void PlayerRaycast::HideFamily() {
    if (eng::Text* t = familySitutationText.get()) t->text.clear();
    Show(giveMedicineIcon, false);
    Show(healthIcon, false);
}

// Undoes what an earlier hit may have left on screen: the name, the crosshair, the family line
// with its icons, and the hand.
void PlayerRaycast::NothingInSight() {
    SetGeneralInfo({});
    SetCrosshair(crosshairNormal);
    HideFamily();
    Show(handIcon, false);
}

// Without a camera the whole frame is skipped, and the display stays as it was.
void PlayerRaycast::Update() {
    eng::Camera* c = myCam.get();
    if (!c) return;
    // Cleared before the cast, so the public field cannot keep last frame's object after a miss.
    hit = {};
    eng::GameObject* looked = nullptr;
    // The mask starts as ~0, which lets every layer take part unless the scene narrows it.
    if (eng::Physics::Raycast(c->transform()->position(), c->transform()->forward(), hit,
                              kRayLength, layer_mask))
        looked = hit.gameObject();
    if (!looked) {
        NothingInSight();
        return;
    }
    // When the view moves from the "son" to a "door", say, his health line and icons go in this
    // same frame. For a family member they are kept, and FamilyRow updates them below.
    if (!IsFamily(looked)) HideFamily();
    NameAndCrosshair(looked);
    // Read once and handed to both rows, so they act on the same press.
    const bool keye = eng::Input::GetButtonDown("keye");
    // Comes after the naming step because a row's label, such as a price, has to replace the
    // item's name.
    TagRows(looked, keye);
    // The row's action may have taken the object out of the world.
    if (looked->IsDestroying()) return;
    // Comes after the tag rows, so the text for entering a car wins over a label written by a row.
    CarAndHand(looked);
    FamilyRow(looked, keye);
}

// Takes the name from GlobalItemInfo and the look of the crosshair mainly from the Crosshair
// component. A desk item gets neither name nor highlight. An object with neither component clears
// the line and resets the crosshair, which removes what the previous object left.
void PlayerRaycast::NameAndCrosshair(eng::GameObject* looked) {
    const Crosshair* mark = looked->GetComponent<Crosshair>();
    if (const GlobalItemInfo* info = looked->GetComponent<GlobalItemInfo>()) {
        if (mark && mark->deskItem) {
            SetGeneralInfo({});
            SetCrosshair(crosshairNormal);
        } else {
            SetGeneralInfo(info->Shown());
            SetCrosshair(crosshair2);
        }
    } else {
        SetGeneralInfo({});
        SetCrosshair(crosshairNormal);
    }
    // The Crosshair component has the last word: an object that has one but no GlobalItemInfo
    // still gets crosshair2, unless it is a desk item.
    if (mark) SetCrosshair(mark->deskItem ? crosshairNormal : crosshair2);
}

// Runs at most one branch, picked by the object's tag. A branch refreshes its label and prompt on
// each frame and acts only on the key press. An object with another tag passes through, keeping
// the text NameAndCrosshair gave it.
void PlayerRaycast::TagRows(eng::GameObject* looked, bool keye) {
    eng::Text* info = generalInfo.get();
    // Writes into the info line directly and does nothing when that line is unassigned.
    auto text = [info](const Texts8& t) {
        if (info) shell::ApplyChosen(info->text, t);
    };
    auto price = [info](const Texts8& label, int value) {
        if (std::optional<std::string> s = PriceText(label, value); s && info) info->text = *s;
    };
    auto doorText = [&](eng::GameObject* door) {
        // The animator is searched for up through the parents, so a door's moving part may hang
        // below it. Without one the label is not changed.
        const auto* a = door->GetComponentInParent<eng::Animator>();
        if (a) text(a->GetBool("open") ? kClose : kOpen);
    };
    // The price check and the payment both use this one reading, so what is subtracted comes from
    // the amount that was tested.
    const int money = eng::Prefs::GetInt("money");

    // Ties a tag to the seconds that doors stay locked after a use and to the prompt shown for it.
    struct DoorRow {
        const char* tag;
        float delay;
        const Texts8* tip;
    };
    static constexpr DoorRow kDoors[] = {{"door", kDoorDelay, &kDoorTip},
                                         {"doorgas", kGasDoorDelay, &kDoorTip},
                                         {"metaldoor", kMetalDoorDelay, &kDoorTip},
                                         {"drawer", kDrawerDelay, &kDrawerTip}};

    if (looked->CompareTag("door")) {
        doorText(looked);
        Prompt(kDoorTip);
        // doorDelay_ is true when a door may be used, and false while the lock of the last use is
        // running.
        if (keye && doorDelay_) UseDoor(looked, kDoorDelay);
    } else if (looked->CompareTag("bed")) {
        // One answer for the text, the prompt and the key, so the three cannot disagree within a
        // frame.
        const bool dayEnd = DayEnd();
        text(dayEnd ? kSleep : kNoSleep);
        if (dayEnd) Prompt(kSleepTip);
        if (keye && dayEnd) {
            if (SleepManager* s = sleepManager.get()) s->Sleep();
            SetGeneralInfo({});
            AudioManager::Play(&AudioManager::enterbed, 1.0f, 0.0f);
            SetCrosshair(crosshairNormal);
        }
    } else if (looked->CompareTag("medicine")) {
        // Having exactly the price is enough: with 10 in hand the medicine can be bought and 0 is
        // left.
        const bool affordable = money >= medicineValue();
        if (affordable) {
            price(kMedicineLabel, medicineValue());
            Prompt(kMedicineTip);
        } else {
            text(kTooPoor);
        }
        if (keye && affordable) {
            ++medicineCount_;
            eng::Prefs::SetInt("money", money - medicineValue());
            // Each purchase uses up the object on sale. Update checks IsDestroying() right after
            // this method and leaves the later steps out.
            eng::Destroy(looked);
            SetGeneralInfo({});
            // Has to follow the increment above, so that the counter shows the new total.
            ShowCurePotion();
            AudioManager::Play(&AudioManager::buyMedicine, 0.3f, 0.0f);
        }
    } else if (looked->CompareTag("gasolina")) {
        // The tank decides whether gas can be sold, so without a car the row ends here with no
        // label and no payment.
        RearWheelDrive* car = carRoot.get();
        if (!car) return;
        const bool affordable = money >= gasolinaValue();
        // A tank at 89 can be filled, one at 90 cannot.
        const bool needed = car->fuel < 90;
        // Poverty is tested before the tank, so an officer with too little money reads kTooPoor
        // even when his tank is full.
        if (!affordable) {
            text(kTooPoor);
        } else if (needed) {
            price(kGasLabel, gasolinaValue());
            Prompt(kGasTip);
        } else {
            text(kHaveGas);
        }
        // Both conditions are needed here as well, or the key would take money for gas the label
        // has just refused.
        if (keye && affordable && needed) {
            eng::Prefs::SetInt("money", money - gasolinaValue());
            eng::Destroy(looked);
            SetGeneralInfo({});
            AudioManager::Play(&AudioManager::buyMedicine, 0.3f, 0.0f);
            // Sets the tank to 100 whatever it held, so the next can looked at shows kHaveGas
            // until the fuel drops below 90.
            car->FillUp();
        }
    } else if (looked->CompareTag("doorgas") || looked->CompareTag("metaldoor") ||
               looked->CompareTag("drawer")) {
        // An object carries one tag, so one row of the table fits. These rows differ only in lock
        // time and prompt: 1.3 seconds for "doorgas" and "drawer", 1.4 for "metaldoor".
        for (const DoorRow& d : kDoors) {
            if (!looked->CompareTag(d.tag)) continue;
            doorText(looked);
            Prompt(*d.tip);
            if (keye && doorDelay_) UseDoor(looked, d.delay);
        }
    } else if (looked->CompareTag("heads")) {
        text(kHeads);
        Prompt(kHeadsTip);
        if (keye) {
            // The label was written a few lines up in this same frame, so it is wiped before the
            // table comes up.
            SetGeneralInfo({});
            if (GamblingHeadsOrTails* g = gamblingHeadsOrTails.get()) g->PlayHeadsOrTails();
        }
    } else if (looked->CompareTag("horseracing")) {
        text(kHorse);
        Prompt(kHorseTip);
        if (keye) {
            SetGeneralInfo({});
            if (HorseRacing* h = horseRacing.get()) h->OpenHorseRacingPanel();
        }
    } else if (looked->CompareTag("bus")) {
        // Sets no label of its own. The line keeps the name from NameAndCrosshair, if there is
        // one.
        Prompt(kBusTip);
        if (keye) {
            SetGeneralInfo({});
            if (BusPanel* p = busPanel.get()) p->OpenPanel();
        }
    } else if (looked->CompareTag("newspaper")) {
        Prompt(kNewspaperTip);
        // While the paper is up, a further press neither replays the sound nor opens it again.
        if (keye && !NewspaperShown()) {
            Show(newspaperPanel, true);
            SetGeneralInfo({});
            AudioManager::Play(&AudioManager::newspaper, 0.5f, 0.0f);
            // This class sets stuck but does not clear it, so letting the officer walk again falls
            // to whatever closes the paper.
            if (WalkingMotor* m = playerMotor.get()) m->stuck = true;
        }
    } else if (looked->CompareTag("letter")) {
        Prompt(kLetterTip);
        // The letter waits until the newspaper is put away, so the key cannot lay one over the
        // other.
        if (keye && !NewspaperShown()) OpenLetter();
    }
}

// Flips the door's "open" state, locks all doors for the given delay and plays the sound that fits
// the tag. The caller has to check doorDelay_ first, as it is not tested here.
void PlayerRaycast::UseDoor(eng::GameObject* door, float delay) {
    eng::Animator* a = door->GetComponentInParent<eng::Animator>();
    if (!a) {
        // Content without its animator: say so once and leave the door be.
        if (brokenDoor_.get() != door) {
            eng::Debug::LogWarning("door without an animator: " + door->name);
            brokenDoor_ = door;
        }
        return;
    }
    // Locked only once an animator is known to exist, so a door without one does not block the
    // others. The flag is shared: using a drawer also holds every door until DoorDelayOpener runs.
    doorDelay_ = false;
    Invoke(&PlayerRaycast::DoorDelayOpener, delay);
    // Read before the flip, because the sound depends on the old state. A closed "door" gives
    // false, is set to open and plays wood_doorOpen at 0.3; an open one plays wood_doorClose at
    // 0.25.
    const bool wasOpen = a->GetBool("open");
    a->SetBool("open", !wasOpen);
    using A = AudioManager;
    // Null only until the chain below, whose last branch has no test and so leaves a clip chosen
    // in each case.
    A::ClipField clip = nullptr;
    float volume = 0;
    if (door->CompareTag("door")) {
        clip = wasOpen ? &A::wood_doorClose : &A::wood_doorOpen;
        volume = wasOpen ? 0.25f : 0.3f;
    } else if (door->CompareTag("doorgas")) {
        clip = wasOpen ? &A::gasDoorClose : &A::gasDoorOpen;
        volume = wasOpen ? 0.25f : 0.3f;
    } else if (door->CompareTag("metaldoor")) {
        clip = wasOpen ? &A::metalDoorClose : &A::metalDoorOpen;
        volume = 0.8f;
    } else {
        // Takes whatever the tests above did not match, which for the present callers means
        // "drawer". A new door tag needs its own branch, or it will sound like one.
        clip = wasOpen ? &A::drawerClose : &A::drawerOpen;
        volume = 0.6f;
    }
    A::Play(clip, volume, 0.0f);
}

// Decides the hand icon for the object in view. A car follows its own rules, and anything else
// shows the hand only when it carries a Handicon.
void PlayerRaycast::CarAndHand(eng::GameObject* looked) {
    const EnterCarScript* car = looked->GetComponent<EnterCarScript>();
    if (!car) {
        // Set in both directions on every hit, so the hand goes out when the view moves from a
        // marked object to a plain one.
        Show(handIcon, looked->GetComponent<Handicon>() != nullptr);
        return;
    }
    const WorkDeskManager* work = workDeskManager.get();
    // No hand is offered for a car already entered or while the officer is at work. With no desk
    // manager assigned, only the first condition counts.
    if (car->Entered() || (work && work->isWork)) {
        Show(handIcon, false);
        return;
    }
    Show(handIcon, true);
    if (eng::Text* t = generalInfo.get()) shell::ApplyChosen(t->text, kEnterCar);
}

// Shows the health of the family member in view and spends a medicine on a sick one. Icons and
// text are refreshed each frame, so a change in the points shows at the next look.
void PlayerRaycast::FamilyRow(eng::GameObject* looked, bool keye) {
    if (!IsFamily(looked)) return;
    SleepPanel* panel = sleepPanel.get();
    if (!panel) return;
    // The tag selects the member, and the pointer leads to the count itself, so writing through it
    // below changes the value that was read. Null means there is no count for this tag, and the
    // row ends.
    int* sick = panel->SickPoint(looked->tag);
    if (!sick) return;
    eng::Text* line = familySitutationText.get();
    // kIll itself still counts as healthy; sickness begins one point above it. A healthy member
    // shows only the health icon, and the key does nothing.
    if (*sick <= SleepPanel::kIll) {
        if (line) shell::ApplyChosen(line->text, kHealthy);
        Show(giveMedicineIcon, false);
        Show(healthIcon, true);
        return;
    }
    if (line) shell::ApplyChosen(line->text, kInfected);
    Show(healthIcon, true);
    Show(giveMedicineIcon, true);
    // The tip is one fixed text and needs no picking, so the check for a chosen language is made
    // here by hand.
    if (shell::ChosenLanguage())
        if (Tooltip* tip = Tooltip::Instance.get()) tip->ShowTooltip(std::string(kGiveMedicineTip));
    if (!keye) return;
    // With no medicine left the press only brings up the counter, showing 0. The member's points
    // stay as they are.
    if (medicineCount_ < 1) {
        ShowCurePotion();
        return;
    }
    // Takes one medicine for one cure and clears all the points at once, however many there were.
    --medicineCount_;
    *sick = 0;
    // Hidden at once instead of waiting for the next frame, when the row reads the new points.
    Show(giveMedicineIcon, false);
    AudioManager::Play(&AudioManager::drinkPotion, 0.5f, 0.0f);
}
