#pragma once
// Resources by name, as the shell asks for them ("UI/Canvas", "UI/MainPanel",
// "Sounds/Button"): files under content/resources/, found by name with any
// of the known extensions.

#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Assets.h"

namespace eng {

struct Resources {
    // The content path of the resource, or empty when there is none.
    static std::string Find(const std::string& name);

    template <class A>
    static std::shared_ptr<const A> Load(const std::string& name) {
        std::string rel = Find(name);
        if (rel.empty()) return nullptr;
        std::string err;
        auto a = Assets::Load<A>(rel, err);
        if (!a) Report(rel, err);
        return a;
    }
    // Loads a template resource and builds it; null (with a log line) if missing.
    static class GameObject* Instantiate(const std::string& name,
                                         class Transform* parent = nullptr);

private:
    static void Report(const std::string& rel, const std::string& err);
};

}  // namespace eng
