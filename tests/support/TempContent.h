#pragma once
// A throw-away content folder for one test: files written into it are what
// the loader sees; the shipped content folder comes back afterwards.

#include <string>

#include "engine/core/Assets.h"
#include "support/RunProgram.h"

namespace testing_support {

class TempContent {
public:
    TempContent() : saved_(eng::Assets::ContentRoot()) { eng::Assets::SetContentRoot(dir_.root()); }
    ~TempContent() { eng::Assets::SetContentRoot(saved_); }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& rel, const std::string& text) const { dir_.Write(rel, text); }

private:
    TempDir dir_;
    std::string saved_;
};

}  // namespace testing_support
