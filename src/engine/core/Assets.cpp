/*
 * Resolves content paths against one root folder and holds the cache behind Assets::Load. A path
 * is checked twice: IsSafePath looks at the text alone, then FullPath compares the resolved
 * locations on disk. The root and the cache are function-local statics, created on first use, so
 * they work even when called during static initialisation.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

// The environment variable is read once, on first use, and an empty value counts as unset. It
// takes precedence over the compiled-in folder. The reference returned is writable, which
// SetContentRoot relies on.
static std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("DODUDUDUR_CONTENT"); env && *env)
            return std::string(env);
#ifdef DODUDUDUR_CONTENT_DIR
        return std::string(DODUDUDUR_CONTENT_DIR);
#else
        return std::string("content");
#endif
    }();
    return root;
}

void Assets::SetContentRoot(std::string root) {
    Root() = std::move(root);
    // Cache keys are relative paths, so under a new root an old entry could answer for a different
    // file. Assets already handed out live on with their holders.
    ClearCache();
}

const std::string& Assets::ContentRoot() {
    return Root();
}

// A path as messages show it: control characters (a NUL above all, which
// would end the message where it is printed) written out as \0, \x1b...
static std::string Shown(const std::string& path) {
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (char c : path) {
        // Going through unsigned char keeps bytes above 0x7f from turning negative, so UTF-8 text
        // is copied through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            s += "\\0";
        else if (u < 0x20 || u == 0x7f)
            s += std::string("\\x") + hex[u >> 4] + hex[u & 15];
        else
            s += c;
    }
    return s;
}

bool Assets::IsSafePath(const std::string& rel, std::string& err) {
    if (rel.empty()) {
        err = "empty path";
        return false;
    }
    if (rel.find('\0') != std::string::npos || rel.find('\\') != std::string::npos) {
        err = "path \"" + Shown(rel) + "\" holds a forbidden character";
        return false;
    }
    fs::path p(rel);
    if (p.is_absolute() || rel[0] == '/' || rel[0] == '~') {
        err = "path \"" + Shown(rel) + "\" must be relative to the content folder";
        return false;
    }
    // Compares whole path parts, so "a..b" is accepted, while "a/../b" is refused even though it
    // would end up inside.
    for (const auto& part : p)
        if (part == "..") {
            err = "path \"" + Shown(rel) + "\" leaves the content folder";
            return false;
        }
    return true;
}

std::string Assets::FullPath(const std::string& rel, std::string& err) {
    if (!IsSafePath(rel, err)) return {};
    fs::path full = fs::path(Root()) / rel;
    // A link inside content/ must not lead out of it either.
    std::error_code ec;
    // weakly_canonical resolves links in the part that exists and tolerates a missing tail, so a
    // file that isn't there can still be given a full name.
    fs::path canonRoot = fs::weakly_canonical(fs::path(Root()), ec);
    fs::path canonFull = fs::weakly_canonical(full, ec);
    if (!ec) {
        auto r = canonRoot.native(), f = canonFull.native();
        // A shared prefix isn't enough: "/x/content2/a" begins with "/x/content", but the next
        // character is '2' and not '/'.
        if (f.compare(0, r.size(), r) != 0 || (f.size() > r.size() && f[r.size()] != '/')) {
            err = "path \"" + Shown(rel) + "\" leaves the content folder";
            return {};
        }
    }
    return full.string();
}

// A plain text comparison with the root as it was set: with root "content",
// "content/scenes/a.json" becomes "scenes/a.json".
std::string Assets::ContentPathOf(const std::string& fullPath) {
    const std::string& root = Root();
    if (!root.empty() && fullPath.size() > root.size() + 1 &&
        fullPath.compare(0, root.size(), root) == 0 && fullPath[root.size()] == '/')
        return fullPath.substr(root.size() + 1);
    return fullPath;
}

// The type is part of the key because Load casts the stored void pointer back to it; one path
// loaded as two types gets two entries. Weak pointers let an asset die with its last holder.
std::map<std::pair<std::type_index, std::string>, std::weak_ptr<const void>>& Assets::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::weak_ptr<const void>> cache;
    return cache;
}

}  // namespace eng
