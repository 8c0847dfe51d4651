/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's, part by part,
 * without changing axes or scale.
 */
#pragma once

#include "engine/core/math.h"

#include <LinearMath/btTransform.h>

namespace kovar {

inline btVector3 ToBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}
inline btQuaternion ToBullet(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}
// Quat takes w first, while btQuaternion takes it last.
inline Quat FromBullet(const btQuaternion& rotation) {
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

} // namespace kovar
