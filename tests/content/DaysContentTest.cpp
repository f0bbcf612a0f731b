// The six working days of the game scene: every citizen is complete (papers,
// reason, lines in all eight languages, a photo), the lists have the sizes
// the runaways and the spy ending need, the story's special citizens are
// there, every text can be drawn by the fonts the game ships, and every
// authored verdict agrees with the rules the computer announces that day
// (content/rules/days.json).

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "desk/ImmigrantManager.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/Json.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "shell/OneTextConverterText.h"
#include "shell/Words.h"

using namespace eng;

namespace {

// Field name prefixes: "eng" makes "engReason" and "eng1Txt" to "eng8Txt". English has to stay
// first, because EveryCitizenIsComplete takes its line count as the measure for the languages
// after it.
const char* kLangs[] = {"eng", "chi", "rus", "spa", "ger", "por", "fre", "tur"};
// These only label failure messages; the index is what picks a text from Texts(), so the order
// here must match the order there.
const char* kLangKeys[] = {"english", "simplifiedchinese", "russian", "spanish",
                           "german",  "poruguese",         "french",  "turkish"};
// The days that have rules. SetUpTestSuite reads one section more, so loops over citizens_ can
// also meet a day that is not in the rules.
constexpr int kDays = 6;

// One citizen as the scene holds it, read through the console's field
// addresses so the test follows the content's names, not the classes' layout.
struct Citizen {
    int day = 0;
    // The name comes from the passport; without one it is the object's own name, or the path if
    // there is no object.
    std::string path, name;
    bool access = false, spy = false, spyMan = false, fatMan = false, farmer = false;
    std::string quest;
    std::map<std::string, std::map<std::string, std::string>> docs;  // kind -> field -> value
    // Filled only for the three kinds that carry a photo, so at() with another kind would throw.
    std::map<std::string, bool> photoIsYours;
    std::vector<std::string> papers;  // the documents laid on the desk, by path
    bool hasReason = false;
};

// A missing address and a value that isn't a string both give "", so a test that wants text fails
// on either. The error text is dropped.
std::string Str(World& w, const std::string& address) {
    Value v;
    std::string err;
    if (!GetField(w, address, v, err)) return "";
    if (v.IsString()) return v.AsString();
    return "";
}

// A reference field's object path (a component reference reads "path:Type").
std::string RefPath(World& w, const std::string& address) {
    std::string s = Str(w, address);
    // "A/B:Type" becomes "A/B"; with no colon, find gives npos and the whole string is kept.
    return s.substr(0, s.find(':'));
}

// A field that can't be read counts as false, so a renamed field looks the same here as one that
// is switched off.
bool Bool(World& w, const std::string& address) {
    Value v;
    std::string err;
    return GetField(w, address, v, err) && v.IsBool() && v.AsBool();
}

// Entries that aren't strings are left out, so the size of the result can be smaller than the size
// of the array in the scene.
std::vector<std::string> Paths(World& w, const std::string& address) {
    std::vector<std::string> out;
    Value v;
    std::string err;
    if (!GetField(w, address, v, err) || !v.IsArray()) return out;
    for (const Value& e : v.AsArray())
        if (e.IsString()) out.push_back(e.AsString().substr(0, e.AsString().find(':')));
    return out;
}

bool Has(World& w, const std::string& path, const std::string& type) {
    GameObject* go = w.FindPath(path);
    return go && go->GetComponent(type);
}

// "DD.MM.YYYY" as YYYYMMDD; 0 when it isn't a date.
int Date(const std::string& s) {
    int d = 0, m = 0, y = 0;
    char a = 0, b = 0;
    std::istringstream in(s);
    if (!(in >> d >> a >> m >> b >> y) || a != '.' || b != '.') return 0;
    // "14.03.1983" gives 1983 * 10000 + 3 * 100 + 14 = 19830314, so dates compare as plain
    // integers, and the 0 of a failed read falls before any real date. Day and month are not
    // checked against their ranges.
    return y * 10000 + m * 100 + d;
}

// Drops the text markup's tags.
std::string Plain(const std::string& s) {
    // The order of the three checks in the loop drops both brackets: "<" sets the flag before the
    // append and ">" clears it after. "<b>hi" gives "hi"; a "<" that is never closed drops the
    // rest of the text.
    std::string out;
    bool tag = false;
    for (char c : s) {
        if (c == '<') tag = true;
        if (!tag) out += c;
        if (c == '>') tag = false;
    }
    return out;
}

std::u32string Utf32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte tells the length of the sequence, and the rest is taken to be well-formed
        // UTF-8. The bytes C3 A9 give n = 2, and (0x03 << 6) | 0x29 = 0xE9. A sequence cut off by
        // the end of the string stops there without reading past it.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

// One world is loaded for the whole suite and shared by its tests, with the citizens copied out
// once as plain values. A test that changes the world must put it back, and a change made in the
// world later does not show in citizens_.
class Days : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        world_ = std::make_unique<World>();
        auto& sm = world_->GetSystem<SceneManager>();
        std::string err;
        ASSERT_TRUE(sm.LoadList(err)) << err;
        const SceneInfo* main = nullptr;
        for (const SceneInfo& s : sm.list())
            if (s.name == "Main") main = &s;
        ASSERT_NE(main, nullptr) << "no scene \"Main\" in the list";
        ASSERT_TRUE(sm.LoadNow(*main, err)) << err;
        World& w = *world_;
        // Runs to 7, one past kDays: a citizen placed in that section still goes through the
        // checks that loop over citizens_, while the tests that go by the day's rules leave him
        // out.
        for (int day = 1; day <= 7; ++day) {
            auto list = Paths(
                w, "Booth/Manager:ImmigrantManager.section" + std::to_string(day) + "_immigrants");
            sizes_[day] = list.size();
            for (const std::string& p : list) citizens_.push_back(Read(w, day, p));
        }
    }
    static void TearDownTestSuite() {
        // The world is destroyed here, not with the other statics when the program exits, where
        // the order across files is not fixed.
        citizens_.clear();
        world_.reset();
    }

    static Citizen Read(World& w, int day, const std::string& p) {
        Citizen c;
        c.day = day;
        c.path = p;
        c.access = Bool(w, p + ":Immigrant.access");
        c.spy = Has(w, p, "Spy");
        c.spyMan = Has(w, p, "SpyMan");
        c.fatMan = Has(w, p, "FatMan");
        c.farmer = Has(w, p, "AccessPrizesFarmer");
        c.hasReason = Has(w, p, "Reason");
        // Stays empty for a citizen without a Quest; TheStorysCitizensAreInTheQueue relies on that
        // to notice a Spy who has none.
        c.quest = Str(w, p + ":Quest.questName");
        c.papers = Paths(w, p + ":Papers.spawnedPapers");
        // The fields copied for each kind of paper. One that can't be read is stored as "", so the
        // key is there and at() in FirstBrokenRule doesn't throw. A field must be listed here
        // before a rule can look it up.
        static const std::map<std::string, std::vector<std::string>> kFields = {
            {"Passport", {"_name", "_expDate", "_country", "_passportNumber"}},
            {"EntryPermit", {"_name", "_passportNumber", "_purpose", "_expDate"}},
            {"WorkPermit", {"_name", "_job", "_validity"}},
            {"DiplomatPermit", {"_name", "_passportNumber", "_expDate", "_country"}},
            {"AdditionalEntryPermit", {"_name", "_passportNumber", "_country"}},
            {"CertificateVaccination", {"_name", "_vaccination", "_expDate"}},
        };
        for (const std::string& doc : c.papers) {
            GameObject* go = w.FindPath(doc);
            // A path that leads nowhere is passed over here and reported by
            // EveryCitizenIsComplete.
            if (!go) continue;
            for (const auto& [kind, fields] : kFields) {
                // The kind is told by the component the object carries, not by its name. Two
                // papers of one kind share an entry, and the later one's fields replace the
                // earlier one's.
                if (!go->GetComponent(kind)) continue;
                for (const std::string& f : fields)
                    c.docs[kind][f] = Str(w, doc + ":" + kind + "." + f);
                if (kind == "Passport" || kind == "DiplomatPermit" ||
                    kind == "AdditionalEntryPermit")
                    c.photoIsYours[kind] = Bool(w, doc + ":" + kind + ".photoIsYours");
            }
        }
        // count() is asked first because docs["Passport"] alone would create an empty entry, and
        // the tests would then take him for someone with a passport.
        c.name = c.docs.count("Passport") ? c.docs["Passport"]["_name"] : "";
        if (c.name.empty()) c.name = w.FindPath(p) ? w.FindPath(p)->name : p;
        return c;
    }

    static std::unique_ptr<World> world_;
    static std::vector<Citizen> citizens_;
    static std::map<int, size_t> sizes_;
};

std::unique_ptr<World> Days::world_;
std::vector<Citizen> Days::citizens_;
std::map<int, size_t> Days::sizes_;

// The rules of one day, with every earlier day's rules included.
struct DayRules {
    // In Date's YYYYMMDD form, ready to compare with the dates on the papers.
    int date = 0;
    std::set<std::string> rules;
    // The first three sets grow from day to day like the rules; the wanted names hold for their
    // own day only.
    std::set<std::string> purposes, vaccinationCountries, additionalCountries, wanted;
};

// The English reasons that may explain a ruling, by the rule that decided it
// ("" for papers in order).
std::map<std::string, std::set<std::string>> LoadReasons() {
    std::map<std::string, std::set<std::string>> out;
    std::ifstream f(Assets::ContentRoot() + "/rules/days.json");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), err;
    Value root;
    // An unreadable file and a missing "reasons" both give an empty map, which the caller has to
    // check, since the parse error is not passed on.
    if (!ParseJson(text, root, err) || !root.Find("reasons")) return out;
    for (const auto& [rule, list] : root.Find("reasons")->AsObject())
        for (const Value& r : list.AsArray()) out[rule].insert(r.AsString());
    return out;
}

// A parse failure returns an empty map with err filled; home receives the country whose citizens
// need no entry permit.
std::map<int, DayRules> LoadRules(std::string& home, std::string& err) {
    std::map<int, DayRules> out;
    std::ifstream f(Assets::ContentRoot() + "/rules/days.json");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Value root;
    if (!ParseJson(text, root, err)) return out;
    home = root.Find("home") ? root.Find("home")->AsString() : "";
    // Carries the rules forward from one entry to the next, so the file has to list its days in
    // order.
    DayRules acc;
    for (const Value& d : root.Find("days")->AsArray()) {
        int day = static_cast<int>(d.Find("day")->AsNumber());
        acc.date = Date(d.Find("date")->AsString());
        // Emptied before the day's own names are added; otherwise a face from day 2 would still be
        // wanted on day 3.
        acc.wanted.clear();
        // A key the day doesn't have adds nothing, so a day need only list what is new.
        auto add = [&](const char* key, std::set<std::string>& into) {
            if (const Value* v = d.Find(key))
                for (const Value& e : v->AsArray()) into.insert(e.AsString());
        };
        add("adds", acc.rules);
        add("purposes", acc.purposes);
        add("vaccinationCountries", acc.vaccinationCountries);
        add("additionalCountries", acc.additionalCountries);
        add("wanted", acc.wanted);
        // Stores a copy, so what later days add to acc doesn't reach back into this one.
        out[day] = acc;
    }
    return out;
}

// The first rule of the day that refuses the citizen, or "" when all admit him.
std::string FirstBrokenRule(const Citizen& c, const DayRules& r, const std::string& home) {
    // The order of the checks below is part of the result: a citizen who breaks two rules is
    // reported under the earlier one, and his written reason is compared with that rule alone.
    // Moving a check can therefore fail citizens whose papers haven't changed.
    auto on = [&](const char* rule) { return r.rules.count(rule) > 0; };
    auto doc = [&](const char* kind) -> const std::map<std::string, std::string>* {
        auto it = c.docs.find(kind);
        return it == c.docs.end() ? nullptr : &it->second;
    };
    // A paper is still good on the day it expires. Text that isn't a date reads as 0 and counts as
    // expired.
    auto valid = [&](const std::string& date) { return Date(date) >= r.date; };
    // The marker alone decides for a spy: his papers are not read, and before the "spy" rule is in
    // force he counts as admitted.
    if (c.spy) return on("spy") ? "spy" : "";
    const auto* pass = doc("Passport");
    if (on("passport") && (!pass || !valid(pass->at("_expDate")))) return "passport";
    // Refused even on a day without the passport rule, because the checks below compare the other
    // papers with this one and need it to exist.
    if (!pass) return "passport";
    const std::string& name = pass->at("_name");
    const std::string& number = pass->at("_passportNumber");
    const std::string& country = pass->at("_country");
    if (on("photo") && !c.photoIsYours.at("Passport")) return "photo";
    if (on("wanted") && r.wanted.count(name)) return "wanted";
    // Anyone whose passport names another country than home; the entry permit is asked of these
    // alone.
    const bool foreigner = country != home;
    const auto* diplomat = doc("DiplomatPermit");
    const auto* entry = doc("EntryPermit");
    if (on("entry_permit") && foreigner) {
        // A diplomat's permit takes the place of the entry permit. Once he has one it must hold by
        // itself: a good entry permit beside a bad diplomat permit doesn't help him.
        if (diplomat) {
            if (diplomat->at("_name") != name || diplomat->at("_passportNumber") != number ||
                diplomat->at("_country") != country || !valid(diplomat->at("_expDate")) ||
                !c.photoIsYours.at("DiplomatPermit"))
                return "entry_permit";
        } else if (!entry || entry->at("_name") != name || entry->at("_passportNumber") != number ||
                   !valid(entry->at("_expDate"))) {
            return "entry_permit";
        }
    }
    // Diplomats are passed over, and so is anyone without an entry permit, since there is no
    // purpose to read.
    if (on("purpose") && entry && !diplomat) {
        const std::string& purpose = entry->at("_purpose");
        if (!r.purposes.count(purpose)) return "purpose";
        const auto* work = doc("WorkPermit");
        // "Work" is the one purpose that asks for a second paper, in the same name and not out of
        // date; for the others it is enough to be on the list.
        if (purpose == "Work" &&
            (!work || work->at("_name") != name || !valid(work->at("_validity"))))
            return "purpose";
    }
    if (on("vaccination") && r.vaccinationCountries.count(country)) {
        const auto* v = doc("CertificateVaccination");
        if (!v || v->at("_name") != name || !valid(v->at("_expDate"))) return "vaccination";
    }
    if (on("additional") && r.additionalCountries.count(country)) {
        const auto* a = doc("AdditionalEntryPermit");
        // The day's announcement asks for the passport's number on it.
        if (!a || a->at("_passportNumber") != number) return "additional";
    }
    return "";
}

int Differences(const std::string& a, const std::string& b) {
    // Lengths that differ give -1 rather than a count, so callers testing for exactly 1 don't
    // match a missing or extra letter.
    if (a.size() != b.size()) return -1;
    int n = 0;
    // Bytes are compared, not letters: "Ivan" and "Ivon" give 1, while two letters outside ASCII
    // can differ in two bytes and give 2.
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace

TEST_F(Days, EachDayHasEightToTwelveCitizens) {
    for (int day = 1; day <= kDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        EXPECT_GE(sizes_[day], 8u);
        EXPECT_LE(sizes_[day], 12u);
    }
    // A runaway breaks out of the queue on days 2 and 5.
    EXPECT_GE(sizes_[2], 8u);
    EXPECT_GE(sizes_[5], 8u);
}

TEST_F(Days, EveryCitizenIsComplete) {
    // Spans all the days together, so a name used on day 1 and again on day 4 fails too.
    std::set<std::string> names;
    World& w = *world_;
    for (const Citizen& c : citizens_) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " " + c.path);
        EXPECT_TRUE(c.hasReason) << "no Reason";
        EXPECT_TRUE(c.docs.count("Passport") || c.spy) << "neither a passport nor a Spy marker";
        EXPECT_TRUE(names.insert(c.name).second) << "a second citizen named " << c.name;
        EXPECT_FALSE(c.papers.empty()) << "brings nothing to lay on the desk";
        for (const std::string& doc : c.papers)
            EXPECT_NE(w.FindPath(doc), nullptr) << "no document " << doc;
        size_t lines = 0;
        for (const char* lang : kLangs) {
            const std::string t = c.path + ":DialogAndReasonTranslator." + lang;
            EXPECT_FALSE(Str(w, t + "Reason").empty()) << "no " << lang << " reason";
            // Counts the filled lines from the first up to the first gap, to a limit of 8.
            size_t n = 0;
            while (n < 8 && !Str(w, t + std::to_string(n + 1) + "Txt").empty()) ++n;
            for (size_t k = n + 1; k <= 8; ++k)
                EXPECT_TRUE(Str(w, t + std::to_string(k) + "Txt").empty())
                    << lang << " line " << k << " follows an empty line";
            // Set on the first pass, which is English, so the comparison below holds each later
            // language to the same number.
            if (lang == std::string("eng")) lines = n;
            EXPECT_EQ(n, lines) << lang << " has another number of lines than English";
            for (size_t k = 1; k <= n; ++k) {
                const std::string line = Str(w, t + std::to_string(k) + "Txt");
                // rfind with position 0 can only match at the very start, so this asks whether the
                // line begins with the tag.
                EXPECT_EQ(line.rfind("<color=", 0), 0u)
                    << lang << k << " opens no colour: " << line;
                EXPECT_EQ(line.find("</color>"), std::string::npos)
                    << lang << k << " closes its colour itself: " << line;
            }
        }
        EXPECT_GE(lines, 2u);
        EXPECT_LE(lines, 8u);
        if (c.docs.count("Passport")) {
            // The photo is a drawn portrait: the holder's own, or another face.
            const std::string material =
                Str(w, c.path + "/Passport/Photo/Picture:MeshRenderer.material");
            // The holder's own portrait is named after the last part of his path: one ending in
            // "/X" expects "materials/portraits/X.json".
            const std::string own =
                "materials/portraits/" + c.path.substr(c.path.rfind('/') + 1) + ".json";
            EXPECT_EQ(material.rfind("materials/portraits/", 0), 0u) << "no photo: " << material;
            // The flag is what the photo rule reads, and the picture is what the player sees, so
            // the two have to agree in both directions.
            if (c.photoIsYours.at("Passport"))
                EXPECT_EQ(material, own) << "the photo should show the holder";
            else
                EXPECT_NE(material, own) << "the photo should show someone else";
        }
    }
}

// Every face the passports and the wanted notices show is a drawn picture.
TEST_F(Days, EveryPortraitIsDrawn) {
    World& w = *world_;
    // A set, because a face can be on a passport and on a wanted notice as well; each picture is
    // then opened once.
    std::set<std::string> pictures;
    for (const Citizen& c : citizens_) {
        if (!c.docs.count("Passport")) continue;
        std::string m = Str(w, c.path + "/Passport/Photo/Picture:MeshRenderer.material");
        m = m.substr(m.rfind('/') + 1);
        // Swaps the five characters of ".json" for ".png": "materials/portraits/X.json" ends up as
        // "portraits/X.png".
        pictures.insert("portraits/" + m.substr(0, m.size() - 5) + ".png");
    }
    std::string home, err;
    auto rules = LoadRules(home, err);
    for (int day = 2; day <= kDays; ++day) {
        std::set<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            // Three images a day, counted on from day 2: that day has 1 to 3, day 3 has 4 to 6 and
            // day 6 has 13 to 15.
            const std::string image =
                "Booth/Canvas/WantedPanel/Image" + std::to_string((day - 2) * 3 + i + 1);
            shown.insert(Str(w, image + "/Name:Text.text"));
            pictures.insert(Str(w, image + ":Image.sprite"));
        }
        // Equal sets, so a name missing from the notices fails, and so does one on a notice that
        // the rules don't list.
        EXPECT_EQ(shown, rules[day].wanted) << "day " << day << "'s wanted notices";
    }
    for (const std::string& p : pictures) {
        std::ifstream f(Assets::ContentRoot() + "/" + p, std::ios::binary);
        char sig[4] = {};
        f.read(sig, 4);
        // The stream is still good only if four bytes were read, so a missing or shorter file
        // fails along with one that lacks the PNG signature.
        EXPECT_TRUE(f && sig[1] == 'P' && sig[2] == 'N' && sig[3] == 'G') << "no picture " << p;
    }
}

TEST_F(Days, TheStorysCitizensAreInTheQueue) {
    World& w = *world_;
    int spyMen = 0, fatMen = 0, farmers = 0;
    std::set<std::string> quests, countries;
    // Each flag asks that a kind of forgery turns up at least once among the citizens; no single
    // citizen has to show more than one.
    bool nameOneLetterOff = false, numberOneDigitOff = false, strangerPhoto = false,
         expired = false;
    for (const Citizen& c : citizens_) {
        spyMen += c.spyMan;
        if (c.spy) {
            EXPECT_FALSE(c.access) << c.path << ": a Spy is always sent away";
            quests.insert(c.quest);
        }
        if (c.fatMan) {
            ++fatMen;
            EXPECT_FALSE(Str(w, c.path + ":DialogAndReasonTranslator.eng6Txt").empty())
                << c.path << ": the money drops after his sixth line";
            GameObject* money = w.FindPath(RefPath(w, c.path + ":FatMan.money"));
            ASSERT_NE(money, nullptr) << c.path << ": no money";
            // Another starts-with test: the money's path has to lie below the desk.
            EXPECT_EQ(money->Path().rfind("Booth/Desk/", 0), 0u)
                << c.path << ": his money must drop on the desk, not at " << money->Path();
            EXPECT_FALSE(money->activeSelf()) << "the money lies there before he speaks";
        }
        if (c.farmer) {
            ++farmers;
            GameObject* gift = w.FindPath(RefPath(w, c.path + ":AccessPrizesFarmer.prizes"));
            ASSERT_NE(gift, nullptr) << c.path << ": no gift";
            EXPECT_NE(gift->Path().rfind(c.path + "/", 0), 0u)
                << c.path << ": the gift leaves with the citizen if it is his child";
        }
        if (auto p = c.docs.find("Passport"); p != c.docs.end()) {
            countries.insert(p->second.at("_country"));
            for (const auto& [kind, fields] : c.docs) {
                if (kind == "Passport") continue;
                // |= keeps the flag once one paper has set it. Exactly one differing byte is
                // wanted, so a wholly different name doesn't count.
                if (auto n = fields.find("_name"); n != fields.end())
                    nameOneLetterOff |= Differences(n->second, p->second.at("_name")) == 1;
                if (auto n = fields.find("_passportNumber"); n != fields.end())
                    numberOneDigitOff |=
                        Differences(n->second, p->second.at("_passportNumber")) == 1;
            }
            strangerPhoto |= !c.photoIsYours.at("Passport");
            // The number is 14 March 1983 in Date's form. It is the same limit for every citizen,
            // whatever day he comes on.
            expired |= Date(p->second.at("_expDate")) < 19830314;
        }
    }
    EXPECT_GE(spyMen, 3) << "the spy ending needs three spies let in";
    // The sets must be equal: both quests have to appear among the spies, and a Spy without a
    // quest would add "" and fail.
    EXPECT_EQ(quests, (std::set<std::string>{"racistgeneral", "medic"}));
    EXPECT_GE(fatMen, 1);
    EXPECT_GE(farmers, 1);
    EXPECT_TRUE(countries.count("Soshi")) << "the general's deal pays for citizens of Soshi";
    EXPECT_TRUE(countries.count("Yeleshi")) << "the medic's deal pays for citizens of Yeleshi";
    EXPECT_TRUE(nameOneLetterOff);
    EXPECT_TRUE(numberOneDigitOff);
    EXPECT_TRUE(strangerPhoto);
    EXPECT_TRUE(expired);
}

TEST_F(Days, EveryVerdictFollowsTheDaysRules) {
    std::string home, err;
    auto rules = LoadRules(home, err);
    ASSERT_TRUE(err.empty()) << err;
    // With all six days required here, the skip in the loop below can't hide a day left out of the
    // file.
    ASSERT_EQ(rules.size(), static_cast<size_t>(kDays));
    const auto reasons = LoadReasons();
    ASSERT_FALSE(reasons.empty());
    for (const Citizen& c : citizens_) {
        // Asked before rules[c.day], which would otherwise create an empty set of rules for an
        // unknown day.
        if (!rules.count(c.day)) continue;
        const std::string broken = FirstBrokenRule(c, rules[c.day], home);
        // The penalty notice explains the ruling with the rule that decided it.
        const std::string reason = Str(*world_, c.path + ":DialogAndReasonTranslator.engReason");
        auto allowed = reasons.find(broken);
        EXPECT_TRUE(allowed != reasons.end() && allowed->second.count(reason))
            << "day " << c.day << ", " << c.name << ": the reason \"" << reason
            << "\" does not explain the rule \"" << broken << "\"";
        // The authored verdict is checked both ways: an admitted citizen may break no rule, and a
        // refused one must break at least one. A change to days.json can therefore fail citizens
        // on either side.
        if (c.access)
            EXPECT_EQ(broken, "") << "day " << c.day << ", " << c.name
                                  << ": admitted, but the rule \"" << broken << "\" refuses";
        else
            EXPECT_NE(broken, "") << "day " << c.day << ", " << c.name
                                  << ": refused, but every rule of the day admits";
    }
}

// Every ruling can be reached from what the game has shown by then: the
// reason that explains it names an announcement of that day or before, and
// that announcement says what the ruling turns on.
TEST_F(Days, EveryVerdictRestsOnAnAnnouncementShownByThen) {
    std::ifstream f(Assets::ContentRoot() + "/rules/days.json");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), err;
    Value root;
    ASSERT_TRUE(ParseJson(text, root, err)) << err;
    const Value* shownBy = root.Find("shownBy");
    ASSERT_NE(shownBy, nullptr) << "rules/days.json has no \"shownBy\"";
    auto lower = [](std::string s) {
        // The characters go through unsigned char because tolower is undefined for negative
        // values, which bytes outside ASCII have where char is signed.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        return s;
    };
    int checked = 0;
    for (const Citizen& c : citizens_) {
        const std::string reason = Str(*world_, c.path + ":DialogAndReasonTranslator.engReason");
        // The match is on the exact sentence, so rewording it in the scene would send these
        // citizens on to the lookup below.
        if (reason == "The papers were all in order.") continue;  // nothing to be told
        SCOPED_TRACE("day " + std::to_string(c.day) + ", " + c.name + ": " + reason);
        const Value* by = shownBy->Find(reason);
        ASSERT_NE(by, nullptr) << "the ruling rests on no announcement";
        const std::string line = by->Find("line")->AsString();
        const std::string says = by->Find("says")->AsString();
        ASSERT_EQ(line.rfind("computer.day", 0), 0u) << line;
        // "computer.day" is 12 characters long, so "computer.day3" leaves "3". The check above has
        // to come first, as stoi throws when no number follows.
        EXPECT_LE(std::stoi(line.substr(12)), c.day) << line << " is not shown yet that day";
        const shell::Words::Entry* e = shell::Words::Game().Find(line);
        ASSERT_NE(e, nullptr) << "no word " << line;
        // Both sides are put in lower case, so a phrase is found whether it opens a sentence or
        // stands inside one.
        EXPECT_NE(lower(e->texts[0]).find(lower(says)), std::string::npos)
            << line << " does not say \"" << says << "\": " << e->texts[0];
        ++checked;
    }
    // Guards against passing on nothing: if the loop skipped nearly everyone, the checks inside it
    // would never have run.
    EXPECT_GT(checked, 20);
}

// The day's date shows where the officer works, on the desk's calendar and
// beside the computer's announcements, and it is the rules' date of the day.
TEST_F(Days, TheCalendarAndTheComputerShowTheDaysDate) {
    World& w = *world_;
    std::ifstream f(Assets::ContentRoot() + "/rules/days.json");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), err;
    Value root;
    ASSERT_TRUE(ParseJson(text, root, err)) << err;
    auto* queue = w.FindPath("Booth/Manager")->GetComponent<ImmigrantManager>();
    // Kept so that the shared world can go back to its day at the end. The loop uses EXPECT, which
    // doesn't leave the test, so a wrong date still reaches the line that restores it.
    const int before = queue->section;
    int checked = 0;
    for (const Value& d : root.Find("days")->AsArray()) {
        const int day = static_cast<int>(d.Find("day")->AsNumber());
        const std::string date = d.Find("date")->AsString();
        SCOPED_TRACE("day " + std::to_string(day));
        queue->section = day;
        // One frame lets the calendar and the computer take up the new section before their texts
        // are read.
        w.StepFrames(1);
        EXPECT_EQ(Str(w, "Booth/Desk/Calendar/Date:TextMesh.text"), date);
        EXPECT_EQ(Str(w, "Booth/Computer/Desktop/AnnouncementPanel/Date:Text.text"), date);
        ++checked;
    }
    queue->section = before;
    // Catches a day missing from the file, which the loop by itself would pass over.
    EXPECT_EQ(checked, kDays);
}

TEST_F(Days, FromDayTwoThreeWantedFacesAndOneComes) {
    std::string home, err;
    auto rules = LoadRules(home, err);
    ASSERT_TRUE(err.empty()) << err;
    for (int day = 2; day <= kDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        // Three names match the three images per day that EveryPortraitIsDrawn reads.
        EXPECT_EQ(rules[day].wanted.size(), 3u);
        int comes = 0;
        // Each citizen adds 1 when he comes on this day and his name is on its list; both must
        // hold, so a wanted man who comes on another day doesn't count.
        for (const Citizen& c : citizens_) comes += c.day == day && rules[day].wanted.count(c.name);
        EXPECT_GE(comes, 1);
    }
}

// The eight texts of a day's announcement on the computer.
const OneTextConverterText* AnnouncementTexts(World& w, const std::string& path) {
    const GameObject* g = w.FindPath(path);
    return g ? g->GetComponent<OneTextConverterText>() : nullptr;
}

TEST_F(Days, EachDayAnnouncesItsRuleInEveryLanguage) {
    World& w = *world_;
    for (int day = 1; day <= kDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        Value v;
        std::string err;
        ASSERT_TRUE(
            GetField(w, "Booth/Computer:Computer.announcement" + std::to_string(day), v, err))
            << err;
        ASSERT_TRUE(v.IsString() && !v.AsString().empty()) << "no announcement";
        // The field's value is used whole as an object path, with no ":Type" cut off, so it has to
        // refer to the object and not to a component on it.
        const auto* texts = AnnouncementTexts(w, v.AsString());
        ASSERT_NE(texts, nullptr) << v.AsString();
        // Goes by index, so Texts() must hold at least as many entries as kLangKeys.
        for (size_t i = 0; i < std::size(kLangKeys); ++i)
            EXPECT_FALSE(texts->Texts()[i].empty()) << "no " << kLangKeys[i] << " text";
    }
}

// Every character of every day's text exists in DejaVu Sans or WenQuanYi
// Micro Hei, the two fonts the game draws with.
TEST_F(Days, EveryTextHasItsGlyphs) {
    FontLibrary::Files files;
    std::string err;
    ASSERT_TRUE(FontLibrary::FindFiles(FontLibrary::DefaultFolders(), files, err)) << err;
    ASSERT_EQ(TTF_Init(), 0);
    // The size doesn't matter here: the fonts are only asked which characters they have, and
    // nothing is drawn.
    TTF_Font* latin = TTF_OpenFont(files.latin.c_str(), 16);
    TTF_Font* cjk = TTF_OpenFont(files.cjk.c_str(), 16);
    ASSERT_TRUE(latin && cjk);
    World& w = *world_;
    // Each text is paired with where it came from, so that a missing glyph can be traced to its
    // field.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const Citizen& c : citizens_)
        for (const char* lang : kLangs) {
            const std::string t = c.path + ":DialogAndReasonTranslator." + lang;
            // A text that is missing comes back empty and has no characters to check; whether it
            // should be there is left to EveryCitizenIsComplete.
            texts.push_back({t + "Reason", Str(w, t + "Reason")});
            for (int k = 1; k <= 8; ++k)
                texts.push_back(
                    {t + std::to_string(k) + "Txt", Str(w, t + std::to_string(k) + "Txt")});
        }
    for (int day = 1; day <= kDays; ++day) {
        Value v;
        // A day without an announcement is passed over here, because
        // EachDayAnnouncesItsRuleInEveryLanguage already fails on it.
        if (!GetField(w, "Booth/Computer:Computer.announcement" + std::to_string(day), v, err) ||
            !v.IsString())
            continue;
        if (const auto* a = AnnouncementTexts(w, v.AsString()))
            for (size_t i = 0; i < std::size(kLangKeys); ++i)
                texts.push_back({v.AsString() + " " + kLangKeys[i], std::string(a->Texts()[i])});
    }
    // Tags are taken out first because they are markup and not drawn. Codes below 0x20, such as a
    // line break, need no glyph, and a character passes if either font has it.
    for (const auto& [where, text] : texts)
        for (char32_t cp : Utf32(Plain(text)))
            if (cp >= 0x20 && !TTF_GlyphIsProvided32(latin, cp) && !TTF_GlyphIsProvided32(cjk, cp))
                ADD_FAILURE() << where << ": no glyph for U+" << std::hex << static_cast<int>(cp);
    // Fonts have to be closed before TTF_Quit, which shuts down the library they belong to.
    TTF_CloseFont(latin);
    TTF_CloseFont(cjk);
    TTF_Quit();
}
