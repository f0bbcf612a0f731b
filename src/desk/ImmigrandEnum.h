#pragma once
// Where a citizen is on his road through the booth.

#include <array>
#include <cstdint>

#include "engine/core/Codec.h"

enum class ImmigrandEnum : int32_t {
    Ranked = 0,  // waiting in the day's list
    Query = 1,   // called: walking to the window or standing at it
    Access = 2,  // the approved passport came back: leaves by the access exit
    Reject = 3   // the denied passport came back: leaves by the reject exit
};

template <>
struct eng::EnumNames<ImmigrandEnum> {
    static constexpr bool kHasNames = true;
    static constexpr std::array<const char*, 4> kNames = {"Ranked", "Query", "Access", "Reject"};
};
