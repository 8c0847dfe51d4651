/*
 * Keeps a Bullet world in step with the engine's rigid bodies. Admit only queues a body; the next
 * physics step takes it in, drops bodies that are no longer wanted, and copies the immovable
 * pieces near the bodies into Bullet as obstacles. Bullet then advances by one step, the bodies
 * take over the result and the contacts are reported. Present runs after physics and places the
 * bodies for the time that has passed since. Bullet holds bare pointers to bodies, joints and
 * obstacles, so they are taken out of its world before they are freed.
 */
#include "engine/physics/dynamics.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collision_reporter.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/simulated_body.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <map>

namespace kovar {
namespace {

constexpr int MaxObjects = 4096;
/// Beyond this distance from the origin all still works, but slowly.
constexpr float WorldRadius = 2000;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

class FilteringDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && BulletTag::Of(*a).CanTouch(BulletTag::Of(*b)) &&
               BulletTag::Of(*b).CanTouch(BulletTag::Of(*a));
    }
};

/// A piece that bodies cannot move, copied for Bullet while one of them is near.
struct Obstacle {
    explicit Obstacle(const ConvexPiece& piece)
        : Tag{{piece.Owner->Source}}, Form(piece), Extent(piece.Extent), Revision(piece.Owner->Revision) {
        Bullet.setCollisionShape(Form.Geometry.get());
        Bullet.setWorldTransform(Form.Pose);
        // Bullet keeps the addresses of the shape and the tag, so an obstacle must not be copied
        // or moved. The map builds it in place and leaves it there.
        Bullet.setUserPointer(&Tag);
        // Bullet passes over a pair only if neither object is active, and a new object starts out
        // active. Left so, a floor would be tested against the bodies at rest on it.
        Bullet.setActivationState(ISLAND_SLEEPING);
        // Bullet multiplies these with the body's.
        Bullet.setFriction(1);
        Bullet.setRestitution(1);
    }

    bool IsOutdated() const {
        const Collider* collider = Tag.Colliders.front().Get();
        return !collider || !collider->IsActiveAndEnabled() || ColliderProxy::Of(*collider).Revision != Revision;
    }

    BulletTag Tag;
    BulletShape Form;
    btCollisionObject Bullet;
    Bounds Extent;
    std::uint32_t Revision;
    bool IsNeeded = true;
};

bool IsSimulated(const Handle<RigidBody>& body) {
    return body && body->IsActiveAndEnabled() && !body->IsKinematic();
}

class DynamicsWorld : public Tracked {
public:
    DynamicsWorld() {
        // Bullet then refreshes only the boxes of active objects. An obstacle keeps the box it was
        // added with, which stays right because a changed piece gets a new obstacle.
        _world.setForceUpdateAllAabbs(false);
        Engine::Current().On(FramePhase::PhysicsStep).Subscribe(this, &DynamicsWorld::Step);
        Engine::Current().On(FramePhase::AfterPhysics).Subscribe(this, &DynamicsWorld::Present);
    }

    // The containers are declared after `_world` and so die before it, yet its destructor still
    // visits the objects left inside. That is why it is emptied here, joints before the bodies
    // they bind.
    ~DynamicsWorld() {
        UntieAll();
        DropBodies([](const SimulatedBody&) { return true; });
        DropObstacles([](const Obstacle&) { return true; });
    }

    void Admit(RigidBody& body) { _newcomers.emplace_back(body); }

private:
    void Step() {
        UpdateBodies();
        if (_bodies.empty()) {
            DropObstacles([](const Obstacle&) { return true; });
            return;
        }
        for (const auto& body : _bodies) {
            body->BeginStep();
        }
        // Must come before the test below, since losing an obstacle can wake a body, and before
        // GatherObstacles, which would otherwise keep the old copy under the same key.
        DropOutdatedObstacles();
        if (std::ranges::none_of(_bodies, [](const auto& body) { return body->Bullet().isActive(); })) {
            return;
        }
        GatherObstacles();
        // With 0 substeps Bullet advances once by exactly this delta and does not divide the time
        // itself.
        _world.stepSimulation(Time::PhysicsDelta, 0);
        for (const auto& body : _bodies) {
            body->EndStep();
        }
        _reporter.Report(_dispatcher);
    }

    void Present() {
        const FrameTimer& timer = FrameTimer::Current();
        // With a delta of 0.02, a game time of 1.03 and a physics time of 1.02 give 0.5, half a
        // step.
        const auto progress = static_cast<float>((timer.GameTime - timer.PhysicsTime) / Time::PhysicsDelta);
        for (const auto& body : _bodies) {
            if (body->IsWanted()) {
                body->Present(progress);
            }
        }
    }

    void UpdateBodies() {
        const auto mustGo = [](const SimulatedBody& body) { return !body.IsWanted() || body.HasNewShape(); };
        for (const auto& body : _bodies) {
            if (mustGo(*body)) {
                // Queued whatever the reason: a body with a new shape is built afresh below, while
                // IsSimulated turns away one that is disabled, kinematic or destroyed.
                _newcomers.push_back(body->Tag().Body);
            }
        }
        if (_newcomers.empty()) {
            return;
        }
        UntieAll();
        DropBodies(mustGo);
        for (const Handle<RigidBody>& body : std::exchange(_newcomers, {})) {
            if (IsSimulated(body) && !Find(body) && HasRoom()) {
                _world.addRigidBody(&_bodies.emplace_back(std::make_unique<SimulatedBody>(*body))->Bullet());
            }
        }
        // Parents are placed first, because that moves their children.
        std::ranges::stable_sort(_bodies, {}, [](const auto& body) { return body->Depth(); });
        // Waits until the newcomers are in, because Find must be able to see both bodies of a
        // joint.
        TieAll();
    }

    void TieAll() {
        for (const auto& body : _bodies) {
            for (const Handle<Joint>& joint : body->Tag().Body->Object().GetComponents<Joint>()) {
                if (const SimulatedBody* connected = Find(joint->ConnectedBody); connected && joint->IsEnabled()) {
                    // The `true` turns off collisions between the two tied bodies. A joint to a
                    // body that is not simulated gets no constraint.
                    _world.addConstraint(_joints.emplace_back(body->Tie(*joint, *connected)).get(), true);
                }
            }
        }
    }

    void UntieAll() {
        for (const auto& joint : std::exchange(_joints, {})) {
            _world.removeConstraint(joint.get());
        }
    }

    void DropOutdatedObstacles() {
        CollisionWorld::Current().Refresh();
        DropObstacles([this](const Obstacle& obstacle) {
            if (!obstacle.IsOutdated()) {
                return false;
            }
            // What lay on it must fall.
            for (const auto& body : _bodies) {
                // The obstacle's own copy of the extent tells where the collider was; the collider
                // itself may have moved or be gone.
                if (!body->Bullet().isActive() && body->Reach(0).Intersects(obstacle.Extent)) {
                    body->Bullet().activate();
                }
            }
            return true;
        });
    }

    void GatherObstacles() {
        // Need sets the mark again for what a body can reach in this step, and the rest is dropped
        // at the end. An obstacle that stays near is thus not copied again.
        for (auto& [key, obstacle] : _obstacles) {
            obstacle.IsNeeded = false;
        }
        for (const auto& body : _bodies) {
            CollisionWorld::Current().Collect(body->Reach(Time::PhysicsDelta), _nearby);
            for (const ConvexPiece* piece : _nearby) {
                // Pieces of simulated bodies are in Bullet already, as those bodies. Pieces of
                // kinematic ones count as obstacles.
                if (!IsSimulated(piece->Owner->Body) && body->Tag().CanTouch(*piece->Owner) && HasRoom()) {
                    Need(*piece);
                }
            }
        }
        DropObstacles([](const Obstacle& obstacle) { return !obstacle.IsNeeded; });
    }

    void Need(const ConvexPiece& piece) {
        // The fourth piece of collider 7 has the key {7, 3}. Unlike addresses, ids and indices do
        // not depend on where things lie in memory. The copy is made only if the key is new.
        const auto [entry, isNew] =
            _obstacles.try_emplace({piece.Owner->Id, &piece - piece.Owner->Pieces.data()}, piece);
        entry->second.IsNeeded = true;
        if (isNew) {
            _world.addCollisionObject(&entry->second.Bullet);
        }
    }

    void DropBodies(const std::function<bool(const SimulatedBody&)>& mustGo) {
        std::erase_if(_bodies, [&](const std::unique_ptr<SimulatedBody>& body) {
            const bool goes = mustGo(*body);
            if (goes) {
                _world.removeRigidBody(&body->Bullet());
            }
            return goes;
        });
    }

    void DropObstacles(const std::function<bool(const Obstacle&)>& mustGo) {
        for (auto entry = _obstacles.begin(); entry != _obstacles.end();) {
            if (mustGo(entry->second)) {
                _world.removeCollisionObject(&entry->second.Bullet);
                entry = _obstacles.erase(entry);
            } else {
                ++entry;
            }
        }
    }

    const SimulatedBody* Find(const Handle<RigidBody>& body) const {
        const auto found = std::ranges::find_if(_bodies, [&](const auto& each) { return each->Tag().Body == body; });
        return found == _bodies.end() ? nullptr : found->get();
    }

    bool HasRoom() const { return _world.getNumCollisionObjects() < MaxObjects - 1; }

    btDefaultCollisionConfiguration _configuration{SmallPools()};
    FilteringDispatcher _dispatcher{&_configuration};
    // Not Bullet's tree, which balances itself by comparing addresses: the order of contacts would differ from run to
    // run.
    bt32BitAxisSweep3 _broadPhase{ToBullet(Vec3(-WorldRadius)), ToBullet(Vec3(WorldRadius)), MaxObjects, nullptr, true};
    btSequentialImpulseConstraintSolver _solver;
    // Refers to the four members above, so it must be declared after them.
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadPhase, &_solver, &_configuration};

    std::vector<Handle<RigidBody>> _newcomers;
    // Held by pointer, so that sorting and growth leave each Bullet body at its address.
    std::vector<std::unique_ptr<SimulatedBody>> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints;
    /// By the collider's id and the piece's index.
    std::map<std::pair<std::uint64_t, std::ptrdiff_t>, Obstacle> _obstacles;
    std::vector<const ConvexPiece*> _nearby;
    CollisionReporter _reporter;
};

} // namespace

void Dynamics::Admit(RigidBody& body) {
    EngineService<DynamicsWorld>().Admit(body);
}

} // namespace kovar
