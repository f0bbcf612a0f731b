#pragma once
// The game's fuzz targets: each is a function of bytes that stands for one
// kind of outside input (a content file, a console script, a saved game, the
// key table, a day's citizens). Whatever the bytes, a target must not crash,
// hang or leak, and it must either take the input or refuse it with a message.
//
// libFuzzer drives them when built with clang (scripts/fuzz); the test build
// replays every kept input through the same functions (tests/fuzz).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Outcome {
    bool accepted = false;
    std::string message;  // why the input was refused; empty when it was taken
    std::string fault;    // what the target saw go wrong with an input it took
};

struct Target {
    const char* name;  // as scripts/fuzz and the corpus folders name it
    const char* what;  // one line for scripts/fuzz --list
    Outcome (*run)(const uint8_t* data, size_t size);
    size_t maxLength;  // the longest input worth trying
};

const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

// What every outcome must be: taken, or refused with a readable message.
// Empty when it holds, else what is wrong with it.
std::string Broken(const Outcome& o);

// Where the kept inputs of a target are: fuzz/corpus/NAME under the sources.
std::string CorpusFolder(const std::string& name);

}  // namespace fuzz
