#pragma once
// Walking a parsed content file (controllers, clips, mixers) and saying where
// it went wrong. Each helper checks one thing and throws ContentError with
// "where: what was wrong"; the loader catches it once and hands the message on.

#include <initializer_list>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Json.h"
#include "engine/core/Value.h"

namespace eng {

struct ValueReader {
    // The limits asset files are read with: smaller than a scene's, a
    // controller or mixer has no business being megabytes long.
    static constexpr JsonLimits kAssetLimits{size_t{4} << 20, 64};

    // The member `key` of an object; throws when `obj` is no object or lacks it.
    [[nodiscard]] static const Value& Member(const Value& obj, const char* key,
                                             const std::string& where);
    [[nodiscard]] static float Number(const Value& v, const std::string& where);
    // A number with no fraction that fits an int.
    [[nodiscard]] static int Int(const Value& v, const std::string& where);
    [[nodiscard]] static std::string String(const Value& v, const std::string& where);
    [[nodiscard]] static bool Bool(const Value& v, const std::string& where);
    // Throws when `obj` holds a key not in `known` (a misspelt key loses nothing silently).
    static void OnlyKeys(const Value& obj, std::initializer_list<const char*> known,
                         const std::string& where);
};

}  // namespace eng
