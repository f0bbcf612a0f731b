/*
 * Picks the store's path by trying the sources in turn and returning at the first usable one.
 * Resolve works from its arguments alone, so a test can pass an Environment of its own.
 */
#include "engine/store/StorePath.h"

#include <cstdlib>

namespace eng {

namespace {
std::string Var(const char* name) {
    const char* v = std::getenv(name);
    // A null pointer would be undefined behaviour in std::string, so unset reads as empty.
    return v ? v : "";
}
std::string Join(std::string folder, const char* rest) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != "/") folder += '/';
    return folder + rest;
}
}  // namespace

StorePath::Environment StorePath::ProcessEnvironment() {
    return {Var(kEnvironmentVariable), Var("XDG_DATA_HOME"), Var("HOME")};
}

StorePath::Result StorePath::Resolve(const std::optional<std::string>& flag,
                                     const Environment& env) {
    if (flag) {
        // An empty flag is an error; it does not fall through to the variables.
        if (flag->empty()) return {"", "--store needs a file name"};
        return {*flag, ""};
    }
    if (!env.store.empty()) return {env.store, ""};
    // The base directory rules: a relative XDG_DATA_HOME is invalid and is
    // ignored, as an unset one is.
    if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/')
        return {Join(env.xdgDataHome, "dodududur/store.db"), ""};
    if (!env.home.empty()) return {Join(env.home, ".local/share/dodududur/store.db"), ""};
    return {"",
            "no place for the store: HOME is not set; give --store FILE or set "
            "DODUDUDUR_STORE"};
}

}  // namespace eng
