// Writing 50 keys and saving them in one durable commit, as the reward panels
// and a new-game reset do; the target is well under 5 ms a save. Also the
// cost of a read, which game code does freely every frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"

using namespace eng;

namespace {
// A temporary folder that lives as long as this object. mkdtemp writes the unique name over the
// X's in place, so it needs a writable string, and path stays empty if it fails. The destructor
// uses the error_code form of remove_all, which reports a failed removal without throwing.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "dodo-bench-XXXXXX").string();
        if (mkdtemp(t.data())) path = t;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("CheckInRecord" + std::to_string(i));
    return keys;
}
}  // namespace

static void BM_Write50KeysAndSave(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it: the store goes first, then its
    // folder.
    BenchFolder dir;
    std::string err;
    auto store = Store::Open(dir.path + "/store.db", err);
    if (!store) {
        state.SkipWithError(err.c_str());
        return;
    }
    const auto keys = Keys(50);
    int round = 0;
    for (auto _ : state) {
        // A new round changes every value, so no save repeats what the one before it wrote.
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            // The 50 keys split into 17 ints, 17 floats and 16 strings, and each key keeps its
            // type from round to round.
            if (i % 3 == 0)
                store->SetInt(keys[i], round);
            else if (i % 3 == 1)
                store->SetFloat(keys[i], static_cast<float>(round) * 0.5f);
            else
                store->SetString(keys[i], "2024/03/05 17:04:" + std::to_string(round % 60));
        }
        if (!store->Save()) state.SkipWithError(store->lastError().c_str());
    }
    state.counters["s_per_save"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Real time, because waiting for the disk uses little CPU time and would otherwise be missing from
// s_per_save.
BENCHMARK(BM_Write50KeysAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadInt(benchmark::State& state) {
    auto store = Store::InMemory();
    const auto keys = Keys(64);
    for (const auto& k : keys) store->SetInt(k, 1);
    size_t i = 0;
    int sum = 0;
    for (auto _ : state) {
        // The mask wraps the index from 63 back to 0. It works because the key count is 64, a
        // power of two; change both together.
        sum += store->GetInt(keys[i++ & 63]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadInt);
