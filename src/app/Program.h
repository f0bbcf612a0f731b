#pragma once

#include <string>
#include <vector>

namespace app {

// Runs the game as the command line asks; returns the process's exit code.
int RunProgram(const std::vector<std::string>& args);

}  // namespace app
