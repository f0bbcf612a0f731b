#pragma once
// Keeps the running routines and resumes each one whose wait is over.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;
class World;

class RoutineRunner {
public:
    // Runs the routine up to its first wait. Returns 0 when it finished at once.
    RoutineId Start(World& world, Component* owner, Routine r,
                    std::shared_ptr<bool> doneFlag = nullptr);
    void Stop(RoutineId id);
    void StopOwner(const Component* owner);
    // Resumes the routines that were waiting before this frame's phase began.
    void RunDue(World& world);
    // Frees the frames of stopped and finished routines. Never while one runs.
    void Compact();
    void Clear();
    [[nodiscard]] size_t Count() const;
    ~RoutineRunner();

private:
    struct Entry {
        Routine::Handle h;
        RefBase owner;
        RoutineId id;
        std::shared_ptr<bool> done;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(World& world, Entry& e);
    void Resume(World& world, Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // routines being resumed right now (nested starts)
};

}  // namespace eng
