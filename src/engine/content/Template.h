#pragma once
// A template: a tree of objects written once in content/templates/ (or under
// content/resources/) and built anew each time it is instantiated.

#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Value.h"

namespace eng {

class GameObject;
class Transform;

struct Template : Asset {
    using IsAsset = void;
    static constexpr const char* kAssetKind = "a template";
    Value root;  // the file's "object"
    static std::shared_ptr<Template> LoadFile(const std::string& fullPath, std::string& err);
};

// Builds a template's objects under `parent` (at the scene root when null).
// Returns null, with the reason on the log, when the template is broken.
GameObject* InstantiateTemplate(const std::shared_ptr<const Template>& t,
                                Transform* parent = nullptr);
GameObject* InstantiateTemplate(const std::string& contentPath, Transform* parent = nullptr);

}  // namespace eng
