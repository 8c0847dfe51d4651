/*
 * Turns colliders into convex pieces in the world and keeps the collision world informed about
 * them. Enabling a collider adds its proxy, moving or resizing it marks the proxy stale, and
 * Rebuild later asks the shape for its pieces through BuildPieces. Changes that affect a
 * collider's role or body go through Reenter, which removes and adds the proxy so that both are
 * worked out anew. An attached body learns of a new shape through a flag.
 */
#include "engine/physics/collider.h"

#include "engine/physics/collision_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_reporter.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <stdexcept>

namespace kovar {
namespace {

float LargestOf(Vec3 values) {
    return std::max({values.x, values.y, values.z});
}

/// What is scaled to nothing has no pieces.
void PlaceSolid(const Polytope& solid, const Mat4& matrix, std::vector<ConvexPiece>& pieces) {
    // A mirrored object has a negative determinant and keeps its piece, thanks to the absolute
    // value.
    pieces.resize(std::abs(glm::determinant(glm::mat3(matrix))) > 0 ? 1 : 0);
    for (ConvexPiece& piece : pieces) {
        piece.Solid.AssignTransformed(solid, matrix);
    }
}

} // namespace

void ColliderProxy::Rebuild() {
    Source.BuildPieces(Pieces);
    Extent = {};
    for (ConvexPiece& piece : Pieces) {
        piece.Owner = this;
        piece.Extent = piece.ComputeExtent();
        Extent.Include(piece.Extent);
    }
    // A position that is infinite or not a number leaves the collider without pieces, so that it
    // cannot spoil the bounds that queries compare.
    if (!IsFinite(Source.Object().Position())) {
        Pieces.clear();
        Extent = {};
    }
    PlacedLayer = Source.Object().GetLayer();
    ++Revision;
    IsStale = false;
}

Collider::Collider() : Collider(Vec3(0)) {}

Collider::Collider(Vec3 center) : _proxy(std::make_unique<ColliderProxy>(*this)), _center(center) {}

Collider::~Collider() = default;

void Collider::SetTrigger(bool isTrigger) {
    if (std::exchange(_isTrigger, isTrigger) != isTrigger) {
        // The flag is new by now, but the proxy's Kind is still the old one. Remove goes by Kind
        // and so takes the proxy from the list that it is really in.
        Reenter();
    }
}

Bounds Collider::WorldBounds() const {
    // The stored extent holds only for a proxy that is in the world and up to date. Otherwise the
    // pieces are built aside, and the proxy stays stale for the world to rebuild.
    if (IsActiveAndEnabled() && !_proxy->IsStale) {
        return _proxy->Extent;
    }
    std::vector<ConvexPiece> pieces;
    BuildPieces(pieces);
    Bounds bounds;
    for (const ConvexPiece& piece : pieces) {
        bounds.Include(piece.ComputeExtent());
    }
    return bounds;
}

Handle<RigidBody> Collider::AttachedBody() const {
    return Object().GetComponentInParent<RigidBody>();
}

void Collider::OnEnable() {
    // Add looks up the proxy's body, which NotifyBody reads below.
    CollisionWorld::Current().Add(*_proxy);
    if (_isTrigger) {
        TriggerReporter::Current().Announce(*this);
    }
    NotifyBody();
}

void Collider::OnDisable() {
    NotifyBody();
    CollisionWorld::Current().Remove(*_proxy);
    // Reenter runs while the object is active, so it does not make the reporter forget the
    // trigger.
    if (_isTrigger && !Object().IsActive()) {
        TriggerReporter::Current().Forget(*this);
    }
}

void Collider::OnMoved() {
    // Invalidate appends to a list without looking for duplicates. The test for staleness keeps a
    // proxy that moves many times between queries from being listed twice.
    if (_proxy->Kind != ColliderProxy::Role::Absent && !_proxy->IsStale) {
        CollisionWorld::Current().Invalidate(*_proxy);
    }
}

void Collider::OnParentChanged() {
    if (AttachedBody() != _proxy->Body) {
        Reenter();
    }
}

void Collider::OnResized() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    OnMoved();
    if (_isTrigger) {
        TriggerReporter::Current().Announce(*this);
    } else {
        NotifyBody();
    }
}

void Collider::Reenter() {
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

void Collider::NotifyBody() const {
    if (RigidBody* body = _proxy->Body.Get()) {
        body->_hasNewShape = true;
    }
}

void BoxCollider::BuildPieces(std::vector<ConvexPiece>& pieces) const {
    constexpr Vec3 Thinnest{0.001f};
    // A size of (2, 0, -1) becomes (2, 0.001, 1), so a flat box still has a volume. The object's
    // scale comes on top of this.
    const Mat4 local = Compose(Center(), Quat(), glm::max(glm::abs(_size), Thinnest));
    PlaceSolid(Polytope::UnitCube(), Object().LocalToWorld() * local, pieces);
}

void SphereCollider::BuildPieces(std::vector<ConvexPiece>& pieces) const {
    const Vec3 center = Object().TransformPoint(Center());
    pieces.resize(1);
    pieces[0].Round = {center, center, _radius * LargestOf(glm::abs(Object().Scale()))};
}

void CapsuleCollider::BuildPieces(std::vector<ConvexPiece>& pieces) const {
    const Vec3 scale = glm::abs(Object().Scale());
    const float radius = _radius * LargestOf(scale);
    // Height scales along the capsule's own direction, but the radius by the largest scale. With
    // height 2, radius 0.5 and scale (1, 2, 1) along y, the radius is 1 and the reach 2 - 1 = 1.
    // With scale (3, 1, 1) the reach would be 1 - 1.5, and the clamp leaves a sphere.
    const float reach = std::max(_height * glm::length(_direction * scale) / 2 - radius, 0.0f);
    const Vec3 center = Object().TransformPoint(Center());
    const Vec3 axis = Object().Rotation() * _direction * reach;
    pieces.resize(1);
    pieces[0].Round = {center - axis, center + axis, radius};
}

ConvexCollider::ConvexCollider(std::span<const Vec3> points)
    : _hull(std::make_shared<Polytope>(Polytope::Hull(points))) {}

void ConvexCollider::BuildPieces(std::vector<ConvexPiece>& pieces) const {
    PlaceSolid(*_hull, Object().LocalToWorld() * Compose(Center(), Quat()), pieces);
}

MeshCollider::MeshCollider(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices) {
    if (std::ranges::any_of(indices, [&](std::uint32_t index) { return index >= vertices.size(); })) {
        throw std::invalid_argument("An index of a mesh collider is out of range");
    }
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        _triangles.push_back({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
    }
}

void MeshCollider::BuildPieces(std::vector<ConvexPiece>& pieces) const {
    constexpr float SmallestArea = 1e-7f;
    pieces.clear();
    // The corners are copied, so the stored triangles stay in the object's space.
    for (std::array<Vec3, 3> corners : _triangles) {
        for (Vec3& corner : corners) {
            corner = Object().TransformPoint(corner + Center());
        }
        // Tested after the transform, because a scale of zero can also flatten a sound triangle to
        // a line or a point.
        if (glm::length(glm::cross(corners[1] - corners[0], corners[2] - corners[0])) > SmallestArea) {
            pieces.push_back({.Solid = Polytope::Triangle(corners)});
        }
    }
}

} // namespace kovar
