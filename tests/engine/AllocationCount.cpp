#include "AllocationCount.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local size_t* t_open = nullptr;  // the open count's tally

void Note() {
    if (t_open) ++*t_open;
}

// The allocator this file stands in front of, looked up once by its
// symbol: the next definition after this program's own.
template <class F>
F Next(const char* symbol) {
    void* f = dlsym(RTLD_NEXT, symbol);
    if (!f) {
        std::fprintf(stderr, "no %s to count allocations in front of\n", symbol);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

using Plain = void* (*)(std::size_t);
using Aligned = void* (*)(std::size_t, std::align_val_t);
using Quiet = void* (*)(std::size_t, const std::nothrow_t&) noexcept;
using QuietAligned = void* (*)(std::size_t, std::align_val_t, const std::nothrow_t&) noexcept;

}  // namespace

namespace test {

AllocationCount::AllocationCount() {
    if (t_open) {
        std::fprintf(stderr, "an allocation count is already open on this thread\n");
        std::abort();
    }
    t_open = &count_;
}

AllocationCount::~AllocationCount() {
    t_open = nullptr;
}

}  // namespace test

// The replaced forms of new; delete is left to the allocator underneath,
// which made every block. Each forwards to the definition it replaces.
void* operator new(std::size_t n) {
    static const Plain next = Next<Plain>("_Znwm");
    Note();
    return next(n);
}
void* operator new[](std::size_t n) {
    static const Plain next = Next<Plain>("_Znam");
    Note();
    return next(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    static const Aligned next = Next<Aligned>("_ZnwmSt11align_val_t");
    Note();
    return next(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    static const Aligned next = Next<Aligned>("_ZnamSt11align_val_t");
    Note();
    return next(n, a);
}
void* operator new(std::size_t n, const std::nothrow_t& t) noexcept {
    static const Quiet next = Next<Quiet>("_ZnwmRKSt9nothrow_t");
    Note();
    return next(n, t);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    static const Quiet next = Next<Quiet>("_ZnamRKSt9nothrow_t");
    Note();
    return next(n, t);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept {
    static const QuietAligned next = Next<QuietAligned>("_ZnwmSt11align_val_tRKSt9nothrow_t");
    Note();
    return next(n, a, t);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept {
    static const QuietAligned next = Next<QuietAligned>("_ZnamSt11align_val_tRKSt9nothrow_t");
    Note();
    return next(n, a, t);
}
