#pragma once
// Where the store file lives. In order: the --store flag, the environment
// variable DODUDUDUR_STORE, $XDG_DATA_HOME/dodududur/store.db, and
// ~/.local/share/dodududur/store.db (the same folder SDL's pref path gives on
// Linux). The program and the tests both go through Resolve, so what a test
// checks is what the player gets.

#include <optional>
#include <string>

namespace eng {

class StorePath {
public:
    static constexpr const char* kEnvironmentVariable = "DODUDUDUR_STORE";

    // The variables the choice depends on; empty means unset.
    struct Environment {
        std::string store;        // DODUDUDUR_STORE
        std::string xdgDataHome;  // XDG_DATA_HOME
        std::string home;         // HOME
    };
    struct Result {
        std::string path;   // empty when there is no place for the store
        std::string error;  // why, when path is empty
    };

    // Reads the variables of this process.
    [[nodiscard]] static Environment ProcessEnvironment();
    // `flag` is the value given to --store, if the flag was given.
    [[nodiscard]] static Result Resolve(const std::optional<std::string>& flag,
                                        const Environment& env);
};

}  // namespace eng
