#pragma once
// Shared, read-only assets loaded by their path under the content folder:
// sound clips, animator controllers, sprites, fonts. A path never leaves the
// content folder; each asset is loaded once and shared while anyone holds it.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace eng {

struct Asset {
    virtual ~Asset() = default;
    std::string assetPath;  // as written in content, relative to the content folder
};

class Assets {
public:
    // The folder that holds scenes, templates, sounds... Defaults to the
    // content folder of the source tree the program was built from.
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();

    // True when `rel` is a relative path that stays inside the content folder.
    static bool IsSafePath(const std::string& rel, std::string& err);
    // Full file name of a content path; empty (with err) when it is unsafe.
    static std::string FullPath(const std::string& rel, std::string& err);
    // How messages name a file: its path under the content folder when it
    // lies inside it, else the full name as given.
    [[nodiscard]] static std::string ContentPathOf(const std::string& fullPath);

    template <class A>
    static std::shared_ptr<const A> Load(const std::string& rel, std::string& err) {
        auto key = std::make_pair(std::type_index(typeid(A)), rel);
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end())
            if (auto live = it->second.lock()) return std::static_pointer_cast<const A>(live);
        std::string full = FullPath(rel, err);
        if (full.empty()) return nullptr;
        std::shared_ptr<A> a = A::LoadFile(full, err);
        if (!a) return nullptr;
        a->assetPath = rel;
        cache[key] = a;
        return a;
    }

    static void ClearCache() { Cache().clear(); }

private:
    static std::map<std::pair<std::type_index, std::string>, std::weak_ptr<const void>>& Cache();
};

}  // namespace eng
