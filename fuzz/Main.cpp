// libFuzzer's way into one of the game's fuzz targets; the target is chosen
// when the program is built (fuzz/CMakeLists.txt makes one a target).

#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = fuzz::FindTarget(DODO_FUZZ_TARGET);
    if (!target) std::abort();
    // Longer inputs only slow the search down; they are not kept.
    if (size > target->maxLength) return -1;
    const std::string broken = fuzz::Broken(target->run(data, size));
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz target %s: %s\n", target->name, broken.c_str());
        std::abort();
    }
    return 0;
}
