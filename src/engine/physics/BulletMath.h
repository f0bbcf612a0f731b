#pragma once
// Conversions between the game's maths and Bullet's. The same numbers mean
// the same thing on both sides: Bullet does not care which way the axes turn.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace eng::bt {

inline btVector3 V(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 V(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion Q(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat Q(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform T(Vec3 p, Quat q) {
    return btTransform(Q(q), V(p));
}

}  // namespace eng::bt
