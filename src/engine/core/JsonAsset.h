#pragma once
// Reading the JSON content files that become assets (animator controllers,
// clips, mixers) with the loader's limits: a size cap and a nesting cap, so a
// broken or hostile file gives an error rather than a crash. Errors name the
// file by its path under content/ and, through ContentError, the place inside.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// Thrown while walking a parsed file; `what()` holds "where: what was wrong".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonAsset {
    static constexpr size_t kMaxBytes = size_t{4} << 20;
    static constexpr int kMaxDepth = 64;

    // Reads and parses a file; on failure `err` names the file and the fault.
    [[nodiscard]] static bool ReadFile(const std::string& fullPath, nlohmann::json& out,
                                       std::string& err);
    // Parses text that came from `label` (a file, or a test's inline content).
    [[nodiscard]] static bool Parse(std::string_view text, const std::string& label,
                                    nlohmann::json& out, std::string& err);
    // The path under the content folder when the file lies inside it.
    [[nodiscard]] static std::string Label(const std::string& fullPath);

    // Walking helpers: each throws ContentError naming `where`.
    static const nlohmann::json& Member(const nlohmann::json& obj, const char* key,
                                        const std::string& where);
    static float Number(const nlohmann::json& v, const std::string& where);
    static std::string String(const nlohmann::json& v, const std::string& where);
    static bool Bool(const nlohmann::json& v, const std::string& where);
    // Throws when `obj` holds a key not in `known` (a misspelt key loses nothing silently).
    static void OnlyKeys(const nlohmann::json& obj, std::initializer_list<const char*> known,
                         const std::string& where);
};

}  // namespace eng
