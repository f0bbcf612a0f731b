#pragma once
// Runs the game program as a player's script would, capturing what it prints.

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int exitCode = -1;
    std::string out, err;
};

ProgramResult RunGame(const std::vector<std::string>& args);

// A fresh folder under the system's temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] std::string Path(const std::string& name) const;
    void Write(const std::string& name, const std::string& text) const;

private:
    std::string root_;
};

}  // namespace testing_support
