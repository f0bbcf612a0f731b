#pragma once
// A throw-away content folder for one test: files written into it are what
// the loader sees; the shipped content folder comes back afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"

namespace testing_support {

class TempContent {
public:
    TempContent() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("dodo-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
        saved_ = eng::Assets::ContentRoot();
        eng::Assets::SetContentRoot(root_.string());
    }
    ~TempContent() {
        eng::Assets::SetContentRoot(saved_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& rel, const std::string& text) const {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::string saved_;
};

}  // namespace testing_support
