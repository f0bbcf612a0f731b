#pragma once
// Counts the heap allocations this thread makes while a count is open (one
// at a time). The
// engine test runner's operator new reports each one here before handing it
// to the allocator it replaces (the sanitizer's in the test build), so every
// check the sanitizer makes on new and delete still holds.

#include <cstddef>

namespace test {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations since the count opened.
    [[nodiscard]] size_t Count() const { return count_; }

private:
    size_t count_ = 0;
};

}  // namespace test
