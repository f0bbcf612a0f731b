#pragma once
// Reading JSON content into Values, with the limits every content file is
// held to: a size cap, a nesting cap (deeply nested input must not run a
// parser out of stack), and paths that stay inside the content folder.

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace eng {

struct JsonLimits {
    size_t maxBytes = 16u << 20;
    int maxDepth = 64;
};

// Parses text; on failure returns false with a message giving line and column.
bool ParseJson(std::string_view text, Value& out, std::string& err, const JsonLimits& lim = {});
// Reads and parses a file by its full name (messages name it as `label`).
bool ReadJsonFile(const std::string& fullPath, const std::string& label, Value& out,
                  std::string& err, const JsonLimits& lim = {});
// Reads and parses a file under the content folder, by its content path.
bool ReadContentJson(const std::string& relPath, Value& out, std::string& err,
                     const JsonLimits& lim = {});
// A short description of a value for error messages: `the string "abc"`, `an array of 2`.
std::string DescribeValue(const Value& v);

}  // namespace eng
