#pragma once

#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/scene/layer.h"

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace kovar {

class Collider;

struct RaycastHit {
    Handle<kovar::Collider> Collider;
    /// On the collider's surface.
    Vec3 Point;
    Vec3 Normal;
    /// How far the ray, or the centre of the sphere, has travelled.
    float Distance = 0;
};

/// Questions to the current engine's colliders, as they stand at this very moment.
///
/// No query sees a trigger. A cast does not see a collider that it starts in, and hits any other at most once.
/// Directions need not be of length 1; a zero or non-finite one hits nothing.
namespace Physics {

inline constexpr Vec3 Gravity{0, -9.81f, 0};
inline constexpr float Unlimited = std::numeric_limits<float>::infinity();

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Unlimited, LayerMask layers = LayerMask::All());
/// Whether the ray hits anything at all. The search ends at the first hit, near or far.
bool RaycastAny(const Ray& ray, float maxDistance = Unlimited, LayerMask layers = LayerMask::All());
/// The nearest hit on a collider that `accept` takes: the first of RaycastAll's hits that it takes, found without
/// going past it.
std::optional<RaycastHit> RaycastFirst(const Ray& ray, float maxDistance, LayerMask layers,
                                       const std::function<bool(const Collider&)>& accept);
/// Nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Unlimited, LayerMask layers = LayerMask::All());
/// The same into `into`, whose memory is kept.
void RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, std::vector<RaycastHit>& into);
/// Fills `results` with the nearest hits, nearest first, and returns how many.
int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Unlimited,
                    LayerMask layers = LayerMask::All());
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask layers = LayerMask::All());
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Unlimited,
                                     LayerMask layers = LayerMask::All());

/// Oldest collider first.
std::vector<Handle<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask layers = LayerMask::All());
/// `from` and `to` are the centres of its two round ends.
std::vector<Handle<Collider>> OverlapCapsule(Vec3 from, Vec3 to, float radius, LayerMask layers = LayerMask::All());

// What is ignored neither collides, nor blocks a character, nor is reported by a trigger. Queries still see it.

void IgnoreLayerCollision(Layer a, Layer b, bool ignore = true);
/// Lasts until one of the two is destroyed.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

} // namespace Physics
} // namespace kovar
