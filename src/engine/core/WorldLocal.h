#pragma once
// A value that reads like a static but lives with the current world, in a
// member of the world system `S`: a new world (a new run, a new test) starts
// from the member's default again, and nothing one world set reaches the
// next. With no world current it reads as T{} and writes go nowhere.
//
//   struct Chosen : eng::System { explicit Chosen(eng::World&) {} int level = 1; };
//   static inline eng::WorldLocal<Chosen, int, &Chosen::level> level;

#include <utility>

#include "engine/core/World.h"

namespace eng {

template <class S, class T, T S::*M>
class WorldLocal {
public:
    operator T() const {  // NOLINT: reads as the value it holds
        World* w = World::Current();
        return w ? w->GetSystem<S>().*M : T{};
    }
    WorldLocal& operator=(T v) {
        if (World* w = World::Current()) w->GetSystem<S>().*M = std::move(v);
        return *this;
    }
    WorldLocal& operator=(const WorldLocal&) = delete;
    friend bool operator==(const WorldLocal& a, const T& b) { return static_cast<T>(a) == b; }
};

}  // namespace eng
