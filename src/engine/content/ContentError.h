#pragma once
// The error a content reader throws while walking a parsed file; `what()`
// holds "where: what was wrong", where names the file and the place inside it
// ("anim/citizen.json: states[0].transitions[0].when[0]").

#include <stdexcept>

namespace eng {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
