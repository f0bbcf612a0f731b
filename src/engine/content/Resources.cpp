/*
 * Maps a resource name to a content path by trying extensions in order, then builds objects from
 * templates found that way.
 */
#include "engine/content/Resources.h"

#include <filesystem>

#include "engine/core/World.h"

namespace eng {

std::string Resources::Find(const std::string& name) {
    // The order settles ties: "a.json" hides "a.wav". The empty last entry lets a name carry its
    // own extension.
    static const char* kExtensions[] = {".json", ".wav", ".ogg", ".png", ""};
    for (const char* ext : kExtensions) {
        std::string rel = "resources/" + name + ext, err;
        std::string full = Assets::FullPath(rel, err);
        std::error_code ec;
        if (!full.empty() && std::filesystem::is_regular_file(full, ec)) return rel;
    }
    return {};
}

void Resources::Report(const std::string& rel, const std::string& err) {
    Debug::LogError(rel + ": " + err);
}

GameObject* Resources::Instantiate(const std::string& name, Transform* parent) {
    auto t = Load<Template>(name);
    if (!t) {
        Debug::LogError("no template resource \"" + name + "\"");
        return nullptr;
    }
    return InstantiateTemplate(t, parent);
}

}  // namespace eng
