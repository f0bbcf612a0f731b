/*
 * Turns a content file into a JSON tree and gives loaders checked access to it. ReadFile checks
 * the size, reads the bytes and hands them to Parse; both report failure through a false return
 * and `err`. The walking helpers run on the parsed tree afterwards and throw ContentError instead,
 * so a caller has both kinds of failure to handle.
 */
#include "engine/core/JsonAsset.h"

#include <fstream>

#include "engine/core/Assets.h"

namespace eng {

using nlohmann::json;

std::string JsonAsset::Label(const std::string& fullPath) {
    const std::string& root = Assets::ContentRoot();
    // The slash test keeps a sibling folder from matching: with root "/g/content",
    // "/g/content/a.json" gives "a.json" but "/g/content2/a.json" comes back whole. The size test
    // makes sure a name is left after the slash.
    if (!root.empty() && fullPath.size() > root.size() + 1 &&
        fullPath.compare(0, root.size(), root) == 0 && fullPath[root.size()] == '/')
        return fullPath.substr(root.size() + 1);
    return fullPath;
}

bool JsonAsset::ReadFile(const std::string& fullPath, json& out, std::string& err) {
    const std::string label = Label(fullPath);
    // Binary mode keeps the size found by seeking equal to the bytes read; text mode may translate
    // line ends on some platforms.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        err = label + ": can't open the file";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > kMaxBytes) {
        err = label + ": the file is larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), size);
    if (!in) {
        err = label + ": can't read the file";
        return false;
    }
    return Parse(text, label, out, err);
}

bool JsonAsset::Parse(std::string_view text, const std::string& label, json& out,
                      std::string& err) {
    if (text.size() > kMaxBytes) {
        err = label + ": the text is larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    bool tooDeep = false;
    // Returning false makes the parser discard the value rather than stop, so the flag has to
    // carry the verdict out. A syntax error further on still throws and is reported in place of
    // the depth.
    json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        out = json::parse(text.begin(), text.end(), limit);
    } catch (const json::parse_error& e) {
        err = label + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (tooDeep) {
        err = label + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    return true;
}

// The result refers into `obj`, so it is valid only while that tree lives and isn't changed.
const json& JsonAsset::Member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object()) throw ContentError(where + ": expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) throw ContentError(where + ": missing \"" + key + "\"");
    return *it;
}

// Integers pass as well as fractions; both are converted to float.
float JsonAsset::Number(const json& v, const std::string& where) {
    if (!v.is_number()) throw ContentError(where + ": expected a number, got " + v.dump());
    return v.get<float>();
}

std::string JsonAsset::String(const json& v, const std::string& where) {
    if (!v.is_string()) throw ContentError(where + ": expected a string, got " + v.dump());
    return v.get<std::string>();
}

bool JsonAsset::Bool(const json& v, const std::string& where) {
    if (!v.is_boolean()) throw ContentError(where + ": expected true or false, got " + v.dump());
    return v.get<bool>();
}

// Checks only for extra keys; an absent key passes here and is caught by Member when it is read.
void JsonAsset::OnlyKeys(const json& obj, std::initializer_list<const char*> known,
                         const std::string& where) {
    if (!obj.is_object()) throw ContentError(where + ": expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            std::string list;
            for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
            throw ContentError(where + ": unknown key \"" + it.key() + "\" (known: " + list + ")");
        }
    }
}

}  // namespace eng
