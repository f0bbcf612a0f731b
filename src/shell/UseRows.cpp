/*
 * Builds the shared conflict list on first call, so rows registered during start-up can reach it.
 */
#include "shell/UseRows.h"

namespace shell {

std::vector<std::string>& UseRowConflicts() {
    static std::vector<std::string> conflicts;
    return conflicts;
}

}  // namespace shell
