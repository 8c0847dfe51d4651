#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/layer.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kovar {

class Component;
class Scene;
class SceneObject;

/// Builds an object: adds its components and children and wires their fields. Nothing in it wakes until it returns.
using Template = std::function<void(SceneObject& root)>;

/// Whether a search also enters inactive objects.
enum class Search { ActiveOnly, IncludeInactive };

/// What stays the same when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

/// A node of a scene: a name, a transform, components and children. It is owned by its parent, or by its scene.
class SceneObject final : public Tracked {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    /// An empty root object in the active scene.
    static SceneObject& Create(std::string name);
    /// An empty last child, at this object's origin and on its layer.
    SceneObject& AddChild(std::string name);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "/Root/Child/Name".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    Layer GetLayer() const { return _layer; }
    void SetLayer(Layer layer);
    void SetLayerRecursively(Layer layer);

    /// The object's own switch.
    bool IsActiveSelf() const { return _activeSelf; }
    /// It and all its ancestors are switched on, and none of them is still being built.
    bool IsActive() const { return _active; }
    /// Wake, OnEnable and OnDisable run inside this call.
    void SetActive(bool active);

    Scene& GetScene() const { return *Root()._scene; }
    /// Lets the whole tree that this object is in survive the loading of other scenes.
    void MakePersistent();

    // Hierarchy

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root() const;
    /// Makes it the last child of `parent`, or with null a root of its scene. Throws if that would make a cycle.
    void SetParent(SceneObject* parent, Keep keep = Keep::WorldPose);
    /// Valid until a child comes, goes or moves.
    std::span<SceneObject* const> Children() const { return _children; }
    /// `path` is a child's name, or names joined by "/". Inactive children count.
    Handle<SceneObject> FindChild(std::string_view path) const;
    /// True of the object itself, too.
    bool IsWithin(const SceneObject& ancestor) const;
    int SiblingIndex() const;
    /// An index past the end means last.
    void SetSiblingIndex(int index);
    /// Calls `visit` for this object and all below it, parents first. It must not add, move or reorder objects.
    void Visit(Search search, const std::function<void(SceneObject&)>& visit) const;

    // Transform: relative to the parent

    Vec3 LocalPosition() const { return _local.Position; }
    Quat LocalRotation() const { return _local.Rotation; }
    Vec3 LocalScale() const { return _local.Scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    // Transform: in the world

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    /// The product of the scales up to the root; exact unless a rotated object is in an unevenly scaled one.
    Vec3 Scale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetPose(Vec3 position, Quat rotation);
    void LookAt(Vec3 target, Vec3 up = Axis::Up);

    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }

    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Differs from its last reading whenever the world pose may have changed: a cheap key for caches.
    std::uint32_t PoseVersion() const;

    // Components. A search may name a base class or an interface.

    /// On an active object the component wakes inside this call, so its fields cannot be filled first.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }
    /// Differs from its last reading whenever a component has been added or removed: a cheap key for caches.
    std::uint32_t ComponentsVersion() const { return _componentsVersion; }

    template <class T>
    Handle<T> GetComponent() const {
        return Cast<T>(FirstComponent(Is<T>));
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        std::vector<Component*> found;
        CollectComponents(Is<T>, found);
        return Cast<T>(found);
    }

    /// Depth first, starting with this object, which counts even if it is inactive.
    template <class T>
    Handle<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return Cast<T>(FirstComponentBelow(Is<T>, search));
    }

    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        std::vector<Component*> found;
        CollectComponentsBelow(Is<T>, search, found);
        return Cast<T>(found);
    }

    /// The same into `found`, whose memory is kept: for a caller in every frame.
    template <class T>
    void GetComponentsInChildren(std::vector<Handle<T>>& found, Search search = Search::ActiveOnly) const {
        found.clear();
        Visit(search, [&found](const SceneObject& object) {
            for (const auto& component : object._components) {
                if (T* each = dynamic_cast<T*>(component.get())) {
                    found.emplace_back(each, LifetimeOf(*component));
                }
            }
        });
    }

    /// Starting with this object.
    template <class T>
    Handle<T> GetComponentInParent() const {
        return Cast<T>(FirstComponentAbove(Is<T>));
    }

private:
    friend class Scene;
    friend class World;
    friend SceneObject& Instantiate(const Template& build, SceneObject* parent);

    struct Transform {
        Vec3 Position;
        Quat Rotation;
        Vec3 Scale{1};
    };

    using Filter = bool (*)(Component&);

    /// What a lookup of a single component on this object found, while the components stay as they were.
    struct Found {
        Filter Test = nullptr;
        Component* Result = nullptr;
    };

    template <class T>
    static bool Is(Component& component) {
        return dynamic_cast<T*>(&component) != nullptr;
    }

    template <class T>
    static Handle<T> Cast(Component* component) {
        return component ? Handle<T>(dynamic_cast<T*>(component), LifetimeOf(*component)) : nullptr;
    }

    template <class T>
    static std::vector<Handle<T>> Cast(const std::vector<Component*>& components) {
        std::vector<Handle<T>> handles;
        handles.reserve(components.size());
        for (Component* component : components) {
            handles.push_back(Cast<T>(component));
        }
        return handles;
    }

    SceneObject(std::string name, Scene* scene, SceneObject* parent, bool beingBuilt);

    static Lifetime LifetimeOf(const Component& component);
    void Attach(std::unique_ptr<Component> component);
    Component* FirstComponent(Filter filter) const;
    Component* FirstComponentBelow(Filter filter, Search search) const;
    Component* FirstComponentAbove(Filter filter) const;
    void CollectComponents(Filter filter, std::vector<Component*>& found) const;
    void CollectComponentsBelow(Filter filter, Search search, std::vector<Component*>& found) const;

    std::vector<SceneObject*>& Siblings() const;
    void Relink(Scene* scene, SceneObject* parent);
    void NotifyChildrenChanged();

    bool ShouldBeActive() const;
    void RefreshActive();
    void UpdateActiveFlags(std::vector<Component*>& affected);
    static void Settle(std::vector<Component*>& affected);

    void InvalidatePose();

    std::string _name;
    std::string _tag;
    Scene* _scene; // of a root; null below
    SceneObject* _parent;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    /// Those of the components that still listen to OnMoved, in their order; stale after a component came or went.
    std::vector<Component*> _moveListeners;
    bool _moveListenersStale = false;
    std::size_t _storageIndex = 0;

    Transform _local;
    mutable Mat4 _localToWorld;
    mutable Quat _worldRotation;
    mutable std::uint32_t _poseVersion = 0;
    std::uint32_t _componentsVersion = 0;
    /// Of `_found`. Some objects (a player's root) are asked for the same few components many times a frame, and
    /// each answer would otherwise test every component's type.
    mutable std::uint32_t _foundVersion = 0;
    mutable std::array<Found, 2> _found;
    mutable bool _poseIsStale = true;

    Layer _layer = Layer::Default;
    bool _activeSelf = true;
    bool _active = false;
    bool _beingBuilt;
    bool _dying = false;
};

/// Builds an object from a template, under `parent` or in the active scene, and then wakes it. The pose that the
/// template sets is relative to the parent.
SceneObject& Instantiate(const Template& build, SceneObject* parent = nullptr);
/// The same, but placed in the world before it wakes.
SceneObject& Instantiate(const Template& build, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

/// Destroys the object and all below it at the end of the frame in which `delay` seconds of game time have passed.
/// Until then it behaves as before. Null is harmless.
void Destroy(const Handle<SceneObject>& object, float delay = 0);

} // namespace kovar
