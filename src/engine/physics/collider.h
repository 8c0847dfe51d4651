#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

#include <array>

namespace kovar {

class RigidBody;
struct ColliderProxy;
struct Polytope;
struct ConvexPiece;

/// A volume that follows its object's pose, scale and layer, for as long as it is active and enabled.
///
/// A solid box, convex or mesh collider with no RigidBody or CharacterMotor at or above it is *scenery*: triggers do
/// not report it, and navigation is baked from it. Scenery may move, but is not made for moving in every frame.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger stops nothing and no query sees it. It reports to the ITriggerHandler components of its object.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    /// In the object's own space, as are all sizes.
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) { Resize(_center, center); }

    /// Also of a collider that is switched off.
    Bounds WorldBounds() const;
    /// The nearest one at or above the object.
    Handle<RigidBody> AttachedBody() const;

protected:
    explicit Collider(Vec3 center);

    template <class T>
    void Resize(T& dimension, T value) {
        if (dimension != value) {
            dimension = value;
            OnResized();
        }
    }

private:
    friend class RigidBody;
    friend struct ColliderProxy;

    /// Overwrites `pieces` with the collider's convex pieces, in the world.
    virtual void BuildPieces(std::vector<ConvexPiece>& pieces) const = 0;

    /// Early, so that other components find the collider in place when they wake.
    int ExecutionOrder() const override { return -1000; }
    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    /// The world files movers and triggers by layer.
    void OnLayerChanged() override { OnMoved(); }
    void OnParentChanged() override;
    void OnResized();
    void Reenter();
    void NotifyBody() const;

    std::unique_ptr<ColliderProxy> _proxy;
    Vec3 _center;
    bool _isTrigger = false;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {}) : Collider(center), _size(size) {}

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size) { Resize(_size, size); }

private:
    void BuildPieces(std::vector<ConvexPiece>& pieces) const override;

    Vec3 _size;
};

/// Stays round: it takes the largest of its object's scales.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {}) : Collider(center), _radius(radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Resize(_radius, radius); }

private:
    void BuildPieces(std::vector<ConvexPiece>& pieces) const override;

    float _radius;
};

/// Its radius takes the largest of its object's scales.
class CapsuleCollider final : public Collider {
public:
    /// `height` is from tip to tip, along the unit vector `direction`.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, Vec3 center = {}, Vec3 direction = Axis::Up)
        : Collider(center), _radius(radius), _height(height), _direction(direction) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Resize(_radius, radius); }
    float Height() const { return _height; }
    void SetHeight(float height) { Resize(_height, height); }

private:
    void BuildPieces(std::vector<ConvexPiece>& pieces) const override;

    float _radius;
    float _height;
    Vec3 _direction;
};

/// The convex hull of some points: a ramp, a pillar, a rock.
class ConvexCollider final : public Collider {
public:
    /// Throws std::invalid_argument if the points enclose no volume.
    explicit ConvexCollider(std::span<const Vec3> points);

private:
    void BuildPieces(std::vector<ConvexPiece>& pieces) const override;

    std::shared_ptr<const Polytope> _hull;
};

/// Two-sided triangles, for scenery only. They have no inside, so prefer boxes and hulls for anything thick.
class MeshCollider final : public Collider {
public:
    /// Three indices a triangle. Throws std::invalid_argument for one that is out of range.
    MeshCollider(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices);

private:
    void BuildPieces(std::vector<ConvexPiece>& pieces) const override;

    std::vector<std::array<Vec3, 3>> _triangles;
};

} // namespace kovar
