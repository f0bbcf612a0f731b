/*
 * Turns the table of texts into entries by id and answers lookups from it. Parse and Game both
 * hand a parsed document to Read, which gathers faults as messages and goes on to the next word.
 * Game does its reading once and keeps the result. The free functions build on one another from
 * there: WordTexts fetches the eight texts, Word and WordOrEnglish choose one, and ControlWord
 * first settles which id to ask for.
 */
#include "shell/Words.h"

#include <filesystem>
#include <set>

#include "engine/content/Json.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/TouchControls.h"

namespace shell {

Words Words::Parse(std::string_view json, const std::string& file,
                   std::vector<std::string>& errors) {
    eng::Value doc;
    std::string err;
    if (!eng::ParseJson(json, doc, err)) {
        errors.push_back(file + ": " + err);
        return {};
    }
    return Read(doc, file, errors);
}

Words Words::Read(const eng::Value& doc, const std::string& file,
                  std::vector<std::string>& errors) {
    Words out;
    const eng::Value* words = doc.IsObject() ? doc.Find("words") : nullptr;
    if (!words || !words->IsObject()) {
        errors.push_back(file + ": expected an object \"words\" of texts by id");
        return out;
    }
    for (const auto& [id, v] : words->AsObject()) {
        const std::string where = file + ": word \"" + id + "\"";
        if (!v.IsObject()) {
            errors.push_back(where + ": expected an object of texts by language, found " +
                             eng::DescribeValue(v));
            continue;
        }
        Entry e;
        bool ok = true;
        // Goes through all the languages even after a fault, so a word lacking two of them gives
        // two messages in one run.
        for (size_t i = 0; i < kCodes.size(); ++i) {
            const eng::Value* t = v.Find(kCodes[i]);
            if (!t || !t->IsString() || t->AsString().empty()) {
                errors.push_back(where + ": field \"" + std::string(kCodes[i]) +
                                 "\": expected the text in that language" +
                                 (t ? ", found " + eng::DescribeValue(*t) : ", found none"));
                ok = false;
                continue;
            }
            e.texts[i] = t->AsString();
        }
        // This second pass catches misspelled fields. A fault found here is reported but leaves
        // `ok` alone, so the word itself stays in the table; only a missing or empty language text
        // drops it.
        for (const auto& [field, fv] : v.AsObject()) {
            // A translator's note on why a text reads as it does.
            if (field == "note") {
                if (!fv.IsString()) errors.push_back(where + ": field \"note\": expected a text");
                continue;
            }
            if (field == "box") {
                if (fv.IsString())
                    e.box = fv.AsString();
                else
                    errors.push_back(where + ": field \"box\": expected \"Scene:Object/Path\"");
                continue;
            }
            bool known = false;
            for (std::string_view c : kCodes) known = known || field == c;
            if (!known) errors.push_back(where + ": field \"" + field + "\" is not a language");
        }
        if (!ok) continue;
        // emplace doesn't overwrite, so the first entry of an id is the one kept.
        if (!out.entries_.emplace(id, std::move(e)).second)
            errors.push_back(where + ": the id is given twice");
    }
    return out;
}

const Words& Words::Game() {
    // The static's initializer runs once, so the file is read and its faults are logged a single
    // time, on the first request for a word.
    static const Words table = [] {
        std::vector<std::string> errors;
        eng::Value doc;
        std::string err;
        Words w;
        // A content folder without a table (a test's own small one) has no
        // words: each one asked for is reported then.
        const std::string full = eng::Assets::FullPath(std::string(kFile), err);
        std::error_code ec;
        // With `ec` passed, a file system error makes exists() return false instead of throwing,
        // and counts as no table.
        if (full.empty() || !std::filesystem::exists(full, ec)) return w;
        if (!eng::ReadContentJson(std::string(kFile), doc, err))
            errors.push_back(err);
        else
            w = Read(doc, "content/" + std::string(kFile), errors);
        w.errors_ = std::move(errors);
        for (const std::string& e : w.errors_) eng::Debug::LogError(e);
        return w;
    }();
    return table;
}

const Words::Entry* Words::Find(std::string_view id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

Texts8 WordTexts(std::string_view id) {
    if (const Words::Entry* e = Words::Game().Find(id)) {
        Texts8 out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = e->texts[i];
        return out;
    }
    // Remembers the ids already reported, so a prompt that asks for a missing word every frame
    // logs it once.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(id)).second)
        eng::Debug::LogError("no word \"" + std::string(id) + "\" in content/" +
                             std::string(Words::kFile));
    return {};
}

std::optional<std::string> Word(std::string_view id) {
    return Pick(WordTexts(id));
}

std::string WordOrEnglish(std::string_view id) {
    const Texts8 t = WordTexts(id);
    // Index 0 is English because kCodes starts with "en"; the two orders must stay in step. An
    // unknown id has eight empty texts and so gives an empty string.
    return Pick(t).value_or(std::string(t[0]));
}

std::string WithFigure(std::string text, int figure) {
    // Replaces the first "%d" only: "You made %d mistakes." with 3 becomes "You made 3 mistakes."
    // A text without the mark comes back unchanged.
    if (const size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(figure));
    return text;
}

std::string ControlId(std::string_view id) {
    if (!eng::TouchControls::Shown()) {
        std::string click = std::string(id) + ".click";
        // Asks Find and not WordTexts, since a missing ".click" variant is normal and must not be
        // logged as an error. The plain id is then used.
        if (Words::Game().Find(click)) return click;
    }
    return std::string(id);
}

std::optional<std::string> ControlWord(std::string_view id) {
    return Word(ControlId(id));
}

}  // namespace shell
