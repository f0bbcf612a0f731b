#pragma once
// The common base of game objects and components: what a handle points at.

#include <cstdint>

namespace eng {

class World;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Stable for the object's life and never reused in the same process.
    [[nodiscard]] uint32_t InstanceId() const { return gen_; }
    // Marked for removal at the end of this frame (or already gone).
    [[nodiscard]] bool IsDestroying() const { return destroying_; }

private:
    friend class World;
    friend struct RefBase;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
    bool destroying_ = false;
};

}  // namespace eng
