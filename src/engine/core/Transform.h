#pragma once
// Position, rotation and scale of a game object, local to its parent, with the
// world pose computed on demand and cached until something above it moves.

#include <string_view>
#include <vector>

#define ENG_READING_TRANSFORM_H
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { World, Self };

class Transform final : public Component {
    ENG_COMPONENT(Transform)

public:
    static void Reflect(ComponentBuilder<Transform>& b);

    [[nodiscard]] Vec3 localPosition() const { return localPos_; }
    [[nodiscard]] Quat localRotation() const { return localRot_; }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    [[nodiscard]] Vec3 localEulerAngles() const { return localRot_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::Forward(); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3::Right(); }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3::Up(); }
    void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

    [[nodiscard]] Vec3 TransformPoint(Vec3 p) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 p) const;
    [[nodiscard]] Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    [[nodiscard]] Vec3 InverseTransformDirection(Vec3 d) const {
        return Quat::Inverse(rotation()) * d;
    }
    [[nodiscard]] Mat4 localToWorldMatrix() const;
    [[nodiscard]] Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    void Translate(Vec3 d, Space space = Space::Self);
    void Rotate(Vec3 eulerDeg, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 worldUp = Vec3::Up());
    void LookAt(const Transform* target, Vec3 worldUp = Vec3::Up());

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* p, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int i) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names below this one ("Hand/Stamp").
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    void DetachChildren();
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Bumped on every change of this transform or one above it; colliders and
    // the renderer compare it to know when to refresh.
    [[nodiscard]] uint64_t version() const;
    // The highest version handed out to any transform: unchanged means no
    // transform anywhere has moved, so a cached world-space view is still good.
    [[nodiscard]] static uint64_t globalVersion();

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;
    void SetParentRaw(Transform* p);

    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable Vec3 worldPos_{};
    mutable Quat worldRot_{};
    mutable Vec3 worldScale_{1, 1, 1};
    uint64_t version_ = 0;
};

}  // namespace eng

#undef ENG_READING_TRANSFORM_H
#include "engine/core/GameObject.h"
